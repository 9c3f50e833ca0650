// The mouse decoder: xterm's mouse reports as the terminal sends them once
// button-event tracking (mode 1002) and SGR coordinates (mode 1006) are on,
// and the legacy six-byte form of terminals without SGR coordinates. Pure; the
// key decoder calls it for the sequences that are mouse reports.
#pragma once
#include <cstdint>

#include "console/mouse_event.h"

// A report in terminal coordinates: the cell under the pointer, 1-based, which
// may lie beyond the console's 80 x 25 on a larger terminal.
struct MouseReport {
  MouseButton button = MouseButton::none;
  MouseAction action = MouseAction::press;
  uint8_t mods = 0;  // MOUSE_SHIFT, MOUSE_ALT, MOUSE_CTRL
  int col = 0;
  int row = 0;
};

// The legacy report ESC [ M b x y: three bytes, each its value plus 32, after
// the three that open it; coordinates end at 223.
constexpr int MOUSE_LEGACY_LENGTH = 6;
// Coordinates above this are taken as line noise, not a terminal's size.
constexpr int MOUSE_COORD_MAX = 9999;

// The complete SGR report seq[0..len): ESC [ < b ; x ; y, then M (a press or
// a drag) or m (a release). False, with *out untouched, when the bytes are no
// valid report (a missing or empty number, a zero or too large coordinate).
bool mouse_decode_sgr(const uint8_t* seq, int len, MouseReport* out);

// The legacy report seq[0..MOUSE_LEGACY_LENGTH). False when it is no valid
// report (a byte below 32, a coordinate of 0).
bool mouse_decode_legacy(const uint8_t* seq, MouseReport* out);
