// The glyph prompts of Alt-F (no block) and Alt-R: a small state of which
// glyph is asked for next, the question in the top border's note, and the
// change when the last glyph is in.
#include "edit/boxes/glyph_prompt.h"

#include "edit/boxes/flood_fill.h"
#include "edit/boxes/glyph_replace.h"
#include "edit/grid/place_char.h"
#include "screen/screen.h"
#include "screens/glyph_picker.h"
#include "view/border_marks.h"

namespace {

using Asking = GlyphPrompt::Asking;
GlyphPrompt& prompt = glyph_prompt;

// " Replace X with? " for the glyph X to be replaced.
void ask_replacement(uint8_t find) {
  char text[] = " Replace ? with? ";
  text[9] = static_cast<char>(find);
  border_note(text);
}

PromptAnswer finish(bool changed) {
  prompt = GlyphPrompt{};
  border_note("");
  return changed ? PromptAnswer::changed : PromptAnswer::unchanged;
}

}  // namespace

uint8_t glyph_of_key(KeyCode key) {
  if (const uint8_t block = alt_digit_glyph(key)) return block;
  if (key > 0xFF || key == 0) return 0;
  const auto ch = static_cast<uint8_t>(key);
  if (ch == KC_ENTER || ch == KC_BACKSPACE || ch == KC_LINEFEED || ch == KC_ESCAPE || ch == 0xFF) return 0;
  return ch;
}

void glyph_prompt_fill() {
  prompt = GlyphPrompt{};
  prompt.asking = Asking::fill;
  border_note(" Fill with? ");
}

void glyph_prompt_replace(const BlockRect& area) {
  prompt = GlyphPrompt{};
  prompt.asking = Asking::find;
  prompt.area = area;
  border_note(" Find? ");
}

PromptAnswer glyph_prompt_key(KeyCode key) {
  uint8_t glyph = glyph_of_key(key);
  // The picker for Alt-R's glyphs, the characters a keyboard cannot type.
  if (key == KC_ALT_G && prompt.asking != Asking::fill) {
    const int code = glyph_picker();
    glyph = code > 0 ? static_cast<uint8_t>(code) : 0;
  }
  if (glyph == 0) return finish(false);
  switch (prompt.asking) {
    case Asking::find:
      prompt.find = glyph;
      prompt.asking = Asking::replace;
      ask_replacement(glyph);
      return PromptAnswer::waiting;
    case Asking::replace: return finish(glyph_replace(screen_grid(), prompt.area, prompt.find, glyph) > 0);
    case Asking::fill: return finish(flood_fill(screen_grid(), screen.cur_col, screen.cur_row, glyph) > 0);
    case Asking::nothing: break;
  }
  return finish(false);
}

void glyph_prompt_cancel() {
  if (glyph_prompt_waiting()) finish(false);
}
