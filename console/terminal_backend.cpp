// The terminal backend: shows the emulated console with ncursesw, sending only
// the cells that changed, and turns the bytes typed at the terminal into keys
// with the key decoder (console/key_decode.cpp). Curses never reads a key: it
// would wait ESCDELAY for every Escape and knows only the terminal's own
// sequences, so standard input is read here with poll() and read().
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/ascii_fallback.h"
#include "console/backend.h"
#include "console/console_state.h"
#include "console/cp437.h"
#include "console/key_decode.h"
#include "console/key_queue.h"
#include "console/terminal.h"
#include "console/terminal_signals.h"

void (*terminal_on_signal)(int sig) = nullptr;

namespace {
// How long a lone ESC waits for the rest of a sequence before it counts as
// Escape: Escape comes through within 50 ms, while a sequence whose bytes
// come less than this apart is never split.
constexpr long long ESCAPE_DELAY_US = 48000;

constexpr char PASTE_ON[] = "\033[?2004h";
constexpr char PASTE_OFF[] = "\033[?2004l";

bool is_open = false;
bool utf8 = true;

uint8_t shown[CONSOLE_ROWS][CONSOLE_COLS];  // the characters the terminal shows
bool shown_valid = false;                   // false: everything is sent again
bool showing_size_message = false;
int cursor_visible = -1;  // as last set with curs_set; -1 unknown

uint8_t input[256];  // bytes read but not yet decoded into keys
int input_len = 0;
long long last_byte_us = 0;  // when the last bytes came
bool in_paste = false;
KeyStream key_stream;  // remembers a sequence cut short between reads
bool paste_after_cr = false;  // a CR LF pair in a paste is one line break

long long now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// Writes control bytes curses does not know about, after curses has flushed.
void send(const char* s) { (void)!write(STDOUT_FILENO, s, std::strlen(s)); }

void invalidate() {
  shown_valid = false;
  cursor_visible = -1;
  clearok(curscr, TRUE);
}

bool too_small() { return LINES < CONSOLE_ROWS || COLS < CONSOLE_COLS; }

// The line-drawing character or ASCII stand-in for byte b, where the locale
// has no UTF-8. The line-drawing set has single lines only: double lines use
// the same pieces.
chtype plain_glyph(uint8_t b) {
  switch (terminal_box_arms(b)) {
    case BOX_LEFT | BOX_RIGHT: return ACS_HLINE;
    case BOX_UP | BOX_DOWN: return ACS_VLINE;
    case BOX_DOWN | BOX_RIGHT: return ACS_ULCORNER;
    case BOX_DOWN | BOX_LEFT: return ACS_URCORNER;
    case BOX_UP | BOX_RIGHT: return ACS_LLCORNER;
    case BOX_UP | BOX_LEFT: return ACS_LRCORNER;
    case BOX_UP | BOX_DOWN | BOX_RIGHT: return ACS_LTEE;
    case BOX_UP | BOX_DOWN | BOX_LEFT: return ACS_RTEE;
    case BOX_DOWN | BOX_LEFT | BOX_RIGHT: return ACS_TTEE;
    case BOX_UP | BOX_LEFT | BOX_RIGHT: return ACS_BTEE;
    case BOX_UP | BOX_DOWN | BOX_LEFT | BOX_RIGHT: return ACS_PLUS;
    default: return static_cast<chtype>(static_cast<unsigned char>(ascii_stand_in(b)));
  }
}

void draw_cell(int row, int col, uint8_t b) {
  if (!utf8) {
    mvaddch(row, col, plain_glyph(b));
    return;
  }
  // 00h and FFh show as blanks; 01h-1Fh and 7Fh as their PC glyphs.
  wchar_t text[2] = {b == 0 || b == 0xFF ? L' ' : static_cast<wchar_t>(cp437_unicode[b]), L'\0'};
  cchar_t cell;
  setcchar(&cell, text, A_NORMAL, 0, nullptr);
  mvadd_wch(row, col, &cell);  // ERR in the bottom-right cell, yet it shows
}

void set_cursor_visible(int visible) {
  if (visible == cursor_visible) return;
  curs_set(visible);
  cursor_visible = visible;
}

void show_size_message() {
  erase();
  char text[160];
  std::snprintf(text, sizeof text,
                "Framewry needs a terminal of at least %dx%d; this one is %dx%d. Please enlarge it.",
                CONSOLE_COLS, CONSOLE_ROWS, COLS, LINES);
  // Word-wrapped, however narrow the terminal.
  int row = 0, col = 0;
  for (const char* word = text; *word != '\0' && row < LINES;) {
    int len = 0;
    while (word[len] != '\0' && word[len] != ' ') ++len;
    if (col > 0 && col + 1 + len > COLS) {
      ++row;
      col = 0;
    } else if (col > 0) {
      ++col;
    }
    mvaddnstr(row, col, word, len);
    col += len;
    word += len;
    while (*word == ' ') ++word;
  }
  set_cursor_visible(0);
  refresh();
  showing_size_message = true;
}

// Brings the terminal up to the console: changed cells, then the cursor, then
// one refresh.
void present() {
  if (too_small()) {
    if (!showing_size_message) show_size_message();
    shown_valid = false;
    return;
  }
  if (showing_size_message) {
    erase();
    showing_size_message = false;
    shown_valid = false;
  }
  for (int r = 0; r < CONSOLE_ROWS; ++r) {
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const uint8_t b = console.cells[r][c].ch;
      if (shown_valid && shown[r][c] == b) continue;
      draw_cell(r, c, b);
      shown[r][c] = b;
    }
  }
  shown_valid = true;
  // Scan-line start with bit 5 set is the PC's hidden cursor (2000h).
  const bool hidden = (console.cursor_shape & 0x2000) != 0;
  set_cursor_visible(hidden ? 0 : 1);
  const int row = console.cursor_row < CONSOLE_ROWS ? console.cursor_row : CONSOLE_ROWS - 1;
  const int col = console.cursor_col < CONSOLE_COLS ? console.cursor_col : CONSOLE_COLS - 1;
  move(row, col);
  refresh();
}

// Takes the terminal's new size after SIGWINCH or a hand-off; the next
// present repaints everything.
void update_size() {
  winsize ws;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS))
    resizeterm(ws.ws_row, ws.ws_col);
  showing_size_message = false;
  invalidate();
}

// One decoded key into the queue. A paste is not type-ahead: its keys are
// deferred, one per wait, and its line breaks are Enter.
void push(const KeyEvent& ev) {
  switch (ev.kind) {
    case KeyKind::paste_start:
      in_paste = true;
      paste_after_cr = false;
      return;
    case KeyKind::paste_end:
      in_paste = false;
      return;
    case KeyKind::none:
    case KeyKind::cut_short:
      return;
    case KeyKind::key:
      break;
  }
  if (!in_paste) {
    key_queue_push_typed(ev.key);
    return;
  }
  const bool after_cr = paste_after_cr;
  paste_after_cr = ev.key == 0x0D;
  if (ev.key == 0x0A && after_cr) return;
  key_queue_push_deferred(ev.key == 0x0A ? 0x0D : ev.key);
}

// Decodes the bytes read so far; with `expired`, also an unfinished sequence.
void decode_input(bool expired) {
  int pos = 0;
  while (pos < input_len) {
    KeyEvent ev;
    const int used = key_stream_decode(&key_stream, input + pos, input_len - pos, expired, &ev);
    if (used == 0) break;
    push(ev);
    pos += used;
  }
  std::memmove(input, input + pos, static_cast<size_t>(input_len - pos));
  input_len -= pos;
}

// Acts on signals that came: ends the program on a termination signal, takes
// a new terminal size (repainting at once while the program waits).
void take_signals(bool waiting) {
  signals_drain();
  if (const int sig = signals_termination()) terminal_exit_on_signal(sig);
  bool repaint = false;
  if (signals_take_continue() && is_open && !isendwin()) {
    // Back from a stop: put the terminal modes back and send everything again.
    reset_prog_mode();
    send(PASTE_ON);
    repaint = true;
  }
  if (signals_take_resize() || repaint) {
    update_size();
    if (waiting) present();
  }
}

// Waits up to timeout_ms (-1: without limit) for bytes or a signal and reads
// what came. Returns whether anything happened.
bool wait_input(int timeout_ms) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_pipe_fd(), POLLIN, 0}};
  const int n = poll(fds, 2, timeout_ms);
  if (n <= 0) return n < 0;  // EINTR: a signal, dealt with by the caller
  if (fds[1].revents) return true;
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    const ssize_t got = read(STDIN_FILENO, input + input_len, sizeof input - static_cast<size_t>(input_len));
    if (got > 0) {
      input_len += static_cast<int>(got);
      last_byte_us = now_us();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      terminal_exit_on_signal(SIGHUP);  // the terminal went away
    }
  }
  return true;
}

// Moves typed bytes into the key queue; with wait, sleeps in poll() until at
// least one key is queued.
void fill_keys(bool wait) {
  for (;;) {
    take_signals(wait);
    decode_input(false);
    if (input_len > 0 && now_us() - last_byte_us >= ESCAPE_DELAY_US) decode_input(true);
    if (wait && (key_queue_has_typed() || key_queue_has_deferred())) return;
    int timeout = 0;
    if (wait) {
      timeout = -1;
      if (input_len > 0) {
        const long long left = ESCAPE_DELAY_US - (now_us() - last_byte_us);
        timeout = left > 0 ? static_cast<int>((left + 999) / 1000) : 0;
      }
    }
    if (!wait_input(timeout) && !wait) return;
  }
}

void sound_bell() { beep(); }

// Hands the terminal to another program (the external editor).
void suspend() {
  send(PASTE_OFF);
  signals_set_suspended(true);
  def_prog_mode();
  endwin();
}

// Takes the terminal back and repaints all of it.
void resume() {
  reset_prog_mode();
  signals_set_suspended(false);
  update_size();
  refresh();
  send(PASTE_ON);
  present();
}

const Backend terminal_backend = {present, fill_keys, sound_bell, suspend, resume};

// Sequences of the terminal's own terminfo entry that the decoder should know.
struct Capability {
  const char* name;
  uint16_t key;
};
constexpr Capability KEY_CAPABILITIES[] = {
    {"kf1", 0x3B00},   {"kf2", 0x3C00},   {"kf3", 0x3D00},   {"kf4", 0x3E00},   {"kf5", 0x3F00},
    {"kf6", 0x4000},   {"kf7", 0x4100},   {"kf8", 0x4200},   {"kf9", 0x4300},   {"kf10", 0x4400},
    {"khome", 0x4700}, {"kend", 0x4F00},  {"kpp", 0x4900},   {"knp", 0x5100},   {"kich1", 0x5200},
    {"kdch1", 0x5300}, {"kcuu1", 0x4800}, {"kcud1", 0x5000}, {"kcub1", 0x4B00}, {"kcuf1", 0x4D00},
    {"kLFT5", 0x7300}, {"kRIT5", 0x7400}, {"kUP5", 0x8D00},  {"kDN5", 0x9100},  {"kUP3", 0x9800},
    {"kDN3", 0xA000},  {"kLFT3", 0x9B00}, {"kRIT3", 0x9D00},
};

const char* capability(const char* name) {
  const char* s = tigetstr(name);
  return s == nullptr || s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

void learn_terminal_keys() {
  key_decode_clear_sequences();
  for (const Capability& cap : KEY_CAPABILITIES)
    if (const char* s = capability(cap.name)) key_decode_add_sequence(s, cap.key);
}

// What a crash writes to give the terminal back: attributes off, cursor
// shown, keypad and alternate screen left, bracketed paste off.
void prepare_crash_restore() {
  char bytes[512];
  size_t len = 0;
  const char* parts[] = {capability("sgr0"), capability("cnorm"), capability("rmkx"), capability("rmcup"),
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
  utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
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
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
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
  learn_terminal_keys();
  prepare_crash_restore();
  in_paste = false;
  input_len = 0;
  is_open = true;
  invalidate();
  update_size();
  refresh();
  send(PASTE_ON);
  backend_install(&terminal_backend);
  return true;
}

void terminal_close() {
  if (!is_open) return;
  is_open = false;
  backend_install(nullptr);
  send(PASTE_OFF);
  curs_set(1);
  endwin();
}

bool terminal_utf8() { return utf8; }

[[noreturn]] void terminal_exit_on_signal(int sig) {
  terminal_close();
  if (terminal_on_signal) terminal_on_signal(sig);
  std::exit(128 + sig);
}
