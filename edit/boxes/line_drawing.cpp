// Line drawing for the Alt-arrow strokes: the piece one cell takes, merged
// with the box-drawing character already there through the JunctionTable or
// chosen as a start piece, and the stroke that leaves one cell and enters the
// next. Both tables are the arms model's (console/box_arms.h) junction rule,
// worked out when the program is compiled. Strokes write the row store; the
// view shows it after the key.
#include "edit/boxes/line_drawing.h"

#include "edit/grid/cells.h"
#include "screen/screen.h"

namespace {

// Rows: up-single, up-double, down-single, down-double, left-single,
// left-double, right-single, right-double; columns: cell code - 179. Each
// entry is the cell's arms with the row's arm added by the junction rule:
// the new arm's whole axis takes its style, the other axis keeps its own.
struct Junctions {
  uint8_t by_dir_style[8][40];
};
constexpr Junctions derive_junctions() {
  Junctions j{};
  for (int k = 0; k < 8; ++k)
    for (int cell = 0; cell < 40; ++cell)
      j.by_dir_style[k][cell] =
          box_glyph(arms_add(box_arms(static_cast<uint8_t>(BOX_FIRST + cell)), SIDES[k / 2], k % 2));
  return j;
}
constexpr Junctions JUNCTIONS = derive_junctions();

// The style bit of an axis, when `double_style`.
constexpr Arms style_bit(Arms axis, bool double_style) { return double_style ? axis_double_bit(axis) : Arms{0}; }

}  // namespace

const uint8_t (&JunctionTable)[8][40] = JUNCTIONS.by_dir_style;

int16_t dir_opposite(int16_t dir) { return dir_of_side(arm_opposite(side_of_dir(dir))); }

// After a stroke along the other axis a corner: an arm towards `dir` in the
// stroke's style and one back to where the previous stroke came from, single
// after mode 3 and double after any other mode; otherwise the straight line
// of the stroke's style along its axis.
uint8_t start_piece(bool double_style, int16_t dir, int16_t last_dir, int16_t prev_mode) {
  const Side side = side_of_dir(dir);
  const Arms axis = arm_axis(side);
  const bool turning = last_dir != DIR_NONE && arm_axis(side_of_dir(last_dir)) != axis;
  if (!turning) return box_glyph(static_cast<Arms>(axis | style_bit(axis, double_style)));
  const Side back = arm_opposite(side_of_dir(last_dir));
  return box_glyph(static_cast<Arms>(side | back | style_bit(axis, double_style) |
                                     style_bit(arm_axis(back), prev_mode != MODE_SINGLE)));
}

void draw_line_segment(int16_t dir, int16_t leaving) {
  uint8_t& cell = screen.rows[screen.cur_row][screen.cur_col];
  const bool double_style = editor.mode != MODE_SINGLE;
  if (is_box_drawing(cell))
    cell = JunctionTable[(dir - 1) * 2 + (double_style ? 1 : 0)][cell - BOX_FIRST];
  else if (leaving)  // a line only enters cells that are already part of one
    cell = start_piece(double_style, dir, editor.last_dir, editor.prev_mode);
}

bool cursor_toward(int16_t dir) {
  const Side side = side_of_dir(dir);
  const int c = screen.cur_col + side_dc(side), r = screen.cur_row + side_dr(side);
  if (!screen_grid().inside(c, r)) return false;
  screen.cur_col = static_cast<int16_t>(c);
  screen.cur_row = static_cast<int16_t>(r);
  return true;
}

void stroke(int16_t dir) {
  draw_line_segment(dir, 1);
  editor.last_dir = dir;
  // Strokes stop at the edge of the screen instead of wrapping like the arrows.
  if (cursor_toward(dir)) draw_line_segment(dir_opposite(dir), 0);
}
