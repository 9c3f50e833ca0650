// F10 and the end of the program: the quit question, with the offer to save
// unsaved work, and the farewell banner that stays on the console afterwards.
#include "screens/quit_farewell.h"

#include "console/console.h"
#include "console/cp437.h"
#include "records/editor_state.h"
#include "screens/dialog.h"
#include "screens/save_load.h"
#include "view/editor_view.h"

namespace {
constexpr int BANNER_COL = 14;
constexpr int BANNER_ROW = 2;

// The banner, 51 characters wide (the last line 50), each line with its line feed.
// clang-format off
constexpr auto BANNER = cp437_text(
    "╒═════════╦═════════════════════════════╦═════════╕\n"
    "│ ░▒▓█▓▒░ ║             ■               ║ ░▒▓█▓▒░ │\n"
    "╞═════════╝                             ╚═════════╡\n"
    "│           Thanks for using Framewry !           │\n"
    "╞══════════╗                           ╔══════════╡\n"
    "│          ╚═══════════════════════════╝          │\n"
    "│     If you found this program useful, don't     │\n"
    "│         forget to send a postcard to :          │\n"
    "│      ░                                 ░        │\n"
    "│     ░▒░     The Framewry project,     ░▒░       │\n"
    "│    ░▒▓▒░    c/o its project pages    ░▒▓▒░      │\n"
    "│   ░▒▓█▓▒░   at the postal address   ░▒▓█▓▒░     │\n"
    "│    ░▒▓▒░    given on those pages.    ░▒▓▒░      │\n"
    "│     ░▒░                               ░▒░       │\n"
    "│      ░                                 ░        │\n"
    "│                                                 │\n"
    "│     Framewry is free : it costs you nothing     │\n"
    "│               but that postcard !               │\n"
    "╘╗                                               ╔╛\n"
    " ╙───────────────────────────────────────────────╜\n");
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
  bool line_start = false;
  for (size_t i = 0; i < BANNER.size; ++i) {
    if (line_start) con_goto(BANNER_COL, con_where_row());
    tty_putc(BANNER.bytes[i]);
    line_start = BANNER.bytes[i] == '\n';
  }
}
