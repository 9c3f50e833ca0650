// The program's entry in the browser page: the editor on the page's
// terminal (web/page.js), the farewell banner left in it, and what the
// page's buttons ask of the program while it waits for keys: Download's
// copy of the design. The page starts the program afresh for "Start again".
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "app/autosave.h"
#include "app/farewell_text.h"
#include "app/main_loop.h"
#include "app/recovery.h"
#include "console/idle.h"
#include "edit/history/history.h"
#include "records/editor_state.h"
#include "screen/screen_file.h"
#include "system/file_names.h"
#include "terminal/terminal.h"
#include "terminal/tty_io.h"

namespace {
// clang-format off
EM_JS(void, page_ended, (), { Module.page.ended(); });
// clang-format on

// What the program does while it waits for a key, as in the terminal: the
// undo step the last key ended is recorded, and the autosave, whose file
// the page then keeps in the browser's storage.
void wait_work(KeysWaiting keys_waiting) {
  history_settle();
  autosave_idle(keys_waiting);
}

// The design's file name for Download: the last part of the file last
// loaded or saved, or framewry.scr for a design that has none.
const char* design_name() {
  const char* path = editor.last_path[0] != '\0' ? editor.last_path : "framewry.scr";
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}
}  // namespace

// Download: the design as F7 would write it now (its encoding, CR LF),
// into the file `path`; its own name into `name` (`size` bytes). 0 when
// written, else the screen file writer's error.
extern "C" EMSCRIPTEN_KEEPALIVE int page_download(const char* path, char* name, int size) {
  const char* own = design_name();
  const size_t len = std::strlen(own);
  if (size <= 0 || len >= static_cast<size_t>(size)) return FILE_IO_ERROR;
  std::memcpy(name, own, len + 1);
  return write_screen_file(path, editor.file_encoding);
}

int main() {
  // The page's files are the user's own: written readable, as a shell's
  // umask would (emscripten starts with one that lets no one read them).
  umask(022);
  std::setlocale(LC_CTYPE, "");
  TerminalOptions options;
  options.on_signal = {recovery_save, recovery_report};
  idle_set(wait_work);
  if (!terminal_open(options)) return 2;

  const char* args[] = {"framewry", nullptr};
  editor_main(1, args);
  idle_set(nullptr);
  recovery_remove();

  // The banner stays in the terminal, below it the page's Start again.
  terminal_close_for_farewell();
  static char text[FAREWELL_TEXT_MAX];
  tty_write(STDOUT_FILENO, text, farewell_text(text, terminal_utf8(), true));
  page_ended();
  return 0;
}
