// Work kept through kill -9, a crash or a power cut: while the design has
// unsaved changes, it is written to this run's recovery file (app/recovery.h)
// once no key has come for AUTOSAVE_QUIET_MS, and at least every
// AUTOSAVE_LONGEST_MS while keys keep coming. It runs in the idle wait
// (console/idle.h), never in a key's path; when the design has no unsaved
// changes any more (saved, or another loaded) the file goes.
#pragma once
#include <cstdint>

#include "console/idle.h"

constexpr int64_t AUTOSAVE_QUIET_MS = 2000;
constexpr int64_t AUTOSAVE_LONGEST_MS = 30000;

// One check at `now_ms` (any clock that only goes forward, in milliseconds),
// `keys` being the number of keys delivered so far (key_queue_delivered):
// a change in it is a key that came. Writes or removes the recovery file as
// the rules say, unless `keys_waiting` (when given) says a key is on its way:
// the write then waits for the next check.
void autosave_check(int64_t now_ms, uint64_t keys, KeysWaiting keys_waiting = nullptr);

// The idle work: autosave_check on the monotonic clock and the key queue's count.
void autosave_idle(KeysWaiting keys_waiting);

// Forgets what the checks have seen, as at start-up.
void autosave_reset();
