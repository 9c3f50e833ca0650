// Mouse drawing: the reports of a left drag become Alt-arrow strokes from the
// cursor cell to the pointer's cell (erasing ones in erase mode). A terminal
// reports the pointer only when it enters another cell, and a quick move may
// skip cells; the walk between two reports goes along the row, then along the
// column, so every cell in between gets its piece and the junction table joins
// them as for keys. At the release the cell under the pointer gets the line's
// end. A double click marks the box under the pointer, as Alt-K does.
#include "edit/modes/mouse_drawing.h"

#include "edit/blocks/block.h"
#include "edit/boxes/erase_mode.h"
#include "edit/boxes/line_drawing.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/editor_view.h"

namespace {
// The drag in progress, if any.
struct Drag {
  bool drawing;  // a left drag is drawing a line (or erasing one, in erase mode)
  bool marking;  // a right drag (or a left one with Alt) is marking a block
  bool entered;  // the last step moved the cursor: its cell is one the line entered
};
Drag drag;

int16_t clamp(int v, int low, int high) { return static_cast<int16_t>(v < low ? low : v > high ? high : v); }

// The screen cell nearest to console cell (col, row): a drag that runs past the
// frame draws along the edge of the screen.
void nearest_cell(const MouseEvent& ev, int16_t* col, int16_t* row) {
  *col = clamp(ev.col - 2, 0, screen.width - 1);
  *row = clamp(ev.row - 2, 0, screen.height - 1);
}

// One step of the walk towards dir, a stroke or an erasing one; false when
// it could not move (at the edge).
bool walk_one(int16_t dir, bool& changed) {
  const int16_t col = screen.cur_col, row = screen.cur_row;
  if (erase_mode.on) {
    changed |= erase_stroke(dir);
  } else {
    stroke(dir);
    changed = true;
  }
  drag.entered = screen.cur_col != col || screen.cur_row != row;
  return drag.entered;
}

// The steps from the cursor cell to screen cell (col, row), which must lie
// inside the screen: along the row first, then along the column, one step
// per cell. Answers whether a cell changed.
bool walk_to(int16_t col, int16_t row) {
  bool changed = false;
  while (screen.cur_col != col)
    if (!walk_one(col > screen.cur_col ? DIR_RIGHT : DIR_LEFT, changed)) break;
  while (screen.cur_row != row)
    if (!walk_one(row > screen.cur_row ? DIR_DOWN : DIR_UP, changed)) break;
  return changed;
}

// At the release: the cell the line entered last gets the line's end, the
// arm back towards where it came from (a line character there has had it
// joined on the way in already); in erase mode it is erased as well. A cell
// the walk could not leave has had its piece already.
bool end_of_line() {
  if (!drag.entered) return false;
  if (erase_mode.on) return erase_at_cursor();
  const uint8_t before = screen.rows[screen.cur_row][screen.cur_col];
  draw_line_segment(dir_opposite(editor.last_dir), 1);
  return screen.rows[screen.cur_row][screen.cur_col] != before;
}
}  // namespace

void mouse_drawing_reset() { drag = Drag{}; }

MouseAnswer mouse_drawing_report(const MouseEvent& ev) {
  const bool left = ev.button == MouseButton::left && (ev.mods & MOUSE_ALT) == 0;
  // Terminals that keep the right button for a menu still pass Alt with the left.
  const bool block = ev.button == MouseButton::right || (ev.button == MouseButton::left && (ev.mods & MOUSE_ALT) != 0);
  if (ev.action == MouseAction::press && (left || block)) {
    int16_t col, row;
    if (!view_design_cell(ev.col, ev.row, &col, &row)) return {};  // a click beside the design does nothing
    drag = Drag{};                                                 // a release that never came
    block_end();  // a press ends a block marked or moved as Escape does, before it acts
    screen.cur_col = col;
    screen.cur_row = row;
    // The line memory resets as for an arrow move.
    if (left && ev.clicks == 2) {
      // The second press of a double click: Alt-K at the pointer. Its drag
      // and release draw nothing.
      block_mark_box();
      return {false, LineMemory::cleared, DragStep::breaks};
    }
    if (block) {
      // Alt-B at the pressed cell; the drag then stretches the block as the
      // cursor keys do.
      drag.marking = true;
      block_start_marking(col, row);
      return {false, LineMemory::cleared, DragStep::breaks};
    }
    // One step from the press to the release; undone, the cursor goes back
    // to where the drag began.
    drag.drawing = true;
    return {false, LineMemory::cleared, DragStep::begins};
  }
  int16_t col, row;
  nearest_cell(ev, &col, &row);
  if (drag.marking && ev.action != MouseAction::press) {
    screen.cur_col = col;
    screen.cur_row = row;
    if (ev.action == MouseAction::release) drag.marking = false;
    return {false, LineMemory::cleared, DragStep::none};  // as for the cursor keys that stretch a block
  }
  if (!drag.drawing || ev.action == MouseAction::press) return {};
  // The drag's step takes in its strokes at the release (or at the next
  // history call, should the release never come).
  const bool changed = walk_to(col, row);
  if (ev.action != MouseAction::release) return {changed, LineMemory::kept, DragStep::none};
  const bool ended = end_of_line();
  drag.drawing = false;
  return {changed || ended, LineMemory::kept, DragStep::ends};
}
