#include "edit/blocks/paste_shape.h"

#include "console/key_queue.h"
#include "edit/grid/place_char.h"
#include "screen/screen.h"

namespace {
// The paste in hand, from its first key on.
struct Shape {
  int16_t start_col;  // where the paste's lines begin
  bool line_cut;      // the line reached the right edge: the rest of it is dropped
};
Shape shape;
}  // namespace

bool place_pasted_key(KeyCode key) {
  if (key_source() == KeySource::paste_start) {
    shape = Shape{screen.cur_col, false};
  }
  const auto low = static_cast<uint8_t>(key & 0xFF);
  if (low == 0) return false;  // no extended key comes from a paste
  if (low == KC_ENTER || low == KC_LINEFEED) {
    if (screen.cur_row >= screen.height - 1) {
      key_queue_drop_paste();  // lines below the last row are cut
      return false;
    }
    ++screen.cur_row;
    screen.cur_col = shape.start_col;
    shape.line_cut = false;
    return false;
  }
  if (shape.line_cut) return false;
  // The character goes in as a typed one does (insert mode shifts the row),
  // but the cursor steps one column right whatever the cursor step, and stops
  // at the edge.
  const int16_t row = screen.cur_row;
  const int16_t col = screen.cur_col;
  place_char(low == KC_CHAR_255 ? ' ' : low);
  screen.cur_row = row;
  if (col + 1 < screen.width) {
    screen.cur_col = static_cast<int16_t>(col + 1);
  } else {
    screen.cur_col = col;
    shape.line_cut = true;
  }
  return true;
}
