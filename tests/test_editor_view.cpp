// The editor view: frame, status line, label, insert mark, the design's rows,
// the cursor and the window it leaves behind.
#include <cstring>
#include <string>

#include "console/video.h"
#include "test_support.h"
#include "view/editor_view.h"

namespace {

class EditorViewTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.crtc_port = 0x3D4;
  }
};

// A w x h screen whose row r is filled with one letter; the hidden slots hold
// '#' so that anything drawn from them shows.
void make_screen(int w, int h) {
  std::memset(screen.rows, '#', sizeof screen.rows);
  screen.width = static_cast<int16_t>(w);
  screen.height = static_cast<int16_t>(h);
  screen.cell_count = static_cast<int16_t>(w * h);
  for (int r = 0; r < h; ++r) {
    std::memset(screen.rows[r], 'a' + r, static_cast<size_t>(w));
    screen.rows[r][w] = 0;
  }
}

// Leaves junk in every cell, in another attribute, for the redraw to clear.
void dirty_console() {
  for (auto& row : console.cells)
    for (auto& cell : row) cell = Cell{'%', 0x4E};
}

// A border row of the frame: corners at columns 1 and w + 2, double lines between.
std::string border(int w, char left, char right) {
  std::string s(80, ' ');
  s[0] = left;
  s.replace(1, static_cast<size_t>(w), static_cast<size_t>(w), '\xCD');
  s[static_cast<size_t>(w) + 1] = right;
  return s;
}

std::string padded80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

struct LayoutCase {
  int w, h;
  int16_t mode;
  int16_t insert_on;
  int label_col;  // 1-based
  int ins_col;    // 1-based, 0 without the mark
  std::string status;
};

TEST_F(EditorViewTest, LayoutOfFrameRowsLabelMarkAndStatusLine) {
  const LayoutCase cases[] = {
      // The largest screen fills rows 1 to 24 and columns 1 to 80 without scrolling.
      {78, 22, MODE_SINGLE, 0, 32, 0,
       "==> F1 - Help <== | Screen size : 78x22 | Mode : F3 - single line drawing  \xC3\xC4\xC1\xBF"},
      {78, 22, MODE_DOUBLE, 1, 32, 39,
       "==> F1 - Help <== | Screen size : 78x22 | Mode : F4 - double line drawing  \xCC\xCD\xCA\xBB"},
      {20, 3, MODE_SIZE, 1, 3, 10, "==> F1 - Help <== | Screen size : 20x3 | Mode : F2 - screen size changing"},
      {41, 10, MODE_SINGLE, 1, 13, 20,
       "==> F1 - Help <== | Screen size : 41x10 | Mode : F3 - single line drawing  \xC3\xC4\xC1\xBF"},
      {40, 9, MODE_SIZE, 0, 13, 0, "==> F1 - Help <== | Screen size : 40x9 | Mode : F2 - screen size changing"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << c.mode << " insert " << c.insert_on);
    make_screen(c.w, c.h);
    editor.mode = c.mode;
    editor.insert_on = c.insert_on;
    dirty_console();

    draw_editor_view();

    std::string top = border(c.w, '\xC9', '\xBB');
    if (c.ins_col != 0) top.replace(static_cast<size_t>(c.ins_col) - 1, 5, " Ins ");
    EXPECT_EQ(console_row(1), top);
    for (int y = 2; y <= c.h + 1; ++y) {
      std::string side(80, ' ');
      side[0] = '\xBA';
      side.replace(1, static_cast<size_t>(c.w), static_cast<size_t>(c.w), static_cast<char>('a' + y - 2));
      side[static_cast<size_t>(c.w) + 1] = '\xBA';
      EXPECT_EQ(console_row(y), side) << "row " << y;
    }
    std::string bottom = border(c.w, '\xC8', '\xBC');
    bottom.replace(static_cast<size_t>(c.label_col) - 1, 19, MAKER_LABEL);
    EXPECT_EQ(console_row(c.h + 2), bottom);
    for (int y = c.h + 3; y <= 24; ++y) EXPECT_EQ(console_row(y), std::string(80, ' ')) << "row " << y;
    EXPECT_EQ(console_row(25), padded80(c.status));

    int other_attr = 0;
    for (auto& row : console.cells)
      for (auto& cell : row) other_attr += cell.attr != console.text_attr;
    EXPECT_EQ(other_attr, 0);
  }
}

TEST_F(EditorViewTest, LabelIsNineteenCharactersWithBlankEnds) {
  const std::string label = MAKER_LABEL;
  ASSERT_EQ(label.size(), 19u);
  EXPECT_EQ(label.front(), ' ');
  EXPECT_EQ(label.back(), ' ');
}

TEST_F(EditorViewTest, TurningInsertOffRestoresThePlainTopBorder) {
  make_screen(40, 10);
  editor.mode = MODE_SINGLE;
  editor.insert_on = 1;
  draw_editor_view();
  EXPECT_EQ(console_text(1, 20, 5), " Ins ");
  editor.insert_on = 0;
  draw_editor_view();
  EXPECT_EQ(console_row(1), border(40, '\xC9', '\xBB'));
}

TEST_F(EditorViewTest, CursorIsHiddenInResizeModeAndNormalInTheDrawingModes) {
  struct {
    int16_t mode;
    uint16_t shape;
  } const cases[] = {{MODE_SIZE, 0x2000}, {MODE_SINGLE, 0x0607}, {MODE_DOUBLE, 0x0607}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    set_cursor_shape(c.shape == 0x2000 ? 0x0B0C : 0x2000);
    editor.mode = c.mode;
    draw_editor_view();
    EXPECT_EQ(console.cursor_shape, c.shape);
    if (c.mode != MODE_SIZE) {
      EXPECT_EQ(console.crtc_regs[0x0A], 6);
      EXPECT_EQ(console.crtc_regs[0x0B], 7);
    }
  }
}

TEST_F(EditorViewTest, LeavesTheDesignWindowAndTheCursorOnTheScreenCursor) {
  make_screen(30, 8);
  editor.mode = MODE_SINGLE;
  screen.cur_col = 29;
  screen.cur_row = 7;
  draw_editor_view();
  EXPECT_EQ(cursor_col(), 31);
  EXPECT_EQ(cursor_row(), 9);
  EXPECT_EQ(console.win_left, 2);
  EXPECT_EQ(console.win_top, 2);
  EXPECT_EQ(console.win_right, 32);  // the right border column belongs to the window
  EXPECT_EQ(console.win_bottom, 9);

  // Window position (c + 1, r + 1) is screen cell (c, r): a direct write there
  // lands in console column c + 2, row r + 2.
  con_goto(5 + 1, 2 + 1);
  video_put_char('Q');
  EXPECT_EQ(console_text(4, 7, 1), "Q");
}

TEST_F(EditorViewTest, ControlCodesInARowShowAsTheirGlyphs) {
  make_screen(40, 3);
  editor.mode = MODE_SINGLE;
  std::string codes;
  for (int c = 1; c < 32; ++c) codes += static_cast<char>(c);
  std::memcpy(screen.rows[0], codes.data(), codes.size());
  std::memcpy(screen.rows[1], "\x07\x08\x0A\x0D\x1B", 5);
  draw_editor_view();
  EXPECT_EQ(console_text(2, 2, 31), codes);
  EXPECT_EQ(console_text(2, 33, 11), std::string(9, 'a') + "\xBA ");
  EXPECT_EQ(console_text(3, 1, 7),
            "\xBA\x07\x08\x0A\x0D\x1B"
            "b");
  EXPECT_EQ(console_text(3, 42, 1), "\xBA");
  EXPECT_EQ(console.bells, 0u);
}

std::string row_text(const Console& c, int y) {
  std::string row;
  for (const Cell& cell : c.cells[y - 1]) row += static_cast<char>(cell.ch);
  return row;
}

// The resize mode redraws only what a change of size can reach; every cell,
// the cursor, its shape and the window must come out as a whole redraw at the
// new size leaves them.
TEST_F(EditorViewTest, RedrawAfterAResizeShowsWhatAWholeRedrawShows) {
  struct {
    int w0, h0, w1, h1;
    int16_t insert_on;
  } const cases[] = {
      {40, 10, 41, 10, 0}, {41, 10, 40, 10, 1}, {40, 10, 40, 11, 0}, {40, 11, 40, 10, 1}, {78, 22, 77, 22, 1},
      {77, 22, 78, 22, 0}, {78, 21, 78, 22, 0}, {20, 3, 21, 3, 1},   {20, 4, 20, 3, 0},   {30, 5, 60, 15, 1},
      {60, 15, 30, 5, 0},  {78, 22, 20, 3, 1},  {20, 3, 78, 22, 0},  {50, 5, 45, 12, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w0 << "x" << c.h0 << " to " << c.w1 << "x" << c.h1);
    editor.mode = MODE_SIZE;
    editor.insert_on = c.insert_on;
    dirty_console();
    make_screen(c.w0, c.h0);
    screen.cur_col = 2;
    screen.cur_row = 1;
    draw_editor_view();
    make_screen(c.w1, c.h1);  // the rows inside both sizes keep their letters
    set_cursor_shape(CURSOR_NORMAL);

    redraw_editor_view_resized(c.w0, c.h0);
    const Console partial = console;

    dirty_console();
    draw_editor_view();
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(row_text(partial, y), console_row(y)) << "row " << y;
    EXPECT_EQ(std::memcmp(partial.cells, console.cells, sizeof console.cells), 0) << "attributes";
    EXPECT_EQ(partial.cursor_col, console.cursor_col);
    EXPECT_EQ(partial.cursor_row, console.cursor_row);
    EXPECT_EQ(partial.cursor_shape, console.cursor_shape);
    EXPECT_EQ(partial.win_left, console.win_left);
    EXPECT_EQ(partial.win_top, console.win_top);
    EXPECT_EQ(partial.win_right, console.win_right);
    EXPECT_EQ(partial.win_bottom, console.win_bottom);
  }
}

}  // namespace
