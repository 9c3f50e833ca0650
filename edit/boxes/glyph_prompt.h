// The keys that ask for a glyph before they act: Alt-F with no block marked
// (the flood fill at the cursor) and Alt-R (a glyph replaced by another, in
// the marked block or on the whole screen). While one waits, the frame's top
// border says what it asks for, and it takes every key first.
#pragma once
#include <cstdint>

#include "console/key_codes.h"
#include "screen/grid.h"

// The glyph a key gives when a glyph is asked for: the character of an
// ordinary key, the block of an Alt-digit; 0 for a key that cancels (Enter,
// Backspace, line feed, Escape, 255 and the other extended keys).
uint8_t glyph_of_key(KeyCode key);

// Alt-F with no block: asks " Fill with? ", then fills the region at the cursor.
void glyph_prompt_fill();
// Alt-R: asks " Find? ", then " Replace X with? ", then replaces in `area`.
void glyph_prompt_replace(const BlockRect& area);

// The prompt waiting, if any.
struct GlyphPrompt {
  enum class Asking : uint8_t { nothing, fill, find, replace };
  Asking asking = Asking::nothing;  // what it asks for next
  BlockRect area{};                 // where Alt-R replaces
  uint8_t find = 0;                 // the glyph Alt-R replaces, once given
};
inline GlyphPrompt glyph_prompt;

inline bool glyph_prompt_waiting() { return glyph_prompt.asking != GlyphPrompt::Asking::nothing; }

// What a key did to a waiting prompt.
enum class PromptAnswer : uint8_t {
  waiting,    // taken; the prompt asks for the next glyph
  changed,    // taken; the screen changed
  unchanged,  // taken; the prompt ended without a change (Escape, or nothing to replace)
};
// Takes the key while a prompt waits. Alt-G there opens the glyph picker,
// whose pick counts as the glyph.
PromptAnswer glyph_prompt_key(KeyCode key);
// Ends a waiting prompt without a change, after a command key or a mouse report.
void glyph_prompt_cancel();
