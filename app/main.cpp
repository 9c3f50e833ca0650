// The program's entry: the command line, then the editor on the real
// terminal, then the farewell banner left on the normal screen.
#include <unistd.h>

#include <clocale>
#include <cstdio>

#include "app/autosave.h"
#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/recovery.h"
#include "console/ascii_fallback.h"
#include "console/console_state.h"
#include "console/cp437.h"
#include "console/idle.h"
#include "edit/history/history.h"
#include "terminal/terminal.h"

namespace {
// Prints the console's rows above the cursor on the normal screen, so the
// banner stays in the shell's scrollback and the prompt comes up below it.
// The rows go out in one write.
void print_banner() {
  static char text[CONSOLE_ROWS * (CONSOLE_COLS * 3 + 1)];
  size_t len = 0;
  const bool utf8 = terminal_utf8();
  for (int r = 0; r < console.cursor_row && r < CONSOLE_ROWS; ++r) {
    size_t kept = len;  // up to the last non-blank character of the row
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const uint8_t b = console.cells[r][c].ch;
      const bool blank = cp437_shows_blank(b);
      if (blank)
        text[len++] = ' ';
      else if (utf8)
        len += static_cast<size_t>(cp437_to_utf8(b, text + len));
      else
        text[len++] = ascii_stand_in(b);
      if (!blank) kept = len;
    }
    len = kept;
    text[len++] = '\n';
  }
  std::fwrite(text, 1, len, stdout);
  std::fflush(stdout);
}
// What the program does while it waits for a key, once the picture is out:
// the undo step the last key ended is recorded (it was left for now, so that
// the key's answer is not kept waiting for it), and the autosave.
void wait_work(KeysWaiting keys_waiting) {
  history_settle();
  autosave_idle(keys_waiting);
}

}  // namespace

int main(int argc, char** argv) {
  const char* file = nullptr;
  const int status = command_line_run(argc, argv, &file);
  if (status >= 0) return status;

  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("framewry: standard input and output must be a terminal\n", stderr);
    return 2;
  }
  // Only the character set matters here: loading every other category of the
  // locale would cost start-up time for nothing.
  std::setlocale(LC_CTYPE, "");
  TerminalOptions options;
  options.glyphs = command_line_glyphs();
  options.mouse = command_line_mouse();
  // Unsaved work goes to a recovery file when a signal ends the program, and
  // while the program waits for keys, against a kill no handler sees.
  options.on_signal = {recovery_save, recovery_report};
  idle_set(wait_work);
  // An earlier run's unsaved work is named before the terminal is taken
  // and again once it is given back, where the line stays.
  recovery_notice(file);
  if (!terminal_open(options)) return 2;

  const char* args[] = {argv[0], file, nullptr};
  editor_main(file ? 2 : 1, args);
  // F10 was confirmed: the work was saved, or the user chose not to.
  idle_set(nullptr);
  recovery_remove();

  terminal_close_for_farewell();
  print_banner();
  if (const char* note = terminal_glyph_note()) std::fputs(note, stderr);
  recovery_notice(file);
  return 0;
}
