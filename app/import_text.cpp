// The text import: UTF-8 decoding, the code page 437 byte of each character,
// lines cut to what a screen row holds, and only the rows a screen holds
// kept. No count can overflow: the limits bound the bytes read.
#include "app/import_text.h"

#include <cstring>

#include "console/cp437.h"
#include "console/utf8_lookahead.h"

namespace {
constexpr char32_t NOT_UTF8 = 0xFFFFFFFF;  // a byte that does not begin or continue a character
constexpr char32_t END = 0xFFFFFFFE;       // the end of the text, or of what is read of it

// The next character of UTF-8 text. A malformed sequence gives NOT_UTF8 once
// and reading resumes at the first byte that could begin a character, so one
// bad byte costs one '?'. `read` counts the bytes taken.
char32_t next_char(Utf8Lookahead& reader, int64_t* read) {
  const Utf8Char c = reader.peek();
  if (reader.count == 0) return END;
  // Only the end of the text leaves a character unfinished (len 0).
  const size_t used = c.len > 0 ? static_cast<size_t>(c.len) : c.len < 0 ? static_cast<size_t>(-c.len) : reader.count;
  reader.take(used);
  *read += static_cast<int64_t>(used);
  return c.len > 0 ? c.cp : NOT_UTF8;
}

// The line being converted: the bytes a row keeps, and how long the line is.
struct Line {
  uint8_t bytes[MAX_WIDTH];
  int kept = 0;        // bytes in `bytes`, never more than a row holds
  int64_t length = 0;  // characters in the text line so far, kept or not

  // Appends one code page 437 byte, dropping what a row cannot hold.
  void keep(uint8_t b) {
    if (kept < MAX_WIDTH) bytes[kept++] = b;
    ++length;
  }
};

// Ends a line: it becomes a row of `out` while the screen has room, and is
// counted as cut or, after the 22nd, as left out.
void end_line(Line* line, ImportText* out, ImportCounts* counts) {
  if (counts->lines < MAX_HEIGHT) {
    if (line->length > MAX_WIDTH) ++counts->cut_lines;
    std::memcpy(out->bytes + out->len, line->bytes, static_cast<size_t>(line->kept));
    out->len += static_cast<size_t>(line->kept);
    out->bytes[out->len++] = '\r';
    out->bytes[out->len++] = '\n';
  }
  ++counts->lines;
  line->kept = 0;
  line->length = 0;
}
}  // namespace

int import_convert(std::FILE* in, ImportText* out, ImportCounts* counts, const ImportLimits& limits) {
  *counts = ImportCounts{};
  out->len = 0;
  Line line;
  bool pending_cr = false;  // a CR that ends the line if an LF follows
  bool first = true;
  bool any = false;  // characters since the last line end
  int64_t read = 0;  // bytes of the text taken so far

  Utf8Lookahead reader{in};
  for (;;) {
    if (read >= limits.read_bytes) {
      counts->read_limit = true;
      break;
    }
    if (counts->lines - MAX_HEIGHT >= limits.left_out_lines) {
      counts->more_lines = true;
      break;
    }
    const char32_t cp = next_char(reader, &read);
    if (first && cp == 0xFEFF) {  // a byte order mark is no part of the design
      first = false;
      continue;
    }
    first = false;
    if (cp == END) break;
    if (cp == '\n') {
      pending_cr = false;
      end_line(&line, out, counts);
      any = false;
      continue;
    }
    if (pending_cr) {  // a CR inside the line holds no character
      ++counts->unmapped;
      line.keep('?');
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
      line.keep('?');
    } else {
      line.keep(static_cast<uint8_t>(b));
    }
  }
  const bool read_failed = std::ferror(in) != 0;
  // A last line without a line end; a CR right before the end is its line end.
  if (any && !counts->more_lines) end_line(&line, out, counts);
  return read_failed ? IMPORT_READ_ERROR : IMPORT_OK;
}
