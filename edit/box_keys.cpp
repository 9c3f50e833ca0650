// Alt-A's memory of the alignment it made last, Alt-J, and Alt-N's readout.
#include "edit/box_keys.h"

#include <charconv>
#include <cstring>

#include "console/console.h"
#include "console/video.h"
#include "edit/ascii_join.h"
#include "edit/text_align.h"
#include "screen/screen.h"
#include "view/border_marks.h"

namespace {

// What the last Alt-A did, to tell a press right after it: where it was
// pressed, on which block, and the rows as it left them.
struct AlignMemory {
  bool set = false;
  Align last = Align::centre;
  int16_t col = 0, row = 0;
  bool block = false;
  BlockRect area{};
  uint8_t rows[MAX_HEIGHT][MAX_WIDTH] = {};
};

struct BoxKeys {
  AlignMemory align;
  bool position = false;  // Alt-N's readout shows
};
BoxKeys keys;

BlockRect whole_screen() {
  return {0, 0, static_cast<int16_t>(screen.width - 1), static_cast<int16_t>(screen.height - 1)};
}

bool same_rect(const BlockRect& a, const BlockRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether the rows of `area` hold what they held when Alt-A left them.
bool rows_as_left(const BlockRect& area) {
  for (int r = area.top; r <= area.bottom; ++r)
    if (std::memcmp(keys.align.rows[r] + area.left, screen.rows[r] + area.left,
                    static_cast<size_t>(area.right - area.left + 1)) != 0)
      return false;
  return true;
}

char* put_number(char* p, int n) { return std::to_chars(p, p + 8, n).ptr; }

}  // namespace

bool align_key(const BlockRect* block) {
  AlignMemory& m = keys.align;
  const BlockRect area =
      block ? *block : BlockRect{0, screen.cur_row, static_cast<int16_t>(screen.width - 1), screen.cur_row};
  const bool again = m.set && m.col == screen.cur_col && m.row == screen.cur_row && m.block == (block != nullptr) &&
                     same_rect(m.area, area) && rows_as_left(area);
  // The rows as they were, to tell whether the alignment moved anything.
  for (int r = area.top; r <= area.bottom; ++r)
    std::memcpy(m.rows[r] + area.left, screen.rows[r] + area.left, static_cast<size_t>(area.right - area.left + 1));
  const Align how = again ? align_next(m.last) : Align::centre;
  if (block)
    align_block(*block, how);
  else
    align_at_cursor(screen.cur_col, screen.cur_row, how);
  m.set = true;
  m.last = how;
  m.col = screen.cur_col;
  m.row = screen.cur_row;
  m.block = block != nullptr;
  m.area = area;
  const bool changed = !rows_as_left(area);
  for (int r = area.top; r <= area.bottom; ++r)
    std::memcpy(m.rows[r] + area.left, screen.rows[r] + area.left, static_cast<size_t>(area.right - area.left + 1));
  return changed;
}

bool join_key(const BlockRect* block) { return ascii_join(block ? *block : whole_screen()) > 0; }

void position_toggle() { keys.position = !keys.position; }
bool position_on() { return keys.position; }

void position_refresh(const BlockRect* block) {
  if (!keys.position) {
    border_marks.readout[0] = 0;
    return;
  }
  char text[BORDER_READOUT_MAX + 1];
  char* p = text;
  if (block) {
    *p++ = ' ';
    p = put_number(p, block->right - block->left + 1);
    *p++ = 'x';
    p = put_number(p, block->bottom - block->top + 1);
    *p++ = ' ';
  }
  *p++ = ' ';
  p = put_number(p, screen.cur_col + 1);
  *p++ = ',';
  p = put_number(p, screen.cur_row + 1);
  *p++ = ' ';
  *p = 0;
  std::memcpy(border_marks.readout, text, static_cast<size_t>(p - text) + 1);
}

void show_rows(int top, int bottom) {
  for (int r = top; r <= bottom; ++r) {
    con_goto(1, r + 1);
    video_put_string(screen.rows[r]);
  }
}

void box_keys_reset() { keys = BoxKeys{}; }
