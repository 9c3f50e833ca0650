// A rectangle of the designed screen's cells, as the block keys and the box
// tools take it: the marked block, a box found, a frame's outline.
#pragma once
#include <cstdint>

#include "records/screen.h"

// A rectangle of screen cells, corners included.
struct BlockRect {
  int16_t left, top, right, bottom;
  bool operator==(const BlockRect&) const = default;
};

inline bool block_contains(const BlockRect& r, int c, int row) {
  return c >= r.left && c <= r.right && row >= r.top && row <= r.bottom;
}
// `r` and the ring of cells around it.
inline BlockRect block_with_ring(const BlockRect& r) {
  return {static_cast<int16_t>(r.left - 1), static_cast<int16_t>(r.top - 1), static_cast<int16_t>(r.right + 1),
          static_cast<int16_t>(r.bottom + 1)};
}
// Every cell of the designed screen, as one rectangle.
inline BlockRect block_whole_screen() {
  return {0, 0, static_cast<int16_t>(screen.width - 1), static_cast<int16_t>(screen.height - 1)};
}
