// The terminal's bytes in and out, in one small unit with two sides: on a
// POSIX system the file descriptors with poll(), read() and write()
// (tty_io.cpp), in the browser page the page's terminal, xterm.js
// (tty_io_web.cpp). Everything above it, the key decoder, the screen writer,
// the mouse and paste handling and the width probe, is the same on both.
#pragma once
#include <cstddef>
#include <cstdint>

// What ended a wait.
enum class TtyWake : uint8_t {
  nothing,  // the time ran out, or a signal cut the wait short
  bytes,    // the terminal has bytes to read (or has gone away: the read says)
  signal,   // a signal handler woke the wait through its pipe
};

// Waits up to `timeout_ms` (-1: without limit, 0: not at all) for bytes on
// `fd` or for a byte on `wake_fd`, the signal handlers' pipe (-1: none).
TtyWake tty_wait(int fd, int wake_fd, int timeout_ms);
// Whether bytes wait on `fd`, without waiting.
bool tty_readable(int fd);
// Reads what has come, up to `size` bytes, as read(2) does: the count, 0
// when the terminal has gone away, -1 with errno on an error.
long tty_read(int fd, uint8_t* bytes, size_t size);
// Writes up to `len` bytes, as write(2) does: the count written, or -1
// with errno (EINTR: a signal cut it short).
long tty_write(int fd, const char* bytes, size_t len);
// Writes the bytes without blocking for longer than `ms` in all, for a
// terminal that may have stopped reading; the count that went out.
size_t tty_write_within(int fd, const char* bytes, size_t len, int ms);
// The terminal's size in rows and columns; false when it does not say.
bool tty_size(int fd, int* rows, int* cols);
