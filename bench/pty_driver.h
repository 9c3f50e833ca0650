// The terminal benchmark's driver: runs a program in a pseudo-terminal of
// 80 x 25 (or 80 x 24, Options::rows) with TERM=xterm-256color (start-up also
// under the other TERMS), sends its script one key at a time, each after the
// previous key's output has gone quiet (the editor drops keys typed ahead),
// and takes for every key the bytes written, the time to the first and to the
// last byte of that output and the CPU time spent, and for every run the
// start-up and the
// resident memory.
#pragma once
#include <cstddef>

#include "bench/key_scripts.h"
#include "bench/results.h"

// One run of a program: start it, take its start-up, send its steps, leave.
void run_program(const Program& p, const Options& opt, Results& r);

// A run that only takes the start-up: start the program, wait for its first
// picture, end it with SIGTERM (every program here leaves cleanly on it).
void run_startup_only(const Program& p, const Options& opt, int term, Results& r);

// Finds an executable: a name with a slash is taken as it is, any other is
// looked up along PATH. Fills `out` and answers true when found.
bool find_executable(const char* name, char* out, size_t size);
