// Rewrites a screen text file between code page 437 and UTF-8 for the
// external editor hand-off. Each direction reads the start of the file into
// a fixed buffer, converts it there and writes the result whole under the
// file's own name (system/atomic_file.h), so a failure leaves the file as it
// was.
#include "screen/utf8_transcode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "console/cp437.h"
#include "console/utf8.h"
#include "screen/utf8_scan.h"
#include "system/atomic_file.h"

namespace {
constexpr uint8_t LF = 0x0A;
constexpr uint8_t CR = 0x0D;
constexpr int UTF8_MAX = 4;

// Result codes, as the screen file operations use them.
constexpr int OK = 0;
constexpr int OPEN_ERROR = 1;
constexpr int IO_ERROR = 2;

// Reads from the start of `fd` into `data` until `len` bytes or the end:
// the count, or -1 on an error.
ssize_t read_start(int fd, uint8_t* data, size_t len) {
  size_t got = 0;
  while (got < len) {
    const ssize_t n = pread(fd, data + got, len - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// Opens the file `name` for reading; -1 when it does not open or is a directory.
int open_file(const char* name) {
  const int fd = open(name, O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

// Writes the converted bytes under `name` in one step.
int replace_with(const char* name, const uint8_t* data, size_t len) {
  return atomic_write_file(name, data, len) == ATOMIC_OK ? OK : IO_ERROR;
}
}  // namespace

int cp437_file_to_utf8(const char* name) {
  static uint8_t in[TRANSCODE_CP437_LIMIT + 1];
  static uint8_t out[TRANSCODE_CP437_LIMIT * UTF8_MAX];
  const int fd = open_file(name);
  if (fd < 0) return OPEN_ERROR;
  const ssize_t got = read_start(fd, in, sizeof in);
  close(fd);
  if (got < 0 || got > TRANSCODE_CP437_LIMIT) return IO_ERROR;

  size_t out_len = 0;
  for (size_t i = 0; i < static_cast<size_t>(got); ++i) {
    const uint8_t b = in[i];
    // Line ends stay line ends; 00h has no glyph of its own (it shows as a blank).
    if (b == LF || b == CR || b == 0)
      out[out_len++] = b;
    else
      out_len += static_cast<size_t>(cp437_to_utf8(b, reinterpret_cast<char*>(out + out_len)));
  }
  return replace_with(name, out, out_len);
}

int utf8_file_to_cp437(const char* name) {
  static uint8_t in[UTF8_SCAN_LIMIT];
  static uint8_t out[UTF8_SCAN_LIMIT];
  const int fd = open_file(name);
  if (fd < 0) return OPEN_ERROR;
  // A file that is not UTF-8 throughout came from an editor that wrote code
  // page 437: converting its valid-looking byte pairs (a box corner and a
  // line, say) would garble it, so it stays exactly as it is.
  const Utf8Scan scan = utf8_scan_file(fd);
  if (scan.read_error) {
    close(fd);
    return IO_ERROR;
  }
  if (!scan.valid) {
    close(fd);
    return OK;
  }
  const ssize_t got = read_start(fd, in, sizeof in);
  close(fd);
  if (got < 0) return IO_ERROR;

  const size_t len = static_cast<size_t>(got);
  size_t i = scan.bom ? sizeof UTF8_BOM : 0, out_len = 0;
  while (i < len) {
    const uint8_t b = in[i];
    uint8_t code = b;  // ASCII stays as it is, control codes included
    size_t used = 1;
    if (b >= 0x80) {
      const Utf8Char c = utf8_decode(in + i, len - i);
      // A character cut off by the look-ahead's end stays as its bytes: the
      // reader never gets that far.
      if (c.len > 0) {
        const int mapped = cp437_from_unicode(c.cp);
        code = mapped > 0 ? static_cast<uint8_t>(mapped) : static_cast<uint8_t>('?');
        used = static_cast<size_t>(c.len);
      }
    }
    out[out_len++] = code;
    i += used;
  }
  return replace_with(name, out, out_len);
}
