#include "terminal/width_probe.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Row 2, not row 1: a late answer for row 1 (ESC [ 1 ; 3 R) would read as a
// modified F3, while ESC [ 2 ; n R is no key and the key decoder drops it.
const char WIDTH_PROBE_REQUEST[] = "\033[2;1H\xe2\x94\x80\033[6n";  // ─ (U+2500)

namespace {
constexpr int PROBE_ROW = 2;

// Reads the decimal number at buf[*at], moving *at past it; -1 if none.
int read_number(const uint8_t* buf, int len, int* at) {
  int n = -1;
  while (*at < len && buf[*at] >= '0' && buf[*at] <= '9' && n < 10000) {
    n = (n < 0 ? 0 : n * 10) + (buf[*at] - '0');
    ++*at;
  }
  return n;
}

long long now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}
}  // namespace

GlyphWidth width_probe_read(const uint8_t* buf, int len, int* used) {
  *used = 0;
  if (len < 6 || buf[0] != 0x1B || buf[1] != '[') return GlyphWidth::unknown;
  int at = 2;
  const int row = read_number(buf, len, &at);
  if (row != PROBE_ROW || at >= len || buf[at] != ';') return GlyphWidth::unknown;
  ++at;
  const int col = read_number(buf, len, &at);
  if (col < 1 || at >= len || buf[at] != 'R') return GlyphWidth::unknown;
  *used = at + 1;
  // The glyph went to column 1: a one-cell glyph leaves the cursor in column 2.
  return col <= 2 ? GlyphWidth::narrow : GlyphWidth::wide;
}

GlyphWidth width_probe_take(uint8_t* buf, int* len) {
  for (int i = 0; i < *len; ++i) {
    if (buf[i] != 0x1B) continue;
    int used = 0;
    const GlyphWidth width = width_probe_read(buf + i, *len - i, &used);
    if (width == GlyphWidth::unknown) continue;
    std::memmove(buf + i, buf + i + used, static_cast<size_t>(*len - i - used));
    *len -= used;
    return width;
  }
  return GlyphWidth::unknown;
}

GlyphWidth width_probe_run(int in_fd, int out_fd, const char* repair, int timeout_ms, uint8_t* keys, int keys_size,
                           int* keys_len) {
  *keys_len = 0;
  char request[sizeof WIDTH_PROBE_REQUEST + 64];
  const size_t request_len = sizeof WIDTH_PROBE_REQUEST - 1;
  const size_t repair_len = std::strlen(repair);
  if (repair_len > sizeof request - request_len) return GlyphWidth::unknown;
  std::memcpy(request, WIDTH_PROBE_REQUEST, request_len);
  std::memcpy(request + request_len, repair, repair_len);
  const auto len = static_cast<ssize_t>(request_len + repair_len);
  if (write(out_fd, request, static_cast<size_t>(len)) != len) return GlyphWidth::unknown;
  const long long deadline = now_us() + timeout_ms * 1000LL;
  for (;;) {
    const long long left_us = deadline - now_us();
    if (left_us <= 0 || *keys_len == keys_size) return GlyphWidth::unknown;
    pollfd fd = {in_fd, POLLIN, 0};
    // poll counts in milliseconds: the last part of a millisecond is waited in full.
    const int n = poll(&fd, 1, static_cast<int>((left_us + 999) / 1000));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || !(fd.revents & POLLIN)) return GlyphWidth::unknown;
    const ssize_t got = read(in_fd, keys + *keys_len, static_cast<size_t>(keys_size - *keys_len));
    if (got <= 0) return GlyphWidth::unknown;
    *keys_len += static_cast<int>(got);
    const GlyphWidth width = width_probe_take(keys, keys_len);
    if (width != GlyphWidth::unknown) return width;
  }
}
