// The drawing-mode loop driven through the key reader: every key's effect on
// the row store, the console, the cursor and the three remembered fields
// modified, last_dir and prev_mode.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "cell_snapshot.h"
#include "console/key_codes.h"
#include "edit/modes/drawing_mode.h"
#include "test_support.h"
#include "view/editor_view.h"

namespace {

class DrawingModeTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.mode = MODE_SINGLE;
    enter_mode();
  }

  // What the main loop does before it runs the mode loop.
  static void enter_mode() {
    editor.leave_mode = 0;
    screen.cell_count = static_cast<int16_t>(screen.width * screen.height);
    draw_editor_view();
  }

  // Runs the loop over the keys, then leaves it with the key of the current
  // mode (or `leave`), which changes nothing else.
  static void run(std::initializer_list<uint16_t> keys, uint16_t leave = 0) {
    headless_keys(keys);
    headless_keys({leave ? leave : editor.mode == MODE_DOUBLE ? KC_F4 : KC_F3});
    editor.leave_mode = 0;
    drawing_mode_loop();
    EXPECT_EQ(headless_exhausted(), 0) << "the loop asked for more keys than the script had";
  }

  // Writes text at the start of row r and shows the screen afresh.
  static void fill_row(int r, const std::string& text) {
    std::memcpy(screen.rows[r], text.data(), text.size());
    draw_editor_view();
  }
  // Ten rows labelled "row0" to "row9".
  static void label_rows() {
    for (int r = 0; r < 10; ++r) std::memcpy(screen.rows[r], ("row" + std::to_string(r)).c_str(), 4);
    draw_editor_view();
  }

  static void expect_cursor(int c, int r) {
    EXPECT_EQ(screen.cur_col, c);
    EXPECT_EQ(screen.cur_row, r);
    EXPECT_EQ(cursor_col(), c + 2) << "hardware cursor";
    EXPECT_EQ(cursor_row(), r + 2) << "hardware cursor";
  }
};

// text followed by blanks up to the 40 columns of the blank screen.
std::string padded(const std::string& text) {
  std::string row(40, ' ');
  row.replace(0, text.size(), text);
  return row;
}

const std::string FULL_ROW = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";  // 40 characters

TEST_F(DrawingModeTest, TypedCharactersArePlacedAndTheLoopKeepsItsRecords) {
  at(3, 2);
  run({'H', 'i', KC_ESCAPE, KC_TAB});
  EXPECT_EQ(screen_row(2).substr(3, 4), "Hi\x1B\x09");
  EXPECT_EQ(shown_row(2).substr(3, 4), "Hi\x1B\x09");
  expect_cursor(7, 2);  // Escape was placed; it did not leave the mode
  EXPECT_EQ(editor.modified, 1);
  EXPECT_EQ(editor.prev_mode, MODE_SINGLE);
  EXPECT_EQ(editor.mode, MODE_SINGLE);
}

TEST_F(DrawingModeTest, AltDigitsPlaceTheTenBlockCharacters) {
  editor.insert_on = 1;
  draw_editor_view();
  run({0x7800, 0x7900, 0x7A00, 0x7B00, 0x7C00, 0x7D00, 0x7E00, 0x7F00, 0x8000, KC_ALT_0});
  const std::string blocks = "\xB0\xB1\xB2\xDB\xDC\xDF\xDD\xDE\xFE\x16";  // ░▒▓█▄▀▌▐■▬
  EXPECT_EQ(screen_row(0).substr(0, 10), blocks);
  EXPECT_EQ(shown_row(0).substr(0, 10), blocks);
  expect_cursor(10, 0);
  EXPECT_EQ(editor.modified, 1);
}

// Plain moves: Up, Down, Left and Right wrap within the row or column, the
// others jump; only Down counts as a change. None touches the picture.
TEST_F(DrawingModeTest, CursorMovesWrapAndOnlyDownMarksTheScreenModified) {
  struct Case {
    uint16_t key;
    int col, row, want_col, want_row;
    int16_t modified;
  };
  const Case cases[] = {
      {KC_UP, 3, 0, 3, 9, 0},    {KC_UP, 3, 5, 3, 4, 0},     {KC_DOWN, 3, 9, 3, 0, 1},   {KC_DOWN, 3, 5, 3, 6, 1},
      {KC_LEFT, 0, 4, 39, 4, 0}, {KC_LEFT, 5, 4, 4, 4, 0},   {KC_RIGHT, 39, 4, 0, 4, 0}, {KC_RIGHT, 5, 4, 6, 4, 0},
      {KC_HOME, 17, 3, 0, 3, 0}, {KC_PGUP, 17, 3, 17, 0, 0}, {KC_PGDN, 17, 3, 17, 9, 0},
  };
  label_rows();
  for (const Case& k : cases) {
    at(k.col, k.row);
    editor.modified = 0;
    editor.last_dir = DIR_RIGHT;
    const Snapshot before = snapshot();
    run({k.key});
    EXPECT_EQ(store_changes(before), Cells{}) << "key " << std::hex << k.key;
    EXPECT_EQ(console_changes(before), Cells{}) << "key " << std::hex << k.key;
    expect_cursor(k.want_col, k.want_row);
    EXPECT_EQ(editor.modified, k.modified) << "key " << std::hex << k.key;
    EXPECT_EQ(editor.last_dir, DIR_NONE);
  }
  // A key that is no change leaves an earlier change standing.
  editor.modified = 1;
  run({KC_UP, KC_LEFT});
  EXPECT_EQ(editor.modified, 1);
}

TEST_F(DrawingModeTest, EndGoesJustAfterTheTextButNotPastTheLastColumn) {
  struct Case {
    std::string text;
    int want_col;
  };
  const Case cases[] = {
      {"", 0},  // a row of blanks
      {"abc", 3},
      {" x  y", 5},
      {std::string(39, ' ') + "z", 39},  // the last column holds a character
      {FULL_ROW, 39},
      {std::string(38, ' ') + "z", 39},
  };
  for (const Case& k : cases) {
    std::memset(screen.rows[4], ' ', 40);
    fill_row(4, k.text);
    at(20, 4);
    run({KC_END});
    expect_cursor(k.want_col, 4);
    EXPECT_EQ(editor.modified, 0);
  }
}

TEST_F(DrawingModeTest, EnterInInsertModeAtColumnZeroMovesTheRowsDown) {
  label_rows();
  editor.insert_on = 1;
  at(0, 2);
  run({KC_ENTER});
  EXPECT_EQ(screen_row(2), std::string(40, ' '));
  for (int r = 3; r <= 9; ++r) EXPECT_EQ(screen_row(r).substr(0, 4), "row" + std::to_string(r - 1));
  EXPECT_EQ(screen_row(1).substr(0, 4), "row1");
  for (int r = 0; r < 10; ++r) EXPECT_EQ(shown_row(r), screen_row(r)) << "row " << r;
  EXPECT_EQ(screen.rows[10][0], ' ');  // the old last row is gone, not pushed into a hidden one
  expect_cursor(0, 3);
  EXPECT_EQ(editor.modified, 1);
}

TEST_F(DrawingModeTest, EnterInInsertModeSplitsTheRowAtTheCursor) {
  label_rows();
  fill_row(5, FULL_ROW);
  editor.insert_on = 1;
  at(10, 5);
  run({KC_ENTER});
  EXPECT_EQ(screen_row(5), padded(FULL_ROW.substr(0, 10)));
  EXPECT_EQ(screen_row(6), padded(FULL_ROW.substr(10)));
  EXPECT_EQ(screen_row(7).substr(0, 4), "row6");
  EXPECT_EQ(screen_row(9).substr(0, 4), "row8");
  EXPECT_EQ(shown_row(6), screen_row(6));
  expect_cursor(0, 6);
}

TEST_F(DrawingModeTest, EnterInInsertModeNearTheBottom) {
  // On the row above the last: the tail replaces the last row, nothing else moves.
  label_rows();
  editor.insert_on = 1;
  at(3, 8);
  run({KC_ENTER});
  EXPECT_EQ(screen_row(8), padded("row"));
  EXPECT_EQ(screen_row(9), padded("8"));
  EXPECT_EQ(screen_row(7).substr(0, 4), "row7");
  expect_cursor(0, 9);

  // On the last row: the row is blanked from the cursor and the cursor goes to (0, 0).
  label_rows();
  at(2, 9);
  run({KC_ENTER});
  EXPECT_EQ(screen_row(9), padded("ro"));
  EXPECT_EQ(shown_row(9), screen_row(9));
  EXPECT_EQ(screen_row(0).substr(0, 4), "row0");
  expect_cursor(0, 0);
}

TEST_F(DrawingModeTest, EnterInOverwriteModeOnlyMovesTheCursor) {
  label_rows();
  for (auto [col, row, want_row] : {std::tuple{7, 9, 0}, std::tuple{7, 4, 5}}) {
    at(col, row);
    editor.last_dir = DIR_DOWN;
    const Snapshot before = snapshot();
    run({KC_ENTER});
    EXPECT_EQ(store_changes(before), Cells{});
    EXPECT_EQ(console_changes(before), Cells{});
    expect_cursor(0, want_row);
    EXPECT_EQ(editor.modified, 0);
    EXPECT_EQ(editor.last_dir, DIR_NONE);
  }
}

TEST_F(DrawingModeTest, BackspaceAtColumnZeroDoesNothing) {
  label_rows();
  for (int16_t insert : {int16_t{0}, int16_t{1}}) {
    editor.insert_on = insert;
    editor.last_dir = DIR_LEFT;
    at(0, 3);
    const Snapshot before = snapshot();
    run({KC_BACKSPACE});
    EXPECT_EQ(store_changes(before), Cells{});
    EXPECT_EQ(screen_row(2).substr(0, 4), "row2");  // it never joins lines
    expect_cursor(0, 3);
    EXPECT_EQ(editor.modified, 0);
    EXPECT_EQ(editor.last_dir, DIR_NONE);
  }
}

TEST_F(DrawingModeTest, BackspaceInInsertModeClosesTheRowUp) {
  fill_row(3, FULL_ROW);
  editor.insert_on = 1;
  at(5, 3);
  const Snapshot before = snapshot();
  run({KC_BACKSPACE});
  EXPECT_EQ(screen_row(3), "ABCDFGHIJKLMNOPQRSTUVWXYZ0123456789abcd ");
  EXPECT_EQ(shown_row(3), screen_row(3));
  expect_cursor(4, 3);
  EXPECT_EQ(editor.modified, 1);
  // Only the tail from the new cursor column on was touched.
  Cells tail;
  for (int c = 4; c < 40; ++c) tail.emplace_back(c, 3);
  EXPECT_EQ(store_changes(before), tail);
  EXPECT_EQ(console_changes(before), tail);
}

// In overwrite mode Backspace and Del blank one cell and never apply the cursor step.
TEST_F(DrawingModeTest, OverwriteDeletionsBlankOneCellWithoutStepping) {
  struct Case {
    uint16_t key;
    int16_t step_h, step_v;
    int blanked, want_col;
  };
  const Case cases[] = {
      {KC_BACKSPACE, 1, 0, 4, 4}, {KC_BACKSPACE, 3, 2, 4, 4}, {KC_BACKSPACE, -9, -9, 4, 4},
      {KC_DEL, 1, 0, 5, 5},       {KC_DEL, -2, 3, 5, 5},      {KC_DEL, 0, 0, 5, 5},
  };
  for (const Case& k : cases) {
    std::memset(screen.rows[3], ' ', 40);
    fill_row(3, "ABCDEFG");
    screen.step_h = k.step_h;
    screen.step_v = k.step_v;
    at(5, 3);
    const Snapshot before = snapshot();
    run({k.key});
    EXPECT_EQ(store_changes(before), (Cells{{k.blanked, 3}}));
    EXPECT_EQ(console_changes(before), (Cells{{k.blanked, 3}}));
    EXPECT_EQ(screen.rows[3][k.blanked], ' ');
    expect_cursor(k.want_col, 3);
    EXPECT_EQ(editor.modified, 1);
  }
}

TEST_F(DrawingModeTest, DelInInsertMode) {
  fill_row(6, FULL_ROW);
  editor.insert_on = 1;
  draw_editor_view();
  at(39, 6);
  Snapshot before = snapshot();
  run({KC_DEL});
  EXPECT_EQ(store_changes(before), (Cells{{39, 6}}));  // at the last column only that column goes blank
  EXPECT_EQ(console_changes(before), (Cells{{39, 6}}));
  EXPECT_EQ(screen_row(6), padded(FULL_ROW.substr(0, 39)));

  at(0, 6);
  run({KC_DEL, KC_DEL});
  EXPECT_EQ(screen_row(6), padded(FULL_ROW.substr(2, 37)));
  EXPECT_EQ(shown_row(6), screen_row(6));
  expect_cursor(0, 6);
}

// The Ctrl-arrows blank the cell in either mode, without closing up, then
// move one cell unless at the edge.
TEST_F(DrawingModeTest, CtrlArrowsEraseAndStopAtTheEdge) {
  struct Case {
    uint16_t key;
    int col, row, want_col, want_row;
  };
  const Case cases[] = {
      {KC_CTRL_LEFT, 0, 4, 0, 4},  {KC_CTRL_LEFT, 5, 4, 4, 4}, {KC_CTRL_RIGHT, 39, 4, 39, 4},
      {KC_CTRL_RIGHT, 5, 4, 6, 4}, {KC_CTRL_UP, 5, 0, 5, 0},   {KC_CTRL_UP, 5, 4, 5, 3},
      {KC_CTRL_DOWN, 5, 9, 5, 9},  {KC_CTRL_DOWN, 5, 4, 5, 5},
  };
  for (int16_t insert : {int16_t{0}, int16_t{1}})
    for (const Case& k : cases) {
      for (int r = 0; r < 10; ++r) std::memcpy(screen.rows[r], FULL_ROW.data(), 40);
      editor.insert_on = insert;
      draw_editor_view();
      at(k.col, k.row);
      editor.modified = 0;
      const Snapshot before = snapshot();
      run({k.key});
      EXPECT_EQ(store_changes(before), (Cells{{k.col, k.row}})) << "key " << std::hex << k.key;
      EXPECT_EQ(console_changes(before), (Cells{{k.col, k.row}}));
      EXPECT_EQ(screen.rows[k.row][k.col], ' ');
      expect_cursor(k.want_col, k.want_row);
      EXPECT_EQ(editor.modified, 1);
    }
}

// Keys without a meaning here change nothing and keep last_dir, but they did
// reach the loop, so prev_mode follows the mode.
TEST_F(DrawingModeTest, IgnoredKeysChangeNothingAndKeepTheLineMemory) {
  label_rows();
  at(4, 4);
  for (uint16_t key : {KC_LINEFEED, uint16_t{0xFF}, KC_SHIFT_F1, KC_ALT_Q}) {
    editor.last_dir = DIR_LEFT;
    editor.prev_mode = 0;
    const Snapshot before = snapshot();
    run({key});
    EXPECT_EQ(store_changes(before), Cells{}) << "key " << std::hex << key;
    EXPECT_EQ(console_changes(before), Cells{});
    expect_cursor(4, 4);
    EXPECT_EQ(editor.modified, 0);
    EXPECT_EQ(editor.last_dir, DIR_LEFT);
    EXPECT_EQ(editor.prev_mode, MODE_SINGLE);
  }
}

TEST_F(DrawingModeTest, FrameDrawnWithStrokes) {
  run({KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_DOWN, KC_ALT_DOWN});
  EXPECT_EQ(screen_row(0).substr(0, 5), "\xC4\xC4\xC4\xBF ");  // ───┐
  EXPECT_EQ(shown_row(0).substr(0, 5), "\xC4\xC4\xC4\xBF ");
  EXPECT_EQ(screen.rows[1][3], 179);
  EXPECT_EQ(shown(3, 1), 179);
  EXPECT_EQ(screen.rows[2][3], ' ');
  expect_cursor(3, 2);
  EXPECT_EQ(editor.last_dir, DIR_DOWN);
  EXPECT_EQ(editor.modified, 1);

  editor.mode = MODE_DOUBLE;
  editor.last_dir = DIR_NONE;  // as after any key that was no stroke
  screen_reset();
  enter_mode();
  run({KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_DOWN, KC_ALT_DOWN});
  EXPECT_EQ(screen_row(0).substr(0, 4), "\xCD\xCD\xCD\xBB");  // ═══╗
  EXPECT_EQ(screen.rows[1][3], 186);
}

// Whether the turn gets a corner depends on what came between the strokes.
TEST_F(DrawingModeTest, KeysBetweenStrokesDecideTheCorner) {
  struct Case {
    std::vector<uint16_t> between;
    uint8_t turn;
    int col, row;  // where the turning stroke starts
  };
  const Case cases[] = {
      {{}, 191, 6, 5},
      {{KC_LINEFEED}, 191, 6, 5},
      {{KC_SHIFT_F1}, 191, 6, 5},
      {{KC_INS, KC_INS}, 191, 6, 5},  // command keys leave the line memory alone
      {{KC_UP, KC_DOWN}, 179, 6, 5},  // the arrows clear it
      {{KC_DEL}, 179, 6, 5},
      {{'x'}, 179, 7, 5},              // so does a typed character, which moves the cursor on
      {{KC_HOME, KC_END}, 179, 6, 5},  // End comes back just after the line, memory cleared
  };
  for (const Case& k : cases) {
    screen_reset();
    enter_mode();
    at(5, 5);
    run({KC_ALT_RIGHT});
    for (uint16_t key : k.between) run({key});
    at(k.col, k.row);
    run({KC_ALT_DOWN});
    EXPECT_EQ(screen.rows[k.row][k.col], k.turn)
        << "between keys starting " << std::hex << (k.between.empty() ? 0 : k.between[0]);
    EXPECT_EQ(editor.insert_on, 0);
  }
}

TEST_F(DrawingModeTest, SwitchingModeBetweenStrokesJoinsTheStyles) {
  at(0, 5);
  run({KC_ALT_RIGHT, KC_ALT_RIGHT}, KC_F4);
  EXPECT_EQ(editor.mode, MODE_DOUBLE);
  enter_mode();
  run({KC_ALT_UP});
  EXPECT_EQ(screen.rows[5][0], 196);
  EXPECT_EQ(screen.rows[5][1], 196);
  EXPECT_EQ(screen.rows[5][2], 189);  // ╜: double up, single towards the left
  EXPECT_EQ(shown(2, 5), 189);
  run({KC_ALT_UP});
  EXPECT_EQ(screen.rows[4][2], 186);  // ║
  expect_cursor(2, 3);
  EXPECT_EQ(editor.prev_mode, MODE_DOUBLE);
}

// The switches of marks that only show (the position readout, arrows draw)
// change neither the line memory nor the style the next corner takes for
// the stroke before them.
TEST_F(DrawingModeTest, ASwitchOfAMarkBetweenStrokesKeepsTheCornersStyles) {
  for (const uint16_t toggle : {KC_ALT_N, KC_ALT_I}) {
    SCOPED_TRACE(toggle);
    SetUp();
    at(0, 5);
    run({KC_ALT_RIGHT, KC_ALT_RIGHT}, KC_F4);
    enter_mode();
    run({toggle, toggle, KC_ALT_UP});
    EXPECT_EQ(screen.rows[5][2], 189);  // ╜: double up, still single towards the left
  }
}

TEST_F(DrawingModeTest, StrokeAtTheLastColumnStays) {
  at(39, 4);
  const Snapshot before = snapshot();
  run({KC_ALT_RIGHT});
  EXPECT_EQ(store_changes(before), (Cells{{39, 4}}));
  EXPECT_EQ(console_changes(before), (Cells{{39, 4}}));
  EXPECT_EQ(screen.rows[4][39], 196);
  expect_cursor(39, 4);
  EXPECT_EQ(editor.last_dir, DIR_RIGHT);
}

// A stroke into a line touches its two cells; a typed character in overwrite
// mode one cell; in insert mode the row's tail.
TEST_F(DrawingModeTest, AKeyChangesOnlyTheCellsItConcerns) {
  fill_row(2, "....\xB3...");
  at(3, 2);
  Snapshot before = snapshot();
  run({KC_ALT_RIGHT});
  EXPECT_EQ(store_changes(before), (Cells{{3, 2}, {4, 2}}));
  EXPECT_EQ(console_changes(before), (Cells{{3, 2}, {4, 2}}));
  EXPECT_EQ(screen.rows[2][4], 180);  // ┤

  before = snapshot();
  run({'q'});
  EXPECT_EQ(store_changes(before), (Cells{{4, 2}}));
  EXPECT_EQ(console_changes(before), (Cells{{4, 2}}));

  editor.insert_on = 1;
  fill_row(2, FULL_ROW);
  at(35, 2);
  before = snapshot();
  run({'w'});
  Cells tail;
  for (int c = 35; c < 40; ++c) tail.emplace_back(c, 2);
  EXPECT_EQ(store_changes(before), tail);
  EXPECT_EQ(console_changes(before), tail);
  EXPECT_EQ(screen.rows[2][40], 0);
}

TEST_F(DrawingModeTest, CommandKeysLeaveTheRecordsAlone) {
  editor.modified = 0;
  editor.last_dir = DIR_UP;
  editor.prev_mode = MODE_DOUBLE;
  run({KC_INS, KC_INS});
  EXPECT_EQ(editor.insert_on, 0);
  EXPECT_EQ(editor.modified, 0);
  EXPECT_EQ(editor.last_dir, DIR_UP);
  EXPECT_EQ(editor.prev_mode, MODE_DOUBLE);
}

// The help page and the code chart come and go inside the key reader: the
// stroke after them still turns the corner of the stroke before, and the
// picture is whole again.
TEST_F(DrawingModeTest, HelpAndChartBetweenStrokesKeepTheCorner) {
  for (uint16_t command : {KC_F1, KC_F9}) {
    screen_reset();
    editor.last_dir = DIR_NONE;
    enter_mode();
    at(5, 5);
    run({KC_ALT_RIGHT});
    editor.modified = 0;
    editor.prev_mode = MODE_DOUBLE;  // shows whether the command key counted as a drawing key
    run({command, ' '});             // the space only ends the help page or the chart
    EXPECT_EQ(editor.modified, 0);
    EXPECT_EQ(editor.last_dir, DIR_RIGHT);
    EXPECT_EQ(editor.prev_mode, MODE_DOUBLE);
    EXPECT_EQ(screen.rows[5][6], ' ');
    expect_cursor(6, 5);
    run({KC_ALT_DOWN});
    EXPECT_EQ(screen.rows[5][6], 184) << "command " << std::hex << command;  // ╕: prev_mode 4 made the left arm double
    EXPECT_EQ(shown(5, 5), 196);
    EXPECT_EQ(shown(6, 5), 184);
  }
}

TEST_F(DrawingModeTest, ReturnsAtOnceWhenLeaveModeIsAlreadySet) {
  editor.leave_mode = 1;
  headless_keys({'z'});
  drawing_mode_loop();
  EXPECT_EQ(screen.rows[0][0], ' ');
  EXPECT_EQ(screen.cur_col, 0);
}

}  // namespace
