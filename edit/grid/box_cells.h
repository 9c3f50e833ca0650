// The designed screen's cells seen as arm sets, for the box operations
// (framing, erasing, restyling, finding a box): the arms of a cell, a cell
// given the glyph of a set, and the four sides with their neighbours.
#pragma once
#include <cstdint>

#include "console/box_arms.h"
#include "records/editor_state.h"
#include "records/screen.h"

constexpr uint8_t BOX_BLANK = 32;

// A side of a cell: its arm and the step to the neighbour on that side.
struct BoxSide {
  Arms arm;
  int dc, dr;
};
// clang-format off
inline constexpr BoxSide BOX_SIDES[4] = {
  {ARM_UP,     0, -1},
  {ARM_DOWN,   0,  1},
  {ARM_LEFT,  -1,  0},
  {ARM_RIGHT,  1,  0},
};
// clang-format on

// Whether screen cell (c, r) lies inside the screen.
inline bool box_inside(int c, int r) { return c >= 0 && r >= 0 && c < screen.width && r < screen.height; }

// The arms of screen cell (c, r); none outside the screen.
inline Arms box_cell_arms(int c, int r) { return box_inside(c, r) ? box_arms(screen.rows[r][c]) : Arms{0}; }

// Gives screen cell (c, r) the glyph of `a` in the row store, or a blank when
// `a` has no arms.
inline void box_cell_set(int c, int r, Arms a) {
  const uint8_t glyph = box_glyph(a);
  screen.rows[r][c] = glyph ? glyph : BOX_BLANK;
}
