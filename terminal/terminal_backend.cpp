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
// Button-event tracking (press, release, motion with a button held) with SGR
// coordinates, which have no limit at column 223 and pass through tmux.
constexpr char MOUSE_ON[] = "\033[?1002h\033[?1006h";
constexpr char MOUSE_OFF[] = "\033[?1006l\033[?1002l";

bool is_open = false;
bool mouse_wanted = true;

// The terminal's modes that curses does not set: on when the program has the
// terminal, off whenever it gives it away.
void modes_on() {
  session_send(PASTE_ON);
  if (mouse_wanted) session_send(MOUSE_ON);
}
void modes_off() {
  session_send(PASTE_OFF);
  session_send(MOUSE_OFF);
}

void present() { output_present(); }
void fill_keys(bool wait) { input_fill_keys(wait); }
void sound_bell() { beep(); }

// Hands the terminal to another program (the external editor).
void suspend() {
  modes_off();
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
  modes_on();
  output_present();
}

// OSC 52: the text in base64 for the terminal's clipboard ("c"). tmux keeps
// it as a paste buffer when its set-clipboard option allows; terminals that
// know no OSC 52 drop the sequence. One fixed buffer: 7 bytes of head, the
// base64 of at most CLIPBOARD_TEXT_MAX bytes, BEL and the terminator.
char osc52[7 + 4 * ((CLIPBOARD_TEXT_MAX + 2) / 3) + 2];

void set_clipboard(const char* utf8, size_t len) {
  static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (len > CLIPBOARD_TEXT_MAX) len = CLIPBOARD_TEXT_MAX;
  const auto* in = reinterpret_cast<const unsigned char*>(utf8);
  size_t n = 0;
  for (const char* p = "\033]52;c;"; *p; ++p) osc52[n++] = *p;
  for (size_t i = 0; i < len; i += 3) {
    const unsigned v = static_cast<unsigned>(in[i] << 16) | (i + 1 < len ? in[i + 1] << 8 : 0u) | (i + 2 < len ? in[i + 2] : 0u);
    osc52[n++] = DIGITS[(v >> 18) & 63];
    osc52[n++] = DIGITS[(v >> 12) & 63];
    osc52[n++] = i + 1 < len ? DIGITS[(v >> 6) & 63] : '=';
    osc52[n++] = i + 2 < len ? DIGITS[v & 63] : '=';
  }
  osc52[n++] = '\a';
  osc52[n] = '\0';
  session_send(osc52);
}

const Backend terminal_backend = {present, fill_keys, sound_bell, suspend, resume, set_clipboard};

// What a crash writes to give the terminal back: attributes off, cursor
// shown, keypad and alternate screen left, bracketed paste and mouse off.
void prepare_crash_restore() {
  char bytes[512];
  size_t len = 0;
  const char* parts[] = {terminal_capability("sgr0"), terminal_capability("cnorm"), terminal_capability("rmkx"), terminal_capability("rmcup"),
                         PASTE_OFF, MOUSE_OFF};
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
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // curses reads no keys; without smkx cursor keys come as ESC [ A
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // finish every update even while keys are waiting
  if (has_colors()) {
    start_color();
    use_default_colors();  // every cell in the terminal's own colours
  }
  input_learn_terminal_keys();
  prepare_crash_restore();
  input_reset();
  is_open = true;
  output_invalidate();
  output_update_size();
  refresh();
  modes_on();
  backend_install(&terminal_backend);
  return true;
}

void terminal_close() {
  if (!is_open) return;
  is_open = false;
  backend_install(nullptr);
  modes_off();
  curs_set(1);
  endwin();
}

void terminal_use_mouse(bool on) { mouse_wanted = on; }
bool session_mouse_on() { return mouse_wanted; }

bool terminal_utf8() { return output_utf8(); }

void session_send(const char* s) { (void)!write(STDOUT_FILENO, s, std::strlen(s)); }

bool session_restore_after_stop() {
  if (!is_open || isendwin()) return false;
  reset_prog_mode();
  modes_on();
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
