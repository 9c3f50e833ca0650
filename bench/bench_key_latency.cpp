// The terminal build's key to first byte for the keys the browser benchmark
// (bench/web_bench.js) sends the page: F3, then 100 keys, a typed letter
// and a cursor move back in turn, each in an 80x25 pseudo-terminal after
// the previous key's answer has gone quiet. Prints one line of JSON with
// the median and the 99th percentile in milliseconds, for the page's
// figures to stand beside.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bench/key_scripts.h"
#include "bench/pty_driver.h"
#include "bench/results.h"

namespace {
// The same keys as bench/web_bench.js's KEYS.
void add_keys(Program& p) {
  static char letters[26][2];
  p.steps[p.nsteps++] = Step{SETUP, "\033OR", false};  // F3
  for (int i = 0; i < 100; ++i) {
    letters[i / 2 % 26][0] = static_cast<char>('a' + i / 2 % 26);
    p.steps[p.nsteps++] = i % 2 == 0 ? Step{FIG_LETTER, letters[i / 2 % 26], false} : Step{FIG_MOVE, "\033OD", false};
  }
  p.steps[p.nsteps++] = Step{LEAVE, "\033[21~", false};
  p.steps[p.nsteps++] = Step{LEAVE, "y", false};
  p.steps[p.nsteps++] = Step{LEAVE, "n", false};
}

double percentile(double* v, int n, double q) {
  std::sort(v, v + n);
  const int i = static_cast<int>(q * (n - 1) + 0.5);
  return n > 0 ? v[i] : 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH-TO-FRAMEWRY\n", argv[0]);
    return 2;
  }
  static Program p{};
  p.label = "framewry";
  std::snprintf(p.path, sizeof p.path, "%s", argv[1]);
  add_keys(p);
  Options opt;
  opt.runs = 1;
  static Results r;
  run_program(p, opt, r);
  static double all[2 * MAX_SAMPLES];
  int n = 0;
  for (int f : {FIG_LETTER, FIG_MOVE})
    for (int i = 0; i < r.first_byte_ms[f].n; ++i) all[n++] = r.first_byte_ms[f].v[i];
  std::printf("{\"keys\": %d, \"p50_ms\": %.4f, \"p99_ms\": %.4f, \"lost\": %d}\n", n, percentile(all, n, 0.5),
              percentile(all, n, 0.99), r.lost_keys);
  return r.failed ? 1 : 0;
}
