// The glyph picker (Alt-G): its table and code line, the highlight's moves
// round the table past the codes it does not offer, Enter placing the code as
// a typed character would be placed, Escape changing nothing, the code
// remembered for the next time, the clicks that highlight and place, and the
// key doing nothing in mode 2.
#include <cstring>
#include <string>

#include "cell_snapshot.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "edit/modes/drawing_mode.h"
#include "edit/modes/resize_mode.h"
#include "screens/glyph_picker.h"
#include "test_support.h"
#include "view/editor_view.h"

namespace {

class GlyphPickerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.mode = MODE_SINGLE;
    blank_screen(30, 8);
    editor.leave_mode = 0;
    draw_editor_view();
  }
  static void run(std::initializer_list<uint16_t> keys) {
    headless_keys(keys);
    headless_keys({KC_F3});
    editor.leave_mode = 0;
    drawing_mode_loop();
    EXPECT_EQ(headless_exhausted(), 0);
  }
};

// What the console shows while the picker waits, taken from inside the wait.
std::string seen_code_line;
int seen_cursor_col, seen_cursor_row;
uint8_t seen_glyph_A, seen_glyph_C9, seen_zero, seen_ten, seen_ff, seen_left, seen_right, seen_attr;
void look() {
  seen_code_line = console_line(21);
  seen_cursor_col = cursor_col();
  seen_cursor_row = cursor_row();
  // 0-based console cells: code x at row 3 + x / 16, column 12 + 4 * (x % 16).
  seen_glyph_A = console.cells[3 + 4][12 + 4].ch;     // 65
  seen_glyph_C9 = console.cells[3 + 12][12 + 36].ch;  // 201
  seen_zero = console.cells[3][12].ch;
  seen_ten = console.cells[3][12 + 40].ch;
  seen_ff = console.cells[3 + 15][12 + 60].ch;
  seen_left = console.cells[3 + 12][12 + 35].ch;
  seen_right = console.cells[3 + 12][12 + 37].ch;
  seen_attr = console.cells[3 + 12][12 + 36].attr;
  key_queue_push_deferred(KC_ESCAPE);
  key_queue_push_deferred(KC_F3);  // leaves the mode loop
  headless_on_wait(nullptr);
}

TEST_F(GlyphPickerTest, TheTableShowsEveryOfferedCodeAndTheHighlightedOnesValue) {
  editor.glyph_code = 201;
  headless_keys({KC_ALT_G});
  headless_on_wait(look);
  drawing_mode_loop();
  EXPECT_EQ(headless_exhausted(), 0);
  EXPECT_EQ(seen_glyph_A, 'A');
  EXPECT_EQ(seen_glyph_C9, 201);
  EXPECT_EQ(seen_zero, ' ') << "0 is not offered";
  EXPECT_EQ(seen_ten, ' ') << "10 is not offered";
  EXPECT_EQ(seen_ff, ' ') << "255 is not offered";
  EXPECT_EQ(seen_left, '[');
  EXPECT_EQ(seen_right, ']');
  EXPECT_EQ(seen_attr, 0x70) << "reverse video";
  EXPECT_NE(seen_code_line.find("Code: 201 (C9h)"), std::string::npos) << seen_code_line;
  EXPECT_EQ(seen_cursor_col, 12 + 36 + 1) << "the cursor on the highlighted glyph";
  EXPECT_EQ(seen_cursor_row, 3 + 12 + 1);
  // Escape: back in the editor view, nothing placed.
  EXPECT_EQ(screen_row(0), std::string(30, ' '));
  EXPECT_EQ(console_text(1, 1, 1), "\xC9") << "the editor view is back";
  EXPECT_EQ(console.cells[15][48].attr, console.text_attr) << "the highlight gone with the picker";
}

TEST(GlyphPickerMove, TheHighlightWrapsRoundRowsAndColumnsPastTheCodesNotOffered) {
  struct Case {
    int from, dx, dy, to;
  };
  const Case cases[] = {
      {65, 1, 0, 66},   {65, -1, 0, 64},  {65, 0, 1, 81}, {65, 0, -1, 49},  {31, 1, 0, 16},   {16, -1, 0, 31},
      {200, 0, 1, 216}, {8, 0, -1, 248},  {1, -1, 0, 15}, {16, 0, -1, 240}, {254, 1, 0, 240}, {240, -1, 0, 254},
      {239, 0, 1, 15},  {15, 0, -1, 239}, {9, 1, 0, 11},  {26, 0, -1, 250}, {11, -1, 0, 9},   {250, 0, 1, 26},
  };
  for (const Case& c : cases)
    EXPECT_EQ(glyph_picker_move(c.from, c.dx, c.dy), c.to) << c.from << " by " << c.dx << "," << c.dy;
}

// Enter places the code at the cursor as a typed character: overwrite or
// insert, then the cursor step; codes no key can type go in too.
TEST_F(GlyphPickerTest, EnterPlacesTheCodeAsATypedCharacter) {
  std::memcpy(screen.rows[2], "abc", 3);
  draw_editor_view();
  screen.step_h = 2;
  editor.glyph_code = 201;
  at(1, 2);
  run({KC_ALT_G, KC_RIGHT, KC_ENTER});  // 202
  EXPECT_EQ(screen_row(2).substr(0, 4),
            "a\xCA"
            "c ");
  EXPECT_EQ(shown(1, 2), 202);
  EXPECT_EQ(screen.cur_col, 3) << "the cursor step applied";
  EXPECT_EQ(editor.modified, 1);

  editor.insert_on = 1;
  draw_editor_view();
  at(0, 2);
  editor.glyph_code = 2;
  run({KC_ALT_G, KC_LEFT, KC_ENTER});  // 1, a control code
  EXPECT_EQ(screen_row(2).substr(0, 5),
            "\x01"
            "a\xCA"
            "c ");
  EXPECT_EQ(shown(0, 2), 1);

  editor.glyph_code = 14;
  at(0, 3);
  run({KC_ALT_G, KC_UP, KC_UP, KC_ENTER});  // 14 - 32 wraps to 238
  EXPECT_EQ(screen.rows[3][0], 238);
}

TEST_F(GlyphPickerTest, EscapeChangesNothingAndTheLastChoiceIsRemembered) {
  editor.glyph_code = 100;
  at(4, 4);
  run({KC_ALT_G, KC_RIGHT, KC_ESCAPE});
  EXPECT_EQ(screen_row(4), std::string(30, ' '));
  EXPECT_EQ(screen.cur_col, 4);
  EXPECT_EQ(editor.modified, 0);
  EXPECT_EQ(editor.glyph_code, 100) << "Escape chooses nothing";

  run({KC_ALT_G, KC_DOWN, KC_ENTER, KC_ALT_G, KC_ENTER});
  EXPECT_EQ(screen_row(4).substr(4, 2), "tt") << "116 twice: the second Alt-G starts on it";
  EXPECT_EQ(editor.glyph_code, 116);
}

// No other key answers the picker, and no mouse report but a left press on
// the highlighted glyph: not a press between two glyphs, outside the table
// or on a code not offered, not the right button, the wheel, a drag or a
// release.
TEST_F(GlyphPickerTest, OnlyEnterEscapeAndASecondClickLeaveThePicker) {
  using B = MouseButton;
  using A = MouseAction;
  editor.glyph_code = 65;  // 'A' at console cell (17, 8), 1-based
  headless_keys({KC_ALT_G});
  headless_mouse(B::left, A::press, 19, 8);   // between 'A' and 'B'
  headless_mouse(B::left, A::press, 17, 2);   // the column header
  headless_mouse(B::left, A::press, 13, 4);   // code 0
  headless_mouse(B::left, A::press, 73, 19);  // code 255
  headless_mouse(B::right, A::press, 17, 8);
  headless_mouse(B::wheel_up, A::press, 17, 8);
  headless_mouse(B::left, A::drag, 17, 8);
  headless_mouse(B::left, A::release, 17, 8);
  run({'x', KC_F10, KC_DEL, KC_ENTER});
  EXPECT_EQ(screen_row(0).substr(0, 2), "A ");
  EXPECT_EQ(editor.quit, 0);
}

// A left press on a glyph, or on a bracket cell beside it, highlights it; a
// second press on it places it as Enter would, also the one highlighted when
// the picker opened.
TEST_F(GlyphPickerTest, AClickHighlightsAGlyphAndASecondOnePlacesIt) {
  using B = MouseButton;
  using A = MouseAction;
  const struct {
    int start;     // the code highlighted when the picker opens
    int col, row;  // 1-based console cells of the two presses
    int placed;
  } cases[] = {
      {65, 49, 16, 201},   // the glyph of C9h
      {65, 48, 16, 201},   // its left bracket
      {65, 50, 16, 201},   // its right bracket
      {65, 13 + 4, 4, 1},  // code 1, top left
      {65, 73, 18, 239},   // EFh, the last column
      {65, 69, 19, 254},   // FEh, the last offered code
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placed);
    editor.glyph_code = static_cast<int16_t>(c.start);
    at(3, 1);
    headless_keys({KC_ALT_G});
    headless_mouse(B::left, A::press, c.col, c.row);
    headless_mouse(B::left, A::release, c.col, c.row);
    headless_mouse(B::left, A::press, c.col, c.row);
    headless_mouse(B::left, A::release, c.col, c.row);
    run({});
    EXPECT_EQ(screen.rows[1][3], c.placed);
    EXPECT_EQ(screen.cur_col, 4) << "the cursor step applied";
    EXPECT_EQ(editor.glyph_code, c.placed) << "remembered for the next time";
  }
  // One press on the glyph highlighted at the start places it; a click on
  // another glyph first, then an arrow and Enter, places from the clicked one.
  editor.glyph_code = 66;
  at(0, 2);
  headless_keys({KC_ALT_G});
  headless_mouse(B::left, A::press, 21, 8);
  run({});
  EXPECT_EQ(screen.rows[2][0], 'B');
  at(0, 3);
  headless_keys({KC_ALT_G});
  headless_mouse(B::left, A::press, 21, 5);  // 12h
  headless_keys({KC_RIGHT, KC_ENTER});
  run({});
  EXPECT_EQ(screen.rows[3][0], 0x13);
}

TEST_F(GlyphPickerTest, AltGDoesNothingInTheResizeMode) {
  editor.mode = MODE_SIZE;
  draw_editor_view();
  const Snapshot before = snapshot();
  headless_keys({KC_ALT_G, KC_ENTER, KC_F2});
  editor.leave_mode = 0;
  resize_mode_loop();
  EXPECT_EQ(changed_since(before), Cells{});
  EXPECT_EQ(screen.width, 30);
}
}  // namespace
