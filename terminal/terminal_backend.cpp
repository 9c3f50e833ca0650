// The terminal backend's session: takes the terminal over (curses on the
// alternate screen, raw keys, bracketed paste), hands it to another program
// and back, and gives it back as it was however the program ends. The
// picture is drawn by terminal_output.cpp, keys are read by
// terminal_input.cpp.
#include <curses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console/backend.h"
#include "terminal/locale.h"
#include "terminal/terminal.h"
#include "terminal/terminal_parts.h"
#include "terminal/terminal_signals.h"
#include "terminal/width_probe.h"

void (*terminal_on_signal)(int sig) = nullptr;

namespace {
// Every mode the program sets in the terminal beyond curses, with the bytes
// that set it and the bytes that undo it. The "off" bytes go out on every way
// out (close, hand-off, crash), the "on" bytes on every way back (open, return
// from a hand-off, continue after a stop). Switching off a mode that was
// never switched on is harmless, so each "off" is sent whatever the "on".
struct TerminalMode {
  const char* on;
  const char* off;
  bool mouse;  // switched on only while the mouse is wanted (--no-mouse)
};
constexpr TerminalMode TERMINAL_MODES[] = {
    {"\033[?2004h", "\033[?2004l", false},  // bracketed paste
    // Button-event tracking (press, release, motion with a button held) with
    // SGR coordinates, which have no limit at column 223 and pass through tmux.
    {"\033[?1002h\033[?1006h", "\033[?1006l\033[?1002l", true},
};

bool is_open = false;
bool mouse_wanted = true;
GlyphChoice glyph_choice = GlyphChoice::automatic;
bool glyphs_wide = false;  // the probe found box glyphs two cells wide

// How long the width probe waits for a terminal that does not answer at once.
// A local terminal (tmux, xterm, the Linux console) answers well within it; an
// answer that comes later still switches the glyphs (input_expect_width_report).
constexpr int WIDTH_PROBE_TIMEOUT_MS = 3;

// Glyphs are drawn without UTF-8 although the locale may have it. In a UTF-8
// locale curses sends the line-drawing set as the very Unicode box glyphs
// under TERM=linux and screen, so the lines too become ASCII stand-ins.
void use_stand_ins() {
  output_set_utf8(false);
  output_set_ascii_only(locale_is_utf8());
}

bool probe_pending = false;  // the width probe waits for the first picture

// Keypad mode (smkx) is never asked for; rmkx still goes out on every way
// out, so that a terminal left in it by the external editor or anything run
// meanwhile comes back with its usual cursor keys.
void send_modes_off() {
  if (const char* rmkx = terminal_capability("rmkx")) session_send(rmkx);
  for (const TerminalMode& mode : TERMINAL_MODES) session_send(mode.off);
}

void send_modes_on() {
  // Meta mode off (rmm, where the terminal has it): in xterm's meta mode, its
  // default, Alt sets the eighth bit of the key, which in a UTF-8 locale
  // arrives as a character (Alt-h as "è") instead of ESC and the key, so no
  // Alt-letter or Alt-digit key would work. It is left off afterwards: there
  // is no asking the terminal what it was, and ESC and the key is what
  // shells and editors in a terminal expect.
  if (const char* rmm = terminal_capability("rmm")) session_send(rmm);
  for (const TerminalMode& mode : TERMINAL_MODES)
    if (!mode.mouse || mouse_wanted) session_send(mode.on);
}

void present() { output_present(); }
void fill_keys(bool wait) { input_fill_keys(wait); }
void sound_bell() { beep(); }

// Hands the terminal to another program (the external editor).
void suspend() {
  send_modes_off();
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
  send_modes_on();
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
    const unsigned v =
        static_cast<unsigned>(in[i] << 16) | (i + 1 < len ? in[i + 1] << 8 : 0u) | (i + 2 < len ? in[i + 2] : 0u);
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
// shown, keypad and alternate screen left, every mode of TERMINAL_MODES off.
void prepare_crash_restore() {
  char bytes[512];
  size_t len = 0;
  const auto add = [&](const char* part) {
    if (!part) return;
    const size_t n = std::strlen(part);
    if (len + n > sizeof bytes) return;
    std::memcpy(bytes + len, part, n);
    len += n;
  };
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) add(terminal_capability(cap));
  for (const TerminalMode& mode : TERMINAL_MODES) add(mode.off);
  signals_set_restore_bytes(bytes, len);
}
}  // namespace

void terminal_set_glyphs(GlyphChoice choice) { glyph_choice = choice; }

const char* terminal_glyph_note() {
  if (!glyphs_wide) return nullptr;
  return "framewry: this terminal draws box glyphs two cells wide, so ASCII stand-ins were drawn in "
         "their place (--glyphs=unicode keeps the glyphs)\n";
}

void session_picture_shown() {
  if (!probe_pending) return;
  probe_pending = false;
  char repair[64];
  if (!output_probe_repair(repair, sizeof repair)) return;
  uint8_t keys[256];
  int keys_len = 0;
  const GlyphWidth width =
      width_probe_run(STDIN_FILENO, STDOUT_FILENO, repair, WIDTH_PROBE_TIMEOUT_MS, keys, sizeof keys, &keys_len);
  input_take_bytes(keys, keys_len);
  if (width == GlyphWidth::unknown) input_expect_width_report();
  if (width == GlyphWidth::wide) {
    session_glyphs_wide();
    output_present();  // the stand-ins at once, not at the next key
  }
}

void session_glyphs_wide() {
  glyphs_wide = true;
  use_stand_ins();
  output_invalidate();
}

bool terminal_open() {
  if (is_open) return true;
  // Asked for by name, the glyphs go out as UTF-8 even where the locale says otherwise.
  if (glyph_choice == GlyphChoice::unicode && !locale_is_utf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  output_set_utf8(locale_is_utf8());
  if (glyph_choice == GlyphChoice::ascii) use_stand_ins();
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
    std::fprintf(stderr,
                 "framewry: the terminal type \"%s\" cannot place the cursor; a full-screen terminal is needed\n",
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
  intrflush(stdscr, FALSE);
  typeahead(-1);  // finish every update even while keys are waiting
  input_learn_terminal_keys();
  prepare_crash_restore();
  input_reset();
  is_open = true;
  output_invalidate();
  output_update_size();  // the first present takes the terminal over and paints it all
  send_modes_on();
  // The probe goes out with the first picture, on the alternate screen and
  // never on the user's own, and without a refresh of its own.
  probe_pending = glyph_choice == GlyphChoice::automatic && output_utf8();
  backend_install(&terminal_backend);
  return true;
}

void terminal_close_for_farewell() {
  terminal_close();
  // Without an alternate screen the editor's last picture is still there: the
  // banner goes on a cleared screen, in the rows the farewell screen gives it.
  if (!terminal_capability("smcup"))
    if (const char* clear = terminal_capability("clear")) session_send(clear);
}

void terminal_close() {
  if (!is_open) return;
  is_open = false;
  backend_install(nullptr);
  send_modes_off();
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
  send_modes_on();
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
