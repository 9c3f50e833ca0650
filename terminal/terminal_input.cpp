// The terminal backend's input: standard input read with poll() and read()
// and turned into keys by the key decoder, the self-pipe of the signal
// handlers woken in the same wait. The decoder knows the sequences of every
// terminal the program supports besides the terminal's own entry, and waits
// for the rest of a sequence only as long as a terminal may take to send it.
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "console/console_state.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "console/mouse_event.h"
#include "terminal/key_decode.h"
#include "terminal/key_filter.h"
#include "terminal/row_fold.h"
#include "terminal/terminal.h"
#include "terminal/terminal_parts.h"
#include "terminal/terminal_signals.h"
#include "terminal/width_probe.h"

namespace {
// How long a lone ESC waits for the rest of a sequence before it counts as
// Escape: Escape comes through within 50 ms, while a sequence whose bytes
// come less than this apart is never split.
constexpr long long ESCAPE_DELAY_US = 48000;

uint8_t input[256];  // bytes read but not yet decoded into keys
int input_len = 0;
long long last_byte_us = 0;  // when the last bytes came
bool in_paste = false;
KeyStream key_stream;                // remembers a sequence cut short between reads
SizeGuard size_guard;                // the keys that act while the size message shows
bool width_report_expected = false;  // the width probe's answer may still come
bool glyphs_changed = false;         // it came and switched the glyphs: repaint
bool paste_after_cr = false;         // a CR LF pair in a paste is one line break
bool paste_first = false;            // the next pasted key is the paste's first

long long now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The one place where a mouse report's terminal cell becomes a console cell.
// The console sits at the terminal's top-left, so the two agree cell for cell,
// except that a 24-row terminal leaves one console row out (the fold): the
// rows below it stand one row higher. A press beyond the console, or while
// the terminal is too small to show it, is no report at all; drags and
// releases are kept at the nearest console cell, so a drag that leaves the
// console still ends.
bool console_cell_of(const MouseReport& report, MouseEvent* ev) {
  if (output_too_small()) return false;
  const int fold = output_fold();
  const int terminal_rows = fold == ROW_FOLD_NONE ? CONSOLE_ROWS : CONSOLE_ROWS - 1;
  const bool inside = report.col <= CONSOLE_COLS && report.row <= terminal_rows;
  if (!inside && report.action == MouseAction::press) return false;
  const int t = (report.row < terminal_rows ? report.row : terminal_rows) - 1;
  ev->button = report.button;
  ev->action = report.action;
  ev->mods = report.mods;
  ev->col = static_cast<uint8_t>(report.col < CONSOLE_COLS ? report.col : CONSOLE_COLS);
  ev->row = static_cast<uint8_t>(row_fold_console_row(t, fold) + 1);
  return true;
}

// One decoded key into the queue; `first_byte` is the first of the bytes it
// was decoded from. A paste is not type-ahead: its keys are deferred, one per
// wait, taken literally (paste_key), and its line breaks are Enter. While the
// size message shows, only the keys the size guard lets through are queued.
void push(const KeyEvent& ev, uint8_t first_byte) {
  switch (ev.kind) {
    case KeyKind::paste_start:
      in_paste = true;
      paste_first = true;
      paste_after_cr = false;
      return;
    case KeyKind::paste_end: in_paste = false; return;
    case KeyKind::none:
    case KeyKind::cut_short: return;
    case KeyKind::mouse: {
      // Typed, never deferred like a paste's keys, even inside a paste.
      MouseEvent mouse;
      if (session_mouse_on() && console_cell_of(ev.mouse, &mouse)) key_queue_push_mouse(mouse);
      return;
    }
    case KeyKind::key: break;
  }
  if (!in_paste) {
    if (size_guard.takes(ev.key, output_too_small())) key_queue_push_typed(ev.key);
    return;
  }
  const bool after_cr = paste_after_cr;
  paste_after_cr = first_byte == 0x0D;
  if (first_byte == 0x0A && after_cr) return;
  const uint16_t key = paste_key(ev, first_byte);
  // A paste is never an answer to the size message's questions: it is dropped there.
  if (key == 0 || output_too_small()) return;
  key_queue_push_deferred(key, paste_first ? KeySource::paste_start : KeySource::paste);
  paste_first = false;
}

// Decodes the bytes read so far; with `expired`, also an unfinished sequence.
void decode_input(bool expired) {
  int pos = 0;
  while (pos < input_len) {
    if (width_report_expected && input[pos] == 0x1B) {
      int report = 0;
      const GlyphWidth width = width_probe_read(input + pos, input_len - pos, &report);
      if (width != GlyphWidth::unknown) {
        width_report_expected = false;
        if (width == GlyphWidth::wide) {
          session_glyphs_wide();
          glyphs_changed = true;
        }
        pos += report;
        continue;
      }
    }
    KeyEvent ev;
    const int used = key_stream_decode(&key_stream, input + pos, input_len - pos, expired, &ev);
    if (used == 0) break;
    push(ev, input[pos]);
    pos += used;
  }
  std::memmove(input, input + pos, static_cast<size_t>(input_len - pos));
  input_len -= pos;
}

// Acts on signals that came: ends the program on a termination signal, takes
// a new terminal size (repainting at once while the program waits).
void take_signals(bool waiting) {
  if (const int sig = signals_termination()) terminal_exit_on_signal(sig);
  if (signals_take_stop()) {
    session_stop();
    (void)signals_take_continue();  // the stop's own continue: already repainted
  }
  bool repaint = false;
  // Back from a stop: the terminal modes come back and everything is sent again.
  if (signals_take_continue() && session_restore_after_stop()) repaint = true;
  if (signals_take_resize() || repaint) {
    output_update_size();
    if (waiting) output_present();
  }
}

// Waits up to timeout_ms (-1: without limit) for bytes or a signal and reads
// what came. Returns whether anything happened.
bool wait_input(int timeout_ms) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_pipe_fd(), POLLIN, 0}};
  const int n = poll(fds, 2, timeout_ms);
  if (n <= 0) return n < 0;  // EINTR: a signal, dealt with by the caller
  // The pipe is emptied only when it woke the wait: its flags are read on
  // every pass anyway, and a byte left in it wakes the next wait at once.
  if (fds[1].revents) {
    signals_drain();
    return true;
  }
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

// Sequences of the terminal's own terminfo entry that the decoder should know.
struct Capability {
  const char* name;
  KeyCode key;
};
// clang-format off
constexpr Capability KEY_CAPABILITIES[] = {
    {"kf1", KC_F1},     {"kf2", KC_F2},       {"kf3", KC_F3},      {"kf4", KC_F4},       {"kf5", KC_F5},
    {"kf6", KC_F6},     {"kf7", KC_F7},       {"kf8", KC_F8},      {"kf9", KC_F9},       {"kf10", KC_F10},
    {"khome", KC_HOME}, {"kend", KC_END},     {"kpp", KC_PGUP},    {"knp", KC_PGDN},     {"kich1", KC_INS},
    {"kdch1", KC_DEL},  {"kcuu1", KC_UP},     {"kcud1", KC_DOWN},  {"kcub1", KC_LEFT},   {"kcuf1", KC_RIGHT},
    {"kLFT5", KC_CTRL_LEFT}, {"kRIT5", KC_CTRL_RIGHT}, {"kUP5", KC_CTRL_UP}, {"kDN5", KC_CTRL_DOWN},
    {"kUP3", KC_ALT_UP},     {"kDN3", KC_ALT_DOWN},    {"kLFT3", KC_ALT_LEFT}, {"kRIT3", KC_ALT_RIGHT},
};
// clang-format on
}  // namespace

void input_fill_keys(bool wait) {
  for (;;) {
    take_signals(wait);
    decode_input(false);
    if (input_len > 0 && now_us() - last_byte_us >= ESCAPE_DELAY_US) decode_input(true);
    if (glyphs_changed && wait) {
      glyphs_changed = false;
      output_present();
    }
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

void input_learn_terminal_keys() {
  key_decode_clear_sequences();
  for (const Capability& cap : KEY_CAPABILITIES)
    if (const char* s = terminal_capability(cap.name)) key_decode_add_sequence(s, cap.key);
}

void input_picture_shown(bool small, bool dialog) { size_guard.picture_shown(small, dialog); }
bool input_quitting() { return size_guard.quitting(); }

void input_expect_width_report() { width_report_expected = true; }

void input_reset() {
  size_guard = SizeGuard{};
  in_paste = false;
  paste_after_cr = false;
  input_len = 0;
  key_stream = KeyStream{};
}
