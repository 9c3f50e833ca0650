// F6: the cursor step, how far the cursor moves after each placed character,
// entered as one signed digit per direction.
#include "screens/step_screen.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "screen/screen.h"
#include "screens/dialog.h"
#include "view/editor_view.h"

namespace {
constexpr KeyCode KEY_MINUS = '-';

// Takes back the pending minus sign shown at the cursor.
void erase_minus() { tty_print("\b \b"); }
}  // namespace

// Shows the current step and asks for the horizontal and then the vertical
// value; the editing view comes back with the new step in force.
void step_screen() {
  dialog_setup();
  tty_print("\nIn this screen you define the cursor step that takes place after typing\n");
  tty_print("a character. Current setings are :\n");
  tty_print("Horizontal movement : %d\nVertical movement : %d\n", static_cast<int>(screen.step_h),
            static_cast<int>(screen.step_v));
  tty_print("Values can be positive or negative (or 0), but cannot exceed or equal to\n");
  tty_print("screen dimensions. Also must be less than 10 / more than -10\n\n");
  tty_print("Enter horizontal step : ");
  screen.step_h = input_step(screen.width, screen.step_h);
  tty_print("Enter vertical step : ");
  screen.step_v = input_step(screen.height, screen.step_v);
  draw_editor_view();
}

// Reads one step value: an optional minus sign and a digit below `limit` (and
// below 10); Escape keeps `old`. Keys that would give no valid value are
// passed over, so the entry always ends with a value in range or the old one.
int16_t input_step(int16_t limit, int16_t old) {
  const int top = limit > 10 ? 10 : limit;  // digits 0 .. top - 1 are accepted
  bool minus = false;
  int value = old;
  for (;;) {
    const KeyCode k = screen_key();        // an extended key matches nothing below
    if (key_queue_drop_paste()) continue;  // a step is typed, never pasted
    if (k == KC_BACKSPACE && minus) {
      erase_minus();
      minus = false;
    } else if (k == KEY_MINUS && !minus) {
      con_putch(KEY_MINUS);
      minus = true;
    } else if (k >= '0' && k < '0' + top) {
      if (minus) erase_minus();
      value = minus ? -(k - '0') : k - '0';
      break;
    } else if (k == KC_ESCAPE) {
      if (minus) erase_minus();
      value = old;
      break;
    }
  }
  tty_print("%d\n", value);
  return static_cast<int16_t>(value);
}
