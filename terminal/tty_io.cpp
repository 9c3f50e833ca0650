// The terminal's bytes on a POSIX system: poll(), read() and write() on
// the terminal's file descriptors, the size from TIOCGWINSZ.
#include "terminal/tty_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "system/clock.h"

TtyWake tty_wait(int fd, int wake_fd, int timeout_ms) {
  pollfd fds[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  const int n = poll(fds, wake_fd >= 0 ? 2 : 1, timeout_ms);
  if (n <= 0) return TtyWake::nothing;  // nothing, or EINTR: a signal, whose flag is read next
  if (wake_fd >= 0 && fds[1].revents) return TtyWake::signal;
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) return TtyWake::bytes;
  return TtyWake::nothing;
}

bool tty_readable(int fd) {
  pollfd ready = {fd, POLLIN, 0};
  return poll(&ready, 1, 0) > 0;
}

long tty_read(int fd, uint8_t* bytes, size_t size) { return read(fd, bytes, size); }

long tty_write(int fd, const char* bytes, size_t len) { return write(fd, bytes, len); }

size_t tty_write_within(int fd, const char* bytes, size_t len, int ms) {
  const long long deadline = monotonic_ms() + ms;
  // Without waiting in write() itself: a terminal that stopped reading takes
  // what fits, and the poll waits for room only until the deadline. The
  // descriptor is shared with the shell, so its flags go back as they were.
  const int flags = fcntl(fd, F_GETFL);
  const bool was_blocking = flags != -1 && (flags & O_NONBLOCK) == 0;
  if (was_blocking) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  size_t done = 0;
  while (done < len) {
    const ssize_t n = write(fd, bytes + done, len - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) break;
    const long long left = deadline - monotonic_ms();
    if (left <= 0) break;
    pollfd p = {fd, POLLOUT, 0};
    if (poll(&p, 1, static_cast<int>(left)) == 0) break;
  }
  if (was_blocking) fcntl(fd, F_SETFL, flags);
  return done;
}

bool tty_size(int fd, int* rows, int* cols) {
  winsize ws;
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
  *rows = ws.ws_row;
  *cols = ws.ws_col;
  return true;
}
