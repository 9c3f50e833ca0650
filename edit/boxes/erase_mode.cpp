// Erase mode: its switch, its mark in the top border, and the erasing stroke.
#include "edit/boxes/erase_mode.h"

#include "console/console.h"
#include "console/video.h"
#include "edit/boxes/box_erase.h"
#include "edit/boxes/line_drawing.h"
#include "edit/grid/box_cells.h"
#include "view/border_marks.h"

namespace {

// Design cell (c, r) in video memory as the row store holds it.
void show_cell(int c, int r) {
  con_goto(c + 1, r + 1);
  video_put_char(screen.rows[r][c]);
}

}  // namespace

void erase_mode_toggle() {
  erase_mode.on = !erase_mode.on;
  border_marks.erase = erase_mode.on;
  border_marks_refresh();
}

void erase_mode_end() {
  erase_mode.on = false;
  border_marks.erase = false;
}

bool erase_at_cursor() {
  const int c = screen.cur_col, r = screen.cur_row;
  if (!box_erase(c, r)) return false;
  show_cell(c, r);
  for (const BoxSide& side : BOX_SIDES)
    if (box_inside(c + side.dc, r + side.dr)) show_cell(c + side.dc, r + side.dr);
  con_goto(c + 1, r + 1);
  return true;
}

bool erase_stroke(int16_t dir) {
  const bool changed = erase_at_cursor();
  if (cursor_toward(dir)) con_goto(screen.cur_col + 1, screen.cur_row + 1);
  return changed;
}
