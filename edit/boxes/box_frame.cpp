// Framing a rectangle: every outline cell gets the frame's arms there, joined
// with the arms it already has by the junction rule, so a frame drawn across
// lines makes T-junctions and crossings, and one drawn over a frame of the
// other style turns it into this style.
#include "edit/boxes/box_frame.h"

#include "edit/grid/box_cells.h"

namespace {

bool holds_text(uint8_t b) { return b != BOX_BLANK && !is_box_drawing(b); }

bool outline_holds_text(const BlockRect& r) {
  for (int c = r.left; c <= r.right; ++c)
    if (holds_text(screen.rows[r.top][c]) || holds_text(screen.rows[r.bottom][c])) return true;
  for (int row = r.top; row <= r.bottom; ++row)
    if (holds_text(screen.rows[row][r.left]) || holds_text(screen.rows[row][r.right])) return true;
  return false;
}

// The frame's arms at outline cell (c, row) of `r`: towards its neighbours on
// the outline. Corners get their two inward arms, the edges a straight line;
// the two ends of a block one cell high or wide only their inward arm.
Arms outline_arms(const BlockRect& r, int c, int row) {
  Arms a = 0;
  if (row == r.top || row == r.bottom) {
    if (c > r.left) a |= ARM_LEFT;
    if (c < r.right) a |= ARM_RIGHT;
  }
  if (c == r.left || c == r.right) {
    if (row > r.top) a |= ARM_UP;
    if (row < r.bottom) a |= ARM_DOWN;
  }
  return a;
}

// Answers whether the cell changed.
bool frame_cell(const BlockRect& r, int c, int row, Arms style) {
  const Arms a = outline_arms(r, c, row);
  if (a == 0) return false;
  const uint8_t before = screen.rows[row][c];
  box_cell_set(c, row, arms_join(box_arms(before), static_cast<Arms>(a | style)));
  return screen.rows[row][c] != before;
}

}  // namespace

bool box_frame(const BlockRect& block, bool double_style, BlockRect* framed) {
  BlockRect r = block;
  const BlockRect larger = block_with_ring(r);
  if (outline_holds_text(r) && box_inside(larger.left, larger.top) && box_inside(larger.right, larger.bottom))
    r = larger;
  if (r.left == r.right && r.top == r.bottom) return false;
  const Arms style = double_style ? DOUBLE_VERTICAL | DOUBLE_HORIZONTAL : 0;
  bool changed = false;
  for (int c = r.left; c <= r.right; ++c) {
    changed |= frame_cell(r, c, r.top, style);
    if (r.bottom != r.top) changed |= frame_cell(r, c, r.bottom, style);
  }
  for (int row = r.top + 1; row < r.bottom; ++row) {
    changed |= frame_cell(r, r.left, row, style);
    if (r.right != r.left) changed |= frame_cell(r, r.right, row, style);
  }
  *framed = r;
  return changed;
}
