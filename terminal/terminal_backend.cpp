// The terminal backend's session: takes the terminal over (curses on the
// alternate screen, raw keys, bracketed paste), hands it to another program
// and back, and gives it back as it was however the program ends. The
// picture is drawn by terminal_output.cpp, keys are read by
// terminal_input.cpp.
#include <curses.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/backend.h"
#include "terminal/locale.h"
#include "terminal/terminal.h"
#include "terminal/terminal_parts.h"
#include "terminal/terminal_signals.h"

void (*terminal_on_signal)(int sig) = nullptr;

namespace {
constexpr char PASTE_ON[] = "\033[?2004h";
constexpr char PASTE_OFF[] = "\033[?2004l";

bool is_open = false;

void present() { output_present(); }
void fill_keys(bool wait) { input_fill_keys(wait); }
void sound_bell() { beep(); }

// Hands the terminal to another program (the external editor).
void suspend() {
  session_send(PASTE_OFF);
  signals_set_suspended(true);
  def_prog_mode();
  endwin();
}

// Takes the terminal back and repaints all of it.
void resume() {
  reset_prog_mode();
  signals_set_suspended(false);
  output_update_size();
  refresh();
  session_send(PASTE_ON);
  output_present();
}

const Backend terminal_backend = {present, fill_keys, sound_bell, suspend, resume};

// What a crash writes to give the terminal back: attributes off, cursor
// shown, keypad and alternate screen left, bracketed paste off.
void prepare_crash_restore() {
  char bytes[512];
  size_t len = 0;
  const char* parts[] = {terminal_capability("sgr0"), terminal_capability("cnorm"), terminal_capability("rmkx"), terminal_capability("rmcup"),
                         PASTE_OFF};
  for (const char* part : parts) {
    if (!part) continue;
    const size_t n = std::strlen(part);
    if (len + n > sizeof bytes) break;
    std::memcpy(bytes + len, part, n);
    len += n;
  }
  signals_set_restore_bytes(bytes, len);
}
}  // namespace

bool terminal_open() {
  if (is_open) return true;
  output_set_utf8(locale_is_utf8());
  if (!signals_install()) {
    std::fprintf(stderr, "framewry: cannot set up signal handling\n");
    return false;
  }
  if (!newterm(nullptr, stdout, stdin)) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "framewry: the terminal type \"%s\" is unknown; set TERM to your terminal's type\n",
                 term ? term : "");
    return false;
  }
  if (!terminal_capability("cup")) {
    // A terminal that cannot place the cursor (TERM=dumb) can show no picture.
    endwin();
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "framewry: the terminal type \"%s\" cannot place the cursor; a full-screen terminal is needed\n",
                 term ? term : "");
    return false;
  }
  // ncurses flushes after every cursor move until the program has left
  // curses once and refreshed again; leaving it before the first refresh
  // makes the first picture and every later one go out in one write.
  endwin();
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // curses reads no keys; without smkx cursor keys come as ESC [ A
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // finish every update even while keys are waiting
  input_learn_terminal_keys();
  prepare_crash_restore();
  input_reset();
  is_open = true;
  output_invalidate();
  output_update_size();  // the first present takes the terminal over and paints it all
  session_send(PASTE_ON);
  backend_install(&terminal_backend);
  return true;
}

void terminal_close() {
  if (!is_open) return;
  is_open = false;
  backend_install(nullptr);
  session_send(PASTE_OFF);
  curs_set(1);
  endwin();
}

bool terminal_utf8() { return output_utf8(); }

void session_send(const char* s) { (void)!write(STDOUT_FILENO, s, std::strlen(s)); }

bool session_restore_after_stop() {
  if (!is_open || isendwin()) return false;
  reset_prog_mode();
  session_send(PASTE_ON);
  return true;
}

const char* terminal_capability(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

[[noreturn]] void terminal_exit_on_signal(int sig) {
  terminal_close();
  if (terminal_on_signal) terminal_on_signal(sig);
  std::exit(128 + sig);
}

void session_stop() {
  if (!is_open || isendwin()) {
    signals_stop_now();
    return;
  }
  suspend();
  signals_stop_now();
  resume();
}
