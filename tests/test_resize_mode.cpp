// The resize mode driven through the key reader: sizes and their limits, the
// cursor and the cursor step following a shrink, hidden bottom rows that come
// back, columns that are cut, and when the view is redrawn.
#include <cstring>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "edit/modes/resize_mode.h"
#include "test_support.h"
#include "view/editor_view.h"

namespace {

class ResizeModeTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.mode = MODE_SIZE;
    draw_editor_view();
  }

  // Runs the loop over the keys and leaves it with F2.
  static void run(std::initializer_list<uint16_t> keys) {
    headless_keys(keys);
    headless_keys({KC_F2});
    editor.leave_mode = 0;
    resize_mode_loop();
    EXPECT_EQ(headless_exhausted(), 0) << "the loop asked for more keys than the script had";
  }
  static void run_keys(const std::vector<uint16_t>& keys) {
    for (uint16_t k : keys) run({k});
  }

  // Row r of the 40 x 10 screen: 39 times one letter, then a digit in column 39.
  static std::string original(int r) {
    std::string row(39, static_cast<char>('a' + r));
    row += static_cast<char>('0' + r);
    return row;
  }
  static void label_rows() {
    for (int r = 0; r < 10; ++r) std::memcpy(screen.rows[r], original(r).data(), 40);
    draw_editor_view();
  }

  // Sets the size directly, every visible row blank and terminated.
  static void size(int16_t w, int16_t h) {
    std::memset(screen.rows, ' ', sizeof screen.rows);
    for (int r = 0; r < h; ++r) screen.rows[r][w] = 0;
    screen.width = w;
    screen.height = h;
    screen.cur_col = 0;
    screen.cur_row = 0;
    draw_editor_view();
  }

  // A mark on the status line's size, which every redraw writes again.
  static void mark() { console.cells[24][34].ch = '@'; }
  static bool redrawn() { return console.cells[24][34].ch != '@'; }

  static std::string status_size() { return console_text(25, 35, 6); }  // after "==> F1 - Help <== | Screen size : "
};

TEST_F(ResizeModeTest, SevenUpsReachTheSmallestHeightAndAnEighthDoesNothing) {
  run({KC_UP, KC_UP, KC_UP, KC_UP, KC_UP, KC_UP, KC_UP});
  EXPECT_EQ(screen.height, 3);
  EXPECT_EQ(screen.width, 40);
  EXPECT_EQ(status_size(), "40x3 |");
  EXPECT_EQ(editor.modified, 1);

  editor.modified = 0;
  mark();
  run({KC_UP});
  EXPECT_EQ(screen.height, 3);
  EXPECT_FALSE(redrawn());
  EXPECT_EQ(editor.modified, 0);
}

// At a limit a key does nothing at all: no change, no redraw, modified as it was.
TEST_F(ResizeModeTest, KeysAtTheLimitsDoNothing) {
  struct Case {
    int16_t w, h;
    uint16_t key;
  };
  for (const Case& k : {Case{20, 10, KC_LEFT}, Case{78, 10, KC_RIGHT}, Case{40, 22, KC_DOWN}, Case{40, 3, KC_UP},
                        Case{20, 3, KC_LEFT}, Case{78, 22, KC_DOWN}}) {
    size(k.w, k.h);
    uint8_t before[ROW_SLOTS][ROW_CAPACITY];
    std::memcpy(before, screen.rows, sizeof before);
    editor.modified = 0;
    mark();
    run({k.key});
    EXPECT_EQ(screen.width, k.w);
    EXPECT_EQ(screen.height, k.h);
    EXPECT_EQ(std::memcmp(before, screen.rows, sizeof before), 0);
    EXPECT_FALSE(redrawn()) << k.w << "x" << k.h << " key " << std::hex << k.key;
    EXPECT_EQ(editor.modified, 0);
  }
}

TEST_F(ResizeModeTest, EveryChangeRedrawsAndMarksTheScreenModified) {
  for (uint16_t key : {KC_UP, KC_DOWN, KC_LEFT, KC_RIGHT}) {
    editor.modified = 0;
    mark();
    run({key});
    EXPECT_TRUE(redrawn()) << "key " << std::hex << key;
    EXPECT_EQ(editor.modified, 1);
  }
  run({KC_RIGHT, KC_RIGHT, KC_DOWN});
  EXPECT_EQ(status_size(), "42x11 ");
  EXPECT_EQ(console_text(1, 44, 1), "\xBB");  // the frame follows the new width
  EXPECT_EQ(console_text(13, 1, 1), "\xC8");  // and the new height
}

TEST_F(ResizeModeTest, OtherKeysAreIgnored) {
  label_rows();
  uint8_t before[ROW_SLOTS][ROW_CAPACITY];
  std::memcpy(before, screen.rows, sizeof before);
  mark();
  run({'a', KC_ENTER, KC_ESCAPE, KC_HOME, KC_END, KC_PGUP, KC_PGDN, KC_ALT_RIGHT, KC_CTRL_LEFT, KC_DEL, KC_SHIFT_F1});
  EXPECT_EQ(std::memcmp(before, screen.rows, sizeof before), 0);
  EXPECT_EQ(screen.width, 40);
  EXPECT_EQ(screen.height, 10);
  EXPECT_EQ(screen.cur_col, 0);
  EXPECT_FALSE(redrawn());
  EXPECT_EQ(editor.modified, 0);
}

TEST_F(ResizeModeTest, TheCursorFollowsTheRowOrColumnThatLeaves) {
  struct Case {
    uint16_t key;
    int col, row, want_col, want_row;
  };
  for (const Case& k :
       {Case{KC_UP, 7, 9, 7, 8}, Case{KC_UP, 7, 4, 7, 4}, Case{KC_LEFT, 39, 2, 38, 2}, Case{KC_LEFT, 5, 2, 5, 2}}) {
    size(40, 10);
    screen.cur_col = static_cast<int16_t>(k.col);
    screen.cur_row = static_cast<int16_t>(k.row);
    run({k.key});
    EXPECT_EQ(screen.cur_col, k.want_col);
    EXPECT_EQ(screen.cur_row, k.want_row);
  }
}

// A shrink onto the magnitude of a step pulls the step back by one.
TEST_F(ResizeModeTest, AStepAsLargeAsTheNewSizeIsPulledBack) {
  struct Case {
    int16_t w, h;
    uint16_t key;
    int16_t step, want;
  };
  const Case cases[] = {
      {40, 4, KC_UP, 3, 2},      {40, 4, KC_UP, -3, -2},      {40, 4, KC_UP, 2, 2},
      {40, 4, KC_UP, -2, -2},    {40, 10, KC_UP, 9, 8},       {40, 10, KC_UP, -9, -8},
      {21, 10, KC_LEFT, 20, 19}, {21, 10, KC_LEFT, -20, -19}, {21, 10, KC_LEFT, 9, 9},
  };
  for (const Case& k : cases) {
    size(k.w, k.h);
    screen.step_h = k.key == KC_LEFT ? k.step : 1;
    screen.step_v = k.key == KC_UP ? k.step : 0;
    run({k.key});
    EXPECT_EQ(k.key == KC_LEFT ? screen.step_h : screen.step_v, k.want) << "step " << k.step;
    EXPECT_EQ(k.key == KC_LEFT ? screen.step_v : screen.step_h, k.key == KC_LEFT ? 0 : 1);
  }
}

TEST_F(ResizeModeTest, HiddenBottomRowsComeBack) {
  struct Case {
    std::vector<uint16_t> keys;
    std::string row9;  // the bottom row as it comes back
  };
  const std::string r9 = "jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj9";
  const Case cases[] = {
      {{KC_UP, KC_DOWN}, r9},
      {{KC_UP, KC_RIGHT, KC_RIGHT, KC_DOWN}, r9 + "  "},
      {{KC_UP, KC_LEFT, KC_RIGHT, KC_DOWN}, r9},  // hidden rows are never cut
      {{KC_UP, KC_LEFT, KC_LEFT, KC_DOWN}, r9.substr(0, 38)},
      {{KC_UP, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_DOWN},
       r9.substr(0, 30)},
      {{KC_UP, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT,
        KC_DOWN},
       r9 + "          "},
  };
  for (const Case& k : cases) {
    screen_reset();
    label_rows();
    run_keys(k.keys);
    EXPECT_EQ(screen.height, 10);
    EXPECT_EQ(screen_row(9), k.row9);
    EXPECT_EQ(console_text(11, 2, screen.width), k.row9);
  }
}

TEST_F(ResizeModeTest, ALeavingColumnIsCutFromTheVisibleRowsOnly) {
  label_rows();
  run({KC_UP, KC_LEFT, KC_RIGHT, KC_DOWN});
  for (int r = 0; r < 9; ++r) {
    std::string want = original(r).substr(0, 39);
    want += ' ';
    EXPECT_EQ(screen_row(r), want) << "row " << r;
  }
  EXPECT_EQ(screen_row(9), original(9));
}

TEST_F(ResizeModeTest, RowsNeverShownBeforeComeBackBlank) {
  run({KC_DOWN});
  EXPECT_EQ(screen_row(10), std::string(40, ' '));
  run({KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN});
  EXPECT_EQ(screen_row(11), std::string(42, ' '));
  EXPECT_EQ(screen_row(12), std::string(42, ' '));
  for (int r = 0; r < 13; ++r) EXPECT_EQ(screen_row(r).size(), 42u) << "row " << r;
  EXPECT_EQ(screen.height, 13);
}

TEST_F(ResizeModeTest, TheLargestScreenKeepsEveryRowTerminated) {
  std::vector<uint16_t> keys(38, KC_RIGHT);
  keys.insert(keys.end(), 12, KC_DOWN);
  run_keys(keys);
  EXPECT_EQ(screen.width, 78);
  EXPECT_EQ(screen.height, 22);
  for (int r = 0; r < 22; ++r) EXPECT_EQ(screen_row(r), std::string(78, ' ')) << "row " << r;
  EXPECT_EQ(status_size(), "78x22 ");
}

TEST_F(ResizeModeTest, EntryForgetsTheLastStrokeAndLeavingRestoresTheCursor) {
  editor.last_dir = DIR_RIGHT;
  console.crtc_regs[0x0A] = 0;
  console.crtc_regs[0x0B] = 0;
  run({});
  EXPECT_EQ(editor.last_dir, DIR_NONE);
  EXPECT_EQ(console.cursor_shape, CURSOR_NORMAL);
  EXPECT_EQ(console.crtc_regs[0x0A], 6);
  EXPECT_EQ(console.crtc_regs[0x0B], 7);
}

}  // namespace
