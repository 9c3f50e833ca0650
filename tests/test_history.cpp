// Undo and redo through the real mode loops and command keys: every kind of
// change taken back and done again, the grouping by gesture, the save point,
// the limits of the history and the redraw of only what changed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cell_snapshot.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "edit/history/history.h"
#include "edit/modes/drawing_mode.h"
#include "edit/modes/resize_mode.h"
#include "mode_play.h"
#include "test_support.h"
#include "view/editor_view.h"

namespace {

// Undoes every step held; answers how many there were.
int undo_all() {
  int n = 0;
  while (history_undo()) ++n;
  return n;
}
// The steps held, counted by undoing them all and doing them again.
int undoable_steps() {
  const int n = undo_all();
  for (int i = 0; i < n; ++i) history_redo();
  return n;
}

// The whole state an undo must give back: every row slot, the size, the
// cursor and the step, and the picture of the console.
struct State {
  uint8_t rows[ROW_SLOTS][ROW_CAPACITY];
  int16_t width, height, cur_col, cur_row, step_h, step_v;
  std::vector<std::string> picture;
};

State state() {
  State s;
  std::memcpy(s.rows, screen.rows, sizeof s.rows);
  s.width = screen.width;
  s.height = screen.height;
  s.cur_col = screen.cur_col;
  s.cur_row = screen.cur_row;
  s.step_h = screen.step_h;
  s.step_v = screen.step_v;
  for (int r = 1; r <= CONSOLE_ROWS; ++r) s.picture.push_back(console_row(r));
  return s;
}

void expect_state(const State& want, const char* what) {
  EXPECT_EQ(std::memcmp(want.rows, screen.rows, sizeof want.rows), 0) << what << ": row store";
  EXPECT_EQ(screen.width, want.width) << what;
  EXPECT_EQ(screen.height, want.height) << what;
  EXPECT_EQ(screen.step_h, want.step_h) << what;
  EXPECT_EQ(screen.step_v, want.step_v) << what;
  for (int r = 1; r <= CONSOLE_ROWS; ++r)
    EXPECT_EQ(console_row(r), want.picture[r - 1]) << what << ": console row " << r;
}

class HistoryTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.mode = MODE_SINGLE;
    // A screen with something on every row, so that shifts and splits show.
    for (int r = 0; r < 10; ++r) std::memcpy(screen.rows[r], ("row" + std::to_string(r) + " text").c_str(), 9);
    history_reset();
    draw_editor_view();
  }
  static void expect_cursor(int c, int r) {
    EXPECT_EQ(screen.cur_col, c);
    EXPECT_EQ(screen.cur_row, r);
  }
};

// One gesture of each kind: Alt-Z takes back exactly that gesture and puts the
// cursor where it began; Alt-Y does it again, cursor where it ended.
struct ChangeCase {
  const char* name;
  int16_t mode;
  int16_t insert_on;
  int col, row;  // where the gesture starts
  std::vector<uint16_t> keys;
};

const ChangeCase CHANGE_CASES[] = {
    {"typed run, overwrite", MODE_SINGLE, 0, 2, 1, {'a', 'b', 'c'}},
    {"typed run, insert", MODE_SINGLE, 1, 1, 2, {'x', 'y'}},
    {"Alt-digit blocks", MODE_DOUBLE, 0, 5, 3, {KC_ALT_1, KC_ALT_1 + 0x300, KC_ALT_0}},
    {"Del, insert", MODE_SINGLE, 1, 0, 4, {KC_DEL}},
    {"Del, overwrite", MODE_SINGLE, 0, 1, 4, {KC_DEL}},
    {"Backspace, insert", MODE_SINGLE, 1, 3, 5, {KC_BACKSPACE}},
    {"Enter splits the row", MODE_SINGLE, 1, 4, 2, {KC_ENTER}},
    {"Enter splits the last row", MODE_SINGLE, 1, 2, 9, {KC_ENTER}},
    {"Ctrl-Right eraser", MODE_SINGLE, 0, 1, 6, {KC_CTRL_RIGHT}},
    {"Ctrl-Up eraser", MODE_DOUBLE, 0, 0, 7, {KC_CTRL_UP}},
    {"stroke run with corners",
     MODE_SINGLE,
     0,
     10,
     1,
     {KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_DOWN, KC_ALT_DOWN, KC_ALT_LEFT}},
    {"resize run", MODE_SIZE, 0, 39, 9, {KC_LEFT, KC_LEFT, KC_UP, KC_UP, KC_RIGHT, KC_DOWN, KC_DOWN, KC_DOWN}},
    // A carried block's change begins where Alt-M or Alt-S lifts it, however
    // far the cursor keys carry it before Enter puts it down.
    {"block moved, Alt-M", MODE_SINGLE, 0, 2, 1, {KC_ALT_B, KC_ALT_M, KC_RIGHT, KC_DOWN, KC_DOWN, KC_ENTER}},
    {"block moved with its lines, Alt-S", MODE_DOUBLE, 0, 6, 3, {KC_ALT_B, KC_ALT_S, KC_LEFT, KC_UP, KC_ENTER}},
};

TEST_F(HistoryTest, EachKindOfChangeIsOneStepUndoneAndRedone) {
  for (const ChangeCase& c : CHANGE_CASES) {
    SCOPED_TRACE(c.name);
    SetUp();
    editor.mode = c.mode;
    editor.insert_on = c.insert_on;
    at(c.col, c.row);
    play({});  // shows the mode
    const State before = state();
    for (uint16_t k : c.keys) headless_keys({k});
    play_queued();
    const State after = state();
    ASSERT_NE(std::memcmp(before.rows, after.rows, sizeof before.rows), 0) << "the keys changed nothing";
    EXPECT_EQ(editor.modified, 1);

    play({KC_ALT_Z});
    expect_state(before, "undone");
    expect_cursor(c.col, c.row);
    EXPECT_EQ(editor.modified, 0) << "back at the start, which is the save point";

    play({KC_ALT_Y});
    expect_state(after, "redone");
    EXPECT_EQ(screen.cur_col, after.cur_col);
    EXPECT_EQ(screen.cur_row, after.cur_row);
    EXPECT_EQ(editor.modified, 1);

    play({KC_ALT_BACKSPACE});
    expect_state(before, "undone with Alt-Backspace");
  }
}

TEST_F(HistoryTest, AKeyThatIsNoPartOfTheGestureEndsTheStep) {
  at(0, 0);
  // ab, a cursor move, cd; two strokes, an arrow, a stroke; a typed run cut by Del
  play({'a', 'b', KC_RIGHT, 'c', 'd'});
  at(20, 3);
  play({KC_ALT_RIGHT, KC_ALT_RIGHT, KC_DOWN, KC_ALT_RIGHT});
  const std::string row0 =
      "ab"
      "w"
      "cd"
      "text";  // "row0 text" overwritten from column 0
  EXPECT_EQ(screen_row(0).substr(0, 9), row0);

  play({KC_ALT_Z});  // the last stroke, alone
  EXPECT_EQ(screen_row(4).substr(20, 3), "   ");
  EXPECT_EQ(screen.rows[3][20], 196);  // ─
  EXPECT_EQ(screen.rows[3][21], 196);
  EXPECT_EQ(screen.rows[3][22], ' ');
  play({KC_ALT_Z});  // both strokes of the first line
  EXPECT_EQ(screen_row(3).substr(20, 3), "   ");
  play({KC_ALT_Z});  // cd
  EXPECT_EQ(screen_row(0).substr(0, 9), "abw0 text");
  expect_cursor(3, 0);
  play({KC_ALT_Z});  // ab
  EXPECT_EQ(screen_row(0).substr(0, 9), "row0 text");
  expect_cursor(0, 0);
  EXPECT_FALSE(history_undo());
}

TEST_F(HistoryTest, EveryOtherChangeIsAStepOfItsOwn) {
  editor.insert_on = 1;
  at(9, 0);
  play({KC_BACKSPACE, KC_BACKSPACE, KC_BACKSPACE, KC_BACKSPACE});  // "row0 text" -> "row0 "
  EXPECT_EQ(screen_row(0).substr(0, 9), "row0     ");
  play({KC_ALT_Z});
  EXPECT_EQ(screen_row(0).substr(0, 9), "row0 t   ");
  expect_cursor(6, 0);  // where it was when that Backspace was pressed
}

// Enter in overwrite mode and Backspace at column 0 change no cell: they end
// the typing run but leave no step of their own for an undo to take back.
TEST_F(HistoryTest, KeysThatChangeNothingThisTimeEndTheRunAndMakeNoStep) {
  at(7, 0);
  play({'a', 'b', KC_ENTER, KC_BACKSPACE, 'c', 'd'});
  EXPECT_EQ(screen_row(0).substr(0, 9), "row0 teab");
  EXPECT_EQ(screen_row(1).substr(0, 9), "cdw1 text");
  EXPECT_EQ(undoable_steps(), 2);
  play({KC_ALT_Z});  // cd, and the cursor back where c was typed
  EXPECT_EQ(screen_row(1).substr(0, 9), "row1 text");
  expect_cursor(0, 1);
  play({KC_ALT_Z});  // ab
  EXPECT_EQ(screen_row(0).substr(0, 9), "row0 text");
  expect_cursor(7, 0);
  EXPECT_FALSE(history_undo());
}

TEST_F(HistoryTest, APasteIsOneStepAndTheNextPasteAnother) {
  editor.insert_on = 1;
  at(0, 0);
  headless_paste("AB\rC");
  headless_paste("D");
  play_queued();
  // In insert mode each pasted line is inserted at the paste's column of its row.
  EXPECT_EQ(screen_row(0).substr(0, 11), "ABrow0 text");
  EXPECT_EQ(screen_row(1).substr(0, 11), "CDrow1 text");
  play({KC_ALT_Z});
  EXPECT_EQ(screen_row(1).substr(0, 11), "Crow1 text ");
  play({KC_ALT_Z});
  EXPECT_EQ(screen_row(0).substr(0, 9), "row0 text");
  EXPECT_EQ(screen_row(1).substr(0, 9), "row1 text");
}

TEST_F(HistoryTest, NothingToUndoOrRedoDoesNothingAtAll) {
  at(4, 4);
  editor.last_dir = DIR_RIGHT;  // as after a stroke
  const State before = state();
  play({KC_ALT_Z, KC_ALT_Y, KC_ALT_BACKSPACE});
  expect_state(before, "nothing to do");
  expect_cursor(4, 4);
  EXPECT_EQ(editor.modified, 0);
  EXPECT_EQ(editor.last_dir, DIR_RIGHT) << "the line memory stays, as for any unused key";
}

TEST_F(HistoryTest, AnUndoBetweenStrokesResetsTheLineMemory) {
  at(0, 0);
  play({'q', KC_ALT_RIGHT, KC_ALT_RIGHT});  // q, then a line; the line is undone
  play({KC_ALT_Z});
  EXPECT_EQ(editor.last_dir, DIR_NONE);
  // So the next vertical stroke starts with a straight piece, not a corner.
  at(6, 5);
  play({KC_ALT_DOWN});
  EXPECT_EQ(screen.rows[5][6], 179);  // │
}

TEST_F(HistoryTest, UndoAloneRewritesOnlyTheChangedCells) {
  at(2, 2);
  play({'x', 'y'});
  const Snapshot before = snapshot();
  ASSERT_TRUE(history_undo());
  EXPECT_EQ(changed_since(before), (Cells{{2, 2}, {3, 2}}));
  console.cells[8][8].ch = '#';
  ASSERT_TRUE(history_redo());
  EXPECT_EQ(console.cells[8][8].ch, '#') << "no full redraw";
  EXPECT_EQ(shown(2, 2), 'x');
  EXPECT_EQ(shown(3, 2), 'y');
}

TEST_F(HistoryTest, ModifiedFollowsTheSavePoint) {
  at(0, 0);
  play({'a', KC_RIGHT, 'b', KC_RIGHT, 'c'});
  EXPECT_EQ(editor.modified, 1);
  history_mark_saved();  // as F7 does when it has written the file
  editor.modified = 0;
  play({KC_ALT_Z});
  EXPECT_EQ(editor.modified, 1);
  play({KC_ALT_Y});
  EXPECT_EQ(editor.modified, 0) << "redone up to the saved screen";
  play({KC_ALT_Z, KC_ALT_Z});
  EXPECT_EQ(editor.modified, 1);
  // A new change after undoing makes the saved screen unreachable.
  play({'z'});
  play({KC_ALT_Z});
  EXPECT_EQ(editor.modified, 1);
  play({KC_ALT_Y, KC_ALT_Y, KC_ALT_Y});
  EXPECT_EQ(editor.modified, 1) << "the saved screen is no longer in the history";
}

TEST_F(HistoryTest, TheHistorySurvivesModeSwitches) {
  at(0, 1);
  play({'m', KC_F2, KC_RIGHT, KC_RIGHT, KC_F4, KC_ALT_RIGHT});
  ASSERT_EQ(editor.mode, MODE_DOUBLE);
  play({KC_ALT_Z, KC_F2, KC_ALT_Z, KC_F3, KC_ALT_Z});
  EXPECT_EQ(screen.width, 40);
  EXPECT_EQ(screen_row(1).substr(0, 9), "row1 text");
  EXPECT_FALSE(history_undo());
}

// A run of resize keys is recorded when it ends, as the change it made: a run
// that comes back to the size it started from, every cell as it was, is no
// step, and Alt-Z takes back the change before it.
TEST_F(HistoryTest, AResizeRunThatComesBackToItsSizeIsNoStep) {
  // What Right then Left leave behind a row's end.
  for (auto& row : screen.rows) std::memset(row + 41, 0, ROW_CAPACITY - 41);
  history_reset();
  at(0, 0);
  play({'m', KC_F2, KC_RIGHT, KC_RIGHT, KC_LEFT, KC_UP, KC_DOWN, KC_LEFT});
  ASSERT_EQ(screen.width, 40);
  ASSERT_EQ(screen.height, 10);
  EXPECT_EQ(undoable_steps(), 1);
  play({KC_ALT_Z});
  EXPECT_EQ(screen_row(0).substr(0, 9), "row0 text");
  EXPECT_FALSE(history_undo());
}

// The limits: 1,024 steps, and 256 KiB of cell records (87,381 cells).
TEST_F(HistoryTest, TheOldestStepsAreDroppedAtTheStepLimit) {
  at(0, 0);
  for (int i = 0; i < 1100; ++i) {
    history_begin(Gesture::single);
    screen.rows[i % 10][0] = static_cast<uint8_t>('A' + i % 26);
    history_end();
  }
  EXPECT_EQ(undo_all(), 1024);
  // Undone back to the screen after the first 76 changes (i = 0 to 75): row r
  // holds the letter of the last i of those with i % 10 == r.
  for (int r = 0; r < 10; ++r) EXPECT_EQ(screen.rows[r][0], 'A' + (r <= 5 ? 70 + r : 60 + r) % 26) << "row " << r;
}

TEST_F(HistoryTest, TheOldestStepsAreDroppedAtTheCellLimit) {
  // Each step changes 1,000 cells: 20 rows of 50.
  for (int i = 0; i < 100; ++i) {
    history_begin(Gesture::whole);
    for (int r = 0; r < 20; ++r) std::memset(screen.rows[r], 'a' + i % 26, 50);
    history_end();
  }
  EXPECT_EQ(undoable_steps(), 87);  // 87,000 cells fit in 87,381; 88,000 do not
}

TEST_F(HistoryTest, SettingTheCursorStepIsNoStepAndUndoLeavesIt) {
  at(0, 0);
  play({'s'});
  screen.step_h = 2;  // as F6 sets it
  screen.step_v = 1;
  play({KC_LEFT});
  play({KC_ALT_Z});
  EXPECT_EQ(screen.rows[0][0], 'r') << "the typed s undone";
  EXPECT_EQ(screen.step_h, 2);
  EXPECT_EQ(screen.step_v, 1);
  EXPECT_FALSE(history_undo()) << "the new step was no step of its own";
}

TEST_F(HistoryTest, ACursorStepThatNoLongerFitsGivesWayToTheOneOfThatSize) {
  editor.mode = MODE_SIZE;
  play({KC_DOWN});     // 40 x 11
  screen.step_v = 10;  // as F6 sets it: fits 11 rows, not 10
  play({KC_ALT_Z});
  EXPECT_EQ(screen.height, 10);
  EXPECT_EQ(screen.step_v, 0);
  play({KC_ALT_Y});
  screen.step_v = -9;  // fits both
  play({KC_ALT_Z});
  EXPECT_EQ(screen.step_v, -9);
}

TEST_F(HistoryTest, AChangeMadeOutsideAnyStepIsStillRecorded) {
  screen.rows[0][0] = 'Q';
  history_break();
  ASSERT_TRUE(history_undo());
  EXPECT_EQ(screen.rows[0][0], 'r');
}

// A one-off step is recorded after its key's answer is out: when the program
// waits (history_settle) or at the next history call, as it stood at its end,
// whatever the cursor did in between.
TEST_F(HistoryTest, AnEndedStepIsRecordedAsItWasAtItsEnd) {
  history_begin(Gesture::single);
  screen.rows[0][0] = 'A';
  screen.cur_col = 3;
  history_end();
  screen.cur_col = 7;  // a press moves the cursor before the drag's step begins
  screen.cur_row = 2;
  history_begin(Gesture::drag);
  screen.rows[1][0] = 'B';
  history_end();
  history_settle();
  screen.rows[2][0] = 'C';  // after the settle: a step of its own
  history_break();

  ASSERT_TRUE(history_undo());
  EXPECT_EQ(screen.rows[2][0], 'r');
  EXPECT_EQ(screen.rows[1][0], 'B');
  ASSERT_TRUE(history_undo());
  EXPECT_EQ(screen.rows[1][0], 'r');
  EXPECT_EQ(screen.rows[0][0], 'A');
  expect_cursor(7, 2);
  ASSERT_TRUE(history_undo());
  EXPECT_EQ(screen.rows[0][0], 'r');
  ASSERT_TRUE(history_redo());
  EXPECT_EQ(screen.rows[0][0], 'A');
  expect_cursor(3, 0);

  // A drag ended and another begun before the wait: two steps, not one.
  history_begin(Gesture::drag);
  screen.rows[3][0] = 'D';
  history_end();
  history_begin(Gesture::drag);
  screen.rows[4][0] = 'E';
  history_end();
  ASSERT_TRUE(history_undo());
  EXPECT_EQ(screen.rows[4][0], 'r');
  EXPECT_EQ(screen.rows[3][0], 'D');
}

// A block key ends the open step: a typing run before it ends there, and
// its own step, ended, is still recorded as it stood at its end.
TEST_F(HistoryTest, ABlockKeyEndsARunAndLeavesAnEndedStepAsItWas) {
  history_begin(Gesture::typing);
  screen.rows[0][0] = 'A';
  history_begin(Gesture::single);  // a marking key: a step of its own that stays empty
  history_end();
  history_begin(Gesture::typing);
  screen.rows[0][1] = 'B';
  history_begin(Gesture::single);  // Alt-D and the like
  screen.rows[1][0] = 'C';
  screen.cur_col = 5;
  history_end();
  screen.cur_col = 9;  // the next key moves the cursor before its step begins
  history_begin(Gesture::typing);
  screen.rows[2][0] = 'D';
  history_break();

  ASSERT_TRUE(history_undo());
  EXPECT_EQ(screen.rows[2][0], 'r');
  EXPECT_EQ(screen.rows[1][0], 'C');
  ASSERT_TRUE(history_undo());
  EXPECT_EQ(screen.rows[1][0], 'r');
  EXPECT_EQ(screen.rows[0][1], 'B');
  ASSERT_TRUE(history_undo());
  EXPECT_EQ(screen.rows[0][1], 'o');
  EXPECT_EQ(screen.rows[0][0], 'A');
  ASSERT_TRUE(history_redo());
  ASSERT_TRUE(history_redo());
  expect_cursor(5, 0);
}

// F8 and F5 replace the whole screen: one step each, and undoing a load puts
// back the unsaved work it covered.
class HistoryFileTest : public TempDirTest {
 protected:
  HistoryFileTest() : TempDirTest("/tmp/framewry-history-XXXXXX") {}
  void SetUp() override {
    TempDirTest::SetUp();
    editor.mode = MODE_SINGLE;
    draw_editor_view();
  }
};

TEST_F(HistoryFileTest, ALoadIsOneStepAndItsUndoBringsBackTheWorkItCovered) {
  const std::string name = path("small.txt");
  std::ofstream(name, std::ios::binary) << std::string(25, '=') + "\r\n" + std::string(25, '-') + "\r\n" +
                                               std::string(25, '+') + "\r\n";
  at(3, 3);
  play_text("unsaved");
  const State work = state();
  std::snprintf(editor.file_name, sizeof editor.file_name, "%s", name.c_str());
  play({KC_F8, KC_ENTER, ' '});
  ASSERT_EQ(screen.width, 25);
  ASSERT_EQ(screen.height, 3);
  EXPECT_EQ(editor.modified, 0);

  play({KC_ALT_Z});
  expect_state(work, "load undone");
  EXPECT_EQ(editor.modified, 1) << "the work was never saved";
  EXPECT_EQ(screen.cell_count, 400);

  play({KC_ALT_Y});
  EXPECT_EQ(screen.width, 25);
  EXPECT_EQ(screen_row(1), std::string(25, '-'));
  EXPECT_EQ(editor.modified, 0) << "redone up to the loaded file";
  EXPECT_EQ(screen.cell_count, 75);

  // Undo twice: the load, then the typed run.
  play({KC_ALT_Z, KC_ALT_Z});
  EXPECT_EQ(screen_row(3), std::string(40, ' '));
}

TEST_F(HistoryFileTest, TheScreenBackFromTheExternalEditorIsOneStep) {
  const std::string script = path("ed.sh");
  std::ofstream(script) << "#!/bin/sh\nsed -i '1s/^./E/' \"$1\"\n";
  chmod(script.c_str(), 0755);
  std::snprintf(editor.editor_cmd, sizeof editor.editor_cmd, "%s", script.c_str());
  // The temporary file goes into the current directory: the test's own.
  const std::string old_cwd = std::filesystem::current_path();
  ASSERT_EQ(chdir(dir.c_str()), 0);
  at(0, 0);
  play({'k'});
  const State typed = state();
  play({KC_F5, KC_ENTER});
  ASSERT_EQ(chdir(old_cwd.c_str()), 0);
  ASSERT_EQ(screen.rows[0][0], 'E');
  play({KC_ALT_Z});
  expect_state(typed, "editor's change undone");
  play({KC_ALT_Z});
  EXPECT_EQ(screen.rows[0][0], ' ');
}

}  // namespace

namespace {

TEST_F(HistoryFileTest, UndoingBackToTheSavedScreenLeavesNothingToSave) {
  const std::string name = path("saved.txt");
  std::snprintf(editor.file_name, sizeof editor.file_name, "%s", name.c_str());
  at(0, 0);
  play({'a', KC_F7, KC_ENTER, ' '});  // a new file: no overwrite question
  ASSERT_EQ(editor.modified, 0);
  play({'b'});
  EXPECT_EQ(editor.modified, 1);
  play({KC_ALT_Z});
  EXPECT_EQ(editor.modified, 0) << "back at the saved screen";
  // F10 then asks only whether to quit: Y ends the program with no question
  // about saving, so the program never waits past the script.
  static bool waited;
  waited = false;
  headless_keys({KC_F10, 'Y'});
  play_done_hook = [] { waited = true; };
  play_queued();
  EXPECT_FALSE(waited) << "a question after the Y";
  play({KC_ALT_Z});
  EXPECT_EQ(editor.modified, 1) << "before the save";
  play({KC_ALT_Y});
  EXPECT_EQ(editor.modified, 0);
}

TEST_F(HistoryFileTest, TheBlockBufferIsKeptAcrossALoad) {
  const std::string name = path("other.txt");
  std::ofstream(name, std::ios::binary) << std::string(30, '.') + "\r\n" + std::string(30, '.') + "\r\n" +
                                               std::string(30, '.') + "\r\n";
  std::memcpy(screen.rows[0], "XY", 2);
  history_reset();
  at(0, 0);
  play({KC_ALT_B, KC_RIGHT, KC_ALT_C});
  std::snprintf(editor.file_name, sizeof editor.file_name, "%s", name.c_str());
  play({KC_F8, KC_ENTER, ' '});
  ASSERT_EQ(screen.width, 30);
  at(5, 1);
  play({KC_ALT_P});
  EXPECT_EQ(screen_row(1), ".....XY" + std::string(23, '.'));
}

// Alt-H in every mode: the pages of extension keys, each ended by any key,
// the last one then the view again.
std::vector<std::vector<std::string>> pages;
void capture_page() {
  std::vector<std::string> page;
  for (int r = 1; r <= CONSOLE_ROWS; ++r) page.push_back(console_line(r));
  pages.push_back(page);
  if (pages.size() < 5) play_done_hook = capture_page;  // again at the next wait
}

// The row of a page that is exactly `text`, or -1.
int row_of(const std::vector<std::string>& page, const std::string& text) {
  for (size_t r = 0; r < page.size(); ++r)
    if (page[r] == text) return static_cast<int>(r);
  return -1;
}

TEST_F(HistoryTest, AltHShowsTheExtensionPagesInEveryMode) {
  for (int16_t mode : {MODE_SIZE, MODE_SINGLE, MODE_DOUBLE}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    SetUp();
    editor.mode = mode;
    play({});
    const State before = state();
    pages.clear();
    headless_keys({KC_ALT_H});
    play_done_hook = capture_page;
    play_queued();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0][0], "Extension keys :");
    EXPECT_GT(row_of(pages[0], "Press any key for more ..."), 0);
    EXPECT_EQ(pages[1][0], "Extension keys : boxes, in modes F3 and F4 :");
    EXPECT_GT(row_of(pages[1], "Press any key for more ..."), 0);
    EXPECT_EQ(pages[2][0], "Extension keys : more box tools, in modes F3 and F4 :");
    EXPECT_GT(row_of(pages[2], "Press any key to exit help ..."), 0) << "the last page, as on the F1 help";
    auto starts = [](const std::vector<std::string>& page, const char* key) {
      for (const std::string& line : page)
        if (line.rfind(key, 0) == 0) return true;
      return false;
    };
    EXPECT_TRUE(starts(pages[0], "Alt-Z") && starts(pages[0], "Alt-B"));
    for (const char* key : {"Alt-W", "Alt-E", "Alt-D", "Alt-K"}) EXPECT_TRUE(starts(pages[1], key)) << key;
    for (const char* key : {"Alt-S", "Alt-A", "Alt-R", "Alt-F", "Alt-J", "Alt-N"})
      EXPECT_TRUE(starts(pages[2], key)) << key;
    expect_state(before, "the view again after the last page");
  }
}

}  // namespace
