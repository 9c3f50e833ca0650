// The editor view: the frame around the design, the status line, the maker's
// label and the insert mark through window output, the design's rows and the
// extension marks of the top border (view/border_marks.cpp) straight into
// video memory. Drawn whole before every mode loop and by every screen that
// has covered the picture; after every key of a mode loop view_paint brings
// it up to the records, the one way the design reaches the console.
#include "view/editor_view.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "console/cell_rows.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/cp437.h"
#include "console/video.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "view/border_marks.h"

namespace {
// Box-drawing characters of the frame, code page 437.
constexpr int FRAME_TOP_LEFT = 201;      // ╔
constexpr int FRAME_TOP_RIGHT = 187;     // ╗
constexpr int FRAME_BOTTOM_LEFT = 200;   // ╚
constexpr int FRAME_BOTTOM_RIGHT = 188;  // ╝
constexpr int FRAME_HORIZONTAL = 205;    // ═
constexpr int FRAME_VERTICAL = 186;      // ║

constexpr int STATUS_ROW = 25;
constexpr std::string_view INSERT_MARK = " Ins ";

// The size the view was drawn at last, so that a key that changed it (an
// undo, a resize) gets its frame and status line drawn again; and the rows
// painted since, as their characters and highlight, so that a row the key
// left as it was is passed over after one comparison of its bytes. A view
// drawn afresh has painted no row yet.
struct Drawn {
  int16_t width = 0, height = 0;
  bool painted[MAX_HEIGHT];
  uint8_t chars[MAX_HEIGHT][MAX_WIDTH];
  int16_t from[MAX_HEIGHT], to[MAX_HEIGHT];  // the row's highlighted cells, as paint_row took them
};
Drawn drawn;

constexpr auto MODE_SINGLE_NAME = cp437_text("F3 - single line drawing  ├─┴┐");
constexpr auto MODE_DOUBLE_NAME = cp437_text("F4 - double line drawing  ╠═╩╗");

// The mode's name in the status line, with a sample of its line characters.
const char* mode_name(int mode) {
  switch (mode) {
    case MODE_SIZE: return "F2 - screen size changing";
    case MODE_SINGLE: return MODE_SINGLE_NAME.c_str();
    case MODE_DOUBLE: return MODE_DOUBLE_NAME.c_str();
    default: return "";
  }
}

void write_text(std::string_view text) { con_write(text.data(), static_cast<int>(text.size())); }

// One horizontal border: a corner, `width` double lines, the other corner.
void border_row(int row, int left, int right) {
  con_goto(1, row);
  con_putch(left);
  con_putch_repeat(FRAME_HORIZONTAL, screen.width);
  con_putch(right);
}

// The parts of the view, each drawn over blanks with the full-screen window
// active. Apart from the label and the insert mark, which lie on their
// borders and come after them, no two parts share a cell, so they can be
// drawn in any order and on their own.

// At most 79 characters: it never reaches column 80, where it would wrap and
// scroll the console. Only what follows its lead changes with the size.
constexpr std::string_view STATUS_LEAD = "==> F1 - Help <== | Screen size : ";

constexpr std::string_view MODE_LEAD = " | Mode : ";

// The size as the status line shows it, "40x10"; its length.
int size_text(int w, int h, char (&text)[16]) {
  char* end = std::to_chars(text, text + 6, w).ptr;  // a size is an int16_t: at most 6 characters
  *end++ = 'x';
  end = std::to_chars(end, text + sizeof text, h).ptr;
  return static_cast<int>(end - text);
}

void draw_size() {
  char text[16];
  con_write(text, size_text(screen.width, screen.height, text));
}

// The mode's name and what leads up to it, after the size on the status line.
void draw_mode() {
  write_text(MODE_LEAD);
  write_text(mode_name(editor.mode));
}

void draw_status_size() {
  draw_size();
  draw_mode();
}

void draw_status_line() {
  con_goto(1, STATUS_ROW);
  write_text(STATUS_LEAD);
  draw_status_size();
}

void draw_top_border() {
  border_row(1, FRAME_TOP_LEFT, FRAME_TOP_RIGHT);
  if (editor.insert_on != 0) {
    con_goto(screen.width / 2, 1);
    write_text(INSERT_MARK);
  }
  border_marks_draw();
}

void draw_bottom_border() {
  border_row(screen.height + 2, FRAME_BOTTOM_LEFT, FRAME_BOTTOM_RIGHT);
  con_goto(screen.width / 2 - 7, screen.height + 2);
  write_text(MAKER_LABEL);
}

// Row r of the design from its column c on, with the right border; the left
// border too when c is 0. The cells are direct writes, so that control codes
// in a row show as their glyphs instead of moving the cursor; a row shows up
// to its terminating 0, so nothing from c on shows when the 0 comes before c.
void draw_design_row(int r, int c) {
  const int y = r + 2;
  // Drawn over blanks like every part, so the borders need their character
  // bytes alone, as the design's cells do.
  if (c == 0) {
    con_goto(1, y);
    video_put_char(FRAME_VERTICAL);
  }
  con_goto(screen.width + 2, y);
  video_put_char(FRAME_VERTICAL);
  // A 0 at c itself settles it at once: it is the commonest way a row ends.
  if (screen.rows[r][c] == 0 || std::memchr(screen.rows[r], 0, c) != nullptr) return;
  con_goto(c + 2, y);
  video_put_string(screen.rows[r] + c);
}

// Blanks a rectangle of the console, in screen coordinates, and makes the
// full screen the window again.
void blank(int left, int top, int right, int bottom) {
  con_window(left, top, right, bottom);
  con_clear();
  con_window(1, 1, 80, 25);
}

}  // namespace

// The design window takes in the right border column too; its position
// (c + 1, r + 1) is screen cell (c, r). The cursor goes on the screen cursor.
void view_enter_design_window() {
  con_window(2, 2, screen.width + 2, screen.height + 1);
  con_goto(screen.cur_col + 1, screen.cur_row + 1);
}

// Shows the user the whole picture afresh: the design in its frame, the size
// and the mode, and the cursor on the design's cursor cell.
void draw_editor_view() {
  con_window(1, 1, 80, 25);
  con_clear();
  // The resize mode shows the size through the frame alone, so it hides the cursor.
  if (editor.mode == MODE_SIZE)
    set_cursor_shape(CURSOR_HIDDEN);
  else
    cursor_normal();
  draw_status_line();
  draw_top_border();
  draw_bottom_border();
  for (int r = 0; r < screen.height; ++r) draw_design_row(r, 0);
  view_enter_design_window();
  drawn.width = screen.width;
  drawn.height = screen.height;
  std::memset(drawn.painted, 0, sizeof drawn.painted);
}

// After a change of size the cells that can differ are the status line's size
// (and the mode after it when the size has fewer or more digits), the
// top border when the width changed (it grows or shrinks, its insert mark
// moves), the rows from the lower of the two bottom borders to the higher, and
// on the rows above them the columns from the nearer of the two right borders
// to the farther. Every other cell shows the same design cell or left border as
// before. The view lies within the frame's columns and the status line, the
// rest of the console is blank, so only cells up to the farther right border
// ever need blanking, and a border row drawn again needs it only past its end.
void redraw_editor_view_resized(int old_width, int old_height) {
  const int near_w = std::min<int>(old_width, screen.width), far_w = std::max<int>(old_width, screen.width);
  const int near_h = std::min<int>(old_height, screen.height), far_h = std::max<int>(old_height, screen.height);
  set_cursor_shape(CURSOR_HIDDEN);
  con_window(1, 1, 80, 25);
  const int size_col = static_cast<int>(STATUS_LEAD.size()) + 1;
  con_goto(size_col, STATUS_ROW);
  char text[16], old_text[16];
  const int size_len = size_text(screen.width, screen.height, text);
  const int shorter_by = size_text(old_width, old_height, old_text) - size_len;
  con_write(text, size_len);
  if (shorter_by != 0) {
    // The mode's name moves with the size's end; a shorter one leaves blanks.
    draw_mode();
    const int end = size_col + size_len + static_cast<int>(MODE_LEAD.size() + std::strlen(mode_name(editor.mode)));
    if (shorter_by > 0) blank(end, STATUS_ROW, end + shorter_by - 1, STATUS_ROW);
  }
  if (old_width != screen.width) {
    if (old_width > screen.width) blank(screen.width + 3, 1, old_width + 2, 1);
    draw_top_border();
  }
  if (old_height != screen.height) {
    blank(1, near_h + 2, far_w + 2, far_h + 2);
    for (int r = near_h; r < screen.height; ++r) draw_design_row(r, 0);
  } else if (old_width > screen.width) {
    blank(screen.width + 3, far_h + 2, old_width + 2, far_h + 2);  // past the shorter bottom border
  }
  draw_bottom_border();
  if (old_width != screen.width) {
    blank(near_w + 2, 2, far_w + 2, near_h + 1);
    for (int r = 0; r < near_h; ++r) draw_design_row(r, near_w);
  }
  view_enter_design_window();
  drawn.width = screen.width;
  drawn.height = screen.height;
  std::memset(drawn.painted, 0, sizeof drawn.painted);
}

namespace {
// Row r of the design as `shown` has it, cells `from` to `to` highlighted,
// into the design window, where it differs from what the console holds.
void paint_row(const uint8_t* chars, int r, int from, int to) {
  const int w = screen.width;
  if (from < 0) from = 0;
  if (to > w - 1) to = w - 1;
  if (from > to) from = w, to = w - 1;  // nothing highlighted
  if (drawn.painted[r] && drawn.from[r] == from && drawn.to[r] == to &&
      std::memcmp(drawn.chars[r], chars, static_cast<size_t>(w)) == 0)
    return;
  drawn.painted[r] = true;
  drawn.from[r] = static_cast<int16_t>(from);
  drawn.to[r] = static_cast<int16_t>(to);
  std::memcpy(drawn.chars[r], chars, static_cast<size_t>(w));
  Cell row[MAX_WIDTH];
  cells_of_chars(row, chars, from, console.text_attr);
  cells_of_chars(row + from, chars + from, to - from + 1, BLOCK_ATTR);
  cells_of_chars(row + to + 1, chars + to + 1, w - to - 1, console.text_attr);
  Cell* cells = &console.cells[r + 1][1];
  if (std::memcmp(cells, row, sizeof(Cell) * static_cast<size_t>(w)) == 0) return;
  std::memcpy(cells, row, sizeof(Cell) * static_cast<size_t>(w));
  console_rows_written(r + 1, r + 1);
}
}  // namespace

void view_paint(const Grid& shown, const BlockRect& highlight) {
  if (drawn.width != screen.width || drawn.height != screen.height) {
    // Mode 2 shows the view drawn at the old size, the design unchanged within it.
    if (editor.mode == MODE_SIZE && drawn.width != 0)
      redraw_editor_view_resized(drawn.width, drawn.height);
    else
      draw_editor_view();
  }
  for (int r = 0; r < screen.height; ++r) {
    const bool marked = r >= highlight.top && r <= highlight.bottom;
    paint_row(shown.rows[r], r, marked ? highlight.left : MAX_WIDTH, marked ? highlight.right : -1);
  }
  border_marks_refresh();
  view_enter_design_window();
}

// The design window starts at console cell (2, 2); the frame's right border
// is column width + 2, its bottom border row height + 2.
bool view_design_cell(int col, int row, int16_t* cell_col, int16_t* cell_row) {
  const int c = col - 2, r = row - 2;
  if (c < 0 || r < 0 || c >= screen.width || r >= screen.height) return false;
  *cell_col = static_cast<int16_t>(c);
  *cell_row = static_cast<int16_t>(r);
  return true;
}

FrameEdge view_frame_edge(int col, int row) {
  const int right = screen.width + 2, bottom = screen.height + 2;
  if (col == right && row == bottom) return FrameEdge::corner;
  if (col == right && row >= 2 && row < bottom) return FrameEdge::right;
  if (row == bottom && col >= 2 && col < right) return FrameEdge::bottom;
  return FrameEdge::none;
}

int view_width_for_column(int col) { return col - 2; }
int view_height_for_row(int row) { return row - 2; }
