// Signals for the terminal backend: termination and resize are noted by
// async-signal-safe handlers and a self-pipe that wakes the key wait; crashes
// restore the terminal from bytes prepared in advance before the program dies.
#pragma once
#include <csignal>
#include <cstddef>

// Set by every handler that notes a signal, cleared by the one who takes
// what they noted: while it is 0 there is nothing to take.
extern volatile sig_atomic_t signals_noted;

// Installs every handler and saves the terminal modes (for a crash); call
// before the terminal is taken over. False when no pipe.
bool signals_install();
// The bytes a crash writes to restore the terminal (sgr0, cnorm, rmkx, rmcup, ...).
void signals_set_restore_bytes(const char* bytes, size_t len);
// The read end of the self-pipe; readable whenever a signal came.
int signals_pipe_fd();
// Empties the self-pipe.
void signals_drain();
// The termination signal that came (SIGTERM, SIGHUP, SIGINT, SIGQUIT), or 0:
// read before every write to the terminal, so kept where it is read.
extern volatile sig_atomic_t signals_ending;
inline int signals_termination() { return signals_ending; }
// Whether the terminal was resized since the last call.
bool signals_take_resize();
// While another program has the terminal, Ctrl-C and Ctrl-\ belong to it:
// SIGINT and SIGQUIT are then not taken as the end of this program.
void signals_set_suspended(bool suspended);
// Whether the program was stopped and continued since the last call.
bool signals_take_continue();
// Whether a stop (SIGTSTP) was asked since the last call.
bool signals_take_stop();
// Stops the program as SIGTSTP would have without its handler; returns once continued.
void signals_stop_now();
