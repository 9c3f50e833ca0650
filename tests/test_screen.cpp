// The screen record's blank state.
#include <cstring>

#include "test_support.h"

namespace {

// Dirties the shared screen record, calls screen_reset and compares the result with the blank 40
// by 10 state, while the editor record must come through untouched.
class ScreenTest : public EditorTest {};

TEST_F(ScreenTest, ResetGivesTenRowsOfFortyBlanksAndBlankHiddenSlots) {
  // Overwrites the terminators as well, so any byte the reset skips still reads as x.
  std::memset(screen.rows, 'x', sizeof screen.rows);
  screen_reset();
  EXPECT_EQ(screen.width, 40);
  EXPECT_EQ(screen.height, 10);
  EXPECT_EQ(screen.cell_count, 400);
  for (int r = 0; r < 10; ++r) {
    EXPECT_EQ(screen_row(r), std::string(40, ' ')) << "row " << r;
    // Past the terminator the slot is blank too, up to its last byte.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen.rows[r]) + 41, 41), std::string(41, ' ')) << "row " << r;
  }
  // Unused slots hold 82 blanks and no terminator, so they are compared by explicit length, not as
  // C strings.
  for (int r = 10; r < ROW_SLOTS; ++r)
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(screen.rows[r]), ROW_CAPACITY), std::string(82, ' '))
        << "row " << r;
}

TEST_F(ScreenTest, ResetHomesCursorAndStepButLeavesTheEditorAlone) {
  // A consistent larger screen, 60 * 20 = 1200 with the cursor in its last cell, where each value
  // differs from the one expected after the reset.
  screen.width = 60;
  screen.height = 20;
  screen.cell_count = 1200;
  screen.cur_col = 59;
  screen.cur_row = 19;
  screen.step_h = -3;
  screen.step_v = 4;
  editor.mode = MODE_DOUBLE;
  editor.insert_on = 1;
  editor.modified = 1;
  std::strcpy(editor.file_name, "design.txt");

  screen_reset();

  EXPECT_EQ(screen.width, 40);
  EXPECT_EQ(screen.height, 10);
  EXPECT_EQ(screen.cell_count, 400);
  EXPECT_EQ(screen.cur_col, 0);
  EXPECT_EQ(screen.cur_row, 0);
  EXPECT_EQ(screen.step_h, 1);
  EXPECT_EQ(screen.step_v, 0);
  EXPECT_EQ(editor.mode, MODE_DOUBLE);
  EXPECT_EQ(editor.insert_on, 1);
  EXPECT_EQ(editor.modified, 1);
  EXPECT_STREQ(editor.file_name, "design.txt");
}

}  // namespace
