// The flood fill, a row's run at a time, over a map of the cells it may
// take: those holding the start cell's character that lie, as it does, on a
// title set into a frame's edge or off one (edit/boxes/box_edge.h), so a
// titled edge is as whole as any other. From a cell still to be filled the
// run of such cells through it is filled at once, left and right, and the
// rows above and below it are searched along that run for the runs they
// start. Each run filled puts at most one spot on the stack for every run it
// touches in each of the two rows, so the stack never holds more than twice
// the screen's cells. Nothing is allocated. The rows are searched eight
// cells at a time.
#include "edit/boxes/flood_fill.h"

#include <cstring>
#include <initializer_list>

#include "edit/boxes/box_edge.h"
#include "screen/byte_scan.h"
#include "screen/grid.h"

namespace {
struct Spot {
  uint8_t col, row;
};
Spot pending[2 * MAX_WIDTH * MAX_HEIGHT + 2];

// The cells the fill may still take: TAKE, else 0. A row has room for a
// word's read past its last cell.
constexpr uint8_t TAKE = 1;
uint8_t takes[MAX_HEIGHT][MAX_WIDTH + 8];

// Makes the map of the cells of `g` holding `was` whose place on or off a
// title is `on_title`.
void map_cells(const Grid& g, uint8_t was, bool on_title) {
  bool title[MAX_WIDTH];
  for (int r = 0; r < g.height; ++r) {
    const uint8_t* cells = g.rows[r];
    uint8_t* row = takes[r];
    for (int c = 0; c < g.width; ++c) row[c] = cells[c] == was ? TAKE : 0;
    std::memset(row + g.width, 0, sizeof takes[r] - static_cast<size_t>(g.width));
    if (!edge_titles(g, r, 0, g.width - 1, title) && !on_title) continue;
    for (int c = 0; c < g.width; ++c)
      if (title[c] != on_title) row[c] = 0;
  }
}
}  // namespace

int flood_fill(const Grid& g, int col, int row, uint8_t glyph) {
  const uint8_t was = g.at(col, row);
  if (was == glyph) return 0;
  map_cells(g, was, edge_title_at(g, col, row));
  // The size read once: the cells written below are bytes, which the
  // compiler must otherwise assume could be the size itself.
  const int width = g.width, height = g.height;
  int count = 0, changed = 0;
  pending[count++] = {static_cast<uint8_t>(col), static_cast<uint8_t>(row)};
  while (count > 0) {
    const Spot s = pending[--count];
    uint8_t* map = takes[s.row];
    if (map[s.col] != TAKE) continue;  // filled since it was put here
    const int left = run_start(map, 0, s.col, TAKE), right = first_other(map, s.col, width, TAKE) - 1;
    const auto len = static_cast<size_t>(right - left + 1);
    std::memset(g.rows[s.row] + left, glyph, len);
    std::memset(map + left, 0, len);
    changed += right - left + 1;
    // One spot for each run of cells to take that touches this one from above or below.
    for (const int r : {s.row - 1, s.row + 1}) {
      if (r < 0 || r >= height) continue;
      const uint8_t* next = takes[r];
      for (int c = first_equal(next, left, right + 1, TAKE); c <= right;
           c = first_equal(next, first_other(next, c, right + 1, TAKE), right + 1, TAKE))
        pending[count++] = {static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
    }
  }
  return changed;
}
