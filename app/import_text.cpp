// The text import: the text read once to look at it and once to play it,
// from the file again where the stream can seek, from a copy held in memory
// where it cannot (a pipe); then the window cut out of the page, row by
// row. No count can overflow: the limits bound the bytes read.
#include "app/import_text.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/import_scan.h"

namespace {
constexpr size_t PIECE = 64 * 1024;  // bytes read at a time from a file that can be read again

uint8_t piece[PIECE];
// A text that can be read once only, held between the two readings: taken
// from the heap the first time a pipe is imported, and kept. Its pages cost
// nothing until written, and a program that never reads a pipe (the browser
// page) never takes it.
uint8_t* held = nullptr;
TextScan scan;
Page page;

// Where the text's bytes come from the second time.
struct Source {
  std::FILE* file;
  bool again = false;  // a regular file whose stream can seek: read again from `base`
  off_t base = 0;
};

Source source_of(std::FILE* file) {
  Source s{file};
  struct stat info;
  const int fd = fileno(file);
  if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    s.base = ftello(file);
    s.again = s.base >= 0;
  }
  return s;
}

// The first reading: every byte up to the limit through the scan, kept in
// `held` when the text cannot be read again. Sets *cut_off when more bytes
// follow the limit; false on a read error.
bool look_at(const Source& s, int64_t limit, int64_t* read, bool* cut_off) {
  *read = 0;
  *cut_off = false;
  while (*read < limit) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(PIECE, limit - *read));
    uint8_t* buf = s.again ? piece : held + *read;
    const size_t got = std::fread(buf, 1, want, s.file);
    text_scan_feed(&scan, buf, got);
    *read += static_cast<int64_t>(got);
    if (got < want) return std::ferror(s.file) == 0;
  }
  if (std::getc(s.file) != EOF) *cut_off = true;
  return std::ferror(s.file) == 0;
}

// The second reading: the text's bytes from `start` to `end` onto the page,
// until it is done with them. False on a read error.
bool play(const Source& s, int64_t start, int64_t end) {
  if (!s.again) {
    page_play(&page, held + start, static_cast<size_t>(end - start));
    return true;
  }
  if (fseeko(s.file, s.base + static_cast<off_t>(start), SEEK_SET) != 0) return false;
  for (int64_t at = start; at < end && !page.ended && !page.stopped;) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(PIECE, end - at));
    const size_t got = std::fread(piece, 1, want, s.file);
    page_play(&page, piece, got);
    at += static_cast<int64_t>(got);
    if (got < want) return std::ferror(s.file) == 0;  // the file got shorter since: what is there counts
  }
  return true;
}

PageEncoding encoding_for(ImportEncoding asked, const TextTraits& traits) {
  switch (asked) {
    case ImportEncoding::utf8: return PageEncoding::utf8;
    case ImportEncoding::cp437: return PageEncoding::cp437;
    default: return text_encoding(traits);
  }
}

// Whether row r holds a character outside columns [x, x + cols).
bool cut_row(int r, int64_t x, int64_t cols) {
  const int len = page_row_length(page, r);
  if (page.row_beyond[r] || len > x + cols) return true;
  for (int64_t c = 0; c < std::min<int64_t>(x, len); ++c)
    if (page_cell(page, r, c) != 0) return true;
  return false;
}

// The window of the page the design is made of, or false when --crop's
// lies wholly outside it.
bool window_of(const ImportOptions& options, int64_t height, ImportCounts* counts) {
  const int64_t kept_rows = std::min<int64_t>(height, PAGE_ROWS);
  int64_t page_cols = 0;
  for (int r = 0; r < kept_rows; ++r)
    page_cols = std::max<int64_t>(page_cols, page.row_beyond[r] ? PAGE_COLS : page_row_length(page, r));
  counts->page_cols = page_cols;
  ImportWindow& kept = counts->kept;
  if (!options.crop) {
    kept = ImportWindow{0, std::min<int64_t>(height, MAX_HEIGHT), 0, 0};
    for (int r = 0; r < kept.rows; ++r)
      kept.cols = std::max<int64_t>(kept.cols, std::min(page_row_length(page, r), static_cast<int>(MAX_WIDTH)));
    return true;
  }
  const ImportWindow& asked = options.window;
  kept = asked;
  if (asked.x >= page_cols || asked.y >= kept_rows) return false;
  kept.cols = std::min({asked.cols, static_cast<int64_t>(MAX_WIDTH), page_cols - asked.x});
  kept.rows = std::min({asked.rows, static_cast<int64_t>(MAX_HEIGHT), kept_rows - asked.y});
  counts->window_cut = kept.cols != asked.cols || kept.rows != asked.rows;
  return true;
}

// The window's rows as the lines of a screen file; with --crop each filled
// with blanks to the window's width.
void write_rows(const ImportOptions& options, ImportText* out, ImportCounts* counts) {
  const ImportWindow& kept = counts->kept;
  for (int64_t r = kept.y; r < kept.y + kept.rows; ++r) {
    const int row = static_cast<int>(r);
    const int64_t n = options.crop ? kept.cols : std::min(page_row_length(page, row), static_cast<int>(MAX_WIDTH));
    for (int64_t c = kept.x; c < kept.x + n; ++c) {
      const uint8_t b = page_cell(page, row, c);
      out->bytes[out->len++] = b == 0 ? ' ' : b;
    }
    out->bytes[out->len++] = '\r';
    out->bytes[out->len++] = '\n';
    if (cut_row(row, kept.x, options.crop ? kept.cols : MAX_WIDTH)) ++counts->cut_lines;
  }
}
}  // namespace

int import_convert(std::FILE* in, ImportText* out, ImportCounts* counts, const ImportLimits& limits,
                   const ImportOptions& options) {
  *counts = ImportCounts{};
  out->len = 0;
  const Source source = source_of(in);
  if (!source.again && held == nullptr) held = static_cast<uint8_t*>(std::malloc(IMPORT_HELD_MAX));
  if (!source.again && held == nullptr) return IMPORT_READ_ERROR;
  const int64_t limit = source.again ? limits.read_bytes : std::min(limits.read_bytes, IMPORT_HELD_MAX);
  scan = TextScan{};
  int64_t read = 0;
  bool cut_off = false;
  if (!look_at(source, limit, &read, &cut_off)) return IMPORT_READ_ERROR;
  const TextTraits traits = text_scan_finish(scan, cut_off);

  PageOptions play_as;
  play_as.encoding = encoding_for(options.encoding, traits);
  play_as.terminal = traits.escape || traits.sauce.found;
  play_as.width = traits.sauce.width > 0 ? traits.sauce.width : 80;
  const ImportWindow& w = options.window;
  const int64_t window_bottom = options.crop ? w.y + std::min<int64_t>(w.rows, MAX_HEIGHT) : MAX_HEIGHT;
  play_as.stop_row = window_bottom + limits.left_out_lines;
  page_start(&page, play_as);
  if (!play(source, traits.start, traits.end)) return IMPORT_READ_ERROR;
  page_finish(&page);

  counts->ansi = play_as.terminal;
  counts->encoding = play_as.encoding;
  counts->unmapped = page.unmapped;
  counts->look_alikes = page.look_alikes;
  counts->dropped = page.dropped;
  counts->unfinished_bytes = page.unfinished_bytes;
  counts->more_lines = page.stopped;
  counts->read_limit = cut_off && traits.sub_at < 0 && !page.stopped;
  counts->sub_at = traits.sub_at;
  counts->after_sub = traits.after_sub;
  counts->sauce_width = traits.sauce.width;
  if (options.encoding == ImportEncoding::automatic && play_as.encoding == PageEncoding::cp437 && !traits.valid_utf8 &&
      traits.beyond_ascii_before_invalid > 0)
    counts->not_utf8_at = traits.first_invalid;
  counts->lines = page_height(page);
  if (!window_of(options, counts->lines, counts)) return IMPORT_OUTSIDE;
  write_rows(options, out, counts);
  return IMPORT_OK;
}
