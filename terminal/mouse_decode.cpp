// The mouse decoder: the button byte's bits (two for the button, 4 Shift,
// 8 Alt, 16 Ctrl, 32 motion, 64 the wheel, 128 the extra buttons) and the two
// coordinates, in the SGR and the legacy encoding.
#include "terminal/mouse_decode.h"

namespace {
constexpr int BUTTON_SHIFT = 4, BUTTON_ALT = 8, BUTTON_CTRL = 16, BUTTON_MOTION = 32;
constexpr int BUTTON_WHEEL = 64, BUTTON_EXTRA = 128;

MouseButton button_of(int b) {
  const int low = b & 3;
  if (b & BUTTON_EXTRA) return MouseButton::other;
  if (b & BUTTON_WHEEL) {
    if (low == 0) return MouseButton::wheel_up;
    if (low == 1) return MouseButton::wheel_down;
    return MouseButton::other;
  }
  switch (low) {
    case 0: return MouseButton::left;
    case 1: return MouseButton::middle;
    case 2: return MouseButton::right;
    default: return MouseButton::none;
  }
}

uint8_t mods_of(int b) {
  uint8_t mods = 0;
  if (b & BUTTON_SHIFT) mods |= MOUSE_SHIFT;
  if (b & BUTTON_ALT) mods |= MOUSE_ALT;
  if (b & BUTTON_CTRL) mods |= MOUSE_CTRL;
  return mods;
}

bool coordinate(int v) { return v >= 1 && v <= MOUSE_COORD_MAX; }
}  // namespace

bool mouse_decode_sgr(const uint8_t* seq, int len, MouseReport* out) {
  if (len < 4 || seq[0] != 0x1B || seq[1] != '[' || seq[2] != '<') return false;
  const uint8_t final_byte = seq[len - 1];
  if (final_byte != 'M' && final_byte != 'm') return false;
  int numbers[3] = {0, 0, 0};
  int count = 0;
  bool digits = false;
  for (int i = 3; i < len - 1; ++i) {
    const uint8_t c = seq[i];
    if (c >= '0' && c <= '9') {
      if (numbers[count] > MOUSE_COORD_MAX) return false;  // no overflow, however many digits
      numbers[count] = numbers[count] * 10 + (c - '0');
      digits = true;
    } else if (c == ';' && digits && count < 2) {
      ++count;
      digits = false;
    } else {
      return false;
    }
  }
  if (count != 2 || !digits) return false;
  const int b = numbers[0];
  if (b > 255 || !coordinate(numbers[1]) || !coordinate(numbers[2])) return false;
  MouseReport r;
  r.button = button_of(b);
  r.mods = mods_of(b);
  r.col = numbers[1];
  r.row = numbers[2];
  if (final_byte == 'm')
    r.action = MouseAction::release;
  else
    r.action = (b & BUTTON_MOTION) ? MouseAction::drag : MouseAction::press;
  *out = r;
  return true;
}

bool mouse_decode_legacy(const uint8_t* seq, MouseReport* out) {
  if (seq[0] != 0x1B || seq[1] != '[' || seq[2] != 'M') return false;
  if (seq[3] < 32 || seq[4] < 33 || seq[5] < 33) return false;
  const int b = seq[3] - 32;
  MouseReport r;
  r.mods = mods_of(b);
  r.col = seq[4] - 32;
  r.row = seq[5] - 32;
  const bool wheel_or_extra = (b & (BUTTON_WHEEL | BUTTON_EXTRA)) != 0;
  if ((b & 3) == 3 && !wheel_or_extra) {
    // Button 3 is the legacy release, which does not say which button; with
    // the motion bit it is a move with no button held.
    r.button = MouseButton::none;
    r.action = (b & BUTTON_MOTION) ? MouseAction::drag : MouseAction::release;
  } else {
    r.button = button_of(b);
    r.action = (b & BUTTON_MOTION) ? MouseAction::drag : MouseAction::press;
  }
  *out = r;
  return true;
}
