// The text import: UTF-8 decoding, the code page 437 byte of each character,
// and lines cut to what a screen row holds.
#include "app/import_text.h"

#include <cstdint>

#include "console/cp437.h"
#include "screen/screen.h"

namespace {
constexpr char32_t NOT_UTF8 = 0xFFFFFFFF;  // a byte that does not begin or continue a character
constexpr char32_t END = 0xFFFFFFFE;       // the end of the text

// Reads the next character of UTF-8 text. A malformed sequence gives
// NOT_UTF8 for its first byte and resumes at the next byte that could begin
// a character, so one bad byte costs one '?'.
char32_t next_char(std::FILE* in) {
  const int b = std::getc(in);
  if (b == EOF) return END;
  if (b < 0x80) return static_cast<char32_t>(b);
  int more;
  char32_t cp;
  char32_t least;  // the smallest code point this length may carry
  if (b >= 0xC2 && b <= 0xDF) {
    more = 1, cp = static_cast<char32_t>(b & 0x1F), least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    more = 2, cp = static_cast<char32_t>(b & 0x0F), least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    more = 3, cp = static_cast<char32_t>(b & 0x07), least = 0x10000;
  } else {
    return NOT_UTF8;
  }
  for (int i = 0; i < more; ++i) {
    const int c = std::getc(in);
    if (c == EOF || (c & 0xC0) != 0x80) {
      if (c != EOF) std::ungetc(c, in);
      return NOT_UTF8;
    }
    cp = (cp << 6) | static_cast<char32_t>(c & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return NOT_UTF8;
  return cp;
}

// Writes one converted line and its CR LF; false when the stream failed.
bool put_line(std::FILE* out, const uint8_t* line, int n) {
  const auto len = static_cast<size_t>(n);
  return std::fwrite(line, 1, len, out) == len && std::fwrite("\r\n", 1, 2, out) == 2;
}
}  // namespace

int import_convert(std::FILE* in, std::FILE* out, ImportCounts* counts) {
  *counts = ImportCounts{};
  uint8_t line[MAX_WIDTH];
  int n = 0;           // bytes kept in `line`
  int length = 0;      // characters in the text line so far, kept or not
  bool pending_cr = false;  // a CR that ends the line if an LF follows
  bool first = true;
  bool any = false;    // characters since the last line end
  bool ok = true;

  // Appends one code page 437 byte to the line, dropping what a row cannot hold.
  auto keep = [&](uint8_t b) {
    if (length++ < MAX_WIDTH) line[n++] = b;
  };
  for (;;) {
    const char32_t cp = next_char(in);
    if (first && cp == 0xFEFF) {  // a byte order mark is no part of the design
      first = false;
      continue;
    }
    first = false;
    if (cp == END) break;
    if (cp == '\n') {
      pending_cr = false;
      if (length > MAX_WIDTH) ++counts->cut_lines;
      ++counts->lines;
      if (ok) ok = put_line(out, line, n);
      n = length = 0;
      any = false;
      continue;
    }
    if (pending_cr) {  // a CR inside the line holds no character
      ++counts->unmapped;
      keep('?');
      pending_cr = false;
    }
    any = true;
    if (cp == '\r') {
      pending_cr = true;
      continue;
    }
    const int b = cp == NOT_UTF8 ? -1 : cp437_from_unicode(cp);
    if (b <= 0 || b == '\n') {
      ++counts->unmapped;
      keep('?');
    } else {
      keep(static_cast<uint8_t>(b));
    }
  }
  const bool read_failed = std::ferror(in) != 0;
  // A last line without a line end; a CR right before the end is its line end.
  if (any) {
    if (length > MAX_WIDTH) ++counts->cut_lines;
    ++counts->lines;
    if (ok) ok = put_line(out, line, n);
  }
  if (read_failed) return IMPORT_READ_ERROR;
  if (std::fflush(out) != 0 || std::ferror(out) || !ok) return IMPORT_WRITE_ERROR;
  return IMPORT_OK;
}
