// The UTF-8 check of the start of a file, a chunk at a time, a character
// that straddles two chunks carried over to the next.
#include "screen/utf8_scan.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "console/cp437.h"
#include "console/utf8.h"

namespace {
constexpr size_t CHUNK = 4096;
constexpr size_t UTF8_MAX = 4;  // bytes of the longest UTF-8 character

// Reads up to `len` bytes at `offset`: the count, 0 at the end, -1 on an error.
ssize_t read_at(int fd, uint8_t* data, size_t len, off_t offset) {
  ssize_t n;
  do {
    n = pread(fd, data, len, offset);
  } while (n < 0 && errno == EINTR);
  return n;
}
}  // namespace

Utf8Scan utf8_scan_file(int fd, size_t limit) {
  static uint8_t buf[CHUNK + UTF8_MAX];
  Utf8Scan scan;
  // The mark first: it is no character of the design.
  const ssize_t head = read_at(fd, buf, sizeof UTF8_BOM, 0);
  if (head < 0) {
    scan.read_error = true;
    return scan;
  }
  off_t offset = 0;
  if (head == sizeof UTF8_BOM && std::memcmp(buf, UTF8_BOM, sizeof UTF8_BOM) == 0) {
    scan.bom = true;
    offset = sizeof UTF8_BOM;
  }
  size_t carry = 0;  // bytes of a character that continues in the next chunk
  while (static_cast<size_t>(offset) < limit) {
    const size_t left = limit - static_cast<size_t>(offset);
    const ssize_t n = read_at(fd, buf + carry, left < CHUNK ? left : CHUNK, offset);
    if (n < 0) {
      scan.read_error = true;
      return scan;
    }
    if (n == 0) {
      if (carry > 0) scan.valid = false;  // a character cut off by the end
      return scan;
    }
    offset += n;
    const size_t len = carry + static_cast<size_t>(n);
    size_t i = 0;
    while (i < len) {
      const Utf8Char c = utf8_decode(buf + i, len - i);
      if (c.len == 0) break;  // completed by the next chunk, or cut off by the end
      if (c.len < 0) {
        scan.valid = false;
        return scan;
      }
      if (c.len > 1) {
        scan.multi_byte = true;
        if (c.cp >= UTF8_HIGH) scan.high = true;
        if (cp437_from_unicode(c.cp) <= 0) scan.all_cp437 = false;
      }
      i += static_cast<size_t>(c.len);
    }
    carry = len - i;
    std::memmove(buf, buf + i, carry);
  }
  return scan;  // the limit reached: what it cut off is not held against the file
}
