// The screen text file: the reader shapes any text file into a screen of
// 20 to 78 columns by 3 to 22 rows, the writer stores the visible rows as
// lines of exactly `width` characters ended by CR LF. The save and load
// dialogs and the external-editor hand-off call these and report the result.
// A regular file that qualifies as UTF-8 (screen/utf8_scan.h) is read through
// the decoder, each character as its byte, and the reading rules then apply
// to those bytes as to any file. Only the start of a file is ever read: 22
// pieces, and the look-ahead of the UTF-8 check.
#include "screen/screen_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "console/cp437.h"
#include "console/utf8_lookahead.h"
#include "screen/screen.h"
#include "screen/utf8_scan.h"
#include "system/atomic_file.h"

namespace {
// One read delivers at most this many characters: a row of 78 and its CR LF.
constexpr int PIECE_CHARS = 80;

enum class Piece { read, end, error };

// The file's characters as code page 437 bytes: straight from the stream, or
// decoded from UTF-8 through a lookahead of one character's bytes; or the
// bytes of a buffer, when `file` is null.
struct Source {
  std::FILE* file;
  bool utf8;
  Utf8Lookahead ahead{file};
  const uint8_t* bytes = nullptr;
  size_t len = 0;
  size_t at = 0;

  // The next byte, or EOF at the end of the file or after a failed read.
  int get() {
    if (file == nullptr) return at < len ? bytes[at++] : EOF;
    if (!utf8) return std::getc(file);
    const Utf8Char c = ahead.peek();
    if (ahead.count == 0) return EOF;
    int byte = ahead.bytes[0];
    size_t used = 1;
    // The file was checked before reading; should it have changed since, a
    // byte that is no character stays the byte it is.
    if (c.len > 1) {
      const int mapped = cp437_from_unicode(c.cp);
      if (mapped > 0) {
        byte = mapped;
        used = static_cast<size_t>(c.len);
      }
    }
    ahead.take(used);
    return byte;
  }
};

// How the open regular file is to be read: ENCODING_UTF8 or _BOM when its
// start qualifies as UTF-8 (screen/utf8_scan.h), else ENCODING_CP437. A
// failed read counts as code page 437; the reading proper then meets the
// failure again and reports it.
int16_t encoding_of(std::FILE* file) {
  const Utf8Scan scan = utf8_scan_file(fileno(file));
  if (!utf8_scan_reads_as_utf8(scan)) return ENCODING_CP437;
  return scan.bom ? ENCODING_UTF8_BOM : ENCODING_UTF8;
}

// Reads the next piece of the file straight into `row`: up to and including
// the first LF, at most 80 characters, 0-terminated. A piece that hits the
// end after some characters still counts as read; nothing at all is `end`,
// and a failure of the stream is `error` even if characters came first.
Piece read_piece(Source* source, uint8_t* row) {
  std::FILE* file = source->file;
  int n = 0;
  while (n < PIECE_CHARS) {
    const int c = source->get();
    if (c == EOF) {
      if (file != nullptr && std::ferror(file)) return Piece::error;
      if (n == 0) return Piece::end;  // the row slot keeps what it held
      break;
    }
    row[n++] = static_cast<uint8_t>(c);
    if (c == '\n') break;
  }
  row[n] = 0;
  return Piece::read;
}

// Length of the row's text: up to its first 0, never past `limit`.
size_t text_length(const uint8_t* row, int limit) {
  const void* end = std::memchr(row, 0, static_cast<size_t>(limit));
  return end == nullptr ? static_cast<size_t>(limit) : static_cast<size_t>(static_cast<const uint8_t*>(end) - row);
}

// Makes a row exactly `width` characters long: blanks from the end of its
// text, then the terminator.
void pad_row(uint8_t* row, int width) {
  const size_t n = text_length(row, width);
  std::memset(row + n, ' ', static_cast<size_t>(width) - n);
  row[width] = 0;
}

// Opens `name` for reading without waiting: a FIFO with no writer would
// otherwise block the program in the middle of the user's session. A FIFO,
// a socket and a directory count as files that do not open; what remains is
// switched back to blocking reads, so a character device behaves as it
// always did. Returns the stream, or nullptr.
std::FILE* open_file(const char* name, bool streams = false) {
  // Where waiting is wanted, the open itself waits for a FIFO's writer:
  // opened without waiting, a FIFO whose writer comes later reads as empty.
  const int fd = open(name, O_RDONLY | (streams ? 0 : O_NONBLOCK) | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  std::FILE* file = nullptr;
  if (fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode) &&
      (streams || (!S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode)))) {
    const int fl = fcntl(fd, F_GETFL);
    if (fl != -1 && fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) == 0) file = fdopen(fd, "rb");
  }
  if (file == nullptr) close(fd);
  return file;
}

// Whether the stream is a regular file, which can be read twice.
bool is_regular(std::FILE* file) {
  struct stat info;
  return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}

// Reads the screen from the open stream by the reading rules, the stream's
// characters as `source` delivers them.
int load_from(Source* source) {
  screen_reset();
  int width = MIN_WIDTH;  // longest row so far, never below the minimum
  int height = 0;         // rows read
  Piece last = Piece::read;
  while (height < MAX_HEIGHT) {
    uint8_t* row = screen.rows[height];
    last = read_piece(source, row);
    if (last != Piece::read) break;
    // A NUL ends the row's text; a line end (LF or CR LF) is not part of it,
    // and a CR ending a piece without LF is the first half of a line end cut
    // off at the piece limit.
    int n = static_cast<int>(text_length(row, PIECE_CHARS + 1));
    if (n > 0 && row[n - 1] == '\n') row[--n] = 0;
    if (n > 0 && row[n - 1] == '\r') row[--n] = 0;
    if (n >= MAX_WIDTH) {
      row[MAX_WIDTH] = 0;
      n = MAX_WIDTH;
    }
    if (n > width) width = n;
    ++height;
  }
  if (last == Piece::error) {
    screen_reset();
    return FILE_IO_ERROR;
  }
  for (int r = 0; r < height; ++r) pad_row(screen.rows[r], width);
  for (; height < MIN_HEIGHT; ++height) {
    std::memset(screen.rows[height], ' ', static_cast<size_t>(width));
    screen.rows[height][width] = 0;
  }
  screen.width = static_cast<int16_t>(width);
  screen.height = static_cast<int16_t>(height);
  screen.cell_count = static_cast<int16_t>(width * height);
  return FILE_OK;
}

// Whether any byte of the visible rows has its glyph at U+2000 or above.
bool holds_high_glyph() {
  for (int r = 0; r < screen.height; ++r) {
    const uint8_t* row = screen.rows[r];
    for (size_t i = 0, n = text_length(row, screen.width); i < n; ++i)
      if (cp437_unicode[row[i]] >= UTF8_HIGH) return true;
  }
  return false;
}

// Whether any byte of the visible rows goes out as more than one byte in UTF-8.
bool holds_multi_byte_glyph() {
  for (int r = 0; r < screen.height; ++r) {
    const uint8_t* row = screen.rows[r];
    for (size_t i = 0, n = text_length(row, screen.width); i < n; ++i)
      if (cp437_unicode[row[i]] >= 0x80) return true;
  }
  return false;
}
}  // namespace

// Replaces the user's screen with the one stored in the file `name`. A file
// that does not open leaves the screen exactly as it was; a read error leaves
// it blank.
int load_screen_file(const char* name, int16_t* came_as, ReadAs read_as, bool streams) {
  // Binary: no translation of line ends, no meaning for 1Ah.
  std::FILE* file = open_file(name, streams);
  if (file == nullptr) return FILE_OPEN_ERROR;
  const int16_t encoding = read_as == ReadAs::detect && is_regular(file) ? encoding_of(file) : ENCODING_CP437;
  // The byte order mark is no part of the design.
  if (encoding == ENCODING_UTF8_BOM) {
    for (size_t i = 0; i < sizeof UTF8_BOM; ++i) (void)std::getc(file);
  }
  Source source{file, encoding != ENCODING_CP437};
  const int result = load_from(&source);
  std::fclose(file);
  // After a failure what is left is the blank screen.
  if (came_as) *came_as = result == FILE_OK ? encoding : ENCODING_CP437;
  return result;
}

int load_screen_bytes(const uint8_t* bytes, size_t len) {
  Source source{nullptr, false};
  source.bytes = bytes;
  source.len = len;
  return load_from(&source);
}

size_t screen_file_bytes(int16_t encoding, char* out) {
  size_t len = 0;
  if (encoding == ENCODING_UTF8 && holds_multi_byte_glyph() && !holds_high_glyph()) encoding = ENCODING_UTF8_BOM;
  if (encoding == ENCODING_UTF8_BOM) {
    std::memcpy(out, UTF8_BOM, sizeof UTF8_BOM);
    len = sizeof UTF8_BOM;
  }
  for (int r = 0; r < screen.height; ++r) {
    const uint8_t* row = screen.rows[r];
    const size_t n = text_length(row, screen.width);
    if (encoding == ENCODING_CP437) {
      std::memcpy(out + len, row, n);
      len += n;
    } else {
      // Every byte as the glyph the editor shows, a CR of its own included
      // (as ♪, which reads back as 13), so other programs show the same.
      for (size_t i = 0; i < n; ++i) len += static_cast<size_t>(cp437_to_utf8(row[i], out + len));
    }
    out[len++] = '\r';
    out[len++] = '\n';
  }
  return len;
}

// Stores the user's screen in the file `name`: one line per visible row, its
// characters as they are (or as their glyphs in UTF-8), then CR LF. The
// screen is not changed; the old file stays whole whatever fails.
int write_screen_file(const char* name, int16_t encoding) {
  static char bytes[SCREEN_FILE_BYTES_MAX];
  const size_t len = screen_file_bytes(encoding, bytes);
  switch (atomic_write_file(name, bytes, len)) {
    case ATOMIC_OK: return FILE_OK;
    case ATOMIC_WRITE_ERROR: return FILE_IO_ERROR;
    default: return FILE_OPEN_ERROR;
  }
}
