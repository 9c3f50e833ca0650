// The grid the editing tools work on: rows of code page 437 cells with a
// width and a height. It is the designed screen's row store, or a copy of it
// that a preview changes without touching the screen; and a rectangle of its
// cells, as the block keys and the box tools take it.
#pragma once
#include <cstdint>

#include "records/screen.h"

// The blank cell, as a screen file and a cleared cell hold it.
constexpr uint8_t BLANK = 32;

struct Grid {
  uint8_t (*rows)[ROW_CAPACITY];  // row r, column c is rows[r][c]
  int16_t width, height;

  bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < width && r < height; }
  uint8_t& at(int c, int r) const { return rows[r][c]; }
};

// The designed screen's row store as a grid, at its size now.
inline Grid screen_grid() { return {screen.rows, screen.width, screen.height}; }

// A rectangle of cells, corners included; left > right is no cell at all.
struct BlockRect {
  int16_t left, top, right, bottom;
  bool operator==(const BlockRect&) const = default;
};

// No cell.
constexpr BlockRect NO_CELLS = {0, 0, -1, -1};

inline bool block_contains(const BlockRect& r, int c, int row) {
  return c >= r.left && c <= r.right && row >= r.top && row <= r.bottom;
}
// `r` and the ring of cells around it.
inline BlockRect block_with_ring(const BlockRect& r) {
  return {static_cast<int16_t>(r.left - 1), static_cast<int16_t>(r.top - 1), static_cast<int16_t>(r.right + 1),
          static_cast<int16_t>(r.bottom + 1)};
}
// Every cell of `g`, as one rectangle.
inline BlockRect grid_cells(const Grid& g) {
  return {0, 0, static_cast<int16_t>(g.width - 1), static_cast<int16_t>(g.height - 1)};
}
// Every cell of the designed screen, as one rectangle.
inline BlockRect block_whole_screen() { return grid_cells(screen_grid()); }
