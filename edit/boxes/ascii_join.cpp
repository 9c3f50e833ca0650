// Joining ASCII line art. Every '-', '=', '|' and '+' starts as a candidate
// line; a candidate without the neighbours a line needs is taken for text,
// which can leave a neighbour of its own without them, so the weeding runs
// until nothing changes. What stays is drawn with the arms model, and where
// one line meets another from the side (`|--`, a `|` under a `---`) the two
// join as a T, as hand-drawn diagrams mean them.
#include "edit/boxes/ascii_join.h"

#include <cstring>

#include "edit/grid/cells.h"

namespace {

enum Kind : uint8_t { TEXT, DASH, EQUALS, BAR, PLUS };

Kind kind_of(uint8_t ch) {
  switch (ch) {
    case '-': return DASH;
    case '=': return EQUALS;
    case '|': return BAR;
    case '+': return PLUS;
    default: return TEXT;
  }
}

struct Work {
  Grid g;
  BlockRect r;
  Kind kind[MAX_HEIGHT][MAX_WIDTH];  // a candidate still taken for a line, TEXT otherwise
  uint8_t out[MAX_HEIGHT][MAX_WIDTH];
};
Work w;

bool inside(int c, int row) { return block_contains(w.r, c, row); }
Kind kind_at(int c, int row) { return inside(c, row) ? w.kind[row][c] : TEXT; }
// The arms of the box-drawing glyph at (c, row) inside the block; 0 for any other cell.
Arms box_at(int c, int row) { return inside(c, row) ? box_arms(w.g.at(c, row)) : 0; }

// The arm a line at (c, row) has toward `side`, in that side's style (0 for
// none): toward a '-' or '=' beside it, a '|' above or below it, or a
// box-drawing glyph with an arm back. A '+' takes every such arm; a straight
// line takes those across its own axis, where another line meets it.
Arms line_arm(int c, int row, Arms side) {
  const int nc = c + side_dc(side), nr = row + side_dr(side);
  const Kind k = kind_at(nc, nr);
  const bool across = side == ARM_LEFT || side == ARM_RIGHT;
  if (across && (k == DASH || k == EQUALS)) return static_cast<Arms>(side | (k == EQUALS ? DOUBLE_HORIZONTAL : 0));
  if (!across && k == BAR) return side;
  const Arms box = box_at(nc, nr);
  if (box & arm_opposite(side)) return static_cast<Arms>(side | (box & axis_double_bit(arm_axis(side))));
  return 0;
}

// Whether the line candidate at (c, row) has the neighbour it needs on `side`.
// A '|' also stands on a '-' or '=' line above or below it (the stem of a T).
bool line_beside(int c, int row, Arms side) {
  const int nc = c + side_dc(side), nr = row + side_dr(side);
  const Kind k = kind_at(nc, nr);
  const bool across = side == ARM_LEFT || side == ARM_RIGHT;
  if (k == PLUS || (across ? k == DASH || k == EQUALS : k == BAR || k == DASH || k == EQUALS)) return true;
  return (box_at(nc, nr) & arm_opposite(side)) != 0;
}

// A new straight line with the arms it gains from the lines that meet it.
uint8_t joined_line(int c, int row, Arms along, Arms side1, Arms side2) {
  const Arms a = static_cast<Arms>(along | line_arm(c, row, side1) | line_arm(c, row, side2));
  return box_glyph(a);
}

// The arms a '+' at (c, row) takes: one toward every line beside it.
Arms plus_arms(int c, int row) {
  return static_cast<Arms>(line_arm(c, row, ARM_UP) | line_arm(c, row, ARM_DOWN) | line_arm(c, row, ARM_LEFT) |
                           line_arm(c, row, ARM_RIGHT));
}

// One pass of the weeding; true when it took a candidate for text.
bool weed() {
  bool changed = false;
  for (int row = w.r.top; row <= w.r.bottom; ++row)
    for (int c = w.r.left; c <= w.r.right; ++c) {
      Kind& k = w.kind[row][c];
      bool keep = true;
      if (k == DASH || k == EQUALS) keep = line_beside(c, row, ARM_LEFT) || line_beside(c, row, ARM_RIGHT);
      if (k == BAR) keep = line_beside(c, row, ARM_UP) || line_beside(c, row, ARM_DOWN);
      if (k == PLUS) keep = arms_count(plus_arms(c, row)) >= 2;
      if (!keep) {
        k = TEXT;
        changed = true;
      }
    }
  return changed;
}

// The glyph a box-drawing cell takes with arms toward the new lines beside it.
uint8_t joined_box(int c, int row, uint8_t ch) {
  Arms a = box_arms(ch);
  const Kind left = kind_at(c - 1, row), right = kind_at(c + 1, row);
  if (!(a & ARM_LEFT) && (left == DASH || left == EQUALS)) a = arms_add(a, ARM_LEFT, left == EQUALS);
  if (!(a & ARM_RIGHT) && (right == DASH || right == EQUALS)) a = arms_add(a, ARM_RIGHT, right == EQUALS);
  if (!(a & ARM_UP) && kind_at(c, row - 1) == BAR) a = arms_add(a, ARM_UP, false);
  if (!(a & ARM_DOWN) && kind_at(c, row + 1) == BAR) a = arms_add(a, ARM_DOWN, false);
  return box_glyph(a);
}

// A '+': an axis with a double arm is double.
uint8_t joined_plus(int c, int row) {
  Arms a = plus_arms(c, row);
  const Arms doubles = a & (DOUBLE_HORIZONTAL | DOUBLE_VERTICAL);
  return box_glyph(static_cast<Arms>((a & ARMS_ALL) | doubles));
}

}  // namespace

int ascii_join(const Grid& g, const BlockRect& r) {
  w.g = g;
  w.r = r;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int c = r.left; c <= r.right; ++c) w.kind[row][c] = kind_of(g.at(c, row));
  while (weed()) {}
  int changed = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int c = r.left; c <= r.right; ++c) {
      const uint8_t ch = g.at(c, row);
      uint8_t now = ch;
      switch (w.kind[row][c]) {
        case DASH: now = joined_line(c, row, ARMS_HORIZONTAL, ARM_UP, ARM_DOWN); break;
        case EQUALS:
          now = joined_line(c, row, static_cast<Arms>(ARMS_HORIZONTAL | DOUBLE_HORIZONTAL), ARM_UP, ARM_DOWN);
          break;
        case BAR: now = joined_line(c, row, ARMS_VERTICAL, ARM_LEFT, ARM_RIGHT); break;
        case PLUS: now = joined_plus(c, row); break;
        case TEXT:
          if (is_box_drawing(ch)) now = joined_box(c, row, ch);
          break;
      }
      w.out[row][c] = now;
      changed += now != ch;
    }
  for (int row = r.top; row <= r.bottom; ++row)
    std::memcpy(g.rows[row] + r.left, w.out[row] + r.left, static_cast<size_t>(r.right - r.left + 1));
  return changed;
}
