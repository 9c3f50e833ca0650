// The terminal session, the centre of the terminal wing: it takes the
// terminal over (the alternate screen, raw keys, bracketed paste, the
// mouse), hands it to another program and back, and gives it back as it was
// however the program ends. It alone calls the input (keys, signals) and the
// output (glyphs, fold, size message) and acts on what they report; both
// keep their state in its one record.
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console/backend.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/idle.h"
#include "console/key_queue.h"
#include "system/locale.h"
#include "terminal/capabilities.h"
#include "terminal/input.h"
#include "terminal/output.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminfo.h"
#include "terminal/width_probe.h"

namespace {
// Everything the terminal wing keeps, in one record, set afresh at each
// terminal_open.
struct TerminalSession {
  bool is_open = false;
  bool given_back = false;     // the terminal is another program's, or the shell's, just now
  bool have_modes = false;     // the terminal's modes could be read
  termios shell_modes = {};    // the terminal's modes as the program found them
  termios program_modes = {};  // raw keys, no echo, no newline translation
  TerminalOptions options;
  Capabilities caps;
  bool glyphs_wide = false;    // the probe found box glyphs two cells wide
  bool probe_pending = false;  // the width probe waits for the first picture
  bool repaint = false;        // the glyphs changed: the next wait repaints
  InputState input = {};
  OutputState output;
};
TerminalSession session;

// Bytes a mode sends: text of the program's own, or a string of the
// terminal's entry (nothing where the entry lacks it).
struct ModeBytes {
  const char* text = nullptr;
  Cap cap = Cap::count;
};
constexpr ModeBytes text(const char* s) { return {s, Cap::count}; }
constexpr ModeBytes entry(Cap cap) { return {nullptr, cap}; }

// Every mode the program sets in the terminal beyond the picture: the bytes
// that keep the terminal's own setting (where it can say it back), those
// that set the program's, and those that undo it. The "off" bytes go out on
// every way out (close, hand-off, a signal, a crash); "keep" and "on" on
// every way back (open, return from a hand-off or a stop), "on" alone after
// a continue from outside.
enum class ModeFor : uint8_t { every_terminal, mouse, meta_terminal };
struct TerminalMode {
  ModeBytes keep;
  ModeBytes on[2];
  ModeBytes off;
  ModeFor for_whom;
};
constexpr TerminalMode TERMINAL_MODES[] = {
    // Bracketed paste.
    {{}, {text("\033[?2004h")}, text("\033[?2004l"), ModeFor::every_terminal},
    // Button-event tracking (press, release, motion with a button held) with
    // SGR coordinates, which have no limit at column 223 and pass through tmux.
    {{}, {text("\033[?1002h\033[?1006h")}, text("\033[?1006l\033[?1002l"), ModeFor::mouse},
    // Keypad mode: the cursor and editing keys in the form the entry lists
    // (st's Insert and Delete have only that form, alacritty's keypad Enter
    // is ESC O M instead of a line feed).
    {{}, {entry(Cap::smkx)}, entry(Cap::rmkx), ModeFor::every_terminal},
    // xterm's meta mode off and "meta sends Escape" on, so that Alt with a
    // key arrives as ESC and the key: in its eight-bit meta mode, its default,
    // Alt sets the eighth bit, which in a UTF-8 locale arrives as a character
    // (Alt-h as "è") and otherwise as the bare key where metaSendsEscape is
    // off (xterm's default too), so no Alt-letter or Alt-digit key would work.
    // Both modes are saved first and put back as they were on the way out.
    // Only terminals whose entry has xterm's meta mode (rmm) get these.
    {text("\033[?1034;1036s"),
     {entry(Cap::rmm), text("\033[?1036h")},
     text("\033[?1034;1036r"),
     ModeFor::meta_terminal},
};

// Whether a mode goes to this terminal.
bool mode_applies(const TerminalMode& mode) {
  switch (mode.for_whom) {
    case ModeFor::mouse: return session.options.mouse;
    case ModeFor::meta_terminal: return session.caps[Cap::rmm] != nullptr;
    default: return true;
  }
}

// Whether a mode's "off" bytes go out: every mode's, mouse and keypad modes
// too when they were not asked for (undoing a mode never set is harmless, and
// a terminal left in one by another program comes back as it was), but the
// meta modes are put back only where they were saved.
bool mode_undone(const TerminalMode& mode) { return mode.for_whom != ModeFor::meta_terminal || mode_applies(mode); }

const char* bytes_of(ModeBytes b) { return b.cap == Cap::count ? b.text : session.caps[b.cap]; }

// How long the ways out that a signal takes may wait for a terminal that
// has stopped reading.
constexpr int SIGNAL_RESTORE_MS = 1000;

// Glyphs are drawn without UTF-8 although the locale may have it. A terminal
// in UTF-8 mode may ignore the switch to its line-drawing set (the Linux
// console and screen do), so in a UTF-8 locale the lines too become ASCII
// stand-ins.
void use_stand_ins() { output_set_glyphs(session.output, false, locale_is_utf8(), session.caps[Cap::acsc]); }

// Every mode off (mode_undone).
void send_modes_off() {
  for (const TerminalMode& mode : TERMINAL_MODES)
    if (mode_undone(mode)) writer_raw(bytes_of(mode.off));
}

// The program's modes on; `keep`: the terminal's own settings saved first
// (not after a continue from outside, when the program's may still be set).
void send_modes_on(bool keep = true) {
  for (const TerminalMode& mode : TERMINAL_MODES) {
    if (!mode_applies(mode)) continue;
    if (keep) writer_raw(bytes_of(mode.keep));
    for (ModeBytes on : mode.on) writer_raw(bytes_of(on));
  }
}

// The terminal's modes for the program: raw bytes (Ctrl-C, Ctrl-Z, Ctrl-S
// and Ctrl-Q are keys), no echo, Enter as CR, and output as it is written:
// no CR added to line feeds, no tabs expanded, no processing at all, since
// the picture places every cell itself (and the tty need not scan a whole
// picture's bytes before the terminal gets the first of them).
termios raw_modes(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST | ONLCR);
#ifdef TABDLY
  t.c_oflag = (t.c_oflag & ~static_cast<tcflag_t>(TABDLY)) | TAB0;
#endif
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

// The terminal's modes set; `drain`: after the output already sent has
// gone out, which a terminal that stopped reading never lets happen.
void set_modes(const termios& modes, bool drain = true) {
  if (session.have_modes) tcsetattr(STDIN_FILENO, drain ? TCSADRAIN : TCSANOW, &modes);
}

// Into the alternate screen, its size taken afresh (which also sets the
// scroll region); the picture follows with the next present, which clears
// the screen first.
void enter_screen() {
  writer_raw(session.caps[Cap::smcup]);
  output_update_size(session.output);
  // The line-drawing set switched on where the terminal needs that (enacs),
  // again after every hand-off: the other program may have changed it.
  if (!session.output.utf8) writer_raw(session.caps[Cap::enacs]);
  send_modes_on();
}

// Out of it: attributes off, the cursor shown on the last row, the normal
// screen back, every mode off; then the terminal's own modes. On the way out
// of a signal the bytes get a bounded time and the modes do not wait for them.
// Answers whether the terminal took every byte.
bool leave_screen(bool bounded = false) {
  send_modes_off();
  writer_raw(session.caps[Cap::sgr0]);
  writer_cursor(session.output.rows - 1, 0, true);
  writer_raw(session.caps[Cap::rmcup]);
  bool taken = true;
  if (bounded)
    taken = writer_flush_bounded(STDOUT_FILENO, SIGNAL_RESTORE_MS);
  else
    writer_flush(STDOUT_FILENO);
  set_modes(session.shell_modes, !bounded);
  session.given_back = true;
  return taken;
}

// Control bytes of the program's own (modes, a bell), at once, after any
// picture still waiting to be sent.
void send_now(const char* s) {
  writer_raw(s);
  writer_flush(STDOUT_FILENO);
}

// The first picture takes the box glyph width probe with it, when it is
// wanted: in the picture's own write, after it; the answer comes among the keys.
void send_probe() {
  if (!session.probe_pending) return;
  session.probe_pending = false;
  char repair[64];
  if (!output_probe_repair(session.output, repair, sizeof repair)) return;
  writer_plain();
  writer_raw(WIDTH_PROBE_REQUEST);
  writer_raw(repair);
  input_expect_width_report(session.input);
}

// The backend's present: the size guard learns what the user sees, the
// output brings the terminal up to the console, and all of it leaves in one write.
void present() {
  session.repaint = false;
  session.output.fold_held = input_button_held(session.input);
  const bool small = output_too_small(session.output);
  input_picture_shown(session.input, small, console.cursor_shape == CURSOR_DIALOG);
  if (output_present(session.output, input_quitting(session.input))) send_probe();
  writer_flush(STDOUT_FILENO);
}

// Box glyphs are two cells wide here: the picture goes over to the
// line-drawing set and ASCII stand-ins, all of it drawn again.
void glyphs_wide() {
  session.glyphs_wide = true;
  use_stand_ins();
  writer_forget();
  session.repaint = true;
}

// Hands the terminal to another program (the external editor).
void suspend() {
  signals_set_suspended(true);
  leave_screen();
}

// Takes the terminal back and repaints all of it.
void resume() {
  set_modes(session.program_modes);
  session.given_back = false;
  signals_set_suspended(false);
  enter_screen();
  present();
}

// Stopped from outside: the terminal given back as it was, the stop, then the
// terminal taken over again and repainted. The stop's own continue has been
// dealt with then.
void stop() {
  if (!session.is_open || session.given_back) {
    signals_stop_now();
    return;
  }
  suspend();
  signals_stop_now();
  resume();
  (void)signals_take_continue();
}

// After a stop and continue from outside: the terminal's modes back as the
// program set them. False when the terminal is not the program's just now.
bool restore_after_stop() {
  if (!session.is_open || session.given_back) return false;
  set_modes(session.program_modes);
  send_modes_on(false);
  return true;
}

InputView input_view() {
  return InputView{session.output.fold, output_too_small(session.output), session.options.mouse};
}

// Acts on what a read of the input reported; `waiting`: the program waits
// for a key with its picture presented, so a change of size repaints at once.
void act_on(const InputResult& r, bool waiting) {
  if (r.events & INPUT_END) terminal_exit_on_signal(r.signal);
  if (r.events & INPUT_GONE) terminal_exit_on_signal(SIGHUP);
  if (r.events & INPUT_STOP) stop();  // it deals with its own continue
  if (r.events & INPUT_GLYPHS_WIDE) glyphs_wide();
  // Back from a stop from outside: the terminal modes come back and everything is sent again.
  const bool continued = (r.events & (INPUT_STOP | INPUT_CONTINUED)) == INPUT_CONTINUED && restore_after_stop();
  if ((r.events & INPUT_RESIZED) || continued) {
    output_update_size(session.output);
    session.repaint = true;
  }
  if (waiting && session.repaint) {
    session.repaint = false;
    present();
  }
}

// Whether the terminal has sent bytes the input has not read yet.
bool keys_waiting() { return input_bytes_waiting(session.input); }

// The backend's fill: with wait, reads until a key is queued; without, takes
// what the terminal has already sent.
void fill_keys(bool wait) {
  for (;;) {
    int timeout = wait ? input_timeout_ms(session.input) : 0;
    // The idle work runs when a wait without a limit starts, then at least
    // every IDLE_INTERVAL_MS; the input tells it whether a key is on its way.
    if (timeout < 0 && idle_is_set()) {
      idle_run(keys_waiting);
      timeout = IDLE_INTERVAL_MS;
    }
    const InputResult r = input_read(session.input, input_view(), timeout);
    act_on(r, wait);
    if (wait && (key_queue_has_typed() || key_queue_has_deferred())) return;
    if (!wait && (r.events & (INPUT_READ | INPUT_RESIZED | INPUT_CONTINUED)) == 0) return;
  }
}

void sound_bell() {
  const char* bell = session.caps[Cap::bel];
  send_now(bell ? bell : session.caps[Cap::flash]);
}

// OSC 52: the text in base64 for the terminal's clipboard ("c"). tmux keeps
// it as a paste buffer when its set-clipboard option allows; terminals that
// know no OSC 52 drop the sequence. One fixed buffer: 7 bytes of head, the
// base64 of at most CLIPBOARD_TEXT_MAX bytes, BEL and the terminator.
void set_clipboard(const char* utf8, size_t len) {
  static char osc52[7 + 4 * ((CLIPBOARD_TEXT_MAX + 2) / 3) + 2];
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
  send_now(osc52);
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
  for (Cap cap : {Cap::sgr0, Cap::cnorm, Cap::rmcup}) add(session.caps[cap]);
  for (const TerminalMode& mode : TERMINAL_MODES)
    if (mode_undone(mode)) add(bytes_of(mode.off));
  signals_set_restore_bytes(bytes, len);
}

// A write held up by a terminal that stopped reading is given up once a
// signal has come that ends the program.
bool ending() { return signals_termination() != 0; }

// The terminal type, for the messages.
const char* term_name() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}
}  // namespace

bool terminal_open(const TerminalOptions& options) {
  if (session.is_open) return true;
  // Copied from a fresh record rather than from a temporary one, which would
  // put the whole record on the stack.
  static const TerminalSession FRESH;
  session = FRESH;
  session.options = options;
  // Asked for by name, the glyphs go out as UTF-8 even where the locale says otherwise.
  if (options.glyphs == GlyphChoice::unicode && !locale_is_utf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!signals_install()) {
    std::fprintf(stderr, "framewry: cannot set up signal handling\n");
    return false;
  }
  if (!terminfo_load(STDOUT_FILENO, &session.caps)) {
    std::fprintf(stderr, "framewry: the terminal type \"%s\" is unknown; set TERM to your terminal's type\n",
                 term_name());
    return false;
  }
  if (!session.caps[Cap::cup]) {
    // A terminal that cannot place the cursor (TERM=dumb) can show no picture.
    std::fprintf(stderr,
                 "framewry: the terminal type \"%s\" cannot place the cursor; a full-screen terminal is needed\n",
                 term_name());
    return false;
  }
  if (options.glyphs == GlyphChoice::ascii || !locale_is_utf8())
    use_stand_ins();
  else
    output_set_glyphs(session.output, true, false, nullptr);
  session.have_modes = tcgetattr(STDIN_FILENO, &session.shell_modes) == 0;
  session.program_modes = raw_modes(session.shell_modes);
  set_modes(session.program_modes);
  const bool raw_line_feed = session.have_modes && (session.program_modes.c_oflag & ONLCR) == 0;
  writer_setup(session.caps, raw_line_feed, output_glyph_rules(session.output), CONSOLE_ROWS, CONSOLE_COLS);
  writer_set_give_up(ending);
  input_learn_keys(session.caps);
  prepare_crash_restore();
  session.is_open = true;
  // The first present paints it all, in the same write as these modes.
  enter_screen();
  // The probe goes out with the first picture, on the alternate screen and
  // never on the user's own, and without a write of its own.
  session.probe_pending = options.glyphs == GlyphChoice::automatic && session.output.utf8;
  backend_install(&terminal_backend);
  return true;
}

const char* terminal_glyph_note() {
  if (!session.glyphs_wide) return nullptr;
  return "framewry: this terminal draws box glyphs two cells wide, so ASCII stand-ins were drawn in "
         "their place (--glyphs=unicode keeps the glyphs)\n";
}

void terminal_close_for_farewell() {
  terminal_close();
  // Without an alternate screen the editor's last picture is still there: the
  // banner goes on a cleared screen, in the rows the farewell screen gives it.
  if (!session.caps[Cap::smcup])
    if (const char* clear = session.caps[Cap::clear]) send_now(clear);
}

void terminal_close() {
  if (!session.is_open) return;
  session.is_open = false;
  backend_install(nullptr);
  if (!session.given_back) leave_screen();
}

bool terminal_utf8() { return session.output.utf8; }

[[noreturn]] void terminal_exit_on_signal(int sig) {
  // The work first, while the terminal may not take a byte: giving it back
  // could wait on it, and the work must not wait for that.
  if (session.options.on_signal.save) session.options.on_signal.save();
  // A terminal that stopped reading would hold the report's line, and the
  // program with it, for ever: it gets no report.
  bool reading = true;
  if (session.is_open) {
    session.is_open = false;
    backend_install(nullptr);
    writer_discard();  // a picture that did not leave will never be seen
    if (!session.given_back) reading = leave_screen(true);
  }
  if (reading && session.options.on_signal.report) session.options.on_signal.report();
  std::exit(128 + sig);
}
