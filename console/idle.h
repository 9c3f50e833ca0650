// Work the program does while it waits for a key, never in a key's path:
// the backends call idle_run when they start a blocking wait for a key
// (after the picture is presented, and only while no byte waits to be read)
// and again at least every IDLE_INTERVAL_MS while the wait lasts. The
// autosave runs here.
#pragma once

// The longest a wait goes without running the idle work.
constexpr int IDLE_INTERVAL_MS = 500;

// Sets the idle work (nullptr: none, the start-up state).
void idle_set(void (*work)());
// Whether there is idle work, so that a backend wakes for it.
bool idle_is_set();
// Runs the idle work, if there is one.
void idle_run();
