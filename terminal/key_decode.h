// The key decoder: turns the bytes a terminal sends into the keys of a PC
// keyboard. Pure: the caller owns the bytes and the clock, so tests pass
// "the Escape delay has expired" explicitly. No curses here.
#pragma once
#include <cstdint>

#include "terminal/capabilities.h"
#include "terminal/mouse_decode.h"

enum class KeyKind : uint8_t {
  none,         // the bytes were no key: drop them
  key,          // `key` holds an ordinary byte (1 to 255) or a scan code times 256
  paste_start,  // bracketed paste begins (ESC [200~)
  paste_end,    // bracketed paste ends (ESC [201~)
  mouse,        // a mouse report, in `mouse` (ESC [ < ... M or m, ESC [ M b x y)
  cut_short,    // an unfinished sequence dropped (too long, or the Escape delay
                // ran out): the caller also drops the parameter, intermediate
                // and final bytes that still follow, so none of them is typed
};

struct KeyEvent {
  KeyKind kind = KeyKind::none;
  uint16_t key = 0;
  MouseReport mouse;
};

// Longest sequence the decoder waits for; longer unfinished ones are dropped.
constexpr int KEY_SEQUENCE_MAX = 32;

// Decodes the key at the start of buf[0..len). Returns the number of bytes it
// used (at least 1) with *out set, or 0 when the bytes may still become a
// longer key and more must be read. With `expired` (no byte came for the
// Escape delay) it never returns 0 for len > 0: a lone ESC becomes Escape and
// an unfinished sequence is dropped, so the caller always makes progress.
// Bytes that are no key (unknown sequences, broken UTF-8, characters code page
// 437 lacks) are used with out->kind = KeyKind::none.
int key_decode(const uint8_t* buf, int len, bool expired, KeyEvent* out);

// The decoder over a stream that comes in several reads: it remembers a
// sequence cut short, so that the rest of it (parameter, intermediate and
// final bytes) arriving in a later read is dropped too, never typed.
struct KeyStream {
  bool skipping_tail = false;
};

// key_decode for the bytes at buf, after dropping what is left of a sequence
// cut short earlier. Returns bytes used (out->kind none for a dropped tail),
// or 0 when more bytes are needed.
int key_stream_decode(KeyStream* stream, const uint8_t* buf, int len, bool expired, KeyEvent* out);

// Sequences of the terminal in use (from its terminfo entry), recognised
// before the built-in table. Only sequences that begin with ESC and are 2 to 15
// bytes long are taken; returns false when refused or the table is full.
bool key_decode_add_sequence(const char* seq, uint16_t key);
void key_decode_clear_sequences();
// The sequences of the entry's key capabilities, in place of those learnt before.
void key_decode_learn(const Capabilities& caps);
