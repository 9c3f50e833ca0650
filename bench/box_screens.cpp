// The benchmarks' screens full of boxes.
#include "bench/box_screens.h"

#include <cstring>
#include <initializer_list>

#include "console/box_arms.h"

namespace {

// Builds each screen as sets of arms per cell and turns a set into its code page 437 glyph only
// when the cell is stored. The grid and the comb derive a cell's arms from its position alone,
// while the follow screen is painted in layers, and the file writer then copies the finished cells
// row by row.
constexpr int LAST_ROW = BOX_SCREEN_H - 1, LAST_COL = BOX_SCREEN_W - 1;

// The glyph of `a`, or a blank for no arms.
uint8_t glyph(Arms a) { return a ? box_glyph(a) : ' '; }

// The arms of a cell where horizontal lines cross vertical ones, each line
// ending at the screen's edges.
Arms crossing(int c, int r, bool on_row, bool on_col) {
  Arms a = 0;
  // An arm that would point off the screen is dropped, so cell (0, 0) on both lines keeps only
  // right and down, a corner.
  if (on_row) a |= (c > 0 ? ARM_LEFT : 0) | (c < LAST_COL ? ARM_RIGHT : 0);
  if (on_col) a |= (r > 0 ? ARM_UP : 0) | (r < LAST_ROW ? ARM_DOWN : 0);
  return a;
}

}  // namespace

void box_grid_screen(BoxScreen& cells) {
  // The last column, 77 = 11 * 7, and the last row, 21 = 7 * 3, are lines too, which closes the
  // outer boxes.
  for (int r = 0; r < BOX_SCREEN_H; ++r)
    for (int c = 0; c < BOX_SCREEN_W; ++c) cells[r][c] = glyph(crossing(c, r, r % 3 == 0, c % 7 == 0));
}

void box_comb_screen(BoxScreen& cells) {
  for (int r = 0; r < BOX_SCREEN_H; ++r)
    for (int c = 0; c < BOX_SCREEN_W; ++c) {
      const bool edge_col = c == 0 || c == LAST_COL;
      Arms a = crossing(c, r, r == 0 || r == LAST_ROW || r == 1, edge_col);
      // On row 1 a tooth adds only its down arm to the bar, making a tee; row 20 ends with up
      // alone, clear of the frame in row 21.
      if (!edge_col && r >= 1 && r <= 20) a |= ARM_DOWN | (r > 1 ? ARM_UP : 0);  // the teeth
      if (!edge_col && r == 20) a &= static_cast<Arms>(~ARM_DOWN);               // open at the bottom
      cells[r][c] = glyph(a);
    }
}

void box_follow_screen(BoxScreen& cells) {
  std::memset(cells, ' ', sizeof cells);
  // A put replaces the whole cell and merges no arms, so corners and joints must come after the
  // lines they sit on.
  auto put = [&](int c, int r, Arms a) { cells[r][c] = glyph(a); };
  const int left = BOX_FOLLOW_LEFT, top = BOX_FOLLOW_TOP;
  const int right = left + BOX_FOLLOW_W - 1, bottom = top + BOX_FOLLOW_H - 1;
  for (int c = left; c <= right; ++c) put(c, top, ARMS_HORIZONTAL), put(c, bottom, ARMS_HORIZONTAL);
  for (int r = top; r <= bottom; ++r) put(left, r, ARMS_VERTICAL), put(right, r, ARMS_VERTICAL);
  put(left, top, ARM_RIGHT | ARM_DOWN);
  put(right, top, ARM_LEFT | ARM_DOWN);
  put(left, bottom, ARM_RIGHT | ARM_UP);
  put(right, bottom, ARM_LEFT | ARM_UP);
  for (int c = 10; c <= 65; ++c) put(c, 2, ARMS_HORIZONTAL), put(c, 19, ARMS_HORIZONTAL);
  for (int r = 4; r <= 17; ++r) put(70, r, ARMS_VERTICAL);
  // Columns 34 and 40, between the box's walls at 30 and 45.
  for (int col : {left + 4, left + 10}) {  // up to row 2, down to row 19
    for (int r = 3; r < top; ++r) put(col, r, ARMS_VERTICAL);
    for (int r = bottom + 1; r < 19; ++r) put(col, r, ARMS_VERTICAL);
    put(col, 2, ARMS_HORIZONTAL | ARM_DOWN);
    put(col, 19, ARMS_HORIZONTAL | ARM_UP);
    put(col, top, ARMS_HORIZONTAL | ARM_UP);
    put(col, bottom, ARMS_HORIZONTAL | ARM_DOWN);
  }
  for (int row : {top + 1, top + 2, top + 4}) {  // left to loose ends, right to the wall
    for (int c = 5; c < left; ++c) put(c, row, ARMS_HORIZONTAL);
    for (int c = right + 1; c < 70; ++c) put(c, row, ARMS_HORIZONTAL);
    put(left, row, ARMS_VERTICAL | ARM_LEFT);
    put(right, row, ARMS_VERTICAL | ARM_RIGHT);
    put(70, row, ARMS_VERTICAL | ARM_LEFT);
  }
}

// Writes no terminating zero; 22 rows of 80 bytes give 1760.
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
