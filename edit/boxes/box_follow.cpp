// Alt-S's lines that follow a moved block. First every line that meets the
// block is traced on the screen as it is: from the cell just outside the
// outline, through cells of exactly two joined arms, to its far end (a cell
// where it meets other lines, an arrowhead, a title set into the line, or its
// loose end); then the block moves as Alt-M moves it; then each line is drawn
// anew from the outline cell's new place to its far end, entering the end by
// the same side as before, so the end's glyph never changes. A line that
// ends at the block in an arrowhead keeps it there, in the first cell of its
// new path. What is joined, and what is edge, is the box tools' one rule
// (edit/boxes/box_edge.h). All the work lives in one fixed record: nothing
// is allocated.
#include "edit/boxes/box_follow.h"

#include <cstring>

#include "edit/boxes/box_edge.h"
#include "edit/boxes/box_erase.h"
#include "edit/grid/cells.h"

namespace {

constexpr int CELLS = MAX_WIDTH * MAX_HEIGHT;

// A cell of an old path, with the glyph it had.
struct PathCell {
  CellPos at;
  uint8_t ch;
};

struct Line {
  CellPos outline;   // where it leaves the block, before the move
  Arms side;         // ... and by which side
  CellPos end;       // its far end, which stays
  Arms end_arm;      // the end's arm toward the line
  bool on_block;     // the far end is on the block's outline too: the line moves whole
  uint8_t head;      // the arrowhead it ends in at the block, its first cell (0: none)
  int first, count;  // its old cells in Work::path, from the block outward
  bool h_double, v_double;
  bool followed;
};

struct Work {
  Grid g;              // the grid the lines are followed on
  BlockRect from, to;  // the block before and after the move (`to` may reach past the screen)
  int dx, dy;
  Line lines[FOLLOW_MAX_LINES];
  int line_count;
  int order[FOLLOW_MAX_LINES];  // the order in which lines are drawn anew
  PathCell path[CELLS];         // the old paths, one after the other
  int path_used;
  int16_t owner[MAX_HEIGHT][MAX_WIDTH];         // 1 + the line whose old path holds the cell
  int16_t reserved[MAX_HEIGHT][MAX_WIDTH];      // 1 + the line that must pass through the cell
  uint8_t sides_taken[MAX_HEIGHT][MAX_WIDTH];   // outline sides whose line is traced already
  uint8_t lifted[MAX_HEIGHT][MAX_WIDTH];        // the block's cells
  bool title[MAX_HEIGHT][MAX_WIDTH];            // cells of titles set into lines, once the block has moved
  uint8_t after_move[ROW_SLOTS][ROW_CAPACITY];  // the rows once the block has moved, before any line
  CellPos route[CELLS], best[CELLS];            // a new path being tried, and the best one so far
  int route_len, best_len, best_kept;
  // What the lines were traced on: while a block is carried the screen and
  // the block stay as they are, and each key's preview uses the same lines.
  bool traced;
  BlockRect traced_from;
  int traced_width, traced_height;
  uint8_t traced_rows[ROW_SLOTS][ROW_CAPACITY];
};
Work w;

bool on_screen(CellPos p) { return w.g.inside(p.c, p.r); }
bool inside(const BlockRect& b, CellPos p) { return block_contains(b, p.c, p.r); }
uint8_t& at(CellPos p) { return w.g.at(p.c, p.r); }
Arms arms_at(CellPos p) { return cell_arms(w.g, p.c, p.r); }
CellPos moved(CellPos p) { return {static_cast<int16_t>(p.c + w.dx), static_cast<int16_t>(p.r + w.dy)}; }

// Whether p's arm toward `side` reaches what goes on with its line: an arm
// back, an arrowhead, a title.
bool joined(CellPos p, Arms side) { return edge_arm_meets(w.g, p.c, p.r, side); }

// The arrowhead just outside outline cell `o` on `side` in which a line ends
// at the block: one the cell's arm there meets, or one pointing at the cell,
// with a line behind it (the next cell out has an arm back). 0 for none.
uint8_t arrowhead_at_block(CellPos o, Arms side) {
  const CellPos q = step(o, side), behind = step(q, side);
  if (!on_screen(q) || !on_screen(behind)) return 0;
  const Side points = edge_arrowhead(at(q));
  if (points == 0 || arm_axis(points) != arm_axis(side)) return 0;
  if ((arms_at(o) & side) == 0 && points != arm_opposite(side)) return 0;
  return (arms_at(behind) & arm_opposite(side)) ? at(q) : uint8_t{0};
}

// The style the line's cells have on each axis; an axis the line never runs
// along takes the other one's.
void find_styles(Line& l) {
  bool h_found = false, v_found = false;
  auto look = [&](Arms a) {
    if (!h_found && (a & ARMS_HORIZONTAL)) h_found = true, l.h_double = (a & DOUBLE_HORIZONTAL) != 0;
    if (!v_found && (a & ARMS_VERTICAL)) v_found = true, l.v_double = (a & DOUBLE_VERTICAL) != 0;
  };
  for (int k = l.first; k < l.first + l.count; ++k) look(box_arms(w.path[k].ch));
  const Arms out = arms_at(l.outline);
  look(static_cast<Arms>(l.side | (out & axis_double_bit(arm_axis(l.side)))));
  if (!h_found) l.h_double = l.v_double;
  if (!v_found) l.v_double = l.h_double;
}

// Follows the line that leaves the outline cell `outline` by `side` to its
// far end, through `head` first when it ends at the block in that arrowhead.
void trace(CellPos outline, Arms side, uint8_t head) {
  const int index = w.line_count++;
  Line& l = w.lines[index];
  l = Line{};
  l.outline = outline;
  l.side = side;
  l.head = head;
  l.first = w.path_used;
  CellPos prev = outline, cur = step(outline, side);
  if (head) {
    w.path[w.path_used++] = {cur, head};
    w.owner[cur.r][cur.c] = static_cast<int16_t>(index + 1);
    prev = cur;
    cur = step(cur, side);
  }
  for (;;) {
    const Arms back = side_toward(cur, prev);
    l.end = cur;
    l.end_arm = back;
    if (inside(w.from, cur)) {  // back on the block: the line joins two of its sides
      l.on_block = true;
      w.sides_taken[cur.r][cur.c] |= back;
      break;
    }
    // An arrowhead against the block: the line comes back to it there.
    if (const CellPos next = step(cur, arm_opposite(back));
        inside(w.from, next) && arrowhead_at_block(next, back) && w.path_used < CELLS) {
      w.path[w.path_used++] = {cur, at(cur)};
      w.owner[cur.r][cur.c] = static_cast<int16_t>(index + 1);
      prev = cur;
      cur = next;
      continue;
    }
    // A cell of the path has two arms, the one it was entered by and one
    // more that a neighbour joins; anything else is where the line ends.
    const Arms here = arms_at(cur) & ARMS_ALL;
    const Arms onward = here & ~back;
    if (arms_count(here) != 2 || !joined(cur, onward) || w.path_used == CELLS) break;
    w.path[w.path_used++] = {cur, at(cur)};
    w.owner[cur.r][cur.c] = static_cast<int16_t>(index + 1);
    prev = cur;
    cur = step(cur, onward);
  }
  l.count = w.path_used - l.first;
  find_styles(l);
}

// Traces every line that meets the block's outline from outside.
void gather_lines() {
  const BlockRect& b = w.from;
  for (int r = b.top; r <= b.bottom; ++r)
    for (int c = b.left; c <= b.right; ++c) {
      if (r != b.top && r != b.bottom && c != b.left && c != b.right) continue;
      const CellPos o{static_cast<int16_t>(c), static_cast<int16_t>(r)};
      for (Arms side : SIDES) {
        const bool outward = (side == ARM_UP && r == b.top) || (side == ARM_DOWN && r == b.bottom) ||
                             (side == ARM_LEFT && c == b.left) || (side == ARM_RIGHT && c == b.right);
        if (!outward || (w.sides_taken[r][c] & side)) continue;
        // A line meets the outline cell's arm, or ends at the cell in an
        // arrowhead; an arrowhead alone is no line.
        const uint8_t head = arrowhead_at_block(o, side);
        if (!head && (!joined(o, side) || edge_arrowhead(at(step(o, side))))) continue;
        if (w.line_count == FOLLOW_MAX_LINES) return;
        w.sides_taken[r][c] |= side;
        trace(o, side, head);
      }
    }
}

// The block's move, as Alt-M drops it: its place blank, its cells at the new one.
void move_block() {
  const BlockRect& b = w.from;
  for (int r = b.top; r <= b.bottom; ++r)
    for (int c = b.left; c <= b.right; ++c) {
      w.lifted[r - b.top][c - b.left] = w.g.at(c, r);
      w.g.at(c, r) = BLANK;
    }
  for (int r = b.top; r <= b.bottom; ++r)
    for (int c = b.left; c <= b.right; ++c) {
      const CellPos p = moved({static_cast<int16_t>(c), static_cast<int16_t>(r)});
      if (on_screen(p)) at(p) = w.lifted[r - b.top][c - b.left];
    }
}

// The cells of the titles set into lines on the screen as the move left it:
// part of their lines, never a way through for another.
void find_titles() {
  for (int r = 0; r < w.g.height; ++r) edge_titles(w.g, r, 0, w.g.width - 1, w.title[r]);
}

// A cell a new path of line `index` may take: on the screen, off the moved
// block, blank and no part of a title, and not kept for another line's
// start or end.
bool free_for(int index, CellPos p) {
  if (!on_screen(p) || inside(w.to, p) || at(p) != BLANK || w.title[p.r][p.c]) return false;
  const int16_t r = w.reserved[p.r][p.c];
  return r == 0 || r == index + 1;
}

// Tries the path from wp[0] through the corners to wp[n - 1] (both ends
// excluded) and keeps it when it is free and keeps more of the line's old
// cells than the best one so far. A line ending at the block in an arrowhead
// needs a first cell that leaves the block straight, for the arrowhead.
void consider(int index, const CellPos* wp, int n) {
  w.route_len = 0;
  int kept = 0;
  CellPos p = wp[0];
  for (int k = 1; k < n; ++k) {
    const Arms dir = side_toward(wp[k - 1], wp[k]);
    while (p != wp[k]) {
      p = step(p, dir);
      if (k == n - 1 && p == wp[k]) break;
      if (!free_for(index, p)) return;
      if (w.owner[p.r][p.c] == index + 1) ++kept;
      w.route[w.route_len++] = p;
    }
  }
  if (const Line& l = w.lines[index]; l.head) {
    if (w.route_len == 0) return;
    const CellPos after_head = w.route_len > 1 ? w.route[1] : wp[n - 1];
    if (after_head != step(w.route[0], l.side)) return;
  }
  if (kept <= w.best_kept) return;
  w.best_kept = kept;
  w.best_len = w.route_len;
  std::memcpy(w.best, w.route, sizeof(CellPos) * static_cast<size_t>(w.route_len));
}

// Finds the new path of a line from `start`, left by `side`, to `end`,
// entered moving `last`: straight when it can, else with one bend, else with
// two; among paths with the same bends the one keeping most old cells.
bool find_path(int index, CellPos start, Arms side, CellPos end, Arms last) {
  w.best_len = -1;
  w.best_kept = -1;
  const int sx = side_dc(side), sy = side_dr(side);
  // How far the end lies along `side`, and whether it lies off that line.
  const int along = (end.c - start.c) * sx + (end.r - start.r) * sy;
  const bool off_line = sx != 0 ? end.r != start.r : end.c != start.c;
  if (arm_axis(side) != arm_axis(last)) {
    const CellPos corner = sx != 0 ? CellPos{end.c, start.r} : CellPos{start.c, end.r};
    const int before = (corner.c - start.c) * sx + (corner.r - start.r) * sy;
    const int after = (end.c - corner.c) * side_dc(last) + (end.r - corner.r) * side_dr(last);
    if (before >= 1 && after >= 1) {
      const CellPos wp[3] = {start, corner, end};
      consider(index, wp, 3);
    }
    return w.best_len >= 0;
  }
  if (side == last && !off_line && along >= 1) {
    const CellPos wp[2] = {start, end};
    consider(index, wp, 2);
    return w.best_len >= 0;
  }
  if (!off_line) return false;
  // Two bends: out t cells along `side`, across to the end's row or column,
  // on to the end; its last leg needs a cell too.
  int t_first = 1, t_last;
  if (side == last) {
    t_last = along - 1;
  } else {
    t_first = along + 1 > 1 ? along + 1 : 1;
    t_last = sx > 0 ? w.g.width - 1 - start.c : sx < 0 ? start.c : sy > 0 ? w.g.height - 1 - start.r : start.r;
  }
  for (int t = t_first; t <= t_last; ++t) {
    const CellPos c1 = step(start, side, t);
    const CellPos c2 = sx != 0 ? CellPos{c1.c, end.r} : CellPos{end.c, c1.r};
    const CellPos wp[4] = {start, c1, c2, end};
    consider(index, wp, 4);
  }
  return w.best_len >= 0;
}

// Draws the best path of a line, each cell with the arms toward its two
// neighbours along it in the line's styles; the first its arrowhead, if it
// has one.
void draw_best(const Line& l, CellPos start, CellPos end) {
  auto styled = [&](Arms a, Arms arm) {
    return arms_add(a, arm, arm_axis(arm) == ARMS_VERTICAL ? l.v_double : l.h_double);
  };
  for (int k = 0; k < w.best_len; ++k) {
    const CellPos p = w.best[k];
    const CellPos prev = k > 0 ? w.best[k - 1] : start;
    const CellPos next = k + 1 < w.best_len ? w.best[k + 1] : end;
    at(p) = k == 0 && l.head ? l.head : box_glyph(styled(styled(0, side_toward(p, prev)), side_toward(p, next)));
  }
}

// Takes a line's old cells off the screen; the cells under the moved block
// belong to it now.
void lift_old_path(const Line& l) {
  for (int k = l.first; k < l.first + l.count; ++k)
    if (!inside(w.to, w.path[k].at)) at(w.path[k].at) = BLANK;
}

// A line with both ends on the block moves as it is, cell for cell.
bool move_whole(int index) {
  const Line& l = w.lines[index];
  if (!on_screen(moved(l.outline)) || !on_screen(moved(l.end))) return false;
  for (int k = l.first; k < l.first + l.count; ++k)
    if (!free_for(index, moved(w.path[k].at))) return false;
  for (int k = l.first; k < l.first + l.count; ++k) at(moved(w.path[k].at)) = w.path[k].ch;
  return true;
}

// Draws a line anew from the outline cell's new place to its end.
bool follow(int index) {
  const Line& l = w.lines[index];
  const CellPos start = moved(l.outline);
  if (!on_screen(start) || inside(w.to, l.end)) return false;
  if (!find_path(index, start, l.side, l.end, arm_opposite(l.end_arm))) return false;
  draw_best(l, start, l.end);
  return true;
}

// Keeps the first and the last cell of every line's new path for it: those
// two cells are the same for all its paths, and another line going through
// them first would leave it none.
void reserve_ends() {
  auto reserve = [](CellPos p, int index) {
    if (on_screen(p) && !inside(w.to, p) && w.reserved[p.r][p.c] == 0)
      w.reserved[p.r][p.c] = static_cast<int16_t>(index + 1);
  };
  for (int i = 0; i < w.line_count; ++i) {
    const Line& l = w.lines[i];
    if (l.on_block) continue;
    const CellPos start = moved(l.outline);
    if (on_screen(start)) reserve(step(start, l.side), i);
    reserve(step(l.end, l.end_arm), i);
  }
}

// Lines at the back of the move go first: when lines leave one side side by
// side, the one behind takes the bend nearest to the block and the others
// bend further out, so no path runs through another's first cell.
void order_lines() {
  for (int i = 0; i < w.line_count; ++i) {
    const auto key = [](int k) { return w.lines[k].outline.c * w.dx + w.lines[k].outline.r * w.dy; };
    int j = i;
    while (j > 0 && key(w.order[j - 1]) > key(i)) {
      w.order[j] = w.order[j - 1];
      --j;
    }
    w.order[j] = i;
  }
}

}  // namespace

FollowResult box_follow(const Grid& g, const BlockRect& from, int dx, int dy) {
  w.g = g;
  w.from = from;
  w.to = {static_cast<int16_t>(from.left + dx), static_cast<int16_t>(from.top + dy),
          static_cast<int16_t>(from.right + dx), static_cast<int16_t>(from.bottom + dy)};
  w.dx = dx;
  w.dy = dy;
  std::memset(w.reserved, 0, sizeof w.reserved);
  const bool same_lines = w.traced && w.traced_from == from && w.traced_width == g.width &&
                          w.traced_height == g.height && std::memcmp(w.traced_rows, g.rows, sizeof w.traced_rows) == 0;
  if (!same_lines) {
    w.line_count = 0;
    w.path_used = 0;
    std::memset(w.owner, 0, sizeof w.owner);
    std::memset(w.sides_taken, 0, sizeof w.sides_taken);
    gather_lines();
    w.traced = true;
    w.traced_from = from;
    w.traced_width = g.width;
    w.traced_height = g.height;
    std::memcpy(w.traced_rows, g.rows, sizeof w.traced_rows);
  }
  FollowResult result;
  result.lines = w.line_count;
  if (dx == 0 && dy == 0) return result;

  move_block();
  find_titles();
  reserve_ends();
  order_lines();
  // Every line is drawn anew over the old paths of all the lines being
  // moved. A line that finds no path keeps its old one, which no other line
  // may then cross: the round starts again with that path in place, until a
  // round in which every line still being moved finds its path.
  std::memcpy(w.after_move, g.rows, sizeof w.after_move);
  for (int i = 0; i < w.line_count; ++i) w.lines[i].followed = true;
  for (bool failed = true; failed;) {
    failed = false;
    std::memcpy(g.rows, w.after_move, sizeof w.after_move);
    for (int i = 0; i < w.line_count; ++i)
      if (w.lines[i].followed) lift_old_path(w.lines[i]);
    for (int k = 0; k < w.line_count; ++k) {
      const int i = w.order[k];
      Line& l = w.lines[i];
      if (!l.followed || (l.on_block ? move_whole(i) : follow(i))) continue;
      l.followed = false;
      failed = true;
    }
  }
  for (int i = 0; i < w.line_count; ++i) {
    const Line& l = w.lines[i];
    if (!l.followed) {
      ++result.not_followed;
      continue;
    }
    // An old cell no line runs through now is erased as erase mode does it,
    // so that no neighbour keeps an arm toward it; an arrowhead left behind
    // just goes.
    for (int k = l.first; k < l.first + l.count; ++k) {
      const PathCell& cell = w.path[k];
      if (inside(w.to, cell.at) || at(cell.at) != BLANK || !is_box_drawing(cell.ch)) continue;
      at(cell.at) = cell.ch;
      box_erase(g, cell.at.c, cell.at.r);
    }
  }
  return result;
}
