// F10 and the end of the program: the quit question, with the offer to save
// unsaved work, and the farewell banner that stays on the console afterwards.
#include "screens/quit_farewell.h"

#include "app/editor_state.h"
#include "console/console.h"
#include "screens/dialog.h"
#include "screens/save_load.h"
#include "view/editor_view.h"

namespace {
constexpr int BANNER_LINES = 20;
constexpr int BANNER_COL = 14;
constexpr int BANNER_ROW = 2;

// The banner as it shows (code page 437 bytes below, each line with its line
// feed; 51 characters wide, the last line 50):
//
//   ╒═════════╦═════════════════════════════╦═════════╕
//   │ ░▒▓█▓▒░ ║             ■               ║ ░▒▓█▓▒░ │
//   ╞═════════╝                             ╚═════════╡
//   │           Thanks for using Framewry !           │
//   ╞══════════╗                           ╔══════════╡
//   │          ╚═══════════════════════════╝          │
//   │     If you found this program useful, don't     │
//   │         forget to send a postcard to :          │
//   │      ░                                 ░        │
//   │     ░▒░     The Framewry project,     ░▒░       │
//   │    ░▒▓▒░    c/o its project pages    ░▒▓▒░      │
//   │   ░▒▓█▓▒░   at the postal address   ░▒▓█▓▒░     │
//   │    ░▒▓▒░    given on those pages.    ░▒▓▒░      │
//   │     ░▒░                               ░▒░       │
//   │      ░                                 ░        │
//   │                                                 │
//   │     Framewry is free : it costs you nothing     │
//   │               but that postcard !               │
//   ╘╗                                               ╔╛
//    ╙───────────────────────────────────────────────╜
// clang-format off
constexpr const char* BANNER[BANNER_LINES] = {
    "\xD5\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB8\n",  // 1
    "\xB3 \xB0\xB1\xB2\xDB\xB2\xB1\xB0 \xBA             \xFE               \xBA \xB0\xB1\xB2\xDB\xB2\xB1\xB0 \xB3\n",  // 2
    "\xC6\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC                             \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB5\n",  // 3
    "\xB3           Thanks for using Framewry !           \xB3\n",  // 4
    "\xC6\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB                           \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB5\n",  // 5
    "\xB3          \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC          \xB3\n",  // 6
    "\xB3     If you found this program useful, don't     \xB3\n",  // 7
    "\xB3         forget to send a postcard to :          \xB3\n",  // 8
    "\xB3      \xB0                                 \xB0        \xB3\n",  // 9
    "\xB3     \xB0\xB1\xB0     The Framewry project,     \xB0\xB1\xB0       \xB3\n",  // 10
    "\xB3    \xB0\xB1\xB2\xB1\xB0    c/o its project pages    \xB0\xB1\xB2\xB1\xB0      \xB3\n",  // 11
    "\xB3   \xB0\xB1\xB2\xDB\xB2\xB1\xB0   at the postal address   \xB0\xB1\xB2\xDB\xB2\xB1\xB0     \xB3\n",  // 12
    "\xB3    \xB0\xB1\xB2\xB1\xB0    given on those pages.    \xB0\xB1\xB2\xB1\xB0      \xB3\n",  // 13
    "\xB3     \xB0\xB1\xB0                               \xB0\xB1\xB0       \xB3\n",  // 14
    "\xB3      \xB0                                 \xB0        \xB3\n",  // 15
    "\xB3                                                 \xB3\n",  // 16
    "\xB3     Framewry is free : it costs you nothing     \xB3\n",  // 17
    "\xB3               but that postcard !               \xB3\n",  // 18
    "\xD4\xBB                                               \xC9\xBE\n",  // 19
    " \xD3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBD\n",  // 20
};
// clang-format on

// Reads the answer to a Y/N question and shows it behind the question.
int ask_yes_no() {
  const int answer = read_yes_no();
  tty_putc(answer);
  return answer;
}
}  // namespace

// Asks whether to quit and, when the screen has unsaved changes, whether to
// save it first; 1 ends the program (saved or not), 0 goes back to editing.
int confirm_quit() {
  dialog_setup();
  tty_print("\n\n           Are you sure you want to quit (Y/N) ? ");
  if (ask_yes_no() == 'N') {
    draw_editor_view();
    return 0;
  }
  if (editor.modified == 0) return 1;
  tty_print("\n\n           Do you want to save your screen (Y/N) ? ");
  // The program ends whether the save is done or cancelled at the name.
  if (ask_yes_no() == 'Y') save_dialog();
  return 1;
}

// Leaves the farewell banner on a clear console, rows 2 to 21 from column 14,
// with the cursor at the start of row 22 for the shell's prompt.
void farewell_screen() {
  con_window(1, 1, 80, 25);
  con_clear();
  set_cursor_shape(CURSOR_DIALOG);
  con_goto(BANNER_COL, BANNER_ROW);
  for (int i = 0; i < BANNER_LINES; ++i) {
    if (i > 0) con_goto(BANNER_COL, con_where_row());
    tty_print("%s", BANNER[i]);
  }
}
