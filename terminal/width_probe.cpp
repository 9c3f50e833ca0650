#include "terminal/width_probe.h"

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
