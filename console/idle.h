// Work the program does while it waits for a key, never in a key's path:
// the backends call idle_run when they start a blocking wait for a key
// (after the picture is presented) and again at least every
// IDLE_INTERVAL_MS while the wait lasts. The autosave runs here.
#pragma once

// The longest a wait goes without running the idle work.
constexpr int IDLE_INTERVAL_MS = 500;

// Whether a key is on its way (its bytes came and wait to be read): work
// that would hold the program for a while (a file written) waits for the
// next wait then. Null where the backend cannot tell, which counts as no.
using KeysWaiting = bool (*)();

// Sets the idle work (nullptr: none, the start-up state).
void idle_set(void (*work)(KeysWaiting keys_waiting));
// Whether there is idle work, so that a backend wakes for it.
bool idle_is_set();
// Runs the idle work, if there is one, telling it how to see a key coming.
void idle_run(KeysWaiting keys_waiting);
