// Finding the box around a cell. Every outline test is answered in constant
// time from two tables made first: how far a horizontal line runs rightwards
// from each cell and how far a vertical one runs downwards. A title set into
// a horizontal line (`┌─ Title ─┐`: text, with the blanks round it, between
// two line cells whose arms reach it) counts as part of that line, so a box
// with a title is a box; blanks alone are a gap. The rectangles are
// then tried from the cell outwards, and a corner whose smallest possible
// rectangle is already larger than the best found ends the search in its
// direction, so a screen full of boxes is searched in well under a frame's
// time.
#include "edit/box_find.h"

#include <cstring>

#include "edit/box_cells.h"

namespace {

constexpr Arms ACROSS = ARM_LEFT | ARM_RIGHT, ALONG = ARM_UP | ARM_DOWN;

// Arms of each cell, and the lengths of the runs of edge cells starting there.
struct Runs {
  Arms arms[MAX_HEIGHT][MAX_WIDTH + 1];
  uint8_t across[MAX_HEIGHT][MAX_WIDTH + 1];        // cells with left and right arms (or of a title), rightwards
  bool title[MAX_WIDTH];                            // the row being made: its cells of a title
  uint8_t along[MAX_HEIGHT + 1][MAX_WIDTH];         // cells with up and down arms, downwards
  uint8_t corner_below[MAX_HEIGHT + 1][MAX_WIDTH];  // the first row from r down with a bottom-left corner; NONE: none
};
constexpr uint8_t NONE = 255;
Runs runs;

// Marks the cells of row r that belong to a title: a run of cells without
// arms, not all blank, with a right arm just before it and a left arm just
// after it.
void find_titles(int r) {
  const uint8_t* row = screen.rows[r];
  const int w = screen.width;
  for (int c = 0; c < w; ++c) runs.title[c] = false;
  for (int c = 0; c < w;) {
    if (is_box_drawing(row[c])) {
      ++c;
      continue;
    }
    int end = c;
    bool text = false;
    while (end < w && !is_box_drawing(row[end])) text |= row[end++] != BOX_BLANK;
    const bool closed = c > 0 && end < w && (box_arms(row[c - 1]) & ARM_RIGHT) && (box_arms(row[end]) & ARM_LEFT);
    if (text && closed)
      for (int k = c; k < end; ++k) runs.title[k] = true;
    c = end;
  }
}

// Row by row, each row made in locals and copied into the tables: the
// tables are bytes, which the compiler must otherwise assume each store
// could change, so that no loop would run over a whole row at once. The runs
// down a column are made from the row below, bottom row first.
void make_runs() {
  const int w = screen.width, h = screen.height;
  for (int r = 0; r < h; ++r) {
    const uint8_t* row = screen.rows[r];
    Arms arms[MAX_WIDTH];
    bool text = false;  // a title needs a cell that is neither a line nor blank
    for (int c = 0; c < w; ++c) {
      arms[c] = box_arms(row[c]);
      text |= arms[c] == 0 && row[c] != BOX_BLANK;
    }
    if (text) find_titles(r);
    uint8_t across[MAX_WIDTH + 1];
    across[w] = 0;
    if (text) {
      for (int c = w - 1; c >= 0; --c) {
        const bool passes = (arms[c] & ACROSS) == ACROSS || runs.title[c];
        across[c] = passes ? static_cast<uint8_t>(across[c + 1] + 1) : 0;
      }
    } else {
      for (int c = w - 1; c >= 0; --c)
        across[c] = (arms[c] & ACROSS) == ACROSS ? static_cast<uint8_t>(across[c + 1] + 1) : 0;
    }
    std::memcpy(runs.arms[r], arms, static_cast<size_t>(w));
    std::memcpy(runs.across[r], across, static_cast<size_t>(w) + 1);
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

bool has(int c, int r, Arms want) { return (runs.arms[r][c] & want) == want; }

int at_least_two(int n) { return n < 2 ? 2 : n; }

}  // namespace

bool box_find(int cc, int cr, BlockRect* box) {
  if (!box_inside(cc, cr)) return false;
  make_runs();
  int best = MAX_WIDTH * MAX_HEIGHT + 1;
  BlockRect found{};
  // Top-left corners from the cell upwards and leftwards: a later one of
  // the same area lies further up or further left, and replaces the earlier.
  for (int top = cr; top >= 0; --top) {
    if (2 * at_least_two(cr - top + 1) > best) break;
    for (int left = cc; left >= 0; --left) {
      const int least_height = at_least_two(cr - top + 1);
      if (at_least_two(cc - left + 1) * least_height > best) break;
      if (!has(left, top, ARM_RIGHT | ARM_DOWN)) continue;
      if (top + 1 >= screen.height || left + 1 >= screen.width) continue;
      // The top edge runs from left + 1 to right - 1, the left side from top + 1 to bottom - 1.
      const int right_limit = left + 1 + runs.across[top][left + 1];
      const int bottom_limit = top + 1 + runs.along[top + 1][left];
      const int first_right = cc > left + 1 ? cc : left + 1;
      const int first_bottom = cr > top + 1 ? cr : top + 1;
      // No row below where the left side turns into a bottom edge: no box
      // has this top-left corner, whatever its right side.
      const int first_corner = runs.corner_below[first_bottom][left];
      if (first_corner == NONE || first_corner > bottom_limit) continue;
      for (int right = first_right; right <= right_limit && right < screen.width; ++right) {
        const int width = right - left + 1;
        if (width * (first_bottom - top + 1) > best) break;
        if (!has(right, top, ARM_LEFT | ARM_DOWN)) continue;
        const int side_limit = top + 1 + runs.along[top + 1][right];
        // Only the rows where the left side can turn into a bottom edge.
        for (int bottom = runs.corner_below[first_bottom][left];
             bottom != NONE && bottom <= bottom_limit && bottom <= side_limit && bottom < screen.height;
             bottom = runs.corner_below[bottom + 1][left]) {
          const int area = width * (bottom - top + 1);
          if (area > best) break;
          if (!has(right, bottom, ARM_UP | ARM_LEFT)) continue;
          if (runs.across[bottom][left + 1] < width - 2) continue;
          best = area;
          found = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                   static_cast<int16_t>(bottom)};
        }
      }
    }
  }
  if (best > MAX_WIDTH * MAX_HEIGHT) return false;
  *box = found;
  return true;
}
