// A grid's cells as the box tools see them: a cell's position and its four
// sides, the one direction type of every tool (a side is named by the arm
// toward it, ARM_UP to ARM_RIGHT of console/box_arms.h), the steps to the
// neighbour on each side, and the arms of a cell (framing, erasing,
// restyling, finding a box, following lines, joining ASCII art).
#pragma once
#include <cstdint>

#include "console/box_arms.h"
#include "records/editor_state.h"
#include "screen/grid.h"

// A side of a cell: ARM_UP, ARM_DOWN, ARM_LEFT or ARM_RIGHT.
using Side = Arms;
inline constexpr Side SIDES[4] = {ARM_UP, ARM_DOWN, ARM_LEFT, ARM_RIGHT};

// The step to the neighbour on side `s`, across and down.
constexpr int side_dc(Side s) { return s == ARM_LEFT ? -1 : s == ARM_RIGHT ? 1 : 0; }
constexpr int side_dr(Side s) { return s == ARM_UP ? -1 : s == ARM_DOWN ? 1 : 0; }

// The side a line stroke towards `dir` (DIR_UP to DIR_RIGHT, the drawing
// memory's directions) leaves its cell by, and back.
constexpr Side side_of_dir(int16_t dir) {
  return dir == DIR_UP ? ARM_UP : dir == DIR_DOWN ? ARM_DOWN : dir == DIR_LEFT ? ARM_LEFT : ARM_RIGHT;
}
constexpr int16_t dir_of_side(Side s) {
  return s == ARM_UP ? DIR_UP : s == ARM_DOWN ? DIR_DOWN : s == ARM_LEFT ? DIR_LEFT : DIR_RIGHT;
}

// A cell's column and row.
struct CellPos {
  int16_t c, r;
  bool operator==(const CellPos&) const = default;
};
// The cell `n` steps from `p` towards side `s`.
constexpr CellPos step(CellPos p, Side s, int n = 1) {
  return {static_cast<int16_t>(p.c + n * side_dc(s)), static_cast<int16_t>(p.r + n * side_dr(s))};
}
// The side of `a` that faces `b`, for two cells on one row or one column.
constexpr Side side_toward(CellPos a, CellPos b) {
  if (b.r != a.r) return b.r < a.r ? ARM_UP : ARM_DOWN;
  return b.c < a.c ? ARM_LEFT : ARM_RIGHT;
}

// The arms of cell (c, r) of `g`; none outside it.
inline Arms cell_arms(const Grid& g, int c, int r) { return g.inside(c, r) ? box_arms(g.at(c, r)) : Arms{0}; }

// Gives cell (c, r) of `g` the glyph of `a`, or a blank when `a` has no arms.
inline void cell_set_arms(const Grid& g, int c, int r, Arms a) {
  const uint8_t glyph = box_glyph(a);
  g.at(c, r) = glyph ? glyph : BLANK;
}
