// The edge rule: a title is a run of cells without arms, not all blank,
// with a right arm just before it and a left arm just after it; an arrowhead
// a line's arm points at is the line's end. Both are read from the grid as
// it is, a row's run at a time.
#include "edit/boxes/box_edge.h"

namespace {

// Whether the cells begin..end - 1 of `row`, none with arms, are a title
// within the columns from..to: they hold text, and the cells just outside
// them, inside the columns, have a right and a left arm.
bool run_is_title(const uint8_t* row, int begin, int end, int from, int to) {
  if (begin - 1 < from || end > to) return false;
  if (!(box_arms(row[begin - 1]) & ARM_RIGHT) || !(box_arms(row[end]) & ARM_LEFT)) return false;
  for (int c = begin; c < end; ++c)
    if (row[c] != BLANK) return true;
  return false;
}

}  // namespace

bool edge_titles(const Grid& g, int row, int from, int to, bool* title) {
  const uint8_t* cells = g.rows[row];
  bool any = false;
  for (int c = from; c <= to;) {
    if (is_box_drawing(cells[c])) {
      title[c++] = false;
      continue;
    }
    int end = c;
    while (end <= to && !is_box_drawing(cells[end])) ++end;
    const bool is_title = run_is_title(cells, c, end, from, to);
    any |= is_title;
    for (; c < end; ++c) title[c] = is_title;
  }
  return any;
}

bool edge_title_at(const Grid& g, int c, int r) {
  if (!g.inside(c, r) || is_box_drawing(g.at(c, r))) return false;
  const uint8_t* cells = g.rows[r];
  int begin = c, end = c + 1;
  while (begin > 0 && !is_box_drawing(cells[begin - 1])) --begin;
  while (end < g.width && !is_box_drawing(cells[end])) ++end;
  return run_is_title(cells, begin, end, 0, g.width - 1);
}

Side edge_arrowhead(uint8_t ch) {
  switch (ch) {
    case 0x10:  // ►
    case '>': return ARM_RIGHT;
    case 0x11:  // ◄
    case '<': return ARM_LEFT;
    case 0x1E:  // ▲
    case '^': return ARM_UP;
    case 0x1F:  // ▼
    case 'v': return ARM_DOWN;
    default: return 0;
  }
}

bool edge_arm_meets(const Grid& g, int c, int r, Side side) {
  if (!(cell_arms(g, c, r) & side)) return false;
  const int nc = c + side_dc(side), nr = r + side_dr(side);
  if (!g.inside(nc, nr)) return false;
  const uint8_t there = g.at(nc, nr);
  if (box_arms(there) & arm_opposite(side)) return true;
  if (const Side head = edge_arrowhead(there); head && arm_axis(head) == arm_axis(side)) return true;
  return arm_axis(side) == ARMS_HORIZONTAL && edge_title_at(g, nc, nr);
}
