// What every command screen shares: the whole-screen set-up, the "press any
// key" wait and the Y/N question. Keys are read raw here, not through the key
// reader, so function keys are never commands on these screens. A paste
// answers nothing: what was pasted is dropped whole.
#include "screens/dialog.h"

#include "console/console.h"
#include "console/key_codes.h"
#include "console/key_queue.h"

// Gives the dialog the whole console, blank, with the command screens' cursor.
void dialog_setup() {
  con_window(1, 1, 80, 25);
  con_clear();
  set_cursor_shape(CURSOR_DIALOG);
}

uint16_t screen_key() {
  // Keys typed ahead are all taken here: the picture goes out after them.
  if (!key_queue_has_typed()) console_present();
  return key_read();
}

// Waits for any one key. The mouse is no key here: a click on a command
// screen does nothing.
void wait_any_key() {
  for (;;) {
    if (screen_key() == KC_MOUSE) continue;
    if (!key_queue_drop_paste()) return;
  }
}

// Waits until the user answers Y or N in either case; every other key, Escape
// and extended keys included, is passed over without a sound or an echo.
int read_yes_no() {
  for (;;) {
    int k = screen_key();
    if (k > 0xFF) continue;  // an extended key is never an answer
    if (key_queue_drop_paste()) continue;
    if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
    if (k == 'Y' || k == 'N') return k;
  }
}
