// Rewrites a screen text file between code page 437 and UTF-8 for the
// external editor hand-off. Files are handled through one descriptor each and
// fixed buffers; the way back works in place on files of any size, because a
// UTF-8 character never becomes longer as a code page 437 byte.
#include "screen/utf8_transcode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "console/cp437.h"
#include "console/utf8.h"
#include "screen/utf8_scan.h"

namespace {
constexpr uint8_t LF = 0x0A;
constexpr uint8_t CR = 0x0D;
constexpr int UTF8_MAX = 4;
constexpr int CHUNK = 4096;

// Result codes, as the screen file operations use them.
constexpr int OK = 0;
constexpr int OPEN_ERROR = 1;
constexpr int IO_ERROR = 2;

// Writes all `len` bytes at `offset`; false on a failed write.
bool write_all(int fd, const uint8_t* data, size_t len, off_t offset) {
  while (len > 0) {
    const ssize_t n = pwrite(fd, data, len, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    len -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

// Reads up to `len` bytes at `offset`; the count, 0 at the end, -1 on an error.
ssize_t read_some(int fd, uint8_t* data, size_t len, off_t offset) {
  ssize_t n;
  do {
    n = pread(fd, data, len, offset);
  } while (n < 0 && errno == EINTR);
  return n;
}

// Closes `fd`; a failing close counts like a failed write.
int close_with(int fd, int result) {
  if (close(fd) != 0 && result == OK) return IO_ERROR;
  return result;
}

}  // namespace

int cp437_file_to_utf8(const char* name) {
  static uint8_t in[TRANSCODE_CP437_LIMIT + 1];
  static uint8_t out[TRANSCODE_CP437_LIMIT * UTF8_MAX];
  const int fd = open(name, O_RDWR | O_CLOEXEC);
  if (fd < 0) return OPEN_ERROR;

  // The whole file first: its UTF-8 form is longer and overwrites it.
  size_t len = 0;
  for (;;) {
    const ssize_t n = read_some(fd, in + len, sizeof in - len, static_cast<off_t>(len));
    if (n < 0) return close_with(fd, IO_ERROR);
    if (n == 0) break;
    len += static_cast<size_t>(n);
    if (len > TRANSCODE_CP437_LIMIT) return close_with(fd, IO_ERROR);
  }

  size_t out_len = 0;
  for (size_t i = 0; i < len; ++i) {
    const uint8_t b = in[i];
    // Line ends stay line ends; 00h has no glyph of its own (it shows as a blank).
    if (b == LF || b == CR || b == 0)
      out[out_len++] = b;
    else
      out_len += static_cast<size_t>(cp437_to_utf8(b, reinterpret_cast<char*>(out + out_len)));
  }

  int result = OK;
  if (!write_all(fd, out, out_len, 0) || ftruncate(fd, static_cast<off_t>(out_len)) != 0) result = IO_ERROR;
  return close_with(fd, result);
}

namespace {
// Rewrites the file, checked to be UTF-8, in place as code page 437: true, or
// false on a read or write error. Every character gives at most as many bytes
// as it had, so the bytes written never overtake those still to be read.
bool to_cp437_in_place(int fd) {
  static uint8_t in[CHUNK + UTF8_MAX];
  static uint8_t out[CHUNK + UTF8_MAX];
  off_t read_at = 0, write_at = 0;
  size_t carry = 0;  // bytes of an unfinished character kept from the last chunk
  bool at_start = true, at_end = false;
  while (!at_end || carry > 0) {
    size_t len = carry;
    if (!at_end) {
      const ssize_t n = read_some(fd, in + carry, CHUNK, read_at);
      if (n < 0) return false;
      if (n == 0) at_end = true;
      read_at += n;
      len += static_cast<size_t>(n);
    }
    size_t i = 0;
    if (at_start && len >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) i = 3;  // byte order mark
    if (at_start && (len >= 3 || at_end)) at_start = false;
    if (at_start) {  // too few bytes yet to tell a byte order mark
      carry = len;
      continue;
    }

    size_t out_len = 0;
    while (i < len) {
      // Wait for the next chunk before judging a character that may continue there.
      if (!at_end && len - i < UTF8_MAX) break;
      const uint8_t b = in[i];
      char32_t cp = 0;
      int used = 1;
      uint8_t code = b;  // ASCII stays as it is, control codes included
      if (b >= 0x80) {
        const Utf8Char c = utf8_decode(in + i, len - i);
        used = c.len;
        cp = c.cp;
        if (used <= 0) {
          used = 1;  // changed since the check: the byte stays
        } else {
          const int mapped = cp437_from_unicode(cp);
          code = mapped > 0 ? static_cast<uint8_t>(mapped) : static_cast<uint8_t>('?');
        }
      }
      out[out_len++] = code;
      i += static_cast<size_t>(used);
    }
    if (!write_all(fd, out, out_len, write_at)) return false;
    write_at += static_cast<off_t>(out_len);
    carry = len - i;
    for (size_t k = 0; k < carry; ++k) in[k] = in[i + k];
  }
  return ftruncate(fd, write_at) == 0;
}
}  // namespace

int utf8_file_to_cp437(const char* name) {
  const int fd = open(name, O_RDWR | O_CLOEXEC);
  if (fd < 0) return OPEN_ERROR;
  // A file that is not UTF-8 throughout came from an editor that wrote code
  // page 437: converting its valid-looking byte pairs (a box corner and a
  // line, say) would garble it, so it stays exactly as it is.
  const Utf8Scan scan = utf8_scan_file(fd);
  if (scan.read_error) return close_with(fd, IO_ERROR);
  if (!scan.valid) return close_with(fd, OK);
  return close_with(fd, to_cp437_in_place(fd) ? OK : IO_ERROR);
}
