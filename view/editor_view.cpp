// The editor view: the frame around the design, the status line, the maker's
// label and the insert mark through window output, the design's rows straight
// into video memory. Called before every mode loop and by every screen that
// has covered the picture.
#include "view/editor_view.h"

#include "app/editor_state.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/video.h"
#include "screen/screen.h"

namespace {
// Box-drawing characters of the frame, code page 437.
constexpr int FRAME_TOP_LEFT = 201;      // ╔
constexpr int FRAME_TOP_RIGHT = 187;     // ╗
constexpr int FRAME_BOTTOM_LEFT = 200;   // ╚
constexpr int FRAME_BOTTOM_RIGHT = 188;  // ╝
constexpr int FRAME_HORIZONTAL = 205;    // ═
constexpr int FRAME_VERTICAL = 186;      // ║

constexpr int STATUS_ROW = 25;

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

// One horizontal border: a corner, `width` double lines, the other corner.
void border_row(int row, int left, int right) {
  con_goto(1, row);
  con_putch(left);
  for (int c = 0; c < screen.width; ++c) con_putch(FRAME_HORIZONTAL);
  con_putch(right);
}
}  // namespace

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

  // At most 79 characters: it never reaches column 80, where it would wrap
  // and scroll the console.
  con_goto(1, STATUS_ROW);
  con_print("==> F1 - Help <== | Screen size : %dx%d | Mode : ", screen.width, screen.height);
  con_print("%s", mode_name(editor.mode));

  border_row(1, FRAME_TOP_LEFT, FRAME_TOP_RIGHT);
  border_row(screen.height + 2, FRAME_BOTTOM_LEFT, FRAME_BOTTOM_RIGHT);
  for (int y = 2; y <= screen.height + 1; ++y) {
    con_goto(1, y);
    con_putch(FRAME_VERTICAL);
    con_goto(screen.width + 2, y);
    con_putch(FRAME_VERTICAL);
  }
  con_goto(screen.width / 2 - 7, screen.height + 2);
  con_print("%s", MAKER_LABEL);
  if (editor.insert_on != 0) {
    con_goto(screen.width / 2, 1);
    con_print(" Ins ");
  }

  // The design window takes in the right border column too; its position
  // (c + 1, r + 1) is screen cell (c, r).
  con_window(2, 2, screen.width + 2, screen.height + 1);
  // Direct writes, so that control codes in a row show as their glyphs
  // instead of moving the cursor.
  for (int r = 0; r < screen.height; ++r) {
    con_goto(1, r + 1);
    video_put_string(screen.rows[r]);
  }
  con_goto(screen.cur_col + 1, screen.cur_row + 1);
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
