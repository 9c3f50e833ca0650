// "Arrows draw": its switch, its mark in the border's record, and the keys it
// turns the arrows and Escape into.
#include "edit/modes/arrows_draw.h"

#include "view/border_marks.h"

namespace {
// clang-format off
struct Alias {
  KeyCode key, as;
};
constexpr Alias ALIASES[] = {
  {KC_UP,     KC_ALT_UP},
  {KC_DOWN,   KC_ALT_DOWN},
  {KC_LEFT,   KC_ALT_LEFT},
  {KC_RIGHT,  KC_ALT_RIGHT},
  {KC_ESCAPE, KC_ALT_I},  // ends it, placing nothing
};
// clang-format on
}  // namespace

void arrows_draw_toggle() {
  arrows_draw.on = !arrows_draw.on;
  border_marks.draw = arrows_draw.on;
}

void arrows_draw_end() {
  arrows_draw.on = false;
  border_marks.draw = false;
}

KeyCode arrows_draw_alias(KeyCode key) {
  for (const Alias& a : ALIASES)
    if (a.key == key) return a.as;
  return key;
}
