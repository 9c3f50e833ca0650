// The mouse in the mode loops, from the KC_MOUSE key and its record on: a
// left drag draws what the Alt-arrow strokes draw, a diagonal jump is walked
// along the row and then the column, a click moves the cursor as an arrow
// does, everything else does nothing; reports typed ahead are all carried
// out; a drag is one undo step; the resize mode drags the frame; the command
// screens take no mouse report for a key.
#include <cstring>
#include <string>
#include <vector>

#include "cell_snapshot.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "edit/blocks/block.h"
#include "edit/history/history.h"
#include "edit/modes/drawing_mode.h"
#include "edit/modes/resize_mode.h"
#include "test_support.h"
#include "view/editor_view.h"

namespace {
using B = MouseButton;
using A = MouseAction;

// Code page 437 bytes of the line pieces, for the pictures below.
constexpr char H = '\xC4', V = '\xB3';                 // ─ │
constexpr char TR = '\xBF', BL = '\xC0', BR = '\xD9';  // ┐ └ ┘
constexpr char TD = '\xC2';                            // ┬

class MouseTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.mode = MODE_SINGLE;
    blank_screen(30, 8);
    history_reset();
    enter();
  }

  static void enter() {
    editor.leave_mode = 0;
    screen.cell_count = static_cast<int16_t>(screen.width * screen.height);
    draw_editor_view();
  }

  // Reports at screen cell (c, r): the console shows it at (c + 2, r + 2).
  static void mouse(B b, A a, int c, int r, uint8_t mods = 0) { headless_mouse(b, a, c + 2, r + 2, mods); }
  static void press(int c, int r) { mouse(B::left, A::press, c, r); }
  static void drag(int c, int r) { mouse(B::left, A::drag, c, r); }
  static void release(int c, int r) { mouse(B::left, A::release, c, r); }

  // Runs the mode's loop over what is scripted, and leaves it with F3 or F2.
  static void run(std::initializer_list<uint16_t> keys = {}) {
    headless_keys(keys);
    headless_keys({editor.mode == MODE_SIZE ? KC_F2 : KC_F3});
    editor.leave_mode = 0;
    if (editor.mode == MODE_SIZE)
      resize_mode_loop();
    else
      drawing_mode_loop();
    EXPECT_EQ(headless_exhausted(), 0) << "the loop asked for more keys than the script had";
  }

  static std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (int r = 0; r < screen.height; ++r) out.push_back(screen_row(r));
    return out;
  }
  static std::vector<std::string> shown_rows() {
    std::vector<std::string> out;
    for (int r = 0; r < screen.height; ++r) out.push_back(shown_row(r));
    return out;
  }
  // The blank 30 x 8 screen with `lines` written over its first rows.
  static std::vector<std::string> picture(std::initializer_list<std::string> lines) {
    std::vector<std::string> out(8, std::string(30, ' '));
    int r = 0;
    for (const std::string& l : lines) out[r++].replace(0, l.size(), l);
    return out;
  }
};

// The rectangle from (2, 1) to (8, 4), closed where it started: the last
// stroke up adds a down arm to the first piece, which the junction table
// makes a T-piece, exactly as with the keys.
TEST_F(MouseTest, ADragRoundARectangleDrawsWhatTheAltArrowsDraw) {
  const std::string top = std::string("  ") + TD + std::string(5, H) + TR;
  const std::string side = std::string("  ") + V + "     " + V;
  const std::string bottom = std::string("  ") + BL + std::string(5, H) + BR;
  const auto expected = picture({"", top, side, side, bottom});

  at(2, 1);
  run({KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_DOWN, KC_ALT_DOWN,
       KC_ALT_DOWN, KC_ALT_LEFT, KC_ALT_LEFT, KC_ALT_LEFT, KC_ALT_LEFT, KC_ALT_LEFT, KC_ALT_LEFT, KC_ALT_UP, KC_ALT_UP,
       KC_ALT_UP});
  EXPECT_EQ(rows(), expected) << "the keys";

  SetUp();
  at(20, 6);  // the press moves the cursor first
  press(2, 1);
  drag(8, 1);
  drag(8, 4);
  drag(2, 4);
  drag(2, 1);
  release(2, 1);
  run();
  EXPECT_EQ(rows(), expected) << "the mouse";
  EXPECT_EQ(shown_rows(), expected) << "the console shows what the row store holds";
  EXPECT_EQ(screen.cur_col, 2);
  EXPECT_EQ(screen.cur_row, 1);
  EXPECT_EQ(editor.last_dir, DIR_UP) << "the line memory is kept, as after the keys";
  EXPECT_EQ(editor.modified, 1);
}

// Reports that skip cells: the walk goes along the row, then down the column,
// each cell a stroke; at the release the cell under the pointer gets the
// line's end.
TEST_F(MouseTest, AJumpBetweenTwoReportsIsWalkedAlongTheRowThenTheColumn) {
  press(1, 1);
  drag(4, 3);
  release(4, 3);
  run();
  const std::string row1 = std::string(" ") + H + H + H + TR;
  const std::string row2 = std::string("    ") + V;
  EXPECT_EQ(rows(), picture({"", row1, row2, row2}));
  EXPECT_EQ(screen.cur_col, 4);
  EXPECT_EQ(screen.cur_row, 3);
  EXPECT_EQ(cursor_col(), 4 + 2) << "the hardware cursor follows";
  EXPECT_EQ(cursor_row(), 3 + 2);

  // Back up and to the left: the row first again, so the corner is another.
  SetUp();
  press(5, 3);
  drag(2, 1);
  release(2, 1);
  run();
  const std::string row3 = std::string("  ") + BL + H + H + H;
  EXPECT_EQ(rows(), picture({"", std::string("  ") + V, std::string("  ") + V, row3}));
}

// A drag that runs past the frame draws along the edge of the screen.
TEST_F(MouseTest, ADragBeyondTheFrameStopsAtTheEdge) {
  press(26, 7);
  headless_mouse(B::left, A::drag, 80, 25);
  release(26, 7);  // back inside: strokes back along the edge
  run();
  EXPECT_EQ(screen_row(7).substr(26), std::string() + H + H + H + H);
  EXPECT_EQ(screen.cur_col, 26);
}

// A click is an arrow move: the cursor goes to the cell, the line memory
// resets (the next stroke starts straight), nothing is marked modified.
TEST_F(MouseTest, AClickMovesTheCursorAndResetsTheLineMemory) {
  run({KC_ALT_RIGHT});
  editor.modified = 0;
  press(5, 2);
  release(5, 2);
  run();
  EXPECT_EQ(screen.cur_col, 5);
  EXPECT_EQ(screen.cur_row, 2);
  EXPECT_EQ(cursor_col(), 7);
  EXPECT_EQ(cursor_row(), 4);
  EXPECT_EQ(editor.last_dir, DIR_NONE);
  EXPECT_EQ(editor.modified, 0);
  run({KC_ALT_DOWN});
  EXPECT_EQ(screen.rows[2][5], static_cast<uint8_t>(V)) << "straight, not the corner after a stroke right";
}

// Outside the design, the wheel and the other buttons, and a drag or release
// with no press before it: nothing at all, the line memory included.
TEST_F(MouseTest, EveryOtherReportDoesNothing) {
  struct Case {
    const char* what;
    B button;
    A action;
    int col, row;  // console cell
  };
  const Case cases[] = {
      {"press on the frame", B::left, A::press, 1, 1},
      {"press on the right border", B::left, A::press, 32, 4},
      {"press below the frame", B::left, A::press, 10, 20},
      {"press on the status line", B::left, A::press, 5, 25},
      {"wheel up in the design", B::wheel_up, A::press, 6, 6},
      {"wheel down in the design", B::wheel_down, A::press, 6, 6},
      {"middle press in the design", B::middle, A::press, 6, 6},
      {"button 8 in the design", B::other, A::press, 6, 6},
      {"drag with no press", B::left, A::drag, 12, 6},
      {"release with no press", B::left, A::release, 12, 6},
      {"a legacy release", B::none, A::release, 12, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    at(3, 3);
    run({KC_ALT_RIGHT});
    const Snapshot before = snapshot();
    const int16_t dir = editor.last_dir;
    headless_mouse(c.button, c.action, c.col, c.row);
    headless_mouse(B::left, A::drag, 15, 7);  // a drag after it draws nothing either
    run();
    EXPECT_EQ(changed_since(before), Cells{});
    EXPECT_EQ(screen.cur_col, 4);
    EXPECT_EQ(screen.cur_row, 3);
    EXPECT_EQ(editor.last_dir, dir);
  }
}

// Reports that came in one read are type-ahead to the key reader, which drops
// keys typed ahead but never a report: the whole path is drawn.
TEST_F(MouseTest, ReportsTypedAheadAreAllCarriedOut) {
  headless_mouse_ahead(B::left, A::press, 1 + 2, 1 + 2);
  headless_type_ahead({'x'});
  headless_mouse_ahead(B::left, A::drag, 4 + 2, 1 + 2);
  headless_type_ahead({KC_ALT_DOWN, 'y'});
  headless_mouse_ahead(B::left, A::drag, 4 + 2, 3 + 2);
  headless_mouse_ahead(B::left, A::release, 4 + 2, 3 + 2);
  run();
  const std::string row1 = std::string(" ") + H + H + H + TR;
  EXPECT_EQ(rows(), picture({"", row1, std::string("    ") + V, std::string("    ") + V}))
      << "no x or y typed, no stroke down";
}

TEST_F(MouseTest, ADragIsOneUndoStep) {
  run({'a'});
  press(1, 1);
  drag(5, 1);
  drag(5, 3);
  release(5, 3);
  press(10, 5);
  drag(12, 5);
  release(12, 5);
  run();
  const auto both = rows();
  run({KC_ALT_Z});
  EXPECT_EQ(screen_row(5), std::string(30, ' ')) << "the second drag taken back";
  EXPECT_EQ(screen.rows[1][3], static_cast<uint8_t>(H)) << "the first drag still there";
  EXPECT_EQ(screen.cur_col, 10) << "the cursor back where the drag began";
  EXPECT_EQ(screen.cur_row, 5);
  run({KC_ALT_Z});
  EXPECT_EQ(rows(), picture({"a"})) << "the first drag taken back whole";
  run({KC_ALT_Y, KC_ALT_Y});
  EXPECT_EQ(rows(), both);
}

// Help waits for a key: a click is none, so the x after it ends the help and
// is typed into nothing.
TEST_F(MouseTest, TheCommandScreensTakeNoReportForAKey) {
  headless_keys({KC_F1});
  press(3, 3);
  release(3, 3);
  headless_keys({'x'});
  run();
  EXPECT_EQ(rows(), picture({})) << "the x went to the help, not into the design";
  EXPECT_EQ(screen.cur_col, 0) << "and the click did nothing";
}

// The highlighted design cells, as screen cells in row order.
Cells highlighted() {
  Cells out;
  for (int r = 0; r < screen.height; ++r)
    for (int c = 0; c < screen.width; ++c)
      if (console.cells[r + 1][c + 1].attr == BLOCK_ATTR) out.emplace_back(c, r);
  return out;
}

// What the design shows while the loop waits after the script: the
// highlighted cells and whether a block is marked; then `next_keys` go in.
Cells seen_highlight;
bool seen_marking = false;
std::vector<uint16_t> next_keys;
void look_at_block() {
  seen_highlight = highlighted();
  seen_marking = block_marking();
  for (uint16_t k : next_keys) key_queue_push_deferred(k);
  key_queue_push_deferred(KC_F3);
  headless_on_wait(nullptr);
}

// Runs the loop over what is scripted, looks at the block, then gives it `then`.
void run_and_look(std::vector<uint16_t> then) {
  next_keys = std::move(then);
  headless_on_wait(look_at_block);
  editor.leave_mode = 0;
  drawing_mode_loop();
  EXPECT_EQ(headless_exhausted(), 0);
}

// A right drag, or a left one with Alt, marks the block that Alt-B at the
// press and the cursor keys to the release mark, whichever way it runs; the
// block keys then work on it.
TEST_F(MouseTest, ARightDragMarksABlock) {
  std::memcpy(screen.rows[2], "  abcde", 7);
  draw_editor_view();
  at(2, 1);
  headless_keys({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN});
  run_and_look({});
  EXPECT_EQ(seen_highlight, rect(2, 1, 6, 3)) << "the keys";

  struct Case {
    const char* what;
    B button;
    uint8_t mods;
    int c0, r0, c1, r1;
  };
  const Case cases[] = {
      {"right drag down and right", B::right, 0, 2, 1, 6, 3},
      {"right drag up and left", B::right, 0, 6, 3, 2, 1},
      {"left drag with Alt", B::left, MOUSE_ALT, 2, 1, 6, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    block_buffer_clear();
    at(10, 6);
    mouse(c.button, A::press, c.c0, c.r0, c.mods);
    mouse(c.button, A::drag, 4, 2, c.mods);
    mouse(c.button, A::drag, c.c1, c.r1, c.mods);
    mouse(c.button, A::release, c.c1, c.r1, c.mods);
    run_and_look({KC_ALT_C});
    EXPECT_EQ(seen_highlight, rect(2, 1, 6, 3));
    EXPECT_TRUE(seen_marking);
    EXPECT_EQ(screen_row(2), std::string("  abcde") + std::string(23, ' ')) << "marking changes no cell";
    EXPECT_EQ(block_buffer_width(), 5) << "Alt-C copied the block";
    EXPECT_EQ(block_buffer_height(), 3);
    EXPECT_EQ(block_buffer_cell(0, 1), 'a');
    EXPECT_EQ(highlighted(), rect(2, 1, 6, 3)) << "the block stays marked after Alt-C";
  }
}

// A press ends a marked block as Escape would, then does its own work; a new
// right drag marks a new block where it is pressed.
TEST_F(MouseTest, APressEndsTheMarkedBlock) {
  mouse(B::right, A::press, 1, 1);
  mouse(B::right, A::drag, 3, 2);
  mouse(B::right, A::release, 3, 2);
  press(8, 5);
  release(8, 5);
  run_and_look({});
  EXPECT_EQ(seen_highlight, Cells{});
  EXPECT_FALSE(seen_marking);
  EXPECT_EQ(screen.cur_col, 8);
  EXPECT_EQ(screen.cur_row, 5);

  mouse(B::right, A::press, 1, 1);
  mouse(B::right, A::release, 2, 1);
  mouse(B::right, A::press, 5, 5);
  mouse(B::right, A::drag, 6, 6);
  mouse(B::right, A::release, 6, 6);
  run_and_look({});
  EXPECT_EQ(seen_highlight, rect(5, 5, 6, 6));
}

// A press while a block is carried (Alt-M) or waits for its fill character
// (Alt-F) ends it as Escape does: the block stays where it was, nothing is
// filled, the highlight goes, and the press then moves the cursor.
TEST_F(MouseTest, APressEndsAMovedOrFilledBlockAsEscapeDoes) {
  std::memcpy(screen.rows[2], "  abcde", 7);
  history_reset();
  draw_editor_view();
  const std::vector<std::string> before = rows();
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
  };
  const Case cases[] = {
      {"carried", {KC_ALT_B, KC_RIGHT, KC_ALT_M, KC_RIGHT, KC_DOWN}},
      {"waiting to be filled", {KC_ALT_B, KC_RIGHT, KC_ALT_F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    at(2, 2);
    for (uint16_t k : c.keys) headless_keys({k});
    press(8, 5);
    release(8, 5);
    run_and_look({});
    EXPECT_EQ(seen_highlight, Cells{});
    EXPECT_FALSE(seen_marking);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(shown_rows(), before);
    EXPECT_EQ(screen.cur_col, 8);
    EXPECT_EQ(screen.cur_row, 5);
    EXPECT_FALSE(history_undo()) << "no step was made";
  }
}

// ---- the resize mode -------------------------------------------------------

class ResizeMouseTest : public MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    editor.mode = MODE_SIZE;
    enter();
  }
  // A left drag from console cell (c0, r0) over (c1, r1) to (c2, r2).
  static void drag_frame(int c0, int r0, int c1, int r1, int c2, int r2) {
    headless_mouse(B::left, A::press, c0, r0);
    headless_mouse(B::left, A::drag, c1, r1);
    headless_mouse(B::left, A::release, c2, r2);
  }
};

// The 30 x 8 frame has its right border in console column 32 and its bottom
// border in row 10; dragging a border puts it under the pointer, within
// 20 x 3 and 78 x 22.
TEST_F(ResizeMouseTest, DraggingTheFrameSetsTheSizeWithinTheLimits) {
  struct Case {
    const char* what;
    int c0, r0, c1, r1, c2, r2;
    int width, height;
  };
  const Case cases[] = {
      {"right border wider", 32, 4, 36, 6, 40, 7, 38, 8},
      {"right border narrower", 32, 9, 30, 9, 28, 9, 26, 8},
      {"bottom border lower", 12, 10, 14, 12, 15, 13, 30, 11},
      {"bottom border higher", 12, 10, 12, 7, 12, 6, 30, 4},
      {"the corner", 32, 10, 40, 15, 44, 18, 42, 16},
      {"past the largest size", 32, 10, 80, 25, 80, 25, 78, 22},
      {"past the smallest size", 32, 10, 2, 2, 1, 1, 20, 3},
      {"a press inside the design holds nothing", 10, 5, 40, 15, 44, 18, 30, 8},
      {"a press on the left border holds nothing", 1, 5, 40, 15, 44, 18, 30, 8},
      {"a press on the top border holds nothing", 12, 1, 12, 5, 12, 6, 30, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    drag_frame(c.c0, c.r0, c.c1, c.r1, c.c2, c.r2);
    run();
    EXPECT_EQ(screen.width, c.width);
    EXPECT_EQ(screen.height, c.height);
    EXPECT_EQ(console_text(1, c.width + 2, 1), "\xBB") << "the frame redrawn at the new size";
    EXPECT_EQ(console_text(c.height + 2, 1, 1), "\xC8");
  }
}

// Only the left button holds the frame, and the drag ends with its release.
TEST_F(ResizeMouseTest, TheFrameIsHeldFromTheLeftPressToTheRelease) {
  headless_mouse(B::right, A::press, 32, 4);
  headless_mouse(B::right, A::drag, 40, 4);
  run();
  EXPECT_EQ(screen.width, 30);
  drag_frame(32, 4, 36, 4, 36, 4);
  headless_mouse(B::left, A::drag, 50, 4);  // after the release
  run();
  EXPECT_EQ(screen.width, 34);
}

TEST_F(ResizeMouseTest, AFrameDragIsOneUndoStep) {
  drag_frame(32, 10, 36, 12, 40, 14);
  run();
  EXPECT_EQ(screen.width, 38);
  EXPECT_EQ(screen.height, 12);
  run({KC_ALT_Z});
  EXPECT_EQ(screen.width, 30);
  EXPECT_EQ(screen.height, 8);
}
}  // namespace
