// Mode 2: the arrow keys shrink and grow the designed screen by one row or
// column, between 20 x 3 and 78 x 22; the view follows the size after each
// key.
// A row that drops out at the bottom keeps its contents, hidden, and comes back
// with them; a column that drops out at the right is lost.
#include "edit/modes/resize_mode.h"

#include <optional>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "console/mouse_event.h"
#include "console/video.h"
#include "edit/modes/command_keys.h"
#include "edit/modes/key_step.h"
#include "records/editor_state.h"
#include "screen/grid.h"
#include "screen/screen.h"
#include "view/border_marks.h"
#include "view/editor_view.h"

namespace {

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
// hold of it, and the drag's undo step begins; drags and the release move it
// to the pointer, and the release ends the step.
bool resize_mouse(const MouseEvent& ev, DragStep* step) {
  *step = DragStep::none;
  if (ev.action == MouseAction::press) {
    if (ev.button != MouseButton::left) return false;
    drag.held = view_frame_edge(ev.col, ev.row);
    if (drag.held != FrameEdge::none) *step = DragStep::begins;
    return false;
  }
  if (drag.held == FrameEdge::none) return false;
  const int width = drag.held == FrameEdge::bottom ? screen.width : view_width_for_column(ev.col);
  const int height = drag.held == FrameEdge::right ? screen.height : view_height_for_row(ev.row);
  const bool changed = resize_towards(width, height);
  if (ev.action == MouseAction::release) {
    drag = FrameDrag{};
    *step = DragStep::ends;
  }
  return changed;
}

// Undo and redo set `modified` from the save point themselves.
bool undo() {
  history_undo();
  return false;
}
bool redo() {
  history_redo();
  return false;
}

// The keys of mode 2: the arrows, a run of them one undo step, and undo and
// redo; every other key does nothing and ends the running step.
struct ResizeKey {
  KeyCode key;
  std::optional<Gesture> gesture;
  bool (*act)();  // answers whether the size changed
};
// clang-format off
constexpr ResizeKey KEYS[] = {
  {KC_UP,            Gesture::resize,  fewer_rows},
  {KC_DOWN,          Gesture::resize,  more_rows},
  {KC_LEFT,          Gesture::resize,  fewer_columns},
  {KC_RIGHT,         Gesture::resize,  more_columns},
  {KC_ALT_Z,         NO_STEP,          undo},
  {KC_ALT_BACKSPACE, NO_STEP,          undo},
  {KC_ALT_Y,         NO_STEP,          redo},
};
// clang-format on

bool nothing() { return false; }
constexpr ResizeKey OTHER_KEY = {0, NO_STEP, nothing};  // command keys (0) and every other key

const ResizeKey& resize_key(KeyCode key) {
  for (const ResizeKey& row : KEYS)
    if (row.key == key) return row;
  return OTHER_KEY;
}

}  // namespace

void resize_mode_loop() {
  drag = FrameDrag{};
  editor.last_dir = DIR_NONE;  // the next stroke starts a new line
  set_cursor_shape(CURSOR_HIDDEN);
  while (!editor.leave_mode) {
    // The view follows the size: a key at a limit changes nothing and sends nothing.
    view_paint(screen_grid(), NO_CELLS);
    if (!key_queue_has_typed_mouse()) console_present();  // a drag read together is drawn whole first
    const KeyCode key = read_command_key();
    border_note("");  // a note answers until the next key (the start-up's too)
    bool changed;
    if (key == KC_MOUSE) {
      // A mouse drag makes its own step, from the press to the release.
      DragStep step;
      changed = resize_mouse(mouse_event_last(), &step);
      key_step_mouse(step);
    } else {
      const ResizeKey& row = resize_key(key);
      key_step_open(row.gesture);
      changed = row.act();
      key_step_close(row.gesture);
    }
    if (changed) editor.modified = 1;
  }
  cursor_normal();
}
