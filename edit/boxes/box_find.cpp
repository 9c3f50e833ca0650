// Finding the box around a cell. Every outline test is answered in constant
// time from tables made first: each row's cells that a horizontal line runs
// through, as bits, so that how far one runs rightwards from a cell is a
// count of bits, and how far a vertical one runs downwards from each cell. A
// title set into a horizontal line (`┌─ Title ─┐`: text, with the blanks
// round it, between two line cells whose arms reach it) counts as part of
// that line, so a box with a title is a box; blanks alone are a gap. The
// rectangles are then tried from the cell outwards, and a corner whose
// smallest possible rectangle is already larger than the best found ends the
// search in its direction, so a screen full of boxes is searched in well
// under a frame's time.
#include "edit/boxes/box_find.h"

#include <bit>
#include <cstring>

#include "edit/boxes/box_edge.h"
#include "edit/grid/cells.h"

namespace {

constexpr Arms ACROSS = ARM_LEFT | ARM_RIGHT, ALONG = ARM_UP | ARM_DOWN;

// A byte's arms with two more bits, so that one look-up a cell answers all
// the first pass asks: whether a horizontal line runs through it, and whether
// it is text (neither a line nor blank), which a title needs.
constexpr uint8_t TEXT = 64, PASSES = 128;
struct CellKinds {
  uint8_t of[256] = {};
};
constexpr CellKinds make_cell_kinds() {
  CellKinds k;
  for (int b = 0; b < 256; ++b) {
    const Arms a = box_arms(static_cast<uint8_t>(b));
    k.of[b] = static_cast<uint8_t>(a | ((a & ACROSS) == ACROSS ? PASSES : 0) | (a == 0 && b != BLANK ? TEXT : 0));
  }
  return k;
}
constexpr CellKinds CELL_KINDS = make_cell_kinds();
static_assert((CELL_KINDS.of[0xC4] & PASSES) != 0, "a horizontal line passes");
static_assert((CELL_KINDS.of[uint8_t{'A'}] & TEXT) != 0, "a letter is text");
static_assert(CELL_KINDS.of[BLANK] == 0, "a blank is neither");

// Arms of each cell, the cells a horizontal line runs through, and the
// lengths of the runs of vertical edge cells starting at each cell.
struct Runs {
  Arms arms[MAX_HEIGHT][MAX_WIDTH];                 // with the bits of CELL_KINDS, which no test of arms looks at
  uint64_t across[MAX_HEIGHT][2];                   // bit c: left and right arms, or a title's cell
  bool title[MAX_WIDTH];                            // the row being made: its cells of a title
  uint8_t along[MAX_HEIGHT + 1][MAX_WIDTH];         // cells with up and down arms, downwards
  uint8_t corner_below[MAX_HEIGHT + 1][MAX_WIDTH];  // the first row from r down with a bottom-left corner; NONE: none
};
constexpr uint8_t NONE = 255;
static_assert(MAX_WIDTH <= 128);
Runs runs;

// Row by row, each row made in locals and copied into the tables: the
// tables are bytes, which the compiler must otherwise assume each store
// could change, so that no loop would run over a whole row at once. The runs
// down a column are made from the row below, bottom row first.
void make_runs(const Grid& g) {
  const int w = g.width, h = g.height;
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = g.rows[r];
    Arms arms[MAX_WIDTH];
    uint8_t kinds = 0;
    uint64_t across[2] = {0, 0};
    // The bits of each 64 columns made in a register of their own.
    for (int word = 0; word < 2; ++word) {
      const int from = 64 * word, to = w < from + 64 ? w : from + 64;
      uint64_t bits = 0;
      for (int c = from; c < to; ++c) {
        const uint8_t k = CELL_KINDS.of[row[c]];
        arms[c] = k;
        kinds |= k;
        bits |= static_cast<uint64_t>(k >> 7) << (c - from);
      }
      across[word] = bits;
    }
    if (kinds & TEXT) {
      edge_titles(g, r, 0, w - 1, runs.title);
      for (int c = 0; c < w; ++c) across[c >> 6] |= static_cast<uint64_t>(runs.title[c]) << (c & 63);
    }
    std::memcpy(runs.arms[r], arms, static_cast<size_t>(w));
    runs.across[r][0] = across[0];
    runs.across[r][1] = across[1];
  }
  uint8_t along[MAX_WIDTH], corner[MAX_WIDTH];  // the row below's, then this row's
  std::memset(along, 0, sizeof along);
  std::memset(corner, NONE, sizeof corner);
  std::memcpy(runs.along[h], along, sizeof along);
  std::memcpy(runs.corner_below[h], corner, sizeof corner);
  for (int r = h - 1; r >= 0; --r) {
    const Arms* arms = runs.arms[r];
    for (int c = 0; c < w; ++c) {
      along[c] = (arms[c] & ALONG) == ALONG ? static_cast<uint8_t>(along[c] + 1) : 0;
      corner[c] = (arms[c] & (ARM_UP | ARM_RIGHT)) == (ARM_UP | ARM_RIGHT) ? static_cast<uint8_t>(r) : corner[c];
    }
    std::memcpy(runs.along[r], along, sizeof along);
    std::memcpy(runs.corner_below[r], corner, sizeof corner);
  }
}

// How many cells from (c, r) rightwards a horizontal line runs through: the
// row's bits from c on that are set, counted; none lie past the grid.
int across_from(int c, int r) {
  const uint64_t* bits = runs.across[r];
  if (c >= 64) return std::countr_one(bits[1] >> (c - 64));
  const int n = std::countr_one(bits[0] >> c);
  return n < 64 - c ? n : n + std::countr_one(bits[1]);
}

bool has(int c, int r, Arms want) { return (runs.arms[r][c] & want) == want; }

int at_least_two(int n) { return n < 2 ? 2 : n; }

// The smallest closed frame whose rectangle holds `inner` and is not
// `inner` itself; false when there is none.
bool find_around(const Grid& g, const BlockRect& inner, BlockRect* box) {
  make_runs(g);
  int best = MAX_WIDTH * MAX_HEIGHT + 1;
  BlockRect found{};
  // Top-left corners from the inner rectangle upwards and leftwards: a later
  // one of the same area lies further up or further left, and replaces the
  // earlier.
  const int least_width = at_least_two(inner.right - inner.left + 1);
  for (int top = inner.top; top >= 0; --top) {
    const int least_height = at_least_two(inner.bottom - top + 1);
    if (least_width * least_height > best) break;
    for (int left = inner.left; left >= 0; --left) {
      if (at_least_two(inner.right - left + 1) * least_height > best) break;
      if (!has(left, top, ARM_RIGHT | ARM_DOWN)) continue;
      if (top + 1 >= g.height || left + 1 >= g.width) continue;
      // The top edge runs from left + 1 to right - 1, the left side from top + 1 to bottom - 1.
      const int right_limit = left + 1 + across_from(left + 1, top);
      const int bottom_limit = top + 1 + runs.along[top + 1][left];
      const int first_right = inner.right > left + 1 ? inner.right : left + 1;
      const int first_bottom = inner.bottom > top + 1 ? inner.bottom : top + 1;
      // No row below where the left side turns into a bottom edge: no box
      // has this top-left corner, whatever its right side.
      const int first_corner = runs.corner_below[first_bottom][left];
      if (first_corner == NONE || first_corner > bottom_limit) continue;
      for (int right = first_right; right <= right_limit && right < g.width; ++right) {
        const int width = right - left + 1;
        if (width * (first_bottom - top + 1) > best) break;
        if (!has(right, top, ARM_LEFT | ARM_DOWN)) continue;
        const int side_limit = top + 1 + runs.along[top + 1][right];
        // Only the rows where the left side can turn into a bottom edge.
        for (int bottom = runs.corner_below[first_bottom][left];
             bottom != NONE && bottom <= bottom_limit && bottom <= side_limit && bottom < g.height;
             bottom = runs.corner_below[bottom + 1][left]) {
          const int area = width * (bottom - top + 1);
          if (area > best) break;
          if (!has(right, bottom, ARM_UP | ARM_LEFT)) continue;
          if (across_from(left + 1, bottom) < width - 2) continue;
          const BlockRect r = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                               static_cast<int16_t>(bottom)};
          if (r == inner) continue;
          best = area;
          found = r;
        }
      }
    }
  }
  if (best > MAX_WIDTH * MAX_HEIGHT) return false;
  *box = found;
  return true;
}

}  // namespace

bool box_find(const Grid& g, int c, int r, BlockRect* box) {
  if (!g.inside(c, r)) return false;
  const BlockRect cell = {static_cast<int16_t>(c), static_cast<int16_t>(r), static_cast<int16_t>(c),
                          static_cast<int16_t>(r)};
  return find_around(g, cell, box);
}

bool box_find_around(const Grid& g, const BlockRect& inner, BlockRect* box) {
  if (!g.inside(inner.left, inner.top) || !g.inside(inner.right, inner.bottom)) return false;
  return find_around(g, inner, box);
}
