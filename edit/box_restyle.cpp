// Restyling the lines of a block: inside it every line takes the style; on the
// ring around it only the arms that reach into the block, so a line that
// meets the block from outside joins the restyled lines without a change of
// style halfway along its own length.
#include "edit/box_restyle.h"

#include "edit/box_cells.h"

namespace {

// Every byte with the lines of both its axes in one style (index 1: double):
// a box-drawing character becomes the one with the same arms in that style,
// any other byte stays itself. One look-up a cell, for a whole screen at a time.
struct Restyled {
  uint8_t of[2][256];
};
constexpr Restyled make_restyled() {
  Restyled t{};
  for (int style = 0; style < 2; ++style)
    for (int b = 0; b < 256; ++b) {
      const Arms a = box_arms(static_cast<uint8_t>(b));
      if (a == 0) {
        t.of[style][b] = static_cast<uint8_t>(b);
        continue;
      }
      const uint8_t glyph =
          box_glyph(arms_restyle(arms_restyle(a, ARMS_VERTICAL, style == 1), ARMS_HORIZONTAL, style == 1));
      t.of[style][b] = glyph ? glyph : BOX_BLANK;
    }
  return t;
}
constexpr Restyled RESTYLED = make_restyled();

// Gives cell (c, r) the set `a` when it differs; answers whether it did.
bool set_if_changed(int c, int r, Arms a) {
  const uint8_t before = screen.rows[r][c];
  box_cell_set(c, r, a);
  return screen.rows[r][c] != before;
}

// A ring cell: the axis whose arms all point at a cell of the block takes the style.
bool restyle_ring_cell(const BlockRect& b, int c, int r, bool double_style) {
  Arms a = box_cell_arms(c, r);
  if (a == 0) return false;
  for (const Arms axis : ARMS_AXES) {
    if ((a & axis) == 0) continue;
    bool all_in = true;
    for (const BoxSide& side : BOX_SIDES)
      if ((a & axis & side.arm) && !block_contains(b, c + side.dc, r + side.dr)) all_in = false;
    if (all_in) a = arms_restyle(a, axis, double_style);
  }
  return set_if_changed(c, r, a);
}

}  // namespace

bool box_restyle(const BlockRect& b, bool double_style) {
  bool changed = false;
  const uint8_t* const to = RESTYLED.of[double_style ? 1 : 0];
  for (int r = b.top; r <= b.bottom; ++r) {
    uint8_t* const row = screen.rows[r];
    for (int c = b.left; c <= b.right; ++c) {
      changed |= to[row[c]] != row[c];
      row[c] = to[row[c]];
    }
  }
  // The ring: the rows above and below the block whole, the columns left and
  // right of it between them.
  for (int r = b.top - 1; r <= b.bottom + 1; ++r) {
    const bool across = r == b.top - 1 || r == b.bottom + 1;
    for (int c = b.left - 1; c <= b.right + 1; c = across || c == b.right + 1 ? c + 1 : b.right + 1)
      if (!block_contains(b, c, r) && box_inside(c, r)) changed |= restyle_ring_cell(b, c, r, double_style);
  }
  return changed;
}
