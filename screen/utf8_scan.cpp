// The UTF-8 check of a whole file, a chunk at a time, a character that
// straddles two chunks carried over to the next.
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
}  // namespace

Utf8Scan utf8_scan_file(int fd) {
  static uint8_t buf[CHUNK + UTF8_MAX];
  Utf8Scan scan;
  off_t offset = 0;
  size_t carry = 0;  // bytes of a character that continues in the next chunk
  for (;;) {
    ssize_t n;
    do {
      n = pread(fd, buf + carry, CHUNK, offset);
    } while (n < 0 && errno == EINTR);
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
        if (cp437_from_unicode(c.cp) <= 0) scan.all_cp437 = false;
      }
      i += static_cast<size_t>(c.len);
    }
    carry = len - i;
    std::memmove(buf, buf + i, carry);
  }
}
