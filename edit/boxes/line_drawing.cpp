// Line drawing for the Alt-arrow strokes: the piece one cell takes, merged
// with the box-drawing character already there through the JunctionTable or
// chosen as a start piece, and the stroke that leaves one cell and enters the
// next. Called by the drawing-mode loop; writes the row store and video memory.
#include "edit/boxes/line_drawing.h"

#include "console/console.h"
#include "console/video.h"
#include "records/editor_state.h"
#include "screen/screen.h"

namespace {

// Start pieces by direction of the call, then by the previous stroke: for up
// and down the rows are last_dir right, left, other; for left and right they
// are last_dir down, up, other. Columns: single style with prev_mode 3, single
// with another prev_mode, double with prev_mode 3, double with another.
// clang-format off
constexpr uint8_t START_PIECES[4][3][4] = {
    {{217, 190, 189, 188},   // up,    after right: ┘ ╛ ╜ ╝
     {192, 212, 211, 200},   // up,    after left:  └ ╘ ╙ ╚
     {179, 179, 186, 186}},  // up,    other:       │ │ ║ ║
    {{191, 184, 183, 187},   // down,  after right: ┐ ╕ ╖ ╗
     {218, 213, 214, 201},   // down,  after left:  ┌ ╒ ╓ ╔
     {179, 179, 186, 186}},  // down,  other:       │ │ ║ ║
    {{217, 189, 190, 188},   // left,  after down:  ┘ ╜ ╛ ╝
     {191, 183, 184, 187},   // left,  after up:    ┐ ╖ ╕ ╗
     {196, 196, 205, 205}},  // left,  other:       ─ ─ ═ ═
    {{192, 211, 212, 200},   // right, after down:  └ ╙ ╘ ╚
     {218, 214, 213, 201},   // right, after up:    ┌ ╓ ╒ ╔
     {196, 196, 205, 205}},  // right, other:       ─ ─ ═ ═
};
// clang-format on

}  // namespace

int16_t dir_opposite(int16_t dir) {
  switch (dir) {
    case DIR_UP: return DIR_DOWN;
    case DIR_DOWN: return DIR_UP;
    case DIR_LEFT: return DIR_RIGHT;
    default: return DIR_LEFT;
  }
}

uint8_t start_piece(bool double_style, int16_t dir, int16_t last_dir, int16_t prev_mode) {
  const bool vertical = dir == DIR_UP || dir == DIR_DOWN;
  // The first row of each direction follows a stroke towards right (up, down)
  // or down (left, right), the second one towards left or up.
  int kind = 2;
  if (vertical && last_dir == DIR_RIGHT) kind = 0;
  if (vertical && last_dir == DIR_LEFT) kind = 1;
  if (!vertical && last_dir == DIR_DOWN) kind = 0;
  if (!vertical && last_dir == DIR_UP) kind = 1;
  const int column = (double_style ? 2 : 0) + (prev_mode == MODE_SINGLE ? 0 : 1);
  return START_PIECES[dir - 1][kind][column];
}

void draw_line_segment(int16_t dir, int16_t leaving) {
  uint8_t& cell = screen.rows[screen.cur_row][screen.cur_col];
  const bool double_style = editor.mode != MODE_SINGLE;
  uint8_t piece;
  if (is_box_drawing(cell)) {
    piece = JunctionTable[(dir - 1) * 2 + (double_style ? 1 : 0)][cell - BOX_FIRST];
  } else {
    if (!leaving) return;  // a line only enters cells that are already part of one
    piece = start_piece(double_style, dir, editor.last_dir, editor.prev_mode);
  }
  video_put_char(piece);
  cell = piece;
}

bool cursor_toward(int16_t dir) {
  const bool vertical = dir == DIR_UP || dir == DIR_DOWN;
  const bool back = dir == DIR_UP || dir == DIR_LEFT;
  int16_t& at = vertical ? screen.cur_row : screen.cur_col;
  const int edge = back ? 0 : (vertical ? screen.height : screen.width) - 1;
  if (at == edge) return false;
  at = static_cast<int16_t>(back ? at - 1 : at + 1);
  return true;
}

void stroke(int16_t dir) {
  draw_line_segment(dir, 1);
  editor.last_dir = dir;
  // Strokes stop at the edge of the screen instead of wrapping like the arrows.
  if (!cursor_toward(dir)) return;
  con_goto(screen.cur_col + 1, screen.cur_row + 1);
  draw_line_segment(dir_opposite(dir), 0);
}
