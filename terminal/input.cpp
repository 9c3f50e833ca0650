// The terminal's input. The decoder knows the sequences of every terminal the
// program supports besides the terminal's own entry, and waits for the rest
// of a sequence only as long as a terminal may take to send it.
#include "terminal/input.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include "console/console_state.h"
#include "console/key_codes.h"
#include "console/key_queue.h"
#include "console/mouse_event.h"
#include "system/clock.h"
#include "terminal/row_fold.h"
#include "terminal/terminal_signals.h"
#include "terminal/tty_io.h"
#include "terminal/width_probe.h"

namespace {
// How long a lone ESC waits for the rest of a sequence before it counts as
// Escape: Escape comes through within 50 ms, while a sequence whose bytes
// come less than this apart is never split.
constexpr long long ESCAPE_DELAY_US = 48000;

// A paste whose end marker never comes (lost, or a program that sent only
// the start) ends when no byte has come for this long, so that the keys
// after it are keys again.
constexpr long long PASTE_SILENCE_US = 500000;
// A paste longer than this is cut there: the rest of it, up to its end, is
// dropped, never typed and never taken as keys.
constexpr long long PASTE_MAX_BYTES = 256 * 1024;

// Two left presses on one cell this close together are a double click.
constexpr long long DOUBLE_CLICK_US = 400000;

long long now_us(const InputState& in) { return in.clock_us ? in.clock_us() : monotonic_us(); }

// The one place where a mouse report's terminal cell becomes a console cell.
// The console sits at the terminal's top-left, so the two agree cell for cell,
// except that a 24-row terminal leaves one console row out (the fold): the
// rows below it stand one row higher. A press beyond the console, or while
// the terminal is too small to show it, is no report at all; drags and
// releases are kept at the nearest console cell, so a drag that leaves the
// console still ends.
// The rows are mapped with the fold in effect when the gesture's button went
// down, which the picture keeps while the button is held: a press and its
// release on one terminal cell always give one console cell.
bool console_cell_of(const MouseReport& report, int fold, bool too_small, MouseEvent* ev) {
  if (too_small) return false;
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

// A mouse report into the queue, with the fold of its gesture; a press
// starts a gesture, a release ends it.
bool push_mouse(InputState& in, const InputView& view, const MouseReport& report) {
  const bool buttons =
      report.button == MouseButton::left || report.button == MouseButton::middle || report.button == MouseButton::right;
  const bool press = report.action == MouseAction::press && buttons;
  const int fold = in.button_held && !press ? in.press_fold : view.fold;
  MouseEvent mouse;
  if (!view.mouse_on || !console_cell_of(report, fold, view.too_small, &mouse)) return false;
  if (press) {
    in.button_held = true;
    in.press_fold = view.fold;
    if (report.button == MouseButton::left) {
      // The second press of a double click; a third one starts over.
      const long long now = now_us(in);
      const bool again = in.left_press_us != 0 && now - in.left_press_us <= DOUBLE_CLICK_US &&
                         mouse.col == in.left_press_col && mouse.row == in.left_press_row;
      mouse.clicks = again ? 2 : 1;
      in.left_press_us = again ? 0 : now;
      in.left_press_col = mouse.col;
      in.left_press_row = mouse.row;
    }
  } else if (report.action == MouseAction::release) {
    in.button_held = false;
  }
  key_queue_push_mouse(mouse);
  return true;
}

// One decoded key into the queue; `first_byte` is the first of the bytes it
// was decoded from. A paste is not type-ahead: its keys are deferred, one per
// wait, taken literally (paste_key), and its line breaks are Enter. While the
// size message shows, only the keys the size guard lets through are queued.
// Answers whether a key was queued.
bool push(InputState& in, const InputView& view, const KeyEvent& ev, uint8_t first_byte) {
  switch (ev.kind) {
    case KeyKind::paste_start:
      in.in_paste = true;
      in.paste_first = true;
      in.paste_after_cr = false;
      in.paste_bytes = 0;
      return false;
    case KeyKind::paste_end: in.in_paste = false; return false;
    case KeyKind::none:
    case KeyKind::cut_short: return false;
    case KeyKind::mouse:
      // Typed, never deferred like a paste's keys, even inside a paste.
      return push_mouse(in, view, ev.mouse);
    case KeyKind::key: break;
  }
  if (!in.in_paste) {
    if (!in.size_guard.takes(ev.key, view.too_small)) return false;
    // Behind a paste still being handed out, a key waits its turn: keys keep
    // the order in which they came.
    if (key_queue_has_deferred())
      key_queue_push_deferred(ev.key, KeySource::typed);
    else
      key_queue_push_typed(ev.key);
    return true;
  }
  if (in.paste_bytes > PASTE_MAX_BYTES) return false;
  const bool after_cr = in.paste_after_cr;
  in.paste_after_cr = first_byte == 0x0D;
  if (first_byte == 0x0A && after_cr) return false;
  const uint16_t key = paste_key(ev, first_byte);
  // A paste is never an answer to the size message's questions: it is dropped there.
  if (key == 0 || view.too_small) return false;
  key_queue_push_deferred(key, in.paste_first ? KeySource::paste_start : KeySource::paste);
  in.paste_first = false;
  return true;
}

// Decodes the bytes read so far; with `expired`, also an unfinished sequence.
unsigned decode(InputState& in, const InputView& view, bool expired) {
  unsigned events = 0;
  int pos = 0;
  while (pos < in.len) {
    if (in.width_report_expected && in.bytes[pos] == 0x1B) {
      int report = 0;
      const GlyphWidth width = width_probe_read(in.bytes + pos, in.len - pos, &report);
      if (width != GlyphWidth::unknown) {
        in.width_report_expected = false;
        if (width == GlyphWidth::wide) events |= INPUT_GLYPHS_WIDE;
        pos += report;
        continue;
      }
    }
    KeyEvent ev;
    const int used = key_stream_decode(&in.stream, in.bytes + pos, in.len - pos, expired, &ev);
    if (used == 0) break;
    if (in.in_paste) in.paste_bytes += used;
    if (push(in, view, ev, in.bytes[pos])) events |= INPUT_KEYS;
    pos += used;
  }
  std::memmove(in.bytes, in.bytes + pos, static_cast<size_t>(in.len - pos));
  in.len -= pos;
  return events;
}

// The signals that came since the last look, as events.
InputResult take_signals() {
  InputResult r;
  if (!signals_noted) return r;
  // Cleared before the flags are read: a signal that comes meanwhile is
  // taken now or, its mark set again, at the next look.
  signals_noted = 0;
  if (const int sig = signals_termination()) {
    r.events |= INPUT_END;
    r.signal = sig;
  }
  if (signals_take_stop()) r.events |= INPUT_STOP;
  if (signals_take_continue()) r.events |= INPUT_CONTINUED;
  if (signals_take_resize()) r.events |= INPUT_RESIZED;
  return r;
}

// Waits up to timeout_ms for bytes or a signal and reads what came: the
// events INPUT_READ (bytes came) and INPUT_GONE (the terminal went away).
unsigned wait_and_read(InputState& in, int timeout_ms) {
  const TtyWake wake = tty_wait(in.fd, signals_pipe_fd(), timeout_ms);
  // The pipe is emptied only when it woke the wait: its flags are read on
  // every pass anyway, and a byte left in it wakes the next wait at once.
  if (wake == TtyWake::signal) {
    signals_drain();
    return 0;
  }
  if (wake == TtyWake::bytes) {
    const long got = tty_read(in.fd, in.bytes + in.len, sizeof in.bytes - static_cast<size_t>(in.len));
    if (got > 0) {
      in.len += static_cast<int>(got);
      in.last_byte_us = now_us(in);
      return INPUT_READ;
    }
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) return INPUT_GONE;
  }
  return 0;
}
}  // namespace

bool input_bytes_waiting(const InputState& in) { return in.len > 0 || tty_readable(in.fd); }

int input_timeout_ms(const InputState& in) {
  if (in.len == 0 && !in.in_paste) return -1;
  const long long left = (in.len > 0 ? ESCAPE_DELAY_US : PASTE_SILENCE_US) - (now_us(in) - in.last_byte_us);
  return left > 0 ? static_cast<int>((left + 999) / 1000) : 0;
}

InputResult input_read(InputState& in, const InputView& view, int timeout_ms) {
  InputResult r = take_signals();
  if (r.events == 0) {
    r.events = wait_and_read(in, timeout_ms);
    if (r.events & INPUT_GONE) return r;
    const InputResult after = take_signals();
    r.events |= after.events;
    r.signal = after.signal;
  }
  r.events |= decode(in, view, false);
  // The clock matters only to bytes held back and to a paste still open.
  if (in.len == 0 && !in.in_paste) return r;
  const long long quiet = now_us(in) - in.last_byte_us;
  if (in.len > 0 && quiet >= ESCAPE_DELAY_US) r.events |= decode(in, view, true);
  if (in.in_paste && in.len == 0 && quiet >= PASTE_SILENCE_US) in.in_paste = false;
  return r;
}

void input_picture_shown(InputState& in, bool small, bool dialog) { in.size_guard.picture_shown(small, dialog); }
bool input_quitting(const InputState& in) { return in.size_guard.quitting(); }
bool input_button_held(const InputState& in) { return in.button_held; }

void input_expect_width_report(InputState& in) { in.width_report_expected = true; }

void input_learn_keys(const Capabilities& caps) { key_decode_learn(caps); }
