// What the terminal's input lets through to the key queue, decided without a
// terminal: the keys a bracketed paste may carry, and the keys that act while
// the terminal is too small to show the picture. No curses here.
#pragma once
#include <cstdint>

#include "console/key_codes.h"
#include "terminal/key_decode.h"

// The key a paste delivers for the decoded event `ev`, whose bytes began with
// `first_byte`, or 0 when the paste drops it. A paste is taken literally:
// characters, line breaks (CR, LF, both as Enter) and Tab count; escape
// sequences (keys, Alt and Escape among them) and every other control byte are
// dropped. So is a character whose code page 437 code would read as a key
// (◘ 08h Backspace, ◙ 0Ah, ♪ 0Dh Enter, ← 1Bh Escape).
uint16_t paste_key(const KeyEvent& ev, uint8_t first_byte);

// The keys that act while the size message shows: F10 alone, and then the
// answers of the quit questions it asks, which show in the message's place.
// The picture's side reports each wait with picture_shown; the input side
// asks takes() of each typed key.
class SizeGuard {
 public:
  // Whether key `key` reaches the program; `small` whether the terminal is too small.
  bool takes(uint16_t key, bool small) {
    if (!small) {
      state_ = State::idle;
      return true;
    }
    if (state_ != State::idle) return true;
    if (key != KC_F10) return false;
    state_ = State::f10_sent;
    return true;
  }
  // The program waits for a key; `small` as above, `dialog` whether the
  // console shows a command screen (its cursor shape).
  void picture_shown(bool small, bool dialog) {
    if (!small) {
      state_ = State::idle;
      return;
    }
    // F10 that opened no command screen (it ended one) lets nothing more
    // through; a quit question answered with N brings the editor back and
    // ends it too.
    if (state_ == State::f10_sent)
      state_ = dialog ? State::in_dialog : State::idle;
    else if (state_ == State::in_dialog && !dialog)
      state_ = State::idle;
  }
  // Whether the console's command screen belongs to an F10 let through, so
  // the message shows its lines.
  bool quitting() const { return state_ != State::idle; }

 private:
  enum class State : uint8_t { idle, f10_sent, in_dialog };
  State state_ = State::idle;
};
