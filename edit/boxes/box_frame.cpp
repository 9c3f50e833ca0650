// Framing a rectangle: every outline cell gets the frame's arms there, joined
// with the arms it already has by the junction rule, so a frame drawn across
// lines makes T-junctions and crossings, and one drawn over a frame of the
// other style turns it into this style. A title set into the top or bottom
// edge between line cells of the outline (edit/boxes/box_edge.h) is part of
// that edge: it is no text to frame around, and it stays as it is.
#include "edit/boxes/box_frame.h"

#include "edit/boxes/box_edge.h"
#include "edit/grid/cells.h"

namespace {

// The cells of the outline's top and bottom rows that are a title set into them.
struct OutlineTitles {
  bool top[MAX_WIDTH], bottom[MAX_WIDTH];
};

void find_titles(const Grid& g, const BlockRect& r, OutlineTitles& t) {
  edge_titles(g, r.top, r.left, r.right, t.top);
  edge_titles(g, r.bottom, r.left, r.right, t.bottom);
}

bool on_title(const BlockRect& r, const OutlineTitles& t, int c, int row) {
  return (row == r.top && t.top[c]) || (row == r.bottom && t.bottom[c]);
}

bool holds_text(uint8_t b) { return b != BLANK && !is_box_drawing(b); }

bool outline_holds_text(const Grid& g, const BlockRect& r) {
  OutlineTitles t;
  find_titles(g, r, t);
  for (int c = r.left; c <= r.right; ++c)
    if ((holds_text(g.at(c, r.top)) && !t.top[c]) || (holds_text(g.at(c, r.bottom)) && !t.bottom[c])) return true;
  for (int row = r.top; row <= r.bottom; ++row)
    if (holds_text(g.at(r.left, row)) || holds_text(g.at(r.right, row))) return true;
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
bool frame_cell(const Grid& g, const BlockRect& r, const OutlineTitles& t, int c, int row, Arms style) {
  const Arms a = outline_arms(r, c, row);
  if (a == 0 || on_title(r, t, c, row)) return false;
  const uint8_t before = g.at(c, row);
  cell_set_arms(g, c, row, arms_join(box_arms(before), static_cast<Arms>(a | style)));
  return g.at(c, row) != before;
}

}  // namespace

bool box_frame(const Grid& g, const BlockRect& block, bool double_style, BlockRect* framed) {
  BlockRect r = block;
  const BlockRect larger = block_with_ring(r);
  if (outline_holds_text(g, r) && g.inside(larger.left, larger.top) && g.inside(larger.right, larger.bottom))
    r = larger;
  if (r.left == r.right && r.top == r.bottom) return false;
  const Arms style = double_style ? DOUBLE_VERTICAL | DOUBLE_HORIZONTAL : 0;
  OutlineTitles t;
  find_titles(g, r, t);
  bool changed = false;
  for (int c = r.left; c <= r.right; ++c) {
    changed |= frame_cell(g, r, t, c, r.top, style);
    if (r.bottom != r.top) changed |= frame_cell(g, r, t, c, r.bottom, style);
  }
  for (int row = r.top + 1; row < r.bottom; ++row) {
    changed |= frame_cell(g, r, t, r.left, row, style);
    if (r.right != r.left) changed |= frame_cell(g, r, t, r.right, row, style);
  }
  *framed = r;
  return changed;
}
