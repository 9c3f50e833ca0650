// A mouse report as the mode loops see it: the key queue carries one KC_MOUSE
// key per report, and this record beside it says what the report was. The
// terminal layer makes the records; key_read hands out the KC_MOUSE key and
// makes its record the one mouse_event_last() answers.
#pragma once
#include <cstdint>

enum class MouseButton : uint8_t {
  left,
  middle,
  right,
  wheel_up,
  wheel_down,
  other,  // the horizontal wheel, buttons 8 to 11
  none,   // a release that names no button (the legacy reports) or a move with none held
};

enum class MouseAction : uint8_t { press, drag, release };

// Modifier bits held with the report.
constexpr uint8_t MOUSE_SHIFT = 1;
constexpr uint8_t MOUSE_ALT = 2;
constexpr uint8_t MOUSE_CTRL = 4;

struct MouseEvent {
  MouseButton button = MouseButton::none;
  MouseAction action = MouseAction::press;
  uint8_t mods = 0;
  uint8_t col = 0;     // console cell, 1-based: 1 to 80
  uint8_t row = 0;     // 1 to 25
  uint8_t clicks = 1;  // 2 for the press of a double click: a left press on the cell of the one before, soon after it
};

// The record of the KC_MOUSE key key_read handed out last.
MouseEvent mouse_event_last();
