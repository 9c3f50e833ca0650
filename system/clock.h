// The program's one clock: monotonic time, which no change of the wall
// clock moves, for the paste and double-click timing, bounded writes and the
// autosave's delays.
#pragma once
#include <time.h>

// Microseconds since an arbitrary start.
inline long long monotonic_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

// The same in milliseconds.
inline long long monotonic_ms() { return monotonic_us() / 1000; }
