// F1 and F9: the help page for each mode and the code chart.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/key_codes.h"
#include "screens/help_chart.h"
#include "test_support.h"
#include "wait_capture.h"

namespace {

// Checks two full-screen pages, the help text and the code chart, by scripting key presses and
// examining the picture of the console taken when the page waits for a key. Each test sets the
// console, editor or screen first, queues keys with capture_keys, calls the page and then reads
// wait_pictures, so the script must be queued before the call. Expected help pages are put
// together from the row lists below, while the chart is compared with a fixture decoded from
// UTF-8. Other tests check what remains afterwards: the unread keys, the document, the editor
// state and the cursor.
class HelpChartTest : public EditorTest {};

const std::vector<std::string> GLOBAL_ROWS = {
    "Global commands :",
    "",
    "F1      - help",
    "F2 \xF6 F4 - change working mode; more info about these modes available",
    "          in context help",
    "F5      - call an external editor",
    "F6      - define cursor step",
    "F7      - save file",
    "F8      - load file",
    "F9      - ASCII chart",
    "F10     - EXIT (do not use Escape to exit)",
    std::string(80, '-'),
    "",
};

// The number of rows here decides where the prompt lands on the page, so adding or removing one
// also changes prompt_row in HelpPageForEachMode.
const std::vector<std::string> RESIZE_ROWS = {
    "Change the screen size using cursor keys.",
    "Minimal dimensions are 20x3, maximal 78x22.",
    "Note that if you are reducing size the most right column will be lost,",
    "but the bottom line will be kept, though invisible.",
    "While increasing size spaces are added at the end.",
};

const std::vector<std::string> DRAWING_ROWS = {
    "In modes 3 and 4 you design the screen using common keys, Alt-combinations",
    "from the numeric keypad and special Alt-combinations :",
    " - Alt-1 \xF6 Alt-0 give you various semigraphic characters (\xB0\xB2\xDB\xDC etc.)",
    " - Alt-cursor_keys allow you to draw frames with single (F3) or double (F4)",
    "     line; Ctrl-cursor_keys erase a character under the cursor",
    "CR (0x0d) and Backspace (0x08) are interpreted as control characters.",
    "Characters LF (0x0a), 0x00 and 0xff are not supported.",
    "Check out the keys: Ins, Del, Home, End, PgUp and PgDn yourself.",
};

// The whole page for `mode`, row 1 first, 25 rows.
std::vector<std::string> help_page(int mode) {
  // The 13 global rows, a heading and a blank make 15. The 5 resize rows, a blank and the prompt
  // then end at row 22; the 8 drawing rows bring the prompt to row 25.
  std::vector<std::string> rows = GLOBAL_ROWS;
  rows.push_back("Context help - mode F" + std::to_string(mode) + " :");
  rows.push_back("");
  const auto& context = mode == 2 ? RESIZE_ROWS : DRAWING_ROWS;
  rows.insert(rows.end(), context.begin(), context.end());
  rows.push_back("");
  rows.push_back("Press any key to exit help ...");
  while (rows.size() < 25) rows.push_back("");
  return rows;
}

TEST_F(HelpChartTest, HelpPageForEachMode) {
  // Mode 2 takes 22 rows; the drawing modes fill all 25 with the prompt last.
  const struct {
    int16_t mode;
    int prompt_row;
  } cases[] = {{MODE_SIZE, 22}, {MODE_SINGLE, 25}, {MODE_DOUBLE, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    console_reset();
    editor.mode = c.mode;
    capture_keys({'q'});
    show_help();
    // Fatal, because the next line indexes the first picture.
    ASSERT_EQ(wait_pictures().size(), 1u);
    const WaitPicture& p = wait_pictures()[0];
    const std::vector<std::string> expected = help_page(c.mode);
    // Padding only lengthens a short page, so this also catches row lists that have grown past 25.
    ASSERT_EQ(expected.size(), 25u);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(p.text(row), expected[static_cast<size_t>(row - 1)]) << "row " << row;
    EXPECT_EQ(p.text(c.prompt_row), "Press any key to exit help ...");
    // text() gives the row without its trailing blanks, so the blanks after the prompt are checked
    // in the raw row. The prompt takes columns 1 to 30 and the cursor waits at column 32, leaving
    // one blank between.
    EXPECT_EQ(p.rows[c.prompt_row - 1].substr(0, 32), "Press any key to exit help ...  ");
    EXPECT_EQ(p.cursor_row, c.prompt_row);
    EXPECT_EQ(p.cursor_col, 32);
    EXPECT_EQ(p.cursor_shape, CURSOR_DIALOG);
    EXPECT_EQ(p.win_left, 1);
    EXPECT_EQ(p.win_bottom, 25);
  }
}

TEST_F(HelpChartTest, HelpClearsWhatWasOnTheConsole) {
  for (auto& row : console.cells)
    for (auto& cell : row) cell.ch = '#';
  // A window smaller than the console shows whether the page clears all 80 by 25 cells or just the
  // window.
  con_window(2, 2, 41, 11);
  editor.mode = MODE_SIZE;
  capture_keys({'q'});
  show_help();
  const WaitPicture& p = wait_pictures().at(0);
  // Rows 23 and 25 lie below the prompt at row 22, and the first heading is 17 characters long, so
  // any '#' left in these places was never cleared.
  EXPECT_EQ(p.rows[22], std::string(80, ' '));
  EXPECT_EQ(p.rows[24], std::string(80, ' '));
  EXPECT_EQ(p.rows[0].substr(17), std::string(63, ' '));
}

// Any key ends either screen; an extended key is consumed whole and a
// function key is not carried out. The key after it reaches its reader.
TEST_F(HelpChartTest, BothScreensEndOnAnyKeyAndLeaveNothingBehind) {
  const uint16_t enders[] = {'q', KC_ESCAPE, KC_UP, KC_F1, KC_F9, KC_F10};
  for (void (*screen_proc)() : {show_help, show_ascii_chart}) {
    for (uint16_t key : enders) {
      SCOPED_TRACE(key);
      // The 'z' is a marker: reading it next proves that the page took exactly one key, with no
      // half of an extended key left in front of it.
      capture_keys({key, 'z'});
      screen_proc();
      EXPECT_EQ(wait_pictures().size(), 1u);
      EXPECT_EQ(key_read(), 'z');
      EXPECT_EQ(waits_past_script(), 0);
    }
  }
}

TEST_F(HelpChartTest, NeitherScreenChangesTheScreenOrTheEditorState) {
  screen.width = 30;
  screen.height = 5;
  screen.cur_col = 7;
  screen.cur_row = 3;
  screen.step_h = -2;
  screen.step_v = 1;
  // Fills every slot, also those outside the 30 by 5 screen, with codes 33 to 122. Neighbours
  // differ, so a shifted or blanked cell shows; row 1, column 0 gets 33 + 7 = 40.
  for (int r = 0; r < ROW_SLOTS; ++r)
    for (int c = 0; c < ROW_CAPACITY; ++c) screen.rows[r][c] = static_cast<uint8_t>(33 + (r * 7 + c) % 90);
  editor.mode = MODE_DOUBLE;
  editor.modified = 1;
  editor.insert_on = 1;
  editor.last_dir = DIR_LEFT;
  editor.prev_mode = MODE_SINGLE;
  const Screen screen_before = screen;
  const EditorState editor_before = editor;
  for (void (*screen_proc)() : {show_help, show_ascii_chart}) {
    capture_keys({KC_RIGHT});
    screen_proc();
    // Comparing whole objects covers fields that this test doesn't set, including any added later.
    EXPECT_EQ(std::memcmp(&screen, &screen_before, sizeof screen), 0);
    EXPECT_EQ(std::memcmp(&editor, &editor_before, sizeof editor), 0);
  }
}

TEST_F(HelpChartTest, AfterEitherScreenTheViewIsBackWithTheModesCursor) {
  for (void (*screen_proc)() : {show_help, show_ascii_chart}) {
    for (int16_t mode : {MODE_SIZE, MODE_SINGLE, MODE_DOUBLE}) {
      SCOPED_TRACE(mode);
      editor.mode = mode;
      screen.cur_col = 4;
      screen.cur_row = 2;
      capture_keys({'q'});
      screen_proc();
      if (mode == MODE_SIZE) {
        EXPECT_EQ(console.cursor_shape, CURSOR_HIDDEN);
      } else {
        EXPECT_EQ(console.cursor_shape, CURSOR_NORMAL);
        // cur_col and cur_row count from 0, and the window's left and top edges show column 0 and
        // row 0. With win_left at 2, column 4 appears at console column 6.
        EXPECT_EQ(cursor_col(), console.win_left + 4);
        EXPECT_EQ(cursor_row(), console.win_top + 2);
      }
    }
  }
}

// ---- the chart --------------------------------------------------------------

// The chart as it should look, drawn by hand in glyphs (UTF-8), 25 lines of
// 80; each glyph is turned back into its code page 437 byte.
std::vector<std::string> expected_chart() {
  // Built from this source file's own path, so the fixture is found whatever the current directory
  // is.
  const std::string path = std::filesystem::path(__FILE__).parent_path().string() + "/fixtures/ascii_chart.txt";
  std::ifstream in(path, std::ios::binary);
  // Checks here are EXPECT because a fatal ASSERT returns without a value, which a function
  // returning rows can't do.
  EXPECT_TRUE(in) << path;
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::string row;
    for (size_t i = 0; i < line.size();) {
      const auto lead = static_cast<uint8_t>(line[i]);
      const size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
      // 4. For E2 95 91 the lead gives 2, then 0x95, then 0x2551, the double vertical bar, which
      // is byte 0xBA.
      char32_t cp = len == 1 ? lead : lead & (0x3F >> (len - 1));
      for (size_t k = 1; k < len && i + k < line.size(); ++k)
        cp = (cp << 6) | (static_cast<uint8_t>(line[i + k]) & 0x3F);
      i += len;
      const int byte = cp437_from_unicode(cp);
      EXPECT_GE(byte, 0) << "U+" << std::hex << static_cast<uint32_t>(cp) << " in " << path;
      row += static_cast<char>(byte);
    }
    EXPECT_EQ(row.size(), 80u) << "line " << rows.size() + 1 << " of " << path;
    rows.push_back(row);
  }
  EXPECT_EQ(rows.size(), 25u) << path;
  // Callers index rows 0 to 24, so a short fixture must still yield 25 strings.
  rows.resize(25);
  return rows;
}

// Rows count from 0 here, unlike text(). The explicit length of 80 keeps a zero byte from cutting
// the string short.
std::string chart_row(int row) { return std::string(reinterpret_cast<const char*>(AsciiChart.data()) + row * 80, 80); }

TEST_F(HelpChartTest, ChartEveryCell) {
  const std::vector<std::string> expected = expected_chart();
  for (int row = 0; row < 25; ++row) EXPECT_EQ(chart_row(row), expected[static_cast<size_t>(row)]) << "row " << row;
}

TEST_F(HelpChartTest, ChartLandmarks) {
  EXPECT_EQ(chart_row(1).substr(3, 7), "\xBA 1 \x01 \xB3");  // code 1 beside its number
  // The literal is split because a hex escape takes in every hex digit that follows: "\xB3" and
  // "27" written together would be read as one number.
  EXPECT_EQ(chart_row(1).substr(9, 7),
            "\xB3"
            "27 \x1B \xB3");                                 // top of the second column
  EXPECT_EQ(chart_row(8).substr(3, 7), "\xBA 9 \x09 \xB3");  // 8 is skipped
  EXPECT_EQ(chart_row(1).substr(69, 8),
            "\xB3"
            "234 \xEA \xBA");  // top of the last column
  // 20 rows below 234, so this column runs without a gap.
  EXPECT_EQ(chart_row(21).substr(69, 8),
            "\xB3"
            "254 \xFE \xBA");  // its last entry
  EXPECT_EQ(chart_row(23).substr(0, 4), "   \xBA");
  EXPECT_EQ(chart_row(23).substr(76, 4), "\xBA   ");
  // Counts every cell of the chart, frame and digits included, so listed codes are checked for at
  // least one appearance, not exactly one.
  int count[256] = {};
  for (uint8_t b : AsciiChart) ++count[b];
  for (int code : {0, 8, 10, 13, 255}) EXPECT_EQ(count[code], 0) << code;
  // Control codes and high codes that are listed do appear as glyphs.
  for (int code : {1, 7, 9, 11, 12, 14, 26, 27, 127, 128, 200, 234, 253, 254}) EXPECT_GE(count[code], 1) << code;
}

TEST_F(HelpChartTest, ChartGoesIntoTheCharactersOnlyWithTheCursorHidden) {
  // Attributes cycle through 0x10 to 0x16 so that neighbouring cells differ, and a write that
  // touched colours would show.
  for (int y = 0; y < CONSOLE_ROWS; ++y)
    for (int x = 0; x < CONSOLE_COLS; ++x) console.cells[y][x] = Cell{'#', static_cast<uint8_t>(0x10 + (x + y) % 7)};
  con_window(2, 2, 41, 11);
  capture_keys({KC_F9});
  show_ascii_chart();
  const WaitPicture& p = wait_pictures().at(0);
  const std::vector<std::string> expected = expected_chart();
  for (int y = 0; y < CONSOLE_ROWS; ++y) {
    EXPECT_EQ(p.rows[y], expected[static_cast<size_t>(y)]) << "row " << y + 1;
    // Fatal, so one wrong attribute is reported instead of up to 2,000.
    for (int x = 0; x < CONSOLE_COLS; ++x)
      ASSERT_EQ(static_cast<uint8_t>(p.attrs[y][static_cast<size_t>(x)]), 0x10 + (x + y) % 7) << y << "," << x;
  }
  EXPECT_EQ(p.cursor_shape, CURSOR_HIDDEN);
  // The chart fills the whole console yet leaves the small window as it was set, whereas the help
  // page is shown with a window that starts at column 1 and ends at row 25.
  EXPECT_EQ(p.win_left, 2);
  EXPECT_EQ(p.win_top, 2);
  EXPECT_EQ(p.win_right, 41);
  EXPECT_EQ(p.win_bottom, 11);
}

}  // namespace
