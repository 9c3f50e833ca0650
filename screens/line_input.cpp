// The one-line text entry of the command screens: the file name at F7 and F8,
// the editor command at F5. Editing happens only at the end of the text.
#include "screens/line_input.h"

#include <cstring>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "records/editor_state.h"
#include "screens/dialog.h"

namespace {
constexpr int MAX_TEXT = NAME_BUFFER - 1;
}  // namespace

// Shows what the buffer already holds and lets the user extend or erase it;
// true when the entry ends with Enter, false with Escape, and the buffer keeps
// the edited text either way. Only a typed Enter or Escape ends it.
bool line_input(char* buffer) {
  // A buffer that somehow lost its terminator is cut at the limit rather than
  // read past its end.
  int len = static_cast<int>(strnlen(buffer, MAX_TEXT));
  buffer[len] = '\0';
  tty_print("%s", buffer);  // as an argument, so a % in a name prints as itself

  bool confirmed = false;
  for (;;) {
    const KeyCode k = screen_key();
    if (k > 0xFF) {  // arrows, Home, Delete, function keys: no editing meaning here
      key_queue_drop_paste();
      continue;
    }
    // A paste is typed up to its first line break, which is no Enter: the
    // rest of it, if any, never reaches a question that follows.
    if ((k == KC_ENTER || k == KC_ESCAPE || k == KC_BACKSPACE) && key_queue_drop_paste()) continue;
    if (k == KC_ENTER) {
      confirmed = true;
      break;
    }
    if (k == KC_ESCAPE) break;
    if (k == KC_BACKSPACE) {
      if (len > 0) {
        tty_print("\b \b");
        buffer[--len] = '\0';
      }
      continue;
    }
    if (k >= 32 && k <= 255 && len < MAX_TEXT) {
      con_putch(k);
      buffer[len++] = static_cast<char>(k);
      buffer[len] = '\0';
    }
  }
  tty_print("\n");
  return confirmed;
}
