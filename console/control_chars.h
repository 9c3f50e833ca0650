// The control characters that text output carries out instead of showing,
// the same in window output and in the BIOS teletype: BEL, BS, LF and CR.
#pragma once
#include <cstdint>

#include "console/backend.h"
#include "console/console_state.h"

// Carries out c when it is one of them, for output whose rows start at column
// `left` (0-based): BEL sounds, BS moves the cursor left but not past `left`,
// LF goes down a row through `line_down` (which scrolls at the bottom), CR
// goes to `left`. False, and nothing done, for any other character.
inline bool console_control(uint8_t c, int left, void (*line_down)()) {
  switch (c) {
    case 7:
      ++console.bells;
      backend_current()->beep();
      return true;
    case 8:
      if (console.cursor_col > left) --console.cursor_col;
      return true;
    case 10: line_down(); return true;
    case 13: console.cursor_col = static_cast<uint8_t>(left); return true;
    default: return false;
  }
}
