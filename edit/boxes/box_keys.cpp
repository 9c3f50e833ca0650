// Alt-A's memory of the alignment it made last, Alt-J, and Alt-N's readout.
#include "edit/boxes/box_keys.h"

#include <charconv>
#include <cstring>

#include "console/console.h"
#include "console/video.h"
#include "edit/boxes/ascii_join.h"
#include "edit/boxes/text_align.h"
#include "screen/screen.h"
#include "view/border_marks.h"

namespace {

// What the last Alt-A did, for a press right after it: the alignment, where
// it was pressed and on which block.
struct AlignMemory {
  bool set = false;
  Align last = Align::centre;
  int16_t col = 0, row = 0;
  bool block = false;
  BlockRect area{};
};

struct BoxKeys {
  AlignMemory align;
  bool position = false;  // Alt-N's readout shows
};
BoxKeys keys;

// The rows an alignment works on, as they were before it, to tell whether it moved anything.
uint8_t before[MAX_HEIGHT][MAX_WIDTH];

// Whether the rows of `area` are as they were before.
bool unchanged(const BlockRect& area) {
  for (int r = area.top; r <= area.bottom; ++r)
    if (std::memcmp(before[r] + area.left, screen.rows[r] + area.left, static_cast<size_t>(area.right - area.left + 1)))
      return false;
  return true;
}

char* put_number(char* p, int n) { return std::to_chars(p, p + 8, n).ptr; }

}  // namespace

bool align_key(const BlockRect* block) {
  AlignMemory& m = keys.align;
  const BlockRect area =
      block ? *block : BlockRect{0, screen.cur_row, static_cast<int16_t>(screen.width - 1), screen.cur_row};
  const bool again =
      m.set && m.col == screen.cur_col && m.row == screen.cur_row && m.block == (block != nullptr) && m.area == area;
  for (int r = area.top; r <= area.bottom; ++r)
    std::memcpy(before[r] + area.left, screen.rows[r] + area.left, static_cast<size_t>(area.right - area.left + 1));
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
  return !unchanged(area);
}

void align_forget() { keys.align.set = false; }

bool join_key(const BlockRect* block) { return ascii_join(block ? *block : block_whole_screen()) > 0; }

void position_toggle() { keys.position = !keys.position; }

void position_refresh(const BlockRect* block) {
  if (!keys.position) {
    border_marks.readout[0] = 0;
    return;
  }
  // " WxH  col,row ", or " col,row " alone where both do not fit.
  char text[BORDER_READOUT_MAX + 1];
  char* p = text;
  if (block) {
    *p++ = ' ';
    p = put_number(p, block->right - block->left + 1);
    *p++ = 'x';
    p = put_number(p, block->bottom - block->top + 1);
    *p++ = ' ';
  }
  char* const position = p;
  *p++ = ' ';
  p = put_number(p, screen.cur_col + 1);
  *p++ = ',';
  p = put_number(p, screen.cur_row + 1);
  *p++ = ' ';
  *p = 0;
  const char* shown = block && !border_readout_fits(text) ? position : text;
  std::memcpy(border_marks.readout, shown, std::strlen(shown) + 1);
}

void show_rows(int top, int bottom) {
  for (int r = top; r <= bottom; ++r) {
    con_goto(1, r + 1);
    video_put_string(screen.rows[r]);
  }
}

void box_keys_reset() { keys = BoxKeys{}; }
