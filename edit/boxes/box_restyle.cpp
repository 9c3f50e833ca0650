// Restyling the lines of a block: inside it every line takes the style; on the
// ring around it only the arms that reach into the block, so a line that
// only touches the block from outside joins the restyled lines without a
// change of style halfway along its own length. And the other way round: on
// the block's outline, the arms of a line from outside that runs on beyond
// the block keep their style where the block's own lines meet it (a single
// line from above meets a new double edge as ╧, not ╩).
#include "edit/boxes/box_restyle.h"

#include "edit/boxes/box_edge.h"
#include "edit/grid/cells.h"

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
      t.of[style][b] = glyph ? glyph : BLANK;
    }
  return t;
}
constexpr Restyled RESTYLED = make_restyled();

// Gives cell (c, r) the set `a` when it differs; answers whether it did.
bool set_if_changed(const Grid& g, int c, int r, Arms a) {
  const uint8_t before = g.at(c, r);
  cell_set_arms(g, c, r, a);
  return g.at(c, r) != before;
}

// Whether the arm of cell (c, r) toward `side`, leaving the block, meets a
// line that goes on outward from there: the next cell has an arm further on
// that side, or is a title or an arrowhead (edit/boxes/box_edge.h). A line
// that stops there, a T's stem from the ring, is restyled with the ring.
bool runs_on_outward(const Grid& g, int c, int r, Side side) {
  if (!edge_arm_meets(g, c, r, side)) return false;
  const Arms there = cell_arms(g, c + side_dc(side), r + side_dr(side));
  return there == 0 || (there & side) != 0;
}

// An outline cell: both axes take the style, but an axis whose arms all
// leave the block to lines that go on outward keeps its own, where the cell
// has a line of the block's (an arm to a cell inside it).
bool restyle_outline_cell(const Grid& g, const BlockRect& b, int c, int r, bool double_style) {
  const Arms a = cell_arms(g, c, r);
  if (a == 0) return false;
  Arms inward = 0;
  for (const Side side : SIDES)
    if ((a & side) && block_contains(b, c + side_dc(side), r + side_dr(side))) inward |= side;
  Arms n = a;
  for (const Arms axis : ARMS_AXES) {
    if ((a & axis) == 0) continue;
    bool keep = inward != 0 && (a & axis & inward) == 0;
    for (const Side side : SIDES)
      if (keep && (a & axis & side)) keep = runs_on_outward(g, c, r, side);
    if (!keep) n = arms_restyle(n, axis, double_style);
  }
  return set_if_changed(g, c, r, n);
}

// A ring cell: the axis whose arms all point at a cell of the block takes the style.
bool restyle_ring_cell(const Grid& g, const BlockRect& b, int c, int r, bool double_style) {
  Arms a = cell_arms(g, c, r);
  if (a == 0) return false;
  for (const Arms axis : ARMS_AXES) {
    if ((a & axis) == 0) continue;
    bool all_in = true;
    for (const Side side : SIDES)
      if ((a & axis & side) && !block_contains(b, c + side_dc(side), r + side_dr(side))) all_in = false;
    if (all_in) a = arms_restyle(a, axis, double_style);
  }
  return set_if_changed(g, c, r, a);
}

}  // namespace

bool box_restyle(const Grid& g, const BlockRect& b, bool double_style) {
  uint8_t differs = 0;
  const uint8_t* const to = RESTYLED.of[double_style ? 1 : 0];
  // The inside by table, the outline cell by cell. The bounds in locals: the
  // cells written are bytes, which the compiler must otherwise assume could
  // be the block itself.
  const int first = b.left, last = b.right, top_row = b.top, bottom_row = b.bottom;
  bool changed = false;
  for (int r = top_row; r <= bottom_row; ++r) {
    if (r == top_row || r == bottom_row) {
      for (int c = first; c <= last; ++c) changed |= restyle_outline_cell(g, b, c, r, double_style);
      continue;
    }
    changed |= restyle_outline_cell(g, b, first, r, double_style);
    if (last != first) changed |= restyle_outline_cell(g, b, last, r, double_style);
    uint8_t* const row = g.rows[r];
    for (int c = first + 1; c < last; ++c) {
      const uint8_t was = row[c], now = to[was];
      differs |= was ^ now;
      row[c] = now;
    }
  }
  changed |= differs != 0;
  // The ring, where it lies on the grid: the rows above and below the
  // block whole, the columns left and right of it between them.
  const int top = b.top > 0 ? b.top - 1 : 0, bottom = b.bottom + 1 < g.height ? b.bottom + 1 : b.bottom;
  const int left = b.left > 0 ? b.left - 1 : 0, right = b.right + 1 < g.width ? b.right + 1 : b.right;
  for (int r = top; r <= bottom; ++r) {
    const bool across = r < b.top || r > b.bottom;
    for (int c = left; c <= right; c = across || c == right ? c + 1 : right)
      if (!block_contains(b, c, r)) changed |= restyle_ring_cell(g, b, c, r, double_style);
  }
  return changed;
}
