#include "terminal/key_filter.h"

#include "console/key_codes.h"

uint16_t paste_key(const KeyEvent& ev, uint8_t first_byte) {
  if (ev.kind != KeyKind::key || first_byte == 0x1B || ev.key > 0xFF) return 0;
  if (first_byte >= 0x80) {
    // A UTF-8 character: its code is a glyph, unless the program would take it for a key.
    switch (ev.key) {
      case KC_BACKSPACE:
      case KC_LINEFEED:
      case KC_ENTER:
      case KC_ESCAPE: return 0;
      default: return ev.key;
    }
  }
  if (first_byte == 0x0D || first_byte == 0x0A) return KC_ENTER;
  if (first_byte == KC_TAB) return KC_TAB;
  if (first_byte < 0x20 || first_byte == 0x7F) return 0;
  return ev.key;
}
