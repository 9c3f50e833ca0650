// Line drawing: the junction table, the start pieces, one cell's piece of
// line and whole strokes, checked on the row store and in the picture painted
// from it.
#include <cstring>
#include <utility>
#include <vector>

#include "cell_snapshot.h"
#include "edit/boxes/line_drawing.h"
#include "test_support.h"

namespace {

// clang-format off
// The junction table kept apart from the program's copy, one cell code a line, then
// the result for an arm added up, down, left, right, each single and double.
struct JunctionCase { int cell; int result[8]; };
constexpr JunctionCase JUNCTION_CASES[40] = {
    {179, {179, 186, 179, 186, 180, 181, 195, 198}},  // │  │ ║ │ ║ ┤ ╡ ├ ╞
    {180, {180, 182, 180, 182, 180, 181, 197, 216}},  // ┤  ┤ ╢ ┤ ╢ ┤ ╡ ┼ ╪
    {181, {181, 185, 181, 185, 180, 181, 197, 216}},  // ╡  ╡ ╣ ╡ ╣ ┤ ╡ ┼ ╪
    {182, {180, 182, 180, 182, 182, 185, 215, 206}},  // ╢  ┤ ╢ ┤ ╢ ╢ ╣ ╫ ╬
    {183, {180, 182, 191, 183, 183, 187, 210, 203}},  // ╖  ┤ ╢ ┐ ╖ ╖ ╗ ╥ ╦
    {184, {181, 185, 184, 187, 191, 184, 194, 209}},  // ╕  ╡ ╣ ╕ ╗ ┐ ╕ ┬ ╤
    {185, {181, 185, 181, 185, 182, 185, 215, 206}},  // ╣  ╡ ╣ ╡ ╣ ╢ ╣ ╫ ╬
    {186, {179, 186, 179, 186, 182, 185, 199, 204}},  // ║  │ ║ │ ║ ╢ ╣ ╟ ╠
    {187, {181, 185, 184, 187, 183, 187, 210, 203}},  // ╗  ╡ ╣ ╕ ╗ ╖ ╗ ╥ ╦
    {188, {190, 188, 181, 185, 189, 188, 208, 202}},  // ╝  ╛ ╝ ╡ ╣ ╜ ╝ ╨ ╩
    {189, {217, 189, 180, 182, 189, 188, 208, 202}},  // ╜  ┘ ╜ ┤ ╢ ╜ ╝ ╨ ╩
    {190, {190, 188, 181, 185, 217, 190, 193, 207}},  // ╛  ╛ ╝ ╡ ╣ ┘ ╛ ┴ ╧
    {191, {180, 182, 191, 183, 191, 184, 194, 209}},  // ┐  ┤ ╢ ┐ ╖ ┐ ╕ ┬ ╤
    {192, {192, 211, 195, 199, 193, 207, 192, 212}},  // └  └ ╙ ├ ╟ ┴ ╧ └ ╘
    {193, {193, 208, 197, 215, 193, 207, 193, 207}},  // ┴  ┴ ╨ ┼ ╫ ┴ ╧ ┴ ╧
    {194, {197, 215, 194, 210, 194, 209, 194, 209}},  // ┬  ┼ ╫ ┬ ╥ ┬ ╤ ┬ ╤
    {195, {195, 199, 195, 199, 197, 216, 195, 198}},  // ├  ├ ╟ ├ ╟ ┼ ╪ ├ ╞
    {196, {193, 208, 194, 210, 196, 205, 196, 205}},  // ─  ┴ ╨ ┬ ╥ ─ ═ ─ ═
    {197, {197, 215, 197, 215, 197, 216, 197, 216}},  // ┼  ┼ ╫ ┼ ╫ ┼ ╪ ┼ ╪
    {198, {198, 204, 198, 204, 197, 216, 195, 198}},  // ╞  ╞ ╠ ╞ ╠ ┼ ╪ ├ ╞
    {199, {195, 199, 195, 199, 215, 206, 199, 204}},  // ╟  ├ ╟ ├ ╟ ╫ ╬ ╟ ╠
    {200, {212, 200, 198, 204, 208, 202, 211, 200}},  // ╚  ╘ ╚ ╞ ╠ ╨ ╩ ╙ ╚
    {201, {198, 204, 213, 201, 210, 203, 214, 201}},  // ╔  ╞ ╠ ╒ ╔ ╥ ╦ ╓ ╔
    {202, {207, 202, 216, 206, 208, 202, 208, 202}},  // ╩  ╧ ╩ ╪ ╬ ╨ ╩ ╨ ╩
    {203, {216, 206, 209, 203, 210, 203, 210, 203}},  // ╦  ╪ ╬ ╤ ╦ ╥ ╦ ╥ ╦
    {204, {198, 204, 198, 204, 215, 206, 199, 204}},  // ╠  ╞ ╠ ╞ ╠ ╫ ╬ ╟ ╠
    {205, {207, 202, 209, 203, 196, 205, 196, 205}},  // ═  ╧ ╩ ╤ ╦ ─ ═ ─ ═
    {206, {216, 206, 216, 206, 215, 206, 215, 206}},  // ╬  ╪ ╬ ╪ ╬ ╫ ╬ ╫ ╬
    {207, {207, 202, 216, 206, 193, 207, 193, 207}},  // ╧  ╧ ╩ ╪ ╬ ┴ ╧ ┴ ╧
    {208, {193, 208, 197, 215, 208, 202, 208, 202}},  // ╨  ┴ ╨ ┼ ╫ ╨ ╩ ╨ ╩
    {209, {216, 206, 209, 203, 194, 209, 194, 209}},  // ╤  ╪ ╬ ╤ ╦ ┬ ╤ ┬ ╤
    {210, {197, 215, 194, 210, 210, 203, 210, 203}},  // ╥  ┼ ╫ ┬ ╥ ╥ ╦ ╥ ╦
    {211, {192, 211, 195, 199, 208, 202, 211, 200}},  // ╙  └ ╙ ├ ╟ ╨ ╩ ╙ ╚
    {212, {212, 200, 198, 204, 193, 207, 192, 212}},  // ╘  ╘ ╚ ╞ ╠ ┴ ╧ └ ╘
    {213, {198, 204, 213, 201, 194, 209, 218, 213}},  // ╒  ╞ ╠ ╒ ╔ ┬ ╤ ┌ ╒
    {214, {195, 199, 218, 214, 210, 203, 214, 201}},  // ╓  ├ ╟ ┌ ╓ ╥ ╦ ╓ ╔
    {215, {197, 215, 197, 215, 215, 206, 215, 206}},  // ╫  ┼ ╫ ┼ ╫ ╫ ╬ ╫ ╬
    {216, {216, 206, 216, 206, 197, 216, 197, 216}},  // ╪  ╪ ╬ ╪ ╬ ┼ ╪ ┼ ╪
    {217, {217, 189, 180, 182, 217, 190, 193, 207}},  // ┘  ┘ ╜ ┤ ╢ ┘ ╛ ┴ ╧
    {218, {195, 199, 218, 214, 194, 209, 218, 213}},  // ┌  ├ ╟ ┌ ╓ ┬ ╤ ┌ ╒
};

// The start pieces: direction of the call, the previous stroke's direction
// (OTHER: none, the same or the opposite one), then the piece for single style
// after mode 3, single after another mode, double after mode 3, double after
// another mode.
constexpr int16_t OTHER = -1;
struct StartCase { int16_t dir; int16_t last_dir; int piece[4]; };
constexpr StartCase START_CASES[12] = {
    {DIR_UP   , DIR_RIGHT, {217, 190, 189, 188}},  // ┘ ╛ ╜ ╝
    {DIR_UP   , DIR_LEFT , {192, 212, 211, 200}},  // └ ╘ ╙ ╚
    {DIR_UP   , OTHER    , {179, 179, 186, 186}},  // │ │ ║ ║
    {DIR_DOWN , DIR_RIGHT, {191, 184, 183, 187}},  // ┐ ╕ ╖ ╗
    {DIR_DOWN , DIR_LEFT , {218, 213, 214, 201}},  // ┌ ╒ ╓ ╔
    {DIR_DOWN , OTHER    , {179, 179, 186, 186}},  // │ │ ║ ║
    {DIR_LEFT , DIR_DOWN , {217, 189, 190, 188}},  // ┘ ╜ ╛ ╝
    {DIR_LEFT , DIR_UP   , {191, 183, 184, 187}},  // ┐ ╖ ╕ ╗
    {DIR_LEFT , OTHER    , {196, 196, 205, 205}},  // ─ ─ ═ ═
    {DIR_RIGHT, DIR_DOWN , {192, 211, 212, 200}},  // └ ╙ ╘ ╚
    {DIR_RIGHT, DIR_UP   , {218, 214, 213, 201}},  // ┌ ╓ ╒ ╔
    {DIR_RIGHT, OTHER    , {196, 196, 205, 205}},  // ─ ─ ═ ═
};

// The arms of each box-drawing character towards up, down, left, right:
// 0 none, 1 single, 2 double.
struct ArmsCase { int cell; int arms[4]; };
constexpr ArmsCase ARMS[40] = {
    {179, {1, 1, 0, 0}},  // │
    {180, {1, 1, 1, 0}},  // ┤
    {181, {1, 1, 2, 0}},  // ╡
    {182, {2, 2, 1, 0}},  // ╢
    {183, {0, 2, 1, 0}},  // ╖
    {184, {0, 1, 2, 0}},  // ╕
    {185, {2, 2, 2, 0}},  // ╣
    {186, {2, 2, 0, 0}},  // ║
    {187, {0, 2, 2, 0}},  // ╗
    {188, {2, 0, 2, 0}},  // ╝
    {189, {2, 0, 1, 0}},  // ╜
    {190, {1, 0, 2, 0}},  // ╛
    {191, {0, 1, 1, 0}},  // ┐
    {192, {1, 0, 0, 1}},  // └
    {193, {1, 0, 1, 1}},  // ┴
    {194, {0, 1, 1, 1}},  // ┬
    {195, {1, 1, 0, 1}},  // ├
    {196, {0, 0, 1, 1}},  // ─
    {197, {1, 1, 1, 1}},  // ┼
    {198, {1, 1, 0, 2}},  // ╞
    {199, {2, 2, 0, 1}},  // ╟
    {200, {2, 0, 0, 2}},  // ╚
    {201, {0, 2, 0, 2}},  // ╔
    {202, {2, 0, 2, 2}},  // ╩
    {203, {0, 2, 2, 2}},  // ╦
    {204, {2, 2, 0, 2}},  // ╠
    {205, {0, 0, 2, 2}},  // ═
    {206, {2, 2, 2, 2}},  // ╬
    {207, {1, 0, 2, 2}},  // ╧
    {208, {2, 0, 1, 1}},  // ╨
    {209, {0, 1, 2, 2}},  // ╤
    {210, {0, 2, 1, 1}},  // ╥
    {211, {2, 0, 0, 1}},  // ╙
    {212, {1, 0, 0, 2}},  // ╘
    {213, {0, 1, 0, 2}},  // ╒
    {214, {0, 2, 0, 1}},  // ╓
    {215, {2, 2, 1, 1}},  // ╫
    {216, {1, 1, 2, 2}},  // ╪
    {217, {1, 0, 1, 0}},  // ┘
    {218, {0, 1, 0, 1}},  // ┌
};
// clang-format on

constexpr int16_t DIRS[4] = {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT};

int16_t opposite(int16_t dir) {
  return dir == DIR_UP ? DIR_DOWN : dir == DIR_DOWN ? DIR_UP : dir == DIR_LEFT ? DIR_RIGHT : DIR_LEFT;
}

class LineDrawingTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    make_screen(40, 10);
    editor.mode = MODE_SINGLE;
  }

  // A blank w x h screen in the editor view: window position (c + 1, r + 1)
  // is screen cell (c, r).
  static void make_screen(int16_t w, int16_t h) {
    blank_screen(w, h);
    draw_editor_view();
    at(0, 0);
  }

  // Puts a character into a cell of the row store, and paints it.
  static void put(int c, int r, uint8_t ch) {
    screen.rows[r][c] = ch;
    paint();
  }

  // What the picture painted now shows at screen cell (c, r).
  static uint8_t painted(int c, int r) {
    paint();
    return shown(c, r);
  }

  // One stroke followed by the drawing loop's bookkeeping and painting for it.
  static void key_stroke(int16_t dir) {
    stroke(dir);
    paint();
    editor.prev_mode = editor.mode;
  }
};

TEST_F(LineDrawingTest, JunctionTableHoldsEveryEntry) {
  for (const JunctionCase& k : JUNCTION_CASES)
    for (int row = 0; row < 8; ++row)
      EXPECT_EQ(JunctionTable[row][k.cell - 179], k.result[row]) << "cell " << k.cell << ", table row " << row;
}

// Every entry obeys the rule: the cell's arms plus the new arm, the new arm's
// whole axis in the new style, the other axis as it was.
TEST_F(LineDrawingTest, JunctionTableFollowsTheRule) {
  auto arms_of = [](int code) -> const int* {
    for (const ArmsCase& a : ARMS)
      if (a.cell == code) return a.arms;
    return nullptr;
  };
  for (const ArmsCase& cell : ARMS)
    for (int dir = 0; dir < 4; ++dir)
      for (int style = 1; style <= 2; ++style) {
        int want[4];
        std::memcpy(want, cell.arms, sizeof want);
        const int axis = dir < 2 ? 0 : 2;
        want[dir] = style;
        for (int k = axis; k < axis + 2; ++k)
          if (want[k] != 0) want[k] = style;
        const int result = JunctionTable[dir * 2 + style - 1][cell.cell - 179];
        const int* got = arms_of(result);
        ASSERT_NE(got, nullptr) << "cell " << cell.cell << " gives " << result;
        EXPECT_EQ(std::memcmp(got, want, sizeof want), 0)
            << "cell " << cell.cell << ", dir " << dir << ", style " << style;
      }
}

// A box-drawing character is merged through the table in the mode's style,
// entering or leaving alike, on the row store and on the console.
TEST_F(LineDrawingTest, BoxDrawingCellsAreMergedThroughTheTable) {
  for (const JunctionCase& k : JUNCTION_CASES)
    for (int d = 0; d < 4; ++d)
      for (int16_t mode : {MODE_SINGLE, MODE_DOUBLE})
        for (int16_t leaving : {int16_t{0}, int16_t{1}}) {
          editor.mode = mode;
          editor.last_dir = DIR_RIGHT;  // no influence on box-drawing cells
          editor.prev_mode = MODE_SINGLE;
          put(7, 4, static_cast<uint8_t>(k.cell));
          at(7, 4);
          draw_line_segment(DIRS[d], leaving);
          const int want = k.result[d * 2 + (mode == MODE_DOUBLE ? 1 : 0)];
          EXPECT_EQ(screen.rows[4][7], want) << "cell " << k.cell << " dir " << DIRS[d] << " mode " << mode;
          EXPECT_EQ(painted(7, 4), want);
        }
}

TEST_F(LineDrawingTest, StartPiecesMatchTheirTable) {
  const bool styles[4] = {false, false, true, true};
  const int16_t prev_modes[4] = {MODE_SINGLE, MODE_DOUBLE, MODE_SINGLE, MODE_DOUBLE};
  for (const StartCase& k : START_CASES) {
    std::vector<int16_t> last_dirs;
    if (k.last_dir == OTHER)
      last_dirs = {DIR_NONE, k.dir, opposite(k.dir)};
    else
      last_dirs = {k.last_dir};
    for (int16_t last : last_dirs)
      for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(start_piece(styles[col], k.dir, last, prev_modes[col]), k.piece[col])
            << "dir " << k.dir << " last_dir " << last << " column " << col;
        // prev_mode 0 (nothing drawn yet) counts as a mode other than 3.
        if (prev_modes[col] == MODE_DOUBLE) {
          EXPECT_EQ(start_piece(styles[col], k.dir, last, 0), k.piece[col]);
        }
      }
  }
}

// A leaving call on a cell without a line writes the start piece of the mode's style.
TEST_F(LineDrawingTest, LeavingACellWithoutALineWritesTheStartPiece) {
  for (const StartCase& k : START_CASES)
    for (int16_t mode : {MODE_SINGLE, MODE_DOUBLE})
      for (int16_t prev : {MODE_SINGLE, MODE_DOUBLE}) {
        editor.mode = mode;
        editor.prev_mode = prev;
        editor.last_dir = k.last_dir == OTHER ? DIR_NONE : k.last_dir;
        put(3, 3, 'x');
        at(3, 3);
        draw_line_segment(k.dir, 1);
        const int want = k.piece[(mode == MODE_DOUBLE ? 2 : 0) + (prev == MODE_SINGLE ? 0 : 1)];
        EXPECT_EQ(screen.rows[3][3], want);
        EXPECT_EQ(painted(3, 3), want);
      }
}

// Only 179 to 218 are line characters: their neighbours 178 (▓) and 219 (█),
// blanks, letters and control codes are left alone by an entering call.
TEST_F(LineDrawingTest, EnteringACellWithoutALineChangesNothing) {
  for (int code : {32, int{'A'}, 1, 22, 176, 177, 178, 219, 220, 254, 255}) {
    put(5, 5, static_cast<uint8_t>(code));
    at(5, 5);
    const Snapshot before = snapshot();
    for (int16_t dir : DIRS) draw_line_segment(dir, 0);
    EXPECT_EQ(changed_since(before), Cells{}) << "code " << code;
    EXPECT_EQ(screen.rows[5][5], code);
  }
  // The ends of the range are lines: an arm from the left joins them.
  for (auto [code, joined] : {std::pair{179, 180}, std::pair{218, 194}}) {
    put(5, 5, static_cast<uint8_t>(code));
    at(5, 5);
    draw_line_segment(DIR_LEFT, 0);
    EXPECT_EQ(screen.rows[5][5], joined) << "code " << code;
  }
}

TEST_F(LineDrawingTest, SegmentWritesAtTheHardwareCursorAndLeavesItThere) {
  at(10, 2);
  const Snapshot before = snapshot();
  draw_line_segment(DIR_RIGHT, 1);
  EXPECT_EQ(changed_since(before), (Cells{{10, 2}}));
  EXPECT_EQ(screen.rows[2][10], 196);
  EXPECT_EQ(screen.rows[2][40], 0);
  EXPECT_EQ(cursor_col(), 12);
  EXPECT_EQ(cursor_row(), 4);
  EXPECT_EQ(screen.cur_col, 10);
  EXPECT_EQ(screen.cur_row, 2);
}

TEST_F(LineDrawingTest, FrameCornerInSingleAndDoubleStyle) {
  struct Case {
    int16_t mode;
    const char* row0;  // columns 0 to 4
    uint8_t below;     // row 1, column 3
  };
  for (const Case& k : {Case{MODE_SINGLE, "\xC4\xC4\xC4\xBF ", 179}, Case{MODE_DOUBLE, "\xCD\xCD\xCD\xBB ", 186}}) {
    make_screen(40, 10);
    editor.mode = k.mode;
    editor.last_dir = DIR_NONE;
    for (int16_t dir : {DIR_RIGHT, DIR_RIGHT, DIR_RIGHT, DIR_DOWN, DIR_DOWN}) key_stroke(dir);
    EXPECT_EQ(screen_row(0).substr(0, 5), k.row0);
    EXPECT_EQ(console_text(2, 2, 5), k.row0);
    EXPECT_EQ(screen.rows[1][3], k.below);
    EXPECT_EQ(screen.rows[2][3], ' ');
    EXPECT_EQ(screen.cur_col, 3);
    EXPECT_EQ(screen.cur_row, 2);
    EXPECT_EQ(editor.last_dir, DIR_DOWN);
  }
}

TEST_F(LineDrawingTest, CrossingExistingLines) {
  // Leaving a horizontal line downwards, entering it from above, then leaving again.
  put(5, 5, 196);
  at(5, 5);
  key_stroke(DIR_DOWN);
  EXPECT_EQ(screen.rows[5][5], 194);  // ┬
  make_screen(40, 10);
  put(5, 5, 196);
  editor.last_dir = DIR_NONE;
  at(5, 4);
  key_stroke(DIR_DOWN);
  EXPECT_EQ(screen.rows[4][5], 179);
  EXPECT_EQ(screen.rows[5][5], 193);  // ┴
  key_stroke(DIR_DOWN);
  EXPECT_EQ(screen.rows[5][5], 197);  // ┼
  EXPECT_EQ(painted(5, 5), 197);

  // A double line down across a single horizontal one.
  make_screen(40, 10);
  editor.mode = MODE_DOUBLE;
  editor.last_dir = DIR_NONE;
  put(5, 5, 196);
  at(5, 5);
  key_stroke(DIR_DOWN);
  EXPECT_EQ(screen.rows[5][5], 210);  // ╥
}

TEST_F(LineDrawingTest, EnteringACornerFromTheRightInDoubleStyle) {
  editor.mode = MODE_DOUBLE;
  put(4, 4, 218);  // ┌
  at(5, 4);
  key_stroke(DIR_LEFT);
  EXPECT_EQ(screen.rows[4][5], 205);
  EXPECT_EQ(screen.rows[4][4], 213);  // ╒
  EXPECT_EQ(painted(4, 4), 213);
}

TEST_F(LineDrawingTest, AStrokeLeavesALetterForTheNextStrokeToReplace) {
  put(6, 0, 'Q');
  key_stroke(DIR_RIGHT);
  for (int i = 0; i < 5; ++i) key_stroke(DIR_RIGHT);
  EXPECT_EQ(screen.rows[0][5], 196);
  EXPECT_EQ(screen.rows[0][6], 'Q');  // entered, not drawn
  EXPECT_EQ(screen.cur_col, 6);
  key_stroke(DIR_RIGHT);
  EXPECT_EQ(screen.rows[0][6], 196);
  EXPECT_EQ(painted(6, 0), 196);
}

TEST_F(LineDrawingTest, ReversingKeepsTheStraightLine) {
  at(5, 5);
  key_stroke(DIR_RIGHT);
  key_stroke(DIR_LEFT);
  EXPECT_EQ(screen.rows[5][6], 196);
  EXPECT_EQ(screen.rows[5][5], 196);
  EXPECT_EQ(screen.cur_col, 5);
}

// At the edge a stroke draws its cell, remembers its direction and stops:
// nothing wraps and no other cell changes.
TEST_F(LineDrawingTest, StrokesStopAtTheEdges) {
  struct Case {
    int col, row;
    int16_t dir;
    uint8_t piece;
  };
  for (const Case& k :
       {Case{7, 0, DIR_UP, 179}, Case{7, 9, DIR_DOWN, 179}, Case{0, 4, DIR_LEFT, 196}, Case{39, 4, DIR_RIGHT, 196}}) {
    make_screen(40, 10);
    editor.last_dir = DIR_NONE;
    // Lines on the far side must not be joined by a wrapped stroke.
    put(k.dir == DIR_LEFT || k.dir == DIR_RIGHT ? 39 - k.col : k.col,
        k.dir == DIR_UP || k.dir == DIR_DOWN ? 9 - k.row : k.row, 179);
    at(k.col, k.row);
    const Snapshot before = snapshot();
    key_stroke(k.dir);
    EXPECT_EQ(changed_since(before), (Cells{{k.col, k.row}})) << "dir " << k.dir;
    EXPECT_EQ(screen.rows[k.row][k.col], k.piece);
    EXPECT_EQ(screen.cur_col, k.col);
    EXPECT_EQ(screen.cur_row, k.row);
    EXPECT_EQ(editor.last_dir, k.dir);
    EXPECT_EQ(cursor_col(), k.col + 2);
    EXPECT_EQ(cursor_row(), k.row + 2);
  }
}

// A stroke touches the two cells concerned and nothing else, and the entered
// cell is merged only when it holds a line.
TEST_F(LineDrawingTest, AStrokeChangesOnlyItsTwoCells) {
  put(11, 3, 179);
  at(10, 3);
  const Snapshot before = snapshot();
  stroke(DIR_RIGHT);
  paint();
  EXPECT_EQ(changed_since(before), (Cells{{10, 3}, {11, 3}}));
  EXPECT_EQ(screen.rows[3][10], 196);
  EXPECT_EQ(screen.rows[3][11], 180);  // ┤
  EXPECT_EQ(painted(11, 3), 180);
  EXPECT_EQ(cursor_col(), 13);  // the hardware cursor followed onto the entered cell
}

}  // namespace
