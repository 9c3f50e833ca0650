// Bracketed pastes: in the drawing modes a paste keeps its shape (lines start
// at the paste's first column, what passes the screen's edges is cut); on the
// command screens a paste is typed into a name up to its first line break and
// answers no question and no "press any key" wait.
#include <cstring>
#include <fstream>
#include <string>

#include "console/cp437.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "edit/modes/drawing_mode.h"
#include "screens/dialog.h"
#include "screens/line_input.h"
#include "screens/save_load.h"
#include "screens/step_screen.h"
#include "test_support.h"
#include "view/editor_view.h"

namespace {

template <size_t N>
std::string bytes_of(const Cp437Text<N>& text) {
  return std::string(text.bytes, text.size);
}

class PasteTest : public TempDirTest {
 protected:
  PasteTest() : TempDirTest("/tmp/framewry-paste-XXXXXX") {}

  void SetUp() override {
    TempDirTest::SetUp();
    editor.mode = MODE_SINGLE;
    editor.leave_mode = 0;
    screen.cell_count = static_cast<int16_t>(screen.width * screen.height);
    draw_editor_view();
  }

  // Runs the drawing loop until the script's F3 leaves it.
  static void run_loop() {
    headless_keys({KC_F3});
    editor.leave_mode = 0;
    drawing_mode_loop();
    EXPECT_EQ(headless_exhausted(), 0);
  }

  static std::string row(int r) { return std::string(reinterpret_cast<const char*>(screen.rows[r]), screen.width); }
  // `text` at column `col` of an otherwise blank 40-column row.
  static std::string at(int col, const std::string& text) {
    std::string s(40, ' ');
    s.replace(static_cast<size_t>(col), text.size(), text);
    return s;
  }
};

TEST_F(PasteTest, PastedFrameLandsAsAFrameWhateverTheCursorStep) {
  screen.cur_col = 10;
  screen.cur_row = 2;
  screen.step_h = 3;  // the step applies to typed keys only
  screen.step_v = 1;
  // A frame as the terminal delivers it: its glyphs already in code page 437.
  headless_paste(bytes_of(cp437_text("┌──┐\r│ab│\r└──┘")));
  run_loop();
  EXPECT_EQ(row(1), at(0, ""));
  EXPECT_EQ(row(2), at(10, bytes_of(cp437_text("┌──┐"))));
  EXPECT_EQ(row(3), at(10, bytes_of(cp437_text("│ab│"))));
  EXPECT_EQ(row(4), at(10, bytes_of(cp437_text("└──┘"))));
  EXPECT_EQ(row(5), at(0, ""));
  EXPECT_EQ(screen.cur_col, 14);
  EXPECT_EQ(screen.cur_row, 4);
  EXPECT_EQ(editor.modified, 1);
  // The console shows it inside the editing frame, one row and column in.
  EXPECT_EQ(console_line(5).substr(11, 4), bytes_of(cp437_text("│ab│")));
}

TEST_F(PasteTest, WhatPassesTheEdgesIsCutNotWrapped) {
  screen.cur_col = 37;
  screen.cur_row = 8;
  headless_paste("abcdef\r123456\rXYZ\rlast");
  headless_paste("Q");  // a paste of its own: not cut with the first
  run_loop();
  EXPECT_EQ(row(8), at(37, "abc"));
  EXPECT_EQ(row(9), at(37, "12Q"));
  EXPECT_EQ(row(0), at(0, ""));  // nothing wrapped round to the top
  EXPECT_EQ(screen.cur_col, 39);
  EXPECT_EQ(screen.cur_row, 9);
}

TEST_F(PasteTest, InsertModeInsertsEachLineAtThePastesColumn) {
  for (int r = 0; r < 10; ++r) std::memcpy(screen.rows[r], ("row" + std::to_string(r)).c_str(), 4);
  editor.insert_on = 1;
  draw_editor_view();
  screen.cur_col = 1;
  screen.cur_row = 2;
  headless_paste("ab\rcd");
  run_loop();
  EXPECT_EQ(row(1), at(0, "row1"));
  EXPECT_EQ(row(2), at(0, "rabow2"));  // the line break splits nothing
  EXPECT_EQ(row(3), at(0, "rcdow3"));
  EXPECT_EQ(row(4), at(0, "row4"));
}

TEST_F(PasteTest, TypedKeysKeepTheirStepAndEnter) {
  screen.cur_col = 10;
  screen.cur_row = 2;
  screen.step_h = 2;
  headless_paste("p");
  headless_text("t\r");
  run_loop();
  EXPECT_EQ(row(2), at(10, "pt"));
  EXPECT_EQ(screen.cur_col, 0);  // a typed Enter goes to column 0
  EXPECT_EQ(screen.cur_row, 3);
}

TEST_F(PasteTest, NameFieldTakesThePasteUpToItsFirstLineBreak) {
  dialog_setup();
  char buffer[80] = "";
  headless_paste("x1.scr\rzzz");
  headless_keys({KC_ENTER, 'k'});
  EXPECT_TRUE(line_input(buffer));
  EXPECT_STREQ(buffer, "x1.scr");
  EXPECT_EQ(key_read(), 'k');  // the rest of the paste went, the typed keys stayed
  EXPECT_EQ(headless_exhausted(), 0);
}

TEST_F(PasteTest, PastesAnswerNoQuestionAndNoWait) {
  dialog_setup();
  headless_paste("yY");
  headless_keys({'n'});
  EXPECT_EQ(read_yes_no(), 'N');

  headless_paste("zz");
  headless_keys({'q', 'r'});
  wait_any_key();
  EXPECT_EQ(key_read(), 'r');

  headless_paste("5");
  headless_keys({'3'});
  EXPECT_EQ(input_step(40, 1), 3);
  EXPECT_EQ(headless_exhausted(), 0);
}

TEST_F(PasteTest, PasteAtSaveNameSavesOnlyOnATypedEnterAndLeavesTheDesignAlone) {
  editor.modified = 1;
  headless_paste(path("x1.scr") + "\rzzz");
  headless_keys({KC_ENTER, ' '});  // Enter, then "Press any key"
  save_command();
  EXPECT_EQ(headless_exhausted(), 0);
  EXPECT_FALSE(key_queue_has_deferred());
  EXPECT_TRUE(exists(path("x1.scr")));
  EXPECT_EQ(editor.modified, 0);
  EXPECT_EQ(row(0), at(0, ""));
}

}  // namespace
