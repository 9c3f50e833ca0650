// The flood fill, a row's run at a time: from a cell still to be filled the
// run of equal cells through it is filled at once, left and right, and the
// rows above and below it are searched along that run for the runs they
// start. Each run filled puts at most one spot on the stack for every run it
// touches in each of the two rows, so the stack never holds more than twice
// the screen's cells. Nothing is allocated. The rows are searched eight
// cells at a time.
#include "edit/boxes/flood_fill.h"

#include <cstring>
#include <initializer_list>

#include "screen/byte_scan.h"
#include "screen/grid.h"

namespace {
struct Spot {
  uint8_t col, row;
};
Spot pending[2 * MAX_WIDTH * MAX_HEIGHT + 2];
}  // namespace

int flood_fill(const Grid& g, int col, int row, uint8_t glyph) {
  const uint8_t was = g.at(col, row);
  if (was == glyph) return 0;
  // The size read once: the cells written below are bytes, which the
  // compiler must otherwise assume could be the size itself.
  const int width = g.width, height = g.height;
  int count = 0, changed = 0;
  pending[count++] = {static_cast<uint8_t>(col), static_cast<uint8_t>(row)};
  while (count > 0) {
    const Spot s = pending[--count];
    uint8_t* cells = g.rows[s.row];
    if (cells[s.col] != was) continue;  // filled since it was put here
    const int left = run_start(cells, 0, s.col, was), right = first_other(cells, s.col, width, was) - 1;
    std::memset(cells + left, glyph, static_cast<size_t>(right - left + 1));
    changed += right - left + 1;
    // One spot for each run of equal cells that touches this one from above or below.
    for (const int r : {s.row - 1, s.row + 1}) {
      if (r < 0 || r >= height) continue;
      const uint8_t* next = g.rows[r];
      for (int c = first_equal(next, left, right + 1, was); c <= right;
           c = first_equal(next, first_other(next, c, right + 1, was), right + 1, was))
        pending[count++] = {static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
    }
  }
  return changed;
}
