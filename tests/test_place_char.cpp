// Character placement: insert and overwrite on the row store and in the
// picture painted from it, and the cursor step that wraps around the whole
// screen.
#include <cstring>
#include <utility>
#include <vector>

#include "cell_snapshot.h"
#include "edit/grid/place_char.h"
#include "test_support.h"

namespace {

class PlaceCharTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    make_screen(40, 10);
  }

  // A blank w x h screen in the editor view (window position (c + 1, r + 1)
  // is screen cell (c, r)), step (1, 0).
  static void make_screen(int16_t w, int16_t h) {
    blank_screen(w, h);
    draw_editor_view();
    at(0, 0);
  }

  // Writes text at the start of row r, and paints it.
  static void fill_row(int r, const char* text) {
    std::memcpy(screen.rows[r], text, std::strlen(text));
    paint();
  }
};

TEST_F(PlaceCharTest, CursorStepWrapsAroundTheWholeScreen) {
  struct Case {
    int16_t w, h, step_h, step_v;
    int col, row, want_col, want_row;
  };
  const Case cases[] = {
      {40, 10, 1, 0, 0, 0, 1, 0},      // the default step
      {40, 10, 1, 0, 39, 3, 0, 4},     // off the right edge onto the next row
      {40, 10, 1, 0, 39, 9, 0, 0},     // the last cell is followed by the first
      {40, 10, -1, 0, 0, 0, 39, 9},    // and the first preceded by the last
      {40, 10, -1, 0, 0, 5, 39, 4},    // off the left edge onto the row above
      {40, 10, 0, 1, 5, 9, 5, 0},      // below the last row
      {40, 10, 2, -1, 39, 0, 1, 0},    // 39 - 40 + 2 = 1
      {20, 3, 0, -2, 0, 0, 0, 1},      // above row 0
      {40, 10, 0, 0, 17, 6, 17, 6},    // no step
      {20, 3, -19, -2, 0, 0, 1, 0},    // the smallest sum: 1
      {20, 3, 19, 2, 19, 2, 18, 2},    // the largest sum: 3 x 60 - 2
      {78, 22, 9, 9, 77, 21, 8, 9},    // (21 + 9) x 78 + 77 + 9 = 2426, less 1716
      {78, 22, -9, -9, 0, 0, 69, 12},  // -9 x 78 - 9 + 1716 = 1005
  };
  for (const Case& k : cases) {
    make_screen(k.w, k.h);
    screen.step_h = k.step_h;
    screen.step_v = k.step_v;
    at(k.col, k.row);
    place_char('x');
    EXPECT_EQ(screen.rows[k.row][k.col], 'x');
    EXPECT_EQ(screen.cur_col, k.want_col) << k.w << "x" << k.h << " step (" << k.step_h << ", " << k.step_v
                                          << ") from (" << k.col << ", " << k.row << ")";
    EXPECT_EQ(screen.cur_row, k.want_row) << k.w << "x" << k.h << " step (" << k.step_h << ", " << k.step_v
                                          << ") from (" << k.col << ", " << k.row << ")";
  }
}

TEST_F(PlaceCharTest, PlaceCharNeverMovesTheHardwareCursor) {
  for (int16_t insert : {int16_t{0}, int16_t{1}}) {
    editor.insert_on = insert;
    at(12, 3);
    place_char('k');
    EXPECT_EQ(cursor_col(), 14);
    EXPECT_EQ(cursor_row(), 5);
  }
}

TEST_F(PlaceCharTest, OverwriteChangesExactlyOneCell) {
  fill_row(2, "ABCDEFGH");
  fill_row(3, "abcdefgh");
  at(3, 2);
  const Snapshot before = snapshot();
  place_char('*');
  paint();
  EXPECT_EQ(store_changes(before), (Cells{{3, 2}}));
  EXPECT_EQ(console_changes(before), (Cells{{3, 2}}));
  EXPECT_EQ(screen_row(2).substr(0, 8), "ABC*EFGH");
  EXPECT_EQ(shown_row(2).substr(0, 8), "ABC*EFGH");
}

TEST_F(PlaceCharTest, InsertShiftsTheRestOfTheRowAndRewritesItsTail) {
  editor.insert_on = 1;
  fill_row(2, "ABCDEFGH");
  fill_row(3, "abcdefgh");
  at(3, 2);
  const Snapshot before = snapshot();
  place_char('*');
  paint();
  EXPECT_EQ(screen_row(2), std::string("ABC*DEFGH") + std::string(31, ' '));
  EXPECT_EQ(shown_row(2), screen_row(2));
  EXPECT_EQ(screen_row(3).substr(0, 8), "abcdefgh");
  // Only the row's tail from the cursor on is touched, here columns 3 to 8.
  Cells tail;
  for (int c = 3; c <= 8; ++c) tail.emplace_back(c, 2);
  EXPECT_EQ(store_changes(before), tail);
  EXPECT_EQ(console_changes(before), tail);
  EXPECT_EQ(screen.cur_col, 4);
}

TEST_F(PlaceCharTest, InsertInAFullRowLosesItsLastCharacter) {
  editor.insert_on = 1;
  const std::string full = "0123456789abcdefghijklmnopqrstuvwxyzABCD";  // 40 characters
  fill_row(4, full.c_str());
  fill_row(5, "next row");
  at(0, 4);
  place_char('>');
  paint();
  std::string want = ">";
  want += full.substr(0, 39);
  EXPECT_EQ(screen_row(4), want);
  EXPECT_EQ(shown_row(4), screen_row(4));
  EXPECT_EQ(screen_row(5).substr(0, 8), "next row");
  EXPECT_EQ(shown_row(5).substr(0, 8), "next row");
  EXPECT_EQ(console.cells[5][41].ch, 186);  // the frame's right border stays: nothing written past the row's end
}

TEST_F(PlaceCharTest, InsertAtTheLastColumnReplacesOnlyThatCell) {
  editor.insert_on = 1;
  fill_row(1, "0123456789abcdefghijklmnopqrstuvwxyzABCD");
  at(39, 1);
  const Snapshot before = snapshot();
  place_char('#');
  paint();
  EXPECT_EQ(store_changes(before), (Cells{{39, 1}}));
  EXPECT_EQ(console_changes(before), (Cells{{39, 1}}));
  EXPECT_EQ(screen_row(1), "0123456789abcdefghijklmnopqrstuvwxyzABC#");
  EXPECT_EQ(screen.cur_col, 0);
  EXPECT_EQ(screen.cur_row, 2);
}

TEST_F(PlaceCharTest, ControlCodesAndHighCodesAreStoredAsTheyAre) {
  for (int16_t insert : {int16_t{0}, int16_t{1}}) {
    editor.insert_on = insert;
    for (uint8_t code : {uint8_t{27}, uint8_t{9}, uint8_t{1}, uint8_t{10}, uint8_t{13}, uint8_t{255}}) {
      at(6, 6);
      place_char(code);
      paint();
      EXPECT_EQ(screen.rows[6][6], code);
      EXPECT_EQ(console.cells[7][7].ch, code);
      EXPECT_EQ(screen.rows[6][40], 0);
      EXPECT_EQ(screen.cur_col, 7);
    }
  }
}

}  // namespace
