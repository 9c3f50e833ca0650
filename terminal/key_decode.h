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

// Longest sequence the decoder takes: a longer one is dropped whole, however
// it arrives (complete in one read, or cut short at this length and its rest
// dropped as it comes).
constexpr int KEY_SEQUENCE_MAX = 32;

// Decodes the key at the start of buf[0..len). Returns the number of bytes it
// used (at least 1) with *out set, or 0 when the bytes may still become a
// longer key and more must be read. With `expired` (no byte came for the
// Escape delay) it never returns 0 for len > 0: a lone ESC becomes Escape and
// an unfinished sequence is dropped, so the caller always makes progress.
// Bytes that are no key (unknown sequences, broken UTF-8, characters code page
// 437 lacks) are used with out->kind = KeyKind::none.
int key_decode(const uint8_t* buf, int len, bool expired, KeyEvent* out);

// Which part of a sequence cut short is still to come: the bytes of an SGR
// mouse report (any parameter or intermediate byte), or a CSI or SS3
// sequence's parameters, or its intermediates (no parameter after those).
enum class SequenceTail : uint8_t { none, report, parameters, intermediates };

// The decoder over a stream that comes in several reads, and what it learns
// of the terminal on the way.
struct KeyStream {
  // A sequence cut short: the rest of it arriving in later reads (up to and
  // with its final byte) is dropped too, never typed, exactly as the whole
  // sequence in one read would be.
  SequenceTail tail = SequenceTail::none;
  bool tail_csi = false;  // the sequence cut short began ESC [: rxvt's '$' ends it
  // An application-mode arrow (ESC O A to D) has come. PuTTY sends those for
  // the plain arrows once keypad mode is on, and the normal-mode ESC [ A to D
  // for the Ctrl-arrows ("Ctrl toggles application mode"), so from then on an
  // unmodified ESC [ arrow is a Ctrl-arrow. A terminal whose arrows stay in
  // normal mode (rxvt-unicode, the Linux console) never sends ESC O arrows.
  bool application_arrows = false;
};

// key_decode for the bytes at buf, after dropping what is left of a sequence
// cut short earlier, with PuTTY's Ctrl-arrows read as above. Returns bytes
// used (out->kind none for a dropped tail), or 0 when more bytes are needed.
int key_stream_decode(KeyStream* stream, const uint8_t* buf, int len, bool expired, KeyEvent* out);

// Sequences of the terminal in use (from its terminfo entry), recognised
// before the built-in table. Only sequences that begin with ESC and are 2 to 15
// bytes long are taken; returns false when refused or the table is full.
bool key_decode_add_sequence(const char* seq, uint16_t key);
void key_decode_clear_sequences();
// The sequences of the entry's key capabilities, in place of those learnt before.
void key_decode_learn(const Capabilities& caps);
