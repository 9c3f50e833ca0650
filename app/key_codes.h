// Key codes as the mode loops see them: an ordinary key is its character code
// (1 to 255), an extended key its PC keyboard scan code times 256, and 0 a
// command key that the key reader has already carried out.
#pragma once
#include <cstdint>

using KeyCode = uint16_t;

// clang-format off
constexpr KeyCode KC_ENTER      = 0x000D;
constexpr KeyCode KC_BACKSPACE  = 0x0008;
constexpr KeyCode KC_TAB        = 0x0009;
constexpr KeyCode KC_LINEFEED   = 0x000A;
constexpr KeyCode KC_ESCAPE     = 0x001B;

constexpr KeyCode KC_ALT_A      = 0x1E00;
constexpr KeyCode KC_F1         = 0x3B00;
constexpr KeyCode KC_F2         = 0x3C00;
constexpr KeyCode KC_F3         = 0x3D00;
constexpr KeyCode KC_F4         = 0x3E00;
constexpr KeyCode KC_F5         = 0x3F00;
constexpr KeyCode KC_F6         = 0x4000;
constexpr KeyCode KC_F7         = 0x4100;
constexpr KeyCode KC_F8         = 0x4200;
constexpr KeyCode KC_F9         = 0x4300;
constexpr KeyCode KC_F10        = 0x4400;
constexpr KeyCode KC_HOME       = 0x4700;
constexpr KeyCode KC_UP         = 0x4800;
constexpr KeyCode KC_PGUP       = 0x4900;
constexpr KeyCode KC_LEFT       = 0x4B00;
constexpr KeyCode KC_RIGHT      = 0x4D00;
constexpr KeyCode KC_END        = 0x4F00;
constexpr KeyCode KC_DOWN       = 0x5000;
constexpr KeyCode KC_PGDN       = 0x5100;
constexpr KeyCode KC_INS        = 0x5200;
constexpr KeyCode KC_DEL        = 0x5300;
constexpr KeyCode KC_SHIFT_F1   = 0x5400;
constexpr KeyCode KC_CTRL_LEFT  = 0x7300;
constexpr KeyCode KC_CTRL_RIGHT = 0x7400;
constexpr KeyCode KC_ALT_1      = 0x7800;  // Alt-1 .. Alt-9 are 7800h .. 8000h
constexpr KeyCode KC_ALT_0      = 0x8100;
constexpr KeyCode KC_CTRL_UP    = 0x8D00;
constexpr KeyCode KC_CTRL_DOWN  = 0x9100;
constexpr KeyCode KC_ALT_UP     = 0x9800;
constexpr KeyCode KC_ALT_LEFT   = 0x9B00;
constexpr KeyCode KC_ALT_RIGHT  = 0x9D00;
constexpr KeyCode KC_ALT_DOWN   = 0xA000;
// clang-format on
