// F6: the cursor step screen and its one-digit entry.
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "screens/dialog.h"
#include "screens/step_screen.h"
#include "test_support.h"
#include "wait_capture.h"

namespace {

// Feeds scripted keys to the step entry and compares the value it ends on with what the console
// shows. Some tests call input_step directly after printing a prompt of their own. The others run
// step_screen, which asks for the horizontal step, bounded by the screen's width, and then the
// vertical one, bounded by its height, and stores both in the screen record. Where the picture
// between keys matters, capture_keys supplies the keys and wait_pictures holds one picture per
// wait.
class StepScreenTest : public EditorTest {};

struct StepCase {
  const char* what;
  // The digit must stay below this with either sign: a limit of 10 still takes 9, a limit of 9
  // refuses it.
  int16_t limit;
  // Returned when Escape ends the entry, even after a minus was typed.
  int16_t old;
  std::vector<uint16_t> keys;
  int16_t expected;
  // Shows the accepted value, not the keystrokes: '-' then '0' ends as "Step : 0", with the minus
  // gone.
  const char* shown;  // the prompt line afterwards
};

TEST_F(StepScreenTest, InputStepCases) {
  const StepCase cases[] = {
      {"a digit", 40, 1, {'5'}, 5, "Step : 5"},
      {"minus then digit", 40, 1, {'-', '3'}, -3, "Step : -3"},
      {"minus taken back", 40, 1, {'-', KC_BACKSPACE, '3'}, 3, "Step : 3"},
      {"minus then Escape", 40, 4, {'-', KC_ESCAPE}, 4, "Step : 4"},
      {"Escape keeps a negative old value", 40, -4, {KC_ESCAPE}, -4, "Step : -4"},
      {"a second minus is ignored", 40, 0, {'-', '-', '7'}, -7, "Step : -7"},
      {"minus zero", 40, 2, {'-', '0'}, 0, "Step : 0"},
      {"Backspace with nothing typed", 40, 0, {KC_BACKSPACE, '2'}, 2, "Step : 2"},
      {"9 under a wide screen", 78, 0, {'9'}, 9, "Step : 9"},
      {"9 under a limit of exactly 10", 10, 0, {'9'}, 9, "Step : 9"},
      {"a limit of 3 refuses 3 to 9", 3, 0, {'3', '9', '5', '2'}, 2, "Step : 2"},
      {"a limit of 3 with minus", 3, 0, {'-', '3', '1'}, -1, "Step : -1"},
      {"a limit of 9 refuses 9", 9, 0, {'9', '8'}, 8, "Step : 8"},
      {"letters, Enter, Tab, arrows, function keys",
       40,
       0,
       {'a', KC_ENTER, KC_TAB, KC_UP, KC_F1, KC_F10, '+', '6'},
       6,
       "Step : 6"},
      // An extended key whose scan code is a digit's or the minus sign's code.
      {"scan codes are not digits", 40, 0, {0x3500, 0x3100, 0x2D00, '4'}, 4, "Step : 4"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole table, and each entry leaves the cursor on row 2. Without this
    // reset the next prompt would not land on row 1, where it is read.
    console_reset();
    headless_install();
    tty_print("Step : ");
    for (uint16_t k : c.keys) headless_keys({k});
    EXPECT_EQ(input_step(c.limit, c.old), c.expected);
    EXPECT_EQ(console_line(1), c.shown);
    EXPECT_EQ(cursor_col(), 1);
    EXPECT_EQ(cursor_row(), 2);
    EXPECT_EQ(headless_exhausted(), 0);
  }
}

TEST_F(StepScreenTest, TheMinusSignShowsWhilePendingAndDigitsAreNotEchoed) {
  tty_print("Step : ");
  // Under a limit of 3 the 8 is refused without ending the entry or losing the sign, so the 2
  // gives -2.
  capture_keys({'-', '-', '8', '2'});
  EXPECT_EQ(input_step(3, 0), -2);
  const auto& p = wait_pictures();
  // Each picture precedes its key: p[0] is the bare prompt, p[3] the state after the 8 and before
  // the 2.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].text(1), "Step :");
  EXPECT_EQ(p[1].text(1), "Step : -");
  EXPECT_EQ(p[2].text(1), "Step : -");  // one minus sign after two
  EXPECT_EQ(p[3].text(1), "Step : -");  // the refused 8 left no trace
  // The prompt fills columns 1 to 7 and the minus column 8.
  EXPECT_EQ(p[3].cursor_col, 9);
}

TEST_F(StepScreenTest, TheScreenShowsTheCurrentStepAndTakesBothValues) {
  screen.width = 40;
  screen.height = 10;
  screen.step_h = 1;
  screen.step_v = 0;
  // F6 and x are ignored by the first prompt, which 5 ends; F1 is ignored by the second, where
  // Escape keeps the 0.
  capture_keys({KC_F6, 'x', '5', KC_F1, KC_ESCAPE});
  step_screen();
  EXPECT_EQ(screen.step_h, 5);
  EXPECT_EQ(screen.step_v, 0);
  EXPECT_EQ(waits_past_script(), 0);

  const auto& p = wait_pictures();
  ASSERT_EQ(p.size(), 5u);
  // The wait before F1, the first at the vertical prompt. Row 4 still gives the old step of 1
  // although 5 has been entered.
  const WaitPicture& at_vertical = p[3];
  const std::vector<std::string> expected = {
      "",
      "In this screen you define the cursor step that takes place after typing",
      "a character. Current setings are :",
      "Horizontal movement : 1",
      "Vertical movement : 0",
      "Values can be positive or negative (or 0), but cannot exceed or equal to",
      "screen dimensions. Also must be less than 10 / more than -10",
      "",
      "Enter horizontal step : 5",
      "Enter vertical step :",
  };
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(at_vertical.text(static_cast<int>(i) + 1), expected[i]) << i;
  for (int row = 11; row <= 25; ++row) EXPECT_EQ(at_vertical.text(row), "");
  EXPECT_EQ(at_vertical.cursor_col, 23);
  EXPECT_EQ(at_vertical.cursor_row, 10);
  EXPECT_EQ(at_vertical.cursor_shape, CURSOR_DIALOG);
  EXPECT_EQ(p[0].text(9), "Enter horizontal step :");
}

TEST_F(StepScreenTest, NegativeValuesShowWithTheirSign) {
  screen.width = 40;
  screen.height = 10;
  screen.step_h = -3;
  screen.step_v = -9;
  capture_keys({'-', '9', '-', '9'});
  step_screen();
  EXPECT_EQ(screen.step_h, -9);
  EXPECT_EQ(screen.step_v, -9);
  const WaitPicture& first = wait_pictures().at(0);
  EXPECT_EQ(first.text(4), "Horizontal movement : -3");
  EXPECT_EQ(first.text(5), "Vertical movement : -9");
  // Two keys answer the first prompt, so picture 2 is the first to show its result.
  EXPECT_EQ(wait_pictures().at(2).text(9), "Enter horizontal step : -9");
}

TEST_F(StepScreenTest, ALowScreenBoundsTheVerticalStep) {
  screen.width = 40;
  screen.height = 3;
  // The first 9 is the horizontal step; the other five keys go to the vertical prompt, where the
  // minus outlasts the refused 4.
  capture_keys({'9', '3', '9', '-', '4', '2'});
  step_screen();
  EXPECT_EQ(screen.step_h, 9);   // the width never bounds below 10
  EXPECT_EQ(screen.step_v, -2);  // 3, 9 and 4 refused
  EXPECT_EQ(waits_past_script(), 0);
}

TEST_F(StepScreenTest, TheEditingViewComesBackInTheCurrentMode) {
  for (int16_t mode : {MODE_SIZE, MODE_SINGLE}) {
    SCOPED_TRACE(mode);
    editor.mode = mode;
    capture_keys({'2', '1'});
    step_screen();
    // The prompts use CURSOR_DIALOG, so step_screen has to set the shape that belongs to the mode
    // before it returns.
    EXPECT_EQ(console.cursor_shape, mode == MODE_SIZE ? CURSOR_HIDDEN : CURSOR_NORMAL);
  }
}

}  // namespace
