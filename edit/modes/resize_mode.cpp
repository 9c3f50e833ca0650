// Mode 2: the arrow keys shrink and grow the designed screen by one row or
// column, between 20 x 3 and 78 x 22, with the view redrawn after each change.
// A row that drops out at the bottom keeps its contents, hidden, and comes back
// with them; a column that drops out at the right is lost.
#include "edit/modes/resize_mode.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "console/mouse_event.h"
#include "console/video.h"
#include "edit/history/history.h"
#include "edit/modes/command_keys.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/editor_view.h"

namespace {

constexpr uint8_t BLANK = 32;

// One row or column fewer: the cursor and the cursor step along that axis
// follow the smaller size, so that both stay inside the screen.
void shrink(int16_t& size, int16_t& cursor, int16_t& step) {
  --size;
  if (cursor == size) --cursor;
  if (step == size) --step;
  if (step == -size) ++step;
}

// Up: hides the bottom row as it is.
bool fewer_rows() {
  if (screen.height <= MIN_HEIGHT) return false;
  shrink(screen.height, screen.cur_row, screen.step_v);
  return true;
}

// Down: the row that comes into view keeps its text up to its old end,
// gets blanks up to the current width and is cut there.
bool more_rows() {
  if (screen.height >= MAX_HEIGHT) return false;
  uint8_t* row = screen.rows[screen.height];
  int c = 0;
  while (c < screen.width && row[c] != 0) ++c;
  for (; c < screen.width; ++c) row[c] = BLANK;
  row[screen.width] = 0;
  ++screen.height;
  return true;
}

// Left: the last column of every visible row is lost; hidden rows keep theirs.
bool fewer_columns() {
  if (screen.width <= MIN_WIDTH) return false;
  shrink(screen.width, screen.cur_col, screen.step_h);
  for (int r = 0; r < screen.height; ++r) screen.rows[r][screen.width] = 0;
  return true;
}

// Right: every visible row gains a blank column.
bool more_columns() {
  if (screen.width >= MAX_WIDTH) return false;
  for (int r = 0; r < screen.height; ++r) {
    screen.rows[r][screen.width] = BLANK;
    screen.rows[r][screen.width + 1] = 0;
  }
  ++screen.width;
  return true;
}

// A drag of the frame: the part the left button holds, while it is held.
struct FrameDrag {
  FrameEdge held;
};
FrameDrag drag;

// The size the arrow keys would reach going towards `width` x `height`, one
// step at a time, each stopping at its limit.
bool resize_towards(int width, int height) {
  bool changed = false;
  while (width < screen.width && fewer_columns()) changed = true;
  while (width > screen.width && more_columns()) changed = true;
  while (height < screen.height && fewer_rows()) changed = true;
  while (height > screen.height && more_rows()) changed = true;
  return changed;
}

// A left press on the right border, the bottom border or their corner takes
// hold of it; drags and the release move it to the pointer.
bool resize_mouse(const MouseEvent& ev) {
  if (ev.action == MouseAction::press) {
    if (ev.button != MouseButton::left) return false;
    drag.held = view_frame_edge(ev.col, ev.row);
    if (drag.held != FrameEdge::none) history_begin(Gesture::drag);
    return false;
  }
  if (drag.held == FrameEdge::none) return false;
  const int width = drag.held == FrameEdge::bottom ? screen.width : view_width_for_column(ev.col);
  const int height = drag.held == FrameEdge::right ? screen.height : view_height_for_row(ev.row);
  const bool changed = resize_towards(width, height);
  if (ev.action == MouseAction::release) {
    drag = FrameDrag{};
    history_end();  // the whole drag is one step
  }
  return changed;
}

}  // namespace

void resize_mode_loop() {
  drag = FrameDrag{};
  editor.last_dir = DIR_NONE;  // the next stroke starts a new line
  set_cursor_shape(CURSOR_HIDDEN);
  while (!editor.leave_mode) {
    bool changed = false;
    const KeyCode key = read_command_key();
    const int old_width = screen.width, old_height = screen.height;
    // A run of arrow keys is one step; any other key ends it. A mouse drag
    // makes its own step, from the press to the release.
    if (key == KC_UP || key == KC_DOWN || key == KC_LEFT || key == KC_RIGHT)
      history_begin(Gesture::resize);
    else if (key != KC_MOUSE)
      history_break();
    switch (key) {
      case KC_UP: changed = fewer_rows(); break;
      case KC_DOWN: changed = more_rows(); break;
      case KC_LEFT: changed = fewer_columns(); break;
      case KC_RIGHT: changed = more_columns(); break;
      case KC_MOUSE: changed = resize_mouse(mouse_event_last()); break;
      case KC_ALT_Z:
      case KC_ALT_BACKSPACE: history_undo(); break;  // redraws what it changed itself
      case KC_ALT_Y: history_redo(); break;
      default: break;  // command keys (0) and every other key
    }
    // The run's step takes in its changes when it ends, at the next key of
    // another kind (any history call before the next change commits first):
    // comparing the row store after every key of a run would only find the
    // same step growing.
    // A key at a limit changes nothing and redraws nothing.
    if (changed) {
      editor.modified = 1;
      redraw_editor_view_resized(old_width, old_height);
    }
  }
  cursor_normal();
}
