// Erase mode: its switch, its mark in the top border, and the erasing stroke.
#include "edit/boxes/erase_mode.h"

#include "edit/boxes/box_erase.h"
#include "edit/boxes/line_drawing.h"
#include "screen/screen.h"
#include "view/border_marks.h"

void erase_mode_toggle() {
  erase_mode.on = !erase_mode.on;
  border_marks.erase = erase_mode.on;
}

void erase_mode_end() {
  erase_mode.on = false;
  border_marks.erase = false;
}

bool erase_at_cursor() { return box_erase(screen_grid(), screen.cur_col, screen.cur_row); }

bool erase_stroke(int16_t dir) {
  const bool changed = erase_at_cursor();
  cursor_toward(dir);
  return changed;
}
