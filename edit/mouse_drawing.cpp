// Mouse drawing: the reports of a left drag become Alt-arrow strokes from the
// cursor cell to the pointer's cell. A terminal reports the pointer only when
// it enters another cell, and a quick move may skip cells; the walk between
// two reports goes along the row, then along the column, so every cell in
// between gets its piece and the junction table joins them as for keys.
#include "edit/mouse_drawing.h"

#include "edit/block.h"
#include "edit/history.h"
#include "edit/line_drawing.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/editor_view.h"

namespace {
// The drag in progress, if any.
struct Drag {
  bool drawing;  // a left drag is drawing a line
  bool marking;  // a right drag (or a left one with Alt) is marking a block
};
Drag drag;

int16_t clamp(int v, int low, int high) { return static_cast<int16_t>(v < low ? low : v > high ? high : v); }

// The screen cell nearest to console cell (col, row): a drag that runs past the
// frame draws along the edge of the screen.
void nearest_cell(const MouseEvent& ev, int16_t* col, int16_t* row) {
  *col = clamp(ev.col - 2, 0, screen.width - 1);
  *row = clamp(ev.row - 2, 0, screen.height - 1);
}

// Ends the gesture in progress, as if its release had come.
void end_gesture() {
  if (drag.drawing) history_end();
  drag = Drag{};
}

// One walk towards dir, or false when the stroke could not move (at the edge).
bool walk_one(int16_t dir) {
  const int16_t col = screen.cur_col, row = screen.cur_row;
  stroke(dir);
  return screen.cur_col != col || screen.cur_row != row;
}
}  // namespace

bool stroke_to(int16_t col, int16_t row) {
  bool stroked = false;
  while (screen.cur_col != col) {
    stroked = true;
    if (!walk_one(col > screen.cur_col ? DIR_RIGHT : DIR_LEFT)) break;
  }
  while (screen.cur_row != row) {
    stroked = true;
    if (!walk_one(row > screen.cur_row ? DIR_DOWN : DIR_UP)) break;
  }
  return stroked;
}

void mouse_drawing_reset() { end_gesture(); }

bool mouse_drawing_report(const MouseEvent& ev, bool& clear_dir) {
  const bool left = ev.button == MouseButton::left && (ev.mods & MOUSE_ALT) == 0;
  // Terminals that keep the right button for a menu still pass Alt with the left.
  const bool block = ev.button == MouseButton::right || (ev.button == MouseButton::left && (ev.mods & MOUSE_ALT) != 0);
  if (ev.action == MouseAction::press && (left || block)) {
    int16_t col, row;
    if (!view_design_cell(ev.col, ev.row, &col, &row)) {
      clear_dir = false;  // a click beside the design does nothing
      return false;
    }
    end_gesture();  // a release that never came
    block_end();    // a press ends a block marked or moved as Escape does, before it acts
    screen.cur_col = col;
    screen.cur_row = row;
    if (block) {
      // Alt-B at the pressed cell; the drag then stretches the block as the
      // cursor keys do.
      history_break();
      drag.marking = true;
      block_start_marking(col, row);
      return false;
    }
    drag.drawing = true;
    // One step from the press to the release; undone, the cursor goes back
    // to where the drag began.
    history_begin(Gesture::drag);
    return false;  // clear_dir stays set: the line memory resets as for an arrow move
  }
  int16_t col, row;
  nearest_cell(ev, &col, &row);
  if (drag.marking && ev.action != MouseAction::press) {
    screen.cur_col = col;
    screen.cur_row = row;
    block_refresh();
    if (ev.action == MouseAction::release) drag.marking = false;
    return false;  // clear_dir stays set, as for the cursor keys that stretch a block
  }
  clear_dir = false;
  if (!drag.drawing || ev.action == MouseAction::press) return false;
  // The drag's step takes in its strokes at the release (or at the next
  // history call, should the release never come).
  const bool changed = stroke_to(col, row);
  if (ev.action == MouseAction::release) {
    drag.drawing = false;
    history_end();
  }
  return changed;
}
