// F10 and the end: the quit and save questions, and the farewell banner.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/key_codes.h"
#include "screens/quit_farewell.h"
#include "test_support.h"
#include "wait_capture.h"

namespace {

// Each test scripts its keys with capture_keys and runs confirm_quit or farewell_screen to the
// end. The checks on waits_past_script() make sure the code never asked for more keys than the
// script held, so an extra question or an extra "press any key" fails the test.
class QuitFarewellTest : public TempDirTest {
 protected:
  QuitFarewellTest() : TempDirTest("/tmp/framewry-quit-XXXXXX") {}

  // The size plus one copies the terminating zero as well. The name and that zero must fit in
  // editor.file_name, as nothing here limits the length.
  void set_name(const std::string& name) { std::memcpy(editor.file_name, name.c_str(), name.size() + 1); }
};

// The text is 48 columns long with its 11 leading blanks. A blank follows in column 49 and the
// answer is typed and echoed in column 50.
const std::string QUIT_LINE = "           Are you sure you want to quit (Y/N) ?";
const std::string SAVE_LINE = "           Do you want to save your screen (Y/N) ?";

TEST_F(QuitFarewellTest, NoAtTheFirstQuestionGoesBackToEditing) {
  editor.modified = 1;
  editor.mode = MODE_DOUBLE;
  // The whole struct is kept, so the comparison after the "no" covers the cursor and the step as
  // well as the cells.
  const Screen before = screen;
  capture_keys({'n'});
  EXPECT_EQ(confirm_quit(), 0);
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(editor.modified, 1);
  EXPECT_EQ(editor.mode, MODE_DOUBLE);
  EXPECT_EQ(std::memcmp(&screen, &before, sizeof screen), 0);
  // The question must be read from the picture taken at the wait, since the "no" brings the editor
  // view back. at(0) throws if no wait took place, which fails the test instead of reading past
  // the end.
  const WaitPicture& p = wait_pictures().at(0);
  EXPECT_EQ(p.text(1), "");
  EXPECT_EQ(p.text(2), "");
  EXPECT_EQ(p.text(3), QUIT_LINE);
  EXPECT_EQ(p.cursor_row, 3);
  EXPECT_EQ(p.cursor_col, 50);
  EXPECT_EQ(p.cursor_shape, CURSOR_DIALOG);
  EXPECT_EQ(console.cursor_shape, CURSOR_NORMAL);  // the view is back in a drawing mode
}

TEST_F(QuitFarewellTest, YesWithNothingModifiedEndsAtOnce) {
  capture_keys({'y'});
  EXPECT_EQ(confirm_quit(), 1);
  EXPECT_EQ(wait_pictures().size(), 1u);  // no second question
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(console_line(3), QUIT_LINE + " Y");
  EXPECT_EQ(cursor_row(), 3);  // echoed without a line end
  // The echoed Y fills column 50 and the cursor stands right after it.
  EXPECT_EQ(cursor_col(), 51);
}

TEST_F(QuitFarewellTest, BothQuestionsTakeOnlyYAndNAndEchoUpperCase) {
  editor.modified = 1;
  set_name(dir + "/never.txt");
  // The first question has to pass over six keys before its 'y', the second over three before its
  // 'n'. Escape is among both groups, so it does not count as a "no" at either question.
  capture_keys({KC_ESCAPE, 'x', KC_ENTER, KC_F10, 0x5900, 0x4E00, 'y', KC_ESCAPE, 'q', 0x5900, 'n'});
  EXPECT_EQ(confirm_quit(), 1);
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(keys_left(), 0u);
  EXPECT_EQ(console_line(1), "");
  EXPECT_EQ(console_line(2), "");
  EXPECT_EQ(console_line(3), QUIT_LINE + " Y");
  EXPECT_EQ(console_line(4), "");
  EXPECT_EQ(console_line(5), SAVE_LINE + " N");
  for (int row = 6; row <= 25; ++row) EXPECT_EQ(console_line(row), "");
  // A file name was already set, so the missing file shows that N skips the save altogether.
  EXPECT_FALSE(exists(dir + "/never.txt"));
}

TEST_F(QuitFarewellTest, SaveCancelledAtTheNameStillEnds) {
  editor.modified = 1;
  set_name(dir + "/never.txt");
  // The Escape is read by the save dialog, not by a question. Cancelling there does not take back
  // the decision to quit: the result is still 1, while the design stays marked as modified.
  capture_keys({'Y', 'Y', KC_ESCAPE});
  EXPECT_EQ(confirm_quit(), 1);
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_FALSE(exists(dir + "/never.txt"));
  EXPECT_EQ(editor.modified, 1);
}

TEST_F(QuitFarewellTest, TheSaveDialogContinuesBelowTheQuestionsAndEndsWithoutAWait) {
  editor.modified = 1;
  const std::string name = dir + "/saved.txt";
  set_name(name);
  // The name is already in editor.file_name, so a bare Enter accepts it.
  capture_keys({'y', 'y', KC_ENTER});
  EXPECT_EQ(confirm_quit(), 1);
  EXPECT_EQ(waits_past_script(), 0);  // no "press any key" after the save
  EXPECT_TRUE(exists(name));
  EXPECT_EQ(console_line(3), QUIT_LINE + " Y");
  EXPECT_EQ(console_line(5), SAVE_LINE + " Y");
  EXPECT_EQ(console_line(6), "");
  EXPECT_EQ(console_line(7), "SAVING screen to a file. Press Esc to cancel.");
  EXPECT_EQ(console_line(8), "");
  EXPECT_EQ(console_line(9), "Enter the file name :");
  EXPECT_EQ(console_line(10), name);
  for (int row = 11; row <= 25; ++row) EXPECT_EQ(console_line(row), "");  // no "Screen saved."
}

// The banner as the program leaves it: rows 2 to 21, from column 14.
// clang-format off
const char* const FIXED_LINES[21] = {
    nullptr,
    "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB8",  // 1
    "\xB3 \xB0\xB1\xB2\xDB\xB2\xB1\xB0 \xBA             \xFE               \xBA \xB0\xB1\xB2\xDB\xB2\xB1\xB0 \xB3",  // 2
    "\xC6\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC                             \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB5",  // 3
    "\xB3           Thanks for using Framewry !           \xB3",  // 4
    "\xC6\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB                           \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB5",  // 5
    "\xB3          \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC          \xB3",  // 6
    "\xB3     If you found this program useful, don't     \xB3",  // 7
    "\xB3         forget to send a postcard to :          \xB3",  // 8
    "\xB3      \xB0                                 \xB0        \xB3",  // 9
    nullptr,  // 10
    nullptr,  // 11
    nullptr,  // 12
    nullptr,  // 13
    "\xB3     \xB0\xB1\xB0                               \xB0\xB1\xB0       \xB3",  // 14
    "\xB3      \xB0                                 \xB0        \xB3",  // 15
    "\xB3                                                 \xB3",  // 16
    nullptr,  // 17
    nullptr,  // 18
    "\xD4\xBB                                               \xC9\xBE",  // 19
    " \xD3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBD",  // 20
};
// clang-format on

// Shading of lines 9 to 15: the piece and its first column on the left; the
// right piece stands 34 columns further.
const struct {
  // Banner line, counted from 1; it appears on console row line + 1.
  int line;
  const char* piece;
  int col;
} DIAMOND[] = {
    {9, "\xB0", 8},
    {10, "\xB0\xB1\xB0", 7},
    {11, "\xB0\xB1\xB2\xB1\xB0", 6},
    {12, "\xB0\xB1\xB2\xDB\xB2\xB1\xB0", 5},
    {13, "\xB0\xB1\xB2\xB1\xB0", 6},
    {14, "\xB0\xB1\xB0", 7},
    {15, "\xB0", 8},
};

TEST_F(QuitFarewellTest, FarewellBanner) {
  // Filling the console with a visible character makes any cell that the farewell fails to clear
  // show up in the blank checks.
  for (auto& row : console.cells)
    for (auto& cell : row) cell.ch = '#';
  // A small window and a hidden cursor are set first so that the full window and dialog cursor
  // checked at the end can only come from farewell_screen itself.
  con_window(2, 2, 41, 11);
  set_cursor_shape(CURSOR_HIDDEN);
  farewell_screen();
  EXPECT_EQ(console_row(1), std::string(80, ' '));
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(console_row(row), std::string(80, ' ')) << row;
  for (int line = 1; line <= 20; ++line) {
    SCOPED_TRACE(line);
    const std::string row = console_row(line + 1);
    // The last line is one column narrower, so 17 blanks follow it on the 80-column row instead of
    // 16.
    const int width = line == 20 ? 50 : 51;
    EXPECT_EQ(row.substr(0, 13), std::string(13, ' '));
    EXPECT_EQ(row.substr(static_cast<size_t>(13 + width)), std::string(static_cast<size_t>(67 - width), ' '));
    const std::string banner = row.substr(13, static_cast<size_t>(width));
    // A null entry marks a line whose wording is not fixed here; only its frame, shading and
    // centring are checked below.
    if (FIXED_LINES[line] != nullptr) {
      EXPECT_EQ(banner, FIXED_LINES[line]);
      continue;
    }
    // Lines 10 to 13, 17 and 18: framed, with their own text in between.
    EXPECT_EQ(banner.front(), '\xB3');
    EXPECT_EQ(banner.back(), '\xB3');
    std::string inner = banner.substr(1, 49);
    for (const auto& d : DIAMOND) {
      if (d.line != line) continue;
      const size_t len = std::strlen(d.piece);
      EXPECT_EQ(banner.substr(static_cast<size_t>(d.col - 1), len), d.piece);
      EXPECT_EQ(banner.substr(static_cast<size_t>(d.col + 33), len), d.piece);
      inner.replace(static_cast<size_t>(d.col - 2), len, len, ' ');
      inner.replace(static_cast<size_t>(d.col + 32), len, len, ' ');
    }
    // What is left is one run of plain text, centred on column 25 of the
    // banner for the address block and on the middle, column 26, for the
    // closing remark (half a column either way for an even length).
    const size_t first = inner.find_first_not_of(' ');
    const size_t last = inner.find_last_not_of(' ');
    // A line without text would give npos, and the loop and the centre below would be meaningless.
    ASSERT_NE(first, std::string::npos);
    // The cast matters where char is signed: codes from 128 up would be negative and pass the
    // comparison.
    for (size_t i = first; i <= last; ++i) EXPECT_LT(static_cast<uint8_t>(inner[i]), 128) << i;
    // Both ends are shifted by 2 to banner columns, then averaged. Text from index 10 to 36 gives
    // (46 + 4) / 2 = 25; ending at 37 it gives 25.5, still within the tolerance.
    const double centre = (static_cast<double>(first + last) + 4.0) / 2.0;  // inner index 0 is column 2
    const double wanted = line <= 13 ? 25.0 : 26.0;
    EXPECT_LE(std::abs(centre - wanted), 0.5) << inner;
    if (line == 10) {
      EXPECT_NE(inner.find("Framewry"), std::string::npos);
    }
  }
  // Lines 17 and 18 mention the postcard; nothing here names a person.
  EXPECT_NE((console_row(18) + console_row(19)).find("postcard"), std::string::npos);
  EXPECT_EQ(cursor_col(), 1);
  // The cursor is left on the first row below the banner, whose last line is on row 21.
  EXPECT_EQ(cursor_row(), 22);
  EXPECT_EQ(console.cursor_shape, CURSOR_DIALOG);
  EXPECT_EQ(console.win_left, 1);
  EXPECT_EQ(console.win_top, 1);
  EXPECT_EQ(console.win_right, 80);
  EXPECT_EQ(console.win_bottom, 25);
}

}  // namespace
