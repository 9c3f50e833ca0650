// The flood fill: a cell takes the glyph when it is put on the stack of cells
// whose neighbours are still to be looked at, so no cell goes on it twice and
// the stack never holds more than the screen's cells. Nothing is allocated.
#include "edit/flood_fill.h"

#include "screen/screen.h"

namespace {
struct Spot {
  uint8_t col, row;
};
Spot pending[MAX_WIDTH * MAX_HEIGHT];
}  // namespace

int flood_fill(int col, int row, uint8_t glyph) {
  const uint8_t was = screen.rows[row][col];
  if (was == glyph) return 0;
  int count = 0, changed = 0;
  auto take = [&](int c, int r) {
    if (c < 0 || r < 0 || c >= screen.width || r >= screen.height || screen.rows[r][c] != was) return;
    screen.rows[r][c] = glyph;
    ++changed;
    pending[count++] = {static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
  };
  take(col, row);
  while (count > 0) {
    const Spot s = pending[--count];
    take(s.col - 1, s.row);
    take(s.col + 1, s.row);
    take(s.col, s.row - 1);
    take(s.col, s.row + 1);
  }
  return changed;
}
