// The settings of a terminal benchmark run and the samples it collects for
// each program, shared by the driver that takes them and the report.
#pragma once
#include "bench/key_scripts.h"

struct Options {
  int runs = 5;
  int startup_runs = 25;  // extra runs under each TERM that only start the program, for steadier start-up figures
  double quiet_ms = 50;
  double startup_quiet_ms = 250;
  double key_timeout_ms = 3000;
  int rows = 25;                // the pseudo-terminal's height: 25, or 24 for the folded picture
  bool answer_position = true;  // false: the pseudo-terminal leaves ESC [ 6 n unanswered
  // `cat` on a raw terminal of its own, run beside a program that has latency
  // goals: each such key goes to both, one right after the other, so that the
  // floor is taken at the same moment of the machine as the key. Null: none.
  const char* floor_path = nullptr;
};

// Samples of one program over all runs.
constexpr int MAX_SAMPLES = 512;
struct Samples {
  double v[MAX_SAMPLES];
  int n = 0;
  void add(double x) {
    if (n < MAX_SAMPLES) v[n++] = x;
  }
};

struct Results {
  bool installed = false;
  bool failed = false;
  Samples startup_ms, startup_cpu_ms, first_picture_bytes, maxrss_kib, hwm_kib, rss_kib;
  Samples startup_term_ms[TERM_COUNT];  // start-up under each of TERMS
  Samples bytes[FIG_COUNT], latency_ms[FIG_COUNT], first_byte_ms[FIG_COUNT], cpu_us[FIG_COUNT];
  // For the keys with a latency goal, sent to `cat` beside the program: its
  // key to first byte, and the program's less cat's for the same key.
  Samples beside_first_byte_ms[FIG_COUNT], beside_diff_ms[FIG_COUNT];
  // And to a stand-in beside it that answers with as many bytes as the
  // program did and does no work: the program's time less the stand-in's
  // (the program's own share), and the stand-in's less cat's (the bytes').
  Samples sized_diff_ms[FIG_COUNT], sized_over_floor_ms[FIG_COUNT];
  int lost_keys = 0;           // keys whose output did not end in time
  int clears[FIG_COUNT] = {};  // keys of each kind whose answer cleared the screen
};
