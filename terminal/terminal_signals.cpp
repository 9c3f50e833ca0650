// Signal handlers of the terminal backend. The handlers only set flags and
// write one byte to the self-pipe, except the crash handler, which restores
// the terminal with write() and tcsetattr() (both async-signal-safe) and then
// lets the signal kill the program as usual.
#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {
// What the handlers note and what a crash needs, in one record. The flags
// are the only fields a handler writes.
struct SignalState {
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t suspended = 0;  // another program has the terminal
  volatile sig_atomic_t continued = 0;
  volatile sig_atomic_t stop_asked = 0;
  int pipe_fds[2] = {-1, -1};  // the self-pipe that wakes the key wait
  termios saved_modes = {};    // the terminal's modes as found, for a crash
  bool have_modes = false;
  char restore_bytes[512] = {};  // what a crash writes to give the terminal back
  size_t restore_len = 0;
};
SignalState noted;

constexpr int TERMINATION_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void wake() {
  signals_noted = 1;
  const int saved_errno = errno;
  const char b = 1;
  if (noted.pipe_fds[1] >= 0) (void)!write(noted.pipe_fds[1], &b, 1);
  errno = saved_errno;
}

void on_termination(int sig) {
  if (noted.suspended && (sig == SIGINT || sig == SIGQUIT)) return;
  if (signals_ending == 0) signals_ending = sig;
  wake();
}

void on_resize(int) {
  noted.resized = 1;
  wake();
}

// Stopped and continued from outside: whatever ran meanwhile may have reset
// the terminal's modes and drawn over the picture.
void on_continue(int) {
  noted.continued = 1;
  wake();
}

// A stop asked from outside (kill -TSTP; Ctrl-Z is a key in raw mode): the
// terminal is given back before the stop and taken over again after it.
void on_stop(int) {
  noted.stop_asked = 1;
  wake();
}

// A crash gives the terminal back without waiting on it: a terminal that has
// stopped reading takes what fits, and the modes do not wait for the bytes.
void on_crash(int sig) {
  if (noted.restore_len > 0) {
    const int flags = fcntl(STDOUT_FILENO, F_GETFL);
    if (flags != -1) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
    (void)!write(STDOUT_FILENO, noted.restore_bytes, noted.restore_len);
    if (flags != -1) fcntl(STDOUT_FILENO, F_SETFL, flags);
  }
  if (noted.have_modes) tcsetattr(STDIN_FILENO, TCSANOW, &noted.saved_modes);
  signal(sig, SIG_DFL);
  raise(sig);
}

void handle(int sig, void (*handler)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a blocking poll or read returns at once
  sigaction(sig, &sa, nullptr);
}
}  // namespace

volatile sig_atomic_t signals_noted = 0;
volatile sig_atomic_t signals_ending = 0;

bool signals_install() {
  if (noted.pipe_fds[0] < 0) {
    if (pipe(noted.pipe_fds) != 0) return false;
    for (int fd : noted.pipe_fds) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  noted.have_modes = tcgetattr(STDIN_FILENO, &noted.saved_modes) == 0;
  for (int sig : TERMINATION_SIGNALS) handle(sig, on_termination);
  for (int sig : CRASH_SIGNALS) handle(sig, on_crash);
  handle(SIGWINCH, on_resize);
  handle(SIGCONT, on_continue);
  handle(SIGTSTP, on_stop);
  return true;
}

void signals_set_restore_bytes(const char* bytes, size_t len) {
  if (len > sizeof noted.restore_bytes) len = sizeof noted.restore_bytes;
  std::memcpy(noted.restore_bytes, bytes, len);
  noted.restore_len = len;
}

int signals_pipe_fd() { return noted.pipe_fds[0]; }

void signals_drain() {
  char buf[64];
  while (read(noted.pipe_fds[0], buf, sizeof buf) > 0) {}
}

bool signals_take_resize() {
  if (!noted.resized) return false;
  noted.resized = 0;
  return true;
}

void signals_set_suspended(bool on) { noted.suspended = on ? 1 : 0; }

bool signals_take_continue() {
  if (!noted.continued) return false;
  noted.continued = 0;
  return true;
}

bool signals_take_stop() {
  if (!noted.stop_asked) return false;
  noted.stop_asked = 0;
  return true;
}

void signals_stop_now() {
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until SIGCONT
  handle(SIGTSTP, on_stop);
}
