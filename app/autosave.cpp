// The autosave's timing rules over the recovery file.
#include "app/autosave.h"

#include <cstring>

#include "app/recovery.h"
#include "console/key_queue.h"
#include "records/editor_state.h"
#include "records/screen.h"
#include "system/clock.h"

namespace {
struct Autosave {
  uint64_t keys = 0;        // keys delivered at the last check
  int64_t last_key_ms = 0;  // when a key was last seen to have come
  int64_t pending_ms = -1;  // since when the design differs from its recovery file; -1: it does not
  int64_t next_try_ms = 0;  // after a failed write, the next try waits until then
  bool written = false;     // `design` holds what the recovery file holds
  int16_t encoding = 0;     // the encoding it was written in
  Screen design = {};       // the design as last written (only the visible rows count)
};
Autosave state;

// Whether the design is the one last written: size, encoding and the
// visible rows.
bool same_as_written() {
  if (!state.written || state.encoding != editor.file_encoding || state.design.width != screen.width ||
      state.design.height != screen.height)
    return false;
  for (int r = 0; r < screen.height; ++r)
    if (std::memcmp(state.design.rows[r], screen.rows[r], static_cast<size_t>(screen.width)) != 0) return false;
  return true;
}
}  // namespace

void autosave_check(int64_t now_ms, uint64_t keys, KeysWaiting keys_waiting) {
  if (keys != state.keys) {
    state.keys = keys;
    state.last_key_ms = now_ms;
  }
  if (editor.modified == 0) {
    // Saved, loaded, or undone to the save point: nothing to keep.
    if (recovery_file() != nullptr) recovery_remove();
    state.written = false;
    state.pending_ms = -1;
    return;
  }
  if (same_as_written() && recovery_file() != nullptr) {
    state.pending_ms = -1;
    return;
  }
  if (state.pending_ms < 0) state.pending_ms = now_ms;
  const bool quiet = now_ms - state.last_key_ms >= AUTOSAVE_QUIET_MS;
  const bool overdue = now_ms - state.pending_ms >= AUTOSAVE_LONGEST_MS;
  if ((!quiet && !overdue) || now_ms < state.next_try_ms) return;
  if (keys_waiting != nullptr && keys_waiting()) return;  // the key first; the write at the next wait
  static char name[4200];
  if (recovery_write(name, sizeof name) != 0) {
    state.next_try_ms = now_ms + AUTOSAVE_LONGEST_MS;  // no directory took it: not again at once
    return;
  }
  state.written = true;
  state.encoding = editor.file_encoding;
  state.design = screen;
  state.pending_ms = -1;
}

void autosave_idle(KeysWaiting keys_waiting) { autosave_check(monotonic_ms(), key_queue_delivered(), keys_waiting); }

void autosave_reset() { state = Autosave{}; }
