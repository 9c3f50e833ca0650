// The terminal benchmark's report: each program's figures (median, minimum,
// maximum), framewry beside its peers, and framewry's goals, each with the
// word "met" or "MISSED" and the figure it was judged on.
#pragma once
#include "bench/key_scripts.h"
#include "bench/results.h"

// What is run and how, printed before the runs.
void print_header(const Options& opt);

// Everything measured, printed after the runs, for the programs in the order
// set_up_programs gives them.
void print_report(const Program (&programs)[PROGRAM_COUNT], const Results (&results)[PROGRAM_COUNT],
                  const Options& opt);

// Framewry's bytes per key at 80x24, where one console row is folded away,
// beside the same keys at 80x25.
void print_fold_comparison(const Results& full, const Results& folded);

// Another build of framewry (--before), run in the same runs as this one,
// beside it: start-up, and each key's bytes, key to first byte and CPU time.
void print_before_comparison(const Results& now, const Results& before);
