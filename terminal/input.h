// The terminal's input: standard input read with poll() and read(), turned
// into keys by the key decoder and queued for the console (console/key_queue.h),
// the self-pipe of the signal handlers woken in the same wait. It reports
// what happened and leaves acting on it to the session (terminal/session.cpp),
// its only caller; it calls neither the session nor the output.
#pragma once
#include <cstdint>

#include "terminal/capabilities.h"
#include "terminal/key_decode.h"
#include "terminal/key_filter.h"

// What the input keeps between reads.
struct InputState {
  int fd;                      // where the bytes come from: 0, standard input (tests give a pipe)
  long long (*clock_us)();     // the time in microseconds; null: the monotonic clock (tests give their own)
  uint8_t bytes[256];          // read but not yet decoded into keys
  int len;                     // how many of them
  long long last_byte_us;      // when the last bytes came
  KeyStream stream;            // remembers a sequence cut short between reads
  SizeGuard size_guard;        // the keys that act while the size message shows
  bool width_report_expected;  // the width probe's answer may still come
  bool in_paste;               // between a paste's start and its end
  bool paste_first;            // the next pasted key is the paste's first
  bool paste_after_cr;         // a CR LF pair in a paste is one line break
  long long paste_bytes;       // bytes of the paste so far
  bool button_held;            // a mouse button is down: a gesture is under way
  int press_fold;              // the fold the gesture's press was mapped with
  long long left_press_us;     // when the last left press came (0: none since a double click)
  uint8_t left_press_col;      // on which console cell
  uint8_t left_press_row;
};

// What the input needs to know of the picture: where the console's rows
// stand on the terminal, and whether the mouse is the program's.
struct InputView {
  int fold;        // the console row the terminal leaves out, or ROW_FOLD_NONE
  bool too_small;  // the size message shows instead of the picture
  bool mouse_on;   // mouse reports are acted on (not --no-mouse)
};

// What a read brought, as bits of InputResult::events.
constexpr unsigned INPUT_KEYS = 1;         // keys were queued
constexpr unsigned INPUT_RESIZED = 2;      // the terminal changed its size
constexpr unsigned INPUT_GLYPHS_WIDE = 4;  // the width probe found box glyphs two cells wide
constexpr unsigned INPUT_STOP = 8;         // a stop was asked from outside (SIGTSTP)
constexpr unsigned INPUT_CONTINUED = 16;   // the program was continued after a stop
constexpr unsigned INPUT_GONE = 32;        // the terminal went away
constexpr unsigned INPUT_END = 64;         // a signal ends the program: `signal`
constexpr unsigned INPUT_READ = 128;       // bytes came from the terminal

struct InputResult {
  unsigned events = 0;
  int signal = 0;  // with INPUT_END
};

// Waits up to `timeout_ms` (-1: without limit; 0: not at all) for bytes or
// a signal, decodes what came and queues its keys. A sequence unfinished
// when no byte has come for the Escape delay is decoded as it stands, so the
// wait never lasts longer than that while bytes are pending.
InputResult input_read(InputState& in, const InputView& view, int timeout_ms);
// Whether bytes have come that input_read has not read or decoded yet.
bool input_bytes_waiting(const InputState& in);
// How long a wait may last before input_read has something to do anyway
// (the Escape delay running out, or a paste whose end never came ending):
// -1 when nothing is pending.
int input_timeout_ms(const InputState& in);
// The program waits with the picture presented: `small` the size message
// shows, `dialog` the console is on a command screen.
void input_picture_shown(InputState& in, bool small, bool dialog);
// Whether a mouse button is held (from a press to its release): the fold
// must not move under the gesture.
bool input_button_held(const InputState& in);
// Whether an F10 let through the size message is running its questions.
bool input_quitting(const InputState& in);
// The width probe went out: its answer comes among the keys, is taken
// wherever it stands between them and goes no further.
void input_expect_width_report(InputState& in);
// Teaches the key decoder the key sequences of the terminal's entry.
void input_learn_keys(const Capabilities& caps);
