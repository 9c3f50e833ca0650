// The terminal benchmark: the real binary in a pseudo-terminal of 80 x 25
// with TERM=xterm-256color, driven one key at a time (pty_driver), by a key
// script for each program (key_scripts). For every key it counts the bytes
// written to the terminal, the time until the end of that output and the CPU
// time the program spent on it; for every run the time from exec to the first
// complete picture and the peak resident memory. The same figures are taken,
// in the same run, for two text-art editors a user could pick instead, aewan
// and textdraw, when they are installed, and start-up and memory for a
// minimal ncursesw program. Framewry's session is run again at 80 x 24, where
// one console row is folded away, for its bytes per key. It prints median,
// minimum and maximum (report) and never fails on a figure.
//
// Usage: framewry_bench_terminal [--runs N] [--startup-runs N] [--quiet-ms M] [--silent-terminal]
//        [--before FRAMEWRY_BEFORE] FRAMEWRY [MINIMAL_NCURSES]
// --silent-terminal: the pseudo-terminal leaves cursor position requests
// unanswered, as a terminal that never answers them would.
// --before: another build of framewry, given the same session in the same
// runs, one right after the other, and reported beside this one.
#include <signal.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/key_scripts.h"
#include "bench/pty_driver.h"
#include "bench/report.h"
#include "bench/results.h"

namespace {

// Reads the options and the two program paths; false when framewry's is missing.
bool parse_args(int argc, char** argv, Options& opt, const char*& ours, const char*& minimal, const char*& before) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      opt.runs = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--startup-runs") == 0 && i + 1 < argc)
      opt.startup_runs = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--quiet-ms") == 0 && i + 1 < argc)
      opt.quiet_ms = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--silent-terminal") == 0)
      opt.answer_position = false;
    else if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc)
      before = argv[++i];
    else if (!ours)
      ours = argv[i];
    else if (!minimal)
      minimal = argv[i];
  }
  if (opt.runs < 1) opt.runs = 1;
  if (opt.startup_runs < 0) opt.startup_runs = 0;
  if (opt.startup_runs > 400) opt.startup_runs = 400;
  if (opt.quiet_ms < 5) opt.quiet_ms = 5;
  return ours != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  const char* ours = nullptr;
  const char* minimal = nullptr;
  const char* before = nullptr;
  if (!parse_args(argc, argv, opt, ours, minimal, before)) {
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--startup-runs N] [--quiet-ms M] [--silent-terminal] [--before FRAMEWRY] "
                 "FRAMEWRY [MINIMAL_NCURSES]\n",
                 argv[0]);
    return 2;
  }
  // Each program runs in a scratch directory, so relative names are resolved first.
  static char ours_path[PATH_MAX], minimal_path[PATH_MAX], before_path[PATH_MAX];
  if (realpath(ours, ours_path)) ours = ours_path;
  if (minimal && realpath(minimal, minimal_path)) minimal = minimal_path;
  if (before && realpath(before, before_path)) before = before_path;
  signal(SIGPIPE, SIG_IGN);

  static Program programs[PROGRAM_COUNT] = {};
  set_up_programs(programs, ours, minimal);

  static Results results[PROGRAM_COUNT];
  for (int i = 0; i < PROGRAM_COUNT; ++i) {
    for (const char* name : programs[i].names) {
      if (name && find_executable(name, programs[i].path, sizeof programs[i].path)) {
        results[i].installed = true;
        break;
      }
    }
    if (!results[i].installed) programs[i].path[0] = 0;
  }
  if (!results[0].installed) {
    std::fprintf(stderr, "bench: %s is not an executable (run `make` first)\n", ours);
    return 2;
  }

  // The build before, with framewry's session, when one is given.
  static Program before_program;
  static Results before_results;
  if (before) {
    before_program = programs[PROG_FRAMEWRY];
    before_program.label = "framewry (before)";
    before_program.names[0] = before;
    before_results.installed = find_executable(before, before_program.path, sizeof before_program.path);
    if (!before_results.installed) std::fprintf(stderr, "bench: %s is not an executable; left out\n", before);
  }

  if (results[PROG_FLOOR].installed) opt.floor_path = programs[PROG_FLOOR].path;
  print_header(opt);
  // The runs alternate between the programs, so that a slow moment of the
  // machine does not fall on one of them only; the build before runs right
  // after framewry.
  for (int run = 0; run < opt.runs; ++run)
    for (int i = 0; i < PROGRAM_COUNT; ++i) {
      if (results[i].installed) run_program(programs[i], opt, results[i]);
      if (i == PROG_FRAMEWRY && before_results.installed) run_program(before_program, opt, before_results);
    }
  for (int run = 0; run < opt.startup_runs; ++run)
    for (int term = 0; term < TERM_COUNT; ++term)
      for (int i = 0; i < PROGRAM_COUNT; ++i) {
        if (results[i].installed && !programs[i].floor) run_startup_only(programs[i], opt, term, results[i]);
        if (i == PROG_FRAMEWRY && before_results.installed) run_startup_only(before_program, opt, term, before_results);
      }

  // The same session at 80x24, framewry only: what the fold costs per key.
  Options folded_opt = opt;
  folded_opt.rows = 24;
  static Results folded;
  for (int run = 0; run < opt.runs; ++run) run_program(programs[0], folded_opt, folded);

  print_report(programs, results, opt);
  print_fold_comparison(results[0], folded);
  if (before_results.installed) print_before_comparison(results[0], before_results);
  return 0;
}
