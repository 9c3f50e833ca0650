// The PC keyboard's key codes, as the keyboard BIOS delivers them and the mode
// loops see them: an ordinary key is its character code (1 to 255), an
// extended key its scan code times 256, and 0 a command key that the key
// reader has already carried out. The terminal's key decoder and the editing
// code spell every key by these names.
#pragma once
#include <cstdint>

using KeyCode = uint16_t;

// clang-format off
// Ordinary keys that act as controls.
constexpr KeyCode KC_BACKSPACE     = 0x0008;
constexpr KeyCode KC_TAB           = 0x0009;
constexpr KeyCode KC_LINEFEED      = 0x000A;
constexpr KeyCode KC_ENTER         = 0x000D;
constexpr KeyCode KC_ESCAPE        = 0x001B;
// Character 255, code page 437's no-break space: the drawing modes take it for
// no key, a paste places a blank for it.
constexpr KeyCode KC_CHAR_255      = 0x00FF;

// Alt and a letter, in the keyboard's order of scan codes.
constexpr KeyCode KC_ALT_Q         = 0x1000;
constexpr KeyCode KC_ALT_W         = 0x1100;
constexpr KeyCode KC_ALT_E         = 0x1200;
constexpr KeyCode KC_ALT_R         = 0x1300;
constexpr KeyCode KC_ALT_T         = 0x1400;
constexpr KeyCode KC_ALT_Y         = 0x1500;
constexpr KeyCode KC_ALT_U         = 0x1600;
constexpr KeyCode KC_ALT_I         = 0x1700;
constexpr KeyCode KC_ALT_O         = 0x1800;
constexpr KeyCode KC_ALT_P         = 0x1900;
constexpr KeyCode KC_ALT_A         = 0x1E00;
constexpr KeyCode KC_ALT_S         = 0x1F00;
constexpr KeyCode KC_ALT_D         = 0x2000;
constexpr KeyCode KC_ALT_F         = 0x2100;
constexpr KeyCode KC_ALT_G         = 0x2200;
constexpr KeyCode KC_ALT_H         = 0x2300;
constexpr KeyCode KC_ALT_J         = 0x2400;
constexpr KeyCode KC_ALT_K         = 0x2500;
constexpr KeyCode KC_ALT_L         = 0x2600;
constexpr KeyCode KC_ALT_Z         = 0x2C00;
constexpr KeyCode KC_ALT_X         = 0x2D00;
constexpr KeyCode KC_ALT_C         = 0x2E00;
constexpr KeyCode KC_ALT_V         = 0x2F00;
constexpr KeyCode KC_ALT_B         = 0x3000;
constexpr KeyCode KC_ALT_N         = 0x3100;
constexpr KeyCode KC_ALT_M         = 0x3200;

// Alt and the other keys that have a code of their own.
constexpr KeyCode KC_ALT_BACKSPACE = 0x0E00;
constexpr KeyCode KC_SHIFT_TAB     = 0x0F00;
constexpr KeyCode KC_ALT_LBRACKET  = 0x1A00;
constexpr KeyCode KC_ALT_RBRACKET  = 0x1B00;
constexpr KeyCode KC_ALT_ENTER     = 0x1C00;
constexpr KeyCode KC_ALT_SEMICOLON = 0x2700;
constexpr KeyCode KC_ALT_QUOTE     = 0x2800;
constexpr KeyCode KC_ALT_BACKQUOTE = 0x2900;
constexpr KeyCode KC_ALT_BACKSLASH = 0x2B00;
constexpr KeyCode KC_ALT_COMMA     = 0x3300;
constexpr KeyCode KC_ALT_PERIOD    = 0x3400;
constexpr KeyCode KC_ALT_SLASH     = 0x3500;
constexpr KeyCode KC_ALT_1         = 0x7800;
constexpr KeyCode KC_ALT_2         = 0x7900;
constexpr KeyCode KC_ALT_3         = 0x7A00;
constexpr KeyCode KC_ALT_4         = 0x7B00;
constexpr KeyCode KC_ALT_5         = 0x7C00;
constexpr KeyCode KC_ALT_6         = 0x7D00;
constexpr KeyCode KC_ALT_7         = 0x7E00;
constexpr KeyCode KC_ALT_8         = 0x7F00;
constexpr KeyCode KC_ALT_9         = 0x8000;
constexpr KeyCode KC_ALT_0         = 0x8100;
constexpr KeyCode KC_ALT_MINUS     = 0x8200;
constexpr KeyCode KC_ALT_EQUALS    = 0x8300;
constexpr KeyCode KC_ALT_TAB       = 0xA500;

// Not a key: a mouse report, with its record in console/mouse_event.h. F0h is
// a scan code no PC key delivers.
constexpr KeyCode KC_MOUSE         = 0xF000;

// Function keys, plain and with Shift, Ctrl and Alt.
constexpr KeyCode KC_F1  = 0x3B00, KC_SHIFT_F1  = 0x5400, KC_CTRL_F1  = 0x5E00, KC_ALT_F1  = 0x6800;
constexpr KeyCode KC_F2  = 0x3C00, KC_SHIFT_F2  = 0x5500, KC_CTRL_F2  = 0x5F00, KC_ALT_F2  = 0x6900;
constexpr KeyCode KC_F3  = 0x3D00, KC_SHIFT_F3  = 0x5600, KC_CTRL_F3  = 0x6000, KC_ALT_F3  = 0x6A00;
constexpr KeyCode KC_F4  = 0x3E00, KC_SHIFT_F4  = 0x5700, KC_CTRL_F4  = 0x6100, KC_ALT_F4  = 0x6B00;
constexpr KeyCode KC_F5  = 0x3F00, KC_SHIFT_F5  = 0x5800, KC_CTRL_F5  = 0x6200, KC_ALT_F5  = 0x6C00;
constexpr KeyCode KC_F6  = 0x4000, KC_SHIFT_F6  = 0x5900, KC_CTRL_F6  = 0x6300, KC_ALT_F6  = 0x6D00;
constexpr KeyCode KC_F7  = 0x4100, KC_SHIFT_F7  = 0x5A00, KC_CTRL_F7  = 0x6400, KC_ALT_F7  = 0x6E00;
constexpr KeyCode KC_F8  = 0x4200, KC_SHIFT_F8  = 0x5B00, KC_CTRL_F8  = 0x6500, KC_ALT_F8  = 0x6F00;
constexpr KeyCode KC_F9  = 0x4300, KC_SHIFT_F9  = 0x5C00, KC_CTRL_F9  = 0x6600, KC_ALT_F9  = 0x7000;
constexpr KeyCode KC_F10 = 0x4400, KC_SHIFT_F10 = 0x5D00, KC_CTRL_F10 = 0x6700, KC_ALT_F10 = 0x7100;
constexpr KeyCode KC_F11 = 0x8500, KC_SHIFT_F11 = 0x8700, KC_CTRL_F11 = 0x8900, KC_ALT_F11 = 0x8B00;
constexpr KeyCode KC_F12 = 0x8600, KC_SHIFT_F12 = 0x8800, KC_CTRL_F12 = 0x8A00, KC_ALT_F12 = 0x8C00;

// The cursor block, plain and with Ctrl and Alt (Shift gives the plain code).
constexpr KeyCode KC_HOME  = 0x4700, KC_CTRL_HOME  = 0x7700, KC_ALT_HOME  = 0x9700;
constexpr KeyCode KC_UP    = 0x4800, KC_CTRL_UP    = 0x8D00, KC_ALT_UP    = 0x9800;
constexpr KeyCode KC_PGUP  = 0x4900, KC_CTRL_PGUP  = 0x8400, KC_ALT_PGUP  = 0x9900;
constexpr KeyCode KC_LEFT  = 0x4B00, KC_CTRL_LEFT  = 0x7300, KC_ALT_LEFT  = 0x9B00;
constexpr KeyCode KC_RIGHT = 0x4D00, KC_CTRL_RIGHT = 0x7400, KC_ALT_RIGHT = 0x9D00;
constexpr KeyCode KC_END   = 0x4F00, KC_CTRL_END   = 0x7500, KC_ALT_END   = 0x9F00;
constexpr KeyCode KC_DOWN  = 0x5000, KC_CTRL_DOWN  = 0x9100, KC_ALT_DOWN  = 0xA000;
constexpr KeyCode KC_PGDN  = 0x5100, KC_CTRL_PGDN  = 0x7600, KC_ALT_PGDN  = 0xA100;
constexpr KeyCode KC_INS   = 0x5200, KC_CTRL_INS   = 0x9200, KC_ALT_INS   = 0xA200;
constexpr KeyCode KC_DEL   = 0x5300, KC_CTRL_DEL   = 0x9300, KC_ALT_DEL   = 0xA300;
// clang-format on
