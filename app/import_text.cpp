// The text import: UTF-8 decoding, the code page 437 byte of each character,
// and lines cut to what a screen row holds.
#include "app/import_text.h"

#include <cstdint>

#include "console/cp437.h"
#include "console/utf8_lookahead.h"
#include "screen/screen.h"

namespace {
constexpr char32_t NOT_UTF8 = 0xFFFFFFFF;  // a byte that does not begin or continue a character
constexpr char32_t END = 0xFFFFFFFE;       // the end of the text

// The next character of UTF-8 text. A malformed sequence gives NOT_UTF8 once
// and reading resumes at the first byte that could begin a character, so one
// bad byte costs one '?'.
char32_t next_char(Utf8Lookahead& reader) {
  const Utf8Char c = reader.peek();
  if (reader.count == 0) return END;
  // Only the end of the text leaves a character unfinished (len 0).
  reader.take(c.len > 0 ? static_cast<size_t>(c.len) : c.len < 0 ? static_cast<size_t>(-c.len) : reader.count);
  return c.len > 0 ? c.cp : NOT_UTF8;
}

// Writes one converted line and its CR LF; false when the stream failed.
bool put_line(std::FILE* out, const uint8_t* line, int n) {
  const auto len = static_cast<size_t>(n);
  return std::fwrite(line, 1, len, out) == len && std::fwrite("\r\n", 1, 2, out) == 2;
}
// Counts a finished line of `length` characters; only a line that reaches
// the screen counts as cut, one after the 22nd counts as left out instead.
void count_line(ImportCounts* counts, int length) {
  if (length > MAX_WIDTH && counts->lines < MAX_HEIGHT) ++counts->cut_lines;
  ++counts->lines;
}
}  // namespace

int import_convert(std::FILE* in, std::FILE* out, ImportCounts* counts) {
  *counts = ImportCounts{};
  uint8_t line[MAX_WIDTH];
  int n = 0;                // bytes kept in `line`
  int length = 0;           // characters in the text line so far, kept or not
  bool pending_cr = false;  // a CR that ends the line if an LF follows
  bool first = true;
  bool any = false;  // characters since the last line end
  bool ok = true;

  // Appends one code page 437 byte to the line, dropping what a row cannot hold.
  auto keep = [&](uint8_t b) {
    if (length++ < MAX_WIDTH) line[n++] = b;
  };
  Utf8Lookahead reader{in};
  for (;;) {
    const char32_t cp = next_char(reader);
    if (first && cp == 0xFEFF) {  // a byte order mark is no part of the design
      first = false;
      continue;
    }
    first = false;
    if (cp == END) break;
    if (cp == '\n') {
      pending_cr = false;
      count_line(counts, length);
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
    count_line(counts, length);
    if (ok) ok = put_line(out, line, n);
  }
  if (read_failed) return IMPORT_READ_ERROR;
  if (std::fflush(out) != 0 || std::ferror(out) || !ok) return IMPORT_WRITE_ERROR;
  return IMPORT_OK;
}
