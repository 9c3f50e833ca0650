// The report of the terminal benchmark.
#include "bench/report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "bench/stats.h"

namespace {

Figure fig(const Samples& s) {
  double copy[MAX_SAMPLES];
  std::memcpy(copy, s.v, sizeof(double) * static_cast<size_t>(s.n));
  return summarise(copy, s.n);
}

void print_triple(const Samples& s, const char* format, int width) {
  if (s.n == 0) {
    std::printf("  %*s", 3 * width + 2, "n/a");
    return;
  }
  Figure f = fig(s);
  char a[32], b[32], m[32];
  std::snprintf(a, sizeof a, format, f.median);
  std::snprintf(b, sizeof b, format, f.min);
  std::snprintf(m, sizeof m, format, f.max);
  std::printf("  %*s %*s %*s", width, a, width, b, width, m);
}

// One line of figures: what they are, then median, minimum and maximum.
void print_row(const char* label, const Samples& s, const char* format) {
  std::printf("   %-28s", label);
  print_triple(s, format, 8);
  std::printf("\n");
}

// The start-up figures after those of each terminal type.
struct StartupRow {
  const char* label;
  Samples Results::*samples;
  const char* format;
};
// clang-format off
constexpr StartupRow STARTUP_ROWS[] = {
  {"start-up to first picture ms", &Results::startup_ms,          "%.2f"},
  {"start-up CPU ms",              &Results::startup_cpu_ms,      "%.2f"},
  {"first picture bytes",          &Results::first_picture_bytes, "%.0f"},
  {"peak RSS KiB (ru_maxrss)",     &Results::maxrss_kib,          "%.0f"},
  {"peak RSS KiB (VmHWM)",         &Results::hwm_kib,             "%.0f"},
  {"RSS at the end KiB (exact)",   &Results::rss_kib,             "%.0f"},
};
// clang-format on

void print_program(const Program& p, const Results& r, const Options& opt) {
  std::printf("\n== %s (%s)\n", p.label, p.path);
  if (r.failed) std::printf("   (a run failed: the program did not start or drew nothing)\n");
  if (p.floor) {
    std::printf("   %-26s %26s   %26s   %26s\n", "per key", "bytes: median min max", "key to first byte ms",
                "program CPU us");
    for (int f = 0; f < FIG_COUNT; ++f) {
      if (!r.bytes[f].n) continue;
      std::printf("   %-26s", FIGURES[f].name);
      print_triple(r.bytes[f], "%.0f", 8);
      print_triple(r.first_byte_ms[f], "%.3f", 8);
      print_triple(r.cpu_us[f], "%.1f", 8);
      std::printf("\n");
    }
    return;
  }
  for (int t = 0; t < TERM_COUNT; ++t) {
    char name[64];
    std::snprintf(name, sizeof name, "start-up ms, %s", TERMS[t]);
    print_row(name, r.startup_term_ms[t], "%.2f");
  }
  for (const StartupRow& row : STARTUP_ROWS) print_row(row.label, r.*row.samples, row.format);
  if (p.minimal) return;
  std::printf("   %-26s %26s   %26s   %26s   %26s\n", "per key", "bytes: median min max", "key to first byte ms",
              "key to end of output ms", "program CPU us");
  for (int f = 0; f < FIG_COUNT; ++f) {
    std::printf("   %-26s", FIGURES[f].name);
    print_triple(r.bytes[f], "%.0f", 8);
    print_triple(r.first_byte_ms[f], "%.3f", 8);
    print_triple(r.latency_ms[f], "%.3f", 8);
    print_triple(r.cpu_us[f], "%.1f", 8);
    std::printf("\n");
  }
  if (r.lost_keys)
    std::printf("   (%d keys whose output did not end within %.0f ms)\n", r.lost_keys, opt.key_timeout_ms);
}

// Prints framewry's median beside a peer's and their ratio (framewry / peer).
void print_ratio(const Samples& ours, bool installed, const Samples& theirs, const char* format) {
  if (!installed) {
    std::printf(" %22s", "not installed");
    return;
  }
  if (theirs.n == 0) {
    std::printf(" %22s", "n/a");
    return;
  }
  double a = fig(ours).median, b = fig(theirs).median;
  char value[32], cell[64];
  std::snprintf(value, sizeof value, format, b);
  if (b > 0 && ours.n > 0)
    std::snprintf(cell, sizeof cell, "%s (x%.2f)", value, a / b);
  else
    std::snprintf(cell, sizeof cell, "%s (-)", value);
  std::printf(" %22s", cell);
}

// One goal: what it asks, the verdict ("met", "MISSED", or "not judged" when
// the program it is compared with is not installed) and the figure it was
// judged on.
__attribute__((format(printf, 3, 4))) void print_goal(const char* goal, const char* verdict, const char* format, ...) {
  char figure[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(figure, sizeof figure, format, args);
  va_end(args);
  std::printf("   %-66s %-10s (%s)\n", goal, verdict, figure);
}

const char* met_or_missed(bool met) { return met ? "met" : "MISSED"; }

// Framewry's side by side with its peers: framewry's median, each peer's
// median and the ratio.
void print_side_by_side(const Results (&results)[PROGRAM_COUNT]) {
  const Results& fw = results[0];
  std::printf("\n== Side by side (medians; a peer's figure with framewry / peer in brackets)\n");
  std::printf("   %-36s %12s %22s %22s\n", "figure", "framewry", "aewan", "textdraw");
  auto row = [&](const char* name, const Samples& o, const Samples& a, const Samples& t, const char* format) {
    std::printf("   %-36s", name);
    char cell[32];
    if (o.n)
      std::snprintf(cell, sizeof cell, format, fig(o).median);
    else
      std::snprintf(cell, sizeof cell, "n/a");
    std::printf(" %12s", cell);
    print_ratio(o, results[1].installed, a, format);
    print_ratio(o, results[2].installed, t, format);
    std::printf("\n");
  };
  row("start-up ms", fw.startup_ms, results[1].startup_ms, results[2].startup_ms, "%.2f");
  for (int t = 0; t < TERM_COUNT; ++t) {
    char name[64];
    std::snprintf(name, sizeof name, "start-up ms, %s", TERMS[t]);
    row(name, fw.startup_term_ms[t], results[1].startup_term_ms[t], results[2].startup_term_ms[t], "%.2f");
  }
  row("start-up CPU ms", fw.startup_cpu_ms, results[1].startup_cpu_ms, results[2].startup_cpu_ms, "%.2f");
  row("peak RSS KiB (ru_maxrss)", fw.maxrss_kib, results[1].maxrss_kib, results[2].maxrss_kib, "%.0f");
  row("peak RSS KiB (VmHWM)", fw.hwm_kib, results[1].hwm_kib, results[2].hwm_kib, "%.0f");
  row("RSS at the end KiB (exact)", fw.rss_kib, results[1].rss_kib, results[2].rss_kib, "%.0f");
  for (int f = 0; f < FIG_COUNT; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "bytes: %s", FIGURES[f].name);
    row(name, fw.bytes[f], results[1].bytes[f], results[2].bytes[f], "%.0f");
  }
  for (int f = 0; f < FIG_COUNT; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "first byte ms: %s", FIGURES[f].name);
    row(name, fw.first_byte_ms[f], results[1].first_byte_ms[f], results[2].first_byte_ms[f], "%.3f");
  }
  for (int f = 0; f < FIG_COUNT; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "CPU us: %s", FIGURES[f].name);
    row(name, fw.cpu_us[f], results[1].cpu_us[f], results[2].cpu_us[f], "%.1f");
  }
}

// The goals, each with the figure it was judged on.
void print_goals(const Program (&programs)[PROGRAM_COUNT], const Results (&results)[PROGRAM_COUNT]) {
  const Results& fw = results[0];
  std::printf("\n== Goals (judged on the medians above)\n");
  char goal[96];
  for (int f = 0; f < FIG_COUNT; ++f) {
    if (!FIGURES[f].goal_bytes) continue;
    std::snprintf(goal, sizeof goal, "%s: at most %d bytes", FIGURES[f].name, FIGURES[f].goal_bytes);
    if (!fw.bytes[f].n) {
      print_goal(goal, "MISSED", "no figure");
      continue;
    }
    double m = fig(fw.bytes[f]).median;
    print_goal(goal, met_or_missed(m <= FIGURES[f].goal_bytes), "%.0f bytes", m);
  }
  // A cleared and repainted 80 x 25 view is well over 1000 bytes; the cells
  // a one-column resize changes are the frame's right edge and the status
  // line's size.
  const char* resize_goal = "resize key: only changed cells, no clear";
  if (fw.bytes[FIG_RESIZE].n) {
    double m = fig(fw.bytes[FIG_RESIZE]).median;
    int clears = fw.clears[FIG_RESIZE];
    print_goal(resize_goal, met_or_missed(clears == 0), "%.0f bytes per key, first picture %.0f; %d of %d cleared", m,
               fw.first_picture_bytes.n ? fig(fw.first_picture_bytes).median : 0.0, clears, fw.bytes[FIG_RESIZE].n);
  } else {
    print_goal(resize_goal, "MISSED", "no figure");
  }
  double s = fw.startup_ms.n ? fig(fw.startup_ms).median : 0;
  if (fw.startup_ms.n)
    print_goal("start-up: under 3 ms", met_or_missed(s < 3), "%.2f ms", s);
  else
    print_goal("start-up: under 3 ms", "MISSED", "no figure");
  // Under each TERM: at most 0.90 of the fastest peer's start-up.
  for (int t = 0; t < TERM_COUNT; ++t) {
    std::snprintf(goal, sizeof goal, "start-up, %s: at most 0.90 of the fastest peer", TERMS[t]);
    int fastest = -1;
    for (int i = FIRST_PEER; i <= LAST_PEER; ++i)
      if (results[i].installed && results[i].startup_term_ms[t].n &&
          (fastest < 0 || fig(results[i].startup_term_ms[t]).median < fig(results[fastest].startup_term_ms[t]).median))
        fastest = i;
    if (fastest < 0) {
      print_goal(goal, "not judged", "no peer installed");
    } else if (!fw.startup_term_ms[t].n) {
      print_goal(goal, "MISSED", "no figure");
    } else {
      double a = fig(fw.startup_term_ms[t]).median, b = fig(results[fastest].startup_term_ms[t]).median;
      print_goal(goal, met_or_missed(a <= 0.90 * b), "%.2f ms vs %s %.2f ms, x%.2f", a, programs[fastest].label, b,
                 a / b);
    }
  }
  struct MemoryFigure {
    const char* name;
    const Samples Results::*samples;
  };
  const MemoryFigure MEMORY[] = {{"peak RSS (ru_maxrss)", &Results::maxrss_kib},
                                 {"peak RSS (VmHWM)", &Results::hwm_kib},
                                 {"RSS at the end (exact)", &Results::rss_kib}};
  for (const MemoryFigure& m : MEMORY) {
    const Samples& a_s = fw.*m.samples;
    const Samples& b_s = results[PROG_MINIMAL].*m.samples;
    std::snprintf(goal, sizeof goal, "%s: at most 5%% above minimal ncursesw", m.name);
    if (!results[PROG_MINIMAL].installed || !b_s.n) {
      print_goal(goal, "not judged", "minimal ncursesw not installed");
      continue;
    }
    if (!a_s.n) {
      print_goal(goal, "MISSED", "no figure");
      continue;
    }
    double a = fig(a_s).median, b = fig(b_s).median;
    print_goal(goal, met_or_missed(a <= b * 1.05), "%.0f vs %.0f KiB, %+.1f%%", a, b, (a / b - 1) * 100);
  }
  // Below every peer: judged on the smallest peer figure. Not on ru_maxrss,
  // which also counts the driver's own pages from before exec and so reads
  // about the same for every program.
  for (const MemoryFigure& m : MEMORY) {
    if (m.samples == &Results::maxrss_kib) continue;
    std::snprintf(goal, sizeof goal, "%s: below every peer", m.name);
    int least = -1;
    for (int i = FIRST_PEER; i <= LAST_PEER; ++i)
      if (results[i].installed && (results[i].*m.samples).n &&
          (least < 0 || fig(results[i].*m.samples).median < fig(results[least].*m.samples).median))
        least = i;
    const Samples& a_s = fw.*m.samples;
    if (least < 0) {
      print_goal(goal, "not judged", "no peer installed");
    } else if (!a_s.n) {
      print_goal(goal, "MISSED", "no figure");
    } else {
      double a = fig(a_s).median, b = fig(results[least].*m.samples).median;
      print_goal(goal, met_or_missed(a < b), "%.0f vs %s %.0f KiB, %+.1f%%", a, programs[least].label, b,
                 (a / b - 1) * 100);
    }
  }
  // Key to first byte against the floor: `cat` answering the same key in a
  // pseudo-terminal of its own right after the program did, each pair at
  // the same moment of the machine. Judged on the median of the pairs'
  // differences, which a slow moment moves far less than a median of each
  // taken apart. A key that answers nothing yet is not judged.
  const Results& floor = results[PROG_FLOOR];
  for (int f = 0; f < FIG_COUNT; ++f) {
    if (!FIGURES[f].latency_goal) continue;
    std::snprintf(goal, sizeof goal, "key to first byte, %s: floor + 0.05 ms", FIGURES[f].name);
    if (!floor.installed)
      print_goal(goal, "not judged", "cat not installed");
    else if (!fw.first_byte_ms[f].n || !fw.beside_diff_ms[f].n)
      print_goal(goal, "not judged", "no answer to this key");
    else {
      const double a = fig(fw.first_byte_ms[f]).median, b = fig(fw.beside_first_byte_ms[f]).median;
      const double d = fig(fw.beside_diff_ms[f]).median;
      print_goal(goal, met_or_missed(d <= 0.05), "p50 %.3f ms vs cat beside %.3f ms, paired %+.3f", a, b, d);
    }
  }
  // The program's CPU per key against the floor's, measured beside it in the
  // same run: most of a key's CPU time is the kernel's, for the
  // pseudo-terminal and the wakeups, which no program answering a key avoids.
  const Samples& floor_cpu = floor.cpu_us[FIG_LETTER];
  const double floor_us = floor.installed && floor_cpu.n ? fig(floor_cpu).median : -1;
  for (int f = 0; f < FIG_COUNT; ++f) {
    if (!FIGURES[f].editing) continue;
    std::snprintf(goal, sizeof goal, "program CPU, %s: at most 1.5 x cat's", FIGURES[f].name);
    if (!fw.cpu_us[f].n) {
      print_goal(goal, "MISSED", "no figure");
    } else if (floor_us <= 0) {
      print_goal(goal, "not judged", "cat not installed");
    } else {
      const double m = fig(fw.cpu_us[f]).median;
      print_goal(goal, met_or_missed(m <= 1.5 * floor_us), "%.1f us vs cat %.1f us, x%.2f%s", m, floor_us, m / floor_us,
                 fw.bytes[f].n && fig(fw.bytes[f]).median == 0 ? ", no answer yet" : "");
    }
  }
}

// Where each key's time over cat goes: to the bytes of its answer (a
// stand-in sending as many, with no work, against cat) and to the program's
// own work (the program against that stand-in), each the median of pairs
// taken at the same moment. Figures only, no goal.
void print_latency_split(const Results& fw) {
  std::printf("\n== key to first byte over cat, split: the answer's bytes and the program's own work\n");
  std::printf(
      "   (paired medians, ms; the bytes' share is a stand-in sending as many bytes with no work, against cat)\n");
  std::printf("   %-28s %8s %12s %12s %12s\n", "key", "bytes", "over cat", "the bytes", "own work");
  for (int f = 0; f < FIG_COUNT; ++f) {
    if (!FIGURES[f].latency_goal || !fw.beside_diff_ms[f].n) continue;
    std::printf("   %-28s %8.0f %+12.3f", FIGURES[f].name, fw.bytes[f].n ? fig(fw.bytes[f]).median : 0,
                fig(fw.beside_diff_ms[f]).median);
    if (fw.sized_diff_ms[f].n)
      std::printf(" %+12.3f %+12.3f\n", fig(fw.sized_over_floor_ms[f]).median, fig(fw.sized_diff_ms[f]).median);
    else
      std::printf(" %12s %12s\n", "n/a", "n/a");
  }
}

}  // namespace

void print_header(const Options& opt) {
  std::printf("Framewry terminal benchmark: pseudo-terminal 80x25, TERM=xterm-256color, %d runs\n", opt.runs);
  std::printf("(and %d more under each of", opt.startup_runs);
  for (const char* term : TERMS) std::printf(" %s", term);
  std::printf(" that only start each program, for the start-up figures),\n");
  std::printf("one key at a time, each after %.0f ms of quiet\n", opt.quiet_ms);
}

void print_fold_comparison(const Results& full, const Results& folded) {
  std::printf("\n== framewry at 80x24 (one row folded away) against 80x25, the same keys\n");
  if (folded.failed) std::printf("   (a run at 80x24 failed: the program did not start or drew nothing)\n");
  std::printf("   %-28s %26s   %26s   %15s\n", "bytes", "80x25: median min max", "80x24: median min max",
              "CPU us 25 / 24");
  std::printf("   %-28s", "first picture");
  print_triple(full.first_picture_bytes, "%.0f", 8);
  print_triple(folded.first_picture_bytes, "%.0f", 8);
  std::printf("\n");
  for (int f = 0; f < FIG_COUNT; ++f) {
    std::printf("   %-28s", FIGURES[f].name);
    print_triple(full.bytes[f], "%.0f", 8);
    print_triple(folded.bytes[f], "%.0f", 8);
    if (full.cpu_us[f].n && folded.cpu_us[f].n)
      std::printf("   %7.1f %7.1f", fig(full.cpu_us[f]).median, fig(folded.cpu_us[f]).median);
    std::printf("\n");
  }
  if (folded.lost_keys) std::printf("   (%d keys at 80x24 whose output did not end in time)\n", folded.lost_keys);
}

void print_before_comparison(const Results& now, const Results& before) {
  std::printf("\n== framewry against the build given with --before, in the same runs (median min max)\n");
  if (before.failed) std::printf("   (a run of the build before failed: it did not start or drew nothing)\n");
  std::printf("   %-28s %26s   %26s\n", "start-up ms", "now", "before");
  std::printf("   %-28s", "exec to first picture");
  print_triple(now.startup_ms, "%.2f", 8);
  print_triple(before.startup_ms, "%.2f", 8);
  std::printf("\n   %-28s", "first picture, bytes");
  print_triple(now.first_picture_bytes, "%.0f", 8);
  print_triple(before.first_picture_bytes, "%.0f", 8);
  std::printf("\n");
  const struct {
    const char* title;
    Samples (Results::*samples)[FIG_COUNT];
    const char* format;
  } columns[] = {
      {"bytes", &Results::bytes, "%.0f"},
      {"key to first byte, ms", &Results::first_byte_ms, "%.3f"},
      {"CPU us", &Results::cpu_us, "%.1f"},
  };
  for (const auto& col : columns) {
    std::printf("   %-28s %26s   %26s\n", col.title, "now", "before");
    for (int f = 0; f < FIG_COUNT; ++f) {
      if (!(now.*col.samples)[f].n && !(before.*col.samples)[f].n) continue;
      std::printf("   %-28s", FIGURES[f].name);
      print_triple((now.*col.samples)[f], col.format, 8);
      print_triple((before.*col.samples)[f], col.format, 8);
      std::printf("\n");
    }
  }
}

void print_report(const Program (&programs)[PROGRAM_COUNT], const Results (&results)[PROGRAM_COUNT],
                  const Options& opt) {
  for (int i = 0; i < PROGRAM_COUNT; ++i) {
    if (results[i].installed)
      print_program(programs[i], results[i], opt);
    else
      std::printf("\n== %s: not installed\n", programs[i].label);
  }
  print_side_by_side(results);
  print_goals(programs, results);
  print_latency_split(results[0]);
}
