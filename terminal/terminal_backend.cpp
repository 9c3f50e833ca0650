// The terminal backend's session: takes the terminal over (the alternate
// screen, raw keys, bracketed paste), hands it to another program and back,
// and gives it back as it was however the program ends. The picture is drawn
// by terminal_output.cpp, keys are read by terminal_input.cpp.
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console/backend.h"
#include "console/console_state.h"
#include "system/locale.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal.h"
#include "terminal/terminal_parts.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminfo.h"
#include "terminal/width_probe.h"

void (*terminal_on_signal)(int sig) = nullptr;

namespace {
// Every mode the program sets in the terminal beyond the picture, with the bytes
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
bool given_back = false;  // the terminal is another program's, or the shell's, just now
termios shell_modes;      // the terminal's modes as the program found them
termios program_modes;    // raw keys, no echo, no newline translation
bool have_modes = false;
bool mouse_wanted = true;
GlyphChoice glyph_choice = GlyphChoice::automatic;
bool glyphs_wide = false;  // the probe found box glyphs two cells wide

// Glyphs are drawn without UTF-8 although the locale may have it. A terminal
// in UTF-8 mode may ignore the switch to its line-drawing set (the Linux
// console and screen do), so in a UTF-8 locale the lines too become ASCII
// stand-ins.
void use_stand_ins() {
  output_set_utf8(false);
  output_set_ascii_only(locale_is_utf8());
}

bool probe_pending = false;  // the width probe waits for the first picture

// Keypad mode (smkx) is never asked for; rmkx still goes out on every way
// out, so that a terminal left in it by the external editor or anything run
// meanwhile comes back with its usual cursor keys.
void send_modes_off() {
  writer_raw(terminal_capability("rmkx"));
  for (const TerminalMode& mode : TERMINAL_MODES) writer_raw(mode.off);
}

void send_modes_on() {
  // Meta mode off (rmm, where the terminal has it): in xterm's meta mode, its
  // default, Alt sets the eighth bit of the key, which in a UTF-8 locale
  // arrives as a character (Alt-h as "è") instead of ESC and the key, so no
  // Alt-letter or Alt-digit key would work. It is left off afterwards: there
  // is no asking the terminal what it was, and ESC and the key is what
  // shells and editors in a terminal expect.
  writer_raw(terminal_capability("rmm"));
  for (const TerminalMode& mode : TERMINAL_MODES)
    if (!mode.mouse || mouse_wanted) writer_raw(mode.on);
}

// The terminal's modes for the program: raw bytes (Ctrl-C, Ctrl-Z, Ctrl-S
// and Ctrl-Q are keys), no echo, Enter as CR, and no CR added to line feeds
// or tabs expanded on output, since the picture places every cell itself.
termios raw_modes(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
#ifdef TABDLY
  t.c_oflag = (t.c_oflag & ~static_cast<tcflag_t>(TABDLY)) | TAB0;
#endif
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

void set_modes(const termios& modes) {
  if (have_modes) tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
}

// Into the alternate screen, its size taken afresh (which also sets the
// scroll region); the picture follows with the next present, which clears
// the screen first.
void enter_screen() {
  writer_raw(terminal_capability("smcup"));
  output_update_size();
  // The line-drawing set switched on where the terminal needs that (enacs),
  // again after every hand-off: the other program may have changed it.
  if (!output_utf8()) writer_raw(terminal_capability("enacs"));
  send_modes_on();
}

// Out of it: attributes off, the cursor shown on the last row, the normal
// screen back, every mode off; then the terminal's own modes.
void leave_screen() {
  send_modes_off();
  writer_raw(terminal_capability("sgr0"));
  writer_cursor(output_rows() - 1, 0, true);
  writer_raw(terminal_capability("rmcup"));
  writer_flush(STDOUT_FILENO);
  set_modes(shell_modes);
  given_back = true;
}

void present() { output_present(); }
void fill_keys(bool wait) { input_fill_keys(wait); }
void sound_bell() {
  const char* bell = terminal_capability("bel");
  session_send(bell ? bell : terminal_capability("flash"));
}

// Hands the terminal to another program (the external editor).
void suspend() {
  signals_set_suspended(true);
  leave_screen();
}

// Takes the terminal back and repaints all of it.
void resume() {
  set_modes(program_modes);
  given_back = false;
  signals_set_suspended(false);
  enter_screen();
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
  // In the picture's own write, after it: the answer comes among the keys.
  writer_plain();
  writer_raw(WIDTH_PROBE_REQUEST);
  writer_raw(repair);
  input_expect_width_report();
}

void session_glyphs_wide() {
  glyphs_wide = true;
  use_stand_ins();
  output_invalidate();
}

namespace {
// The strings the picture is drawn with, from the terminal's entry.
TerminalStrings terminal_strings() {
  TerminalStrings t;
  const auto cap = [](const char* name) { return terminal_capability(name); };
  t.cup = cap("cup");
  t.cuf = cap("cuf");
  t.cub = cap("cub");
  t.cuu = cap("cuu");
  t.cud = cap("cud");
  t.hpa = cap("hpa");
  t.vpa = cap("vpa");
  t.cuf1 = cap("cuf1");
  t.cub1 = cap("cub1");
  t.cuu1 = cap("cuu1");
  t.cud1 = cap("cud1");
  t.home = cap("home");
  t.cr = cap("cr");
  t.clear = cap("clear");
  t.el = cap("el");
  t.csr = cap("csr");
  t.ind = cap("ind");
  t.ri = cap("ri");
  t.sgr0 = cap("sgr0");
  t.rev = cap("rev");
  t.smacs = cap("smacs");
  t.rmacs = cap("rmacs");
  t.civis = cap("civis");
  t.cnorm = cap("cnorm");
  t.smam = cap("smam");
  t.rmam = cap("rmam");
  t.am = terminfo_flag("am");
  t.xenl = terminfo_flag("xenl");
  t.param = terminfo_expand;
  t.raw_line_feed = have_modes && (program_modes.c_oflag & ONLCR) == 0;
  return t;
}
}  // namespace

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
  if (!terminfo_load(STDOUT_FILENO)) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "framewry: the terminal type \"%s\" is unknown; set TERM to your terminal's type\n",
                 term ? term : "");
    return false;
  }
  if (!terminal_capability("cup")) {
    // A terminal that cannot place the cursor (TERM=dumb) can show no picture.
    const char* term = std::getenv("TERM");
    std::fprintf(stderr,
                 "framewry: the terminal type \"%s\" cannot place the cursor; a full-screen terminal is needed\n",
                 term ? term : "");
    return false;
  }
  have_modes = tcgetattr(STDIN_FILENO, &shell_modes) == 0;
  program_modes = raw_modes(shell_modes);
  set_modes(program_modes);
  given_back = false;
  writer_setup(terminal_strings(), CONSOLE_ROWS, CONSOLE_COLS);
  if (!output_utf8()) output_set_line_set(terminal_capability("acsc"));
  input_learn_terminal_keys();
  prepare_crash_restore();
  input_reset();
  is_open = true;
  // The first present paints it all, in the same write as these modes.
  enter_screen();
  // The probe goes out with the first picture, on the alternate screen and
  // never on the user's own, and without a write of its own.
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
  if (!given_back) leave_screen();
}

void terminal_use_mouse(bool on) { mouse_wanted = on; }
bool session_mouse_on() { return mouse_wanted; }

bool terminal_utf8() { return output_utf8(); }

void session_send(const char* s) {
  writer_raw(s);
  writer_flush(STDOUT_FILENO);
}

bool session_restore_after_stop() {
  if (!is_open || given_back) return false;
  set_modes(program_modes);
  send_modes_on();
  return true;
}

const char* terminal_capability(const char* name) { return terminfo_string(name); }

[[noreturn]] void terminal_exit_on_signal(int sig) {
  terminal_close();
  if (terminal_on_signal) terminal_on_signal(sig);
  std::exit(128 + sig);
}

void session_stop() {
  if (!is_open || given_back) {
    signals_stop_now();
    return;
  }
  suspend();
  signals_stop_now();
  resume();
}
