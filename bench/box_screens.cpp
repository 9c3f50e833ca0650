// The benchmarks' screens full of boxes.
#include "bench/box_screens.h"

#include <cstring>

#include "console/box_arms.h"

namespace {

constexpr int LAST_ROW = BOX_SCREEN_H - 1, LAST_COL = BOX_SCREEN_W - 1;

// The glyph of `a`, or a blank for no arms.
uint8_t glyph(Arms a) { return a ? box_glyph(a) : ' '; }

// The arms of a cell where horizontal lines cross vertical ones, each line
// ending at the screen's edges.
Arms crossing(int c, int r, bool on_row, bool on_col) {
  Arms a = 0;
  if (on_row) a |= (c > 0 ? ARM_LEFT : 0) | (c < LAST_COL ? ARM_RIGHT : 0);
  if (on_col) a |= (r > 0 ? ARM_UP : 0) | (r < LAST_ROW ? ARM_DOWN : 0);
  return a;
}

}  // namespace

void box_grid_screen(BoxScreen& cells) {
  for (int r = 0; r < BOX_SCREEN_H; ++r)
    for (int c = 0; c < BOX_SCREEN_W; ++c) cells[r][c] = glyph(crossing(c, r, r % 3 == 0, c % 7 == 0));
}

void box_comb_screen(BoxScreen& cells) {
  for (int r = 0; r < BOX_SCREEN_H; ++r)
    for (int c = 0; c < BOX_SCREEN_W; ++c) {
      const bool edge_col = c == 0 || c == LAST_COL;
      Arms a = crossing(c, r, r == 0 || r == LAST_ROW || r == 1, edge_col);
      if (!edge_col && r >= 1 && r <= 20) a |= ARM_DOWN | (r > 1 ? ARM_UP : 0);  // the teeth
      if (!edge_col && r == 20) a &= static_cast<Arms>(~ARM_DOWN);               // open at the bottom
      cells[r][c] = glyph(a);
    }
}

size_t box_screen_file(const BoxScreen& cells, char* out) {
  size_t n = 0;
  for (int r = 0; r < BOX_SCREEN_H; ++r) {
    std::memcpy(out + n, cells[r], BOX_SCREEN_W);
    n += BOX_SCREEN_W;
    out[n++] = '\r';
    out[n++] = '\n';
  }
  return n;
}
