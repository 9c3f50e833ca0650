#include "edit/paste_shape.h"

#include "console/key_queue.h"
#include "edit/place_char.h"
#include "screen/screen.h"

namespace {
int16_t start_col = 0;  // where the paste's lines begin
bool line_cut = false;  // the line reached the right edge: the rest of it is dropped
}  // namespace

bool place_pasted_key(KeyCode key) {
  if (key_source() == KeySource::paste_start) {
    start_col = screen.cur_col;
    line_cut = false;
  }
  const auto low = static_cast<uint8_t>(key & 0xFF);
  if (low == 0) return false;  // no extended key comes from a paste
  if (low == KC_ENTER || low == KC_LINEFEED) {
    if (screen.cur_row >= screen.height - 1) {
      key_queue_drop_paste();  // lines below the last row are cut
      return false;
    }
    ++screen.cur_row;
    screen.cur_col = start_col;
    line_cut = false;
    return false;
  }
  if (line_cut) return false;
  // The character goes in as a typed one does (insert mode shifts the row),
  // but the cursor steps one column right whatever the cursor step, and stops
  // at the edge.
  const int16_t row = screen.cur_row;
  const int16_t col = screen.cur_col;
  place_char(low == 0xFF ? ' ' : low);
  screen.cur_row = row;
  if (col + 1 < screen.width) {
    screen.cur_col = static_cast<int16_t>(col + 1);
  } else {
    screen.cur_col = col;
    line_cut = true;
  }
  return true;
}
