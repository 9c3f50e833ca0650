// The program's entry: the command line, then the editor on the real
// terminal, then the farewell banner left on the normal screen.
#include <unistd.h>

#include <clocale>
#include <cstdio>

#include "app/autosave.h"
#include "app/command_line.h"
#include "app/farewell_text.h"
#include "app/main_loop.h"
#include "app/recovery.h"
#include "console/idle.h"
#include "edit/history/history.h"
#include "terminal/terminal.h"

namespace {
// Prints the banner on the normal screen, so it stays in the shell's
// scrollback and the prompt comes up below it, in one write.
void print_banner() {
  static char text[FAREWELL_TEXT_MAX];
  std::fwrite(text, 1, farewell_text(text, terminal_utf8(), false), stdout);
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
  editor_startup(file ? 2 : 1, args);
  // The line above is hidden behind the picture: the top border says it
  // too, until the first key.
  recovery_note(file);
  editor_main_loop();
  // F10 was confirmed: the work was saved, or the user chose not to.
  idle_set(nullptr);
  recovery_remove();

  terminal_close_for_farewell();
  print_banner();
  if (const char* note = terminal_glyph_note()) std::fputs(note, stderr);
  recovery_notice(file);
  return 0;
}
