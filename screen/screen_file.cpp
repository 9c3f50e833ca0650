// The screen text file: the reader shapes any text file into a screen of
// 20 to 78 columns by 3 to 22 rows, the writer stores the visible rows as
// lines of exactly `width` characters ended by CR LF. The save and load
// dialogs and the external-editor hand-off call these and report the result.
// A regular file that is UTF-8 throughout and whose characters all exist in
// code page 437 is read through the decoder, each character as its byte, and
// the reading rules then apply to those bytes as to any file.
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

namespace {
// One read delivers at most this many characters: a row of 78 and its CR LF.
constexpr int PIECE_CHARS = 80;

constexpr int UTF8_MAX = 4;  // bytes of the longest UTF-8 character

enum class Piece { read, end, error };

// The file's characters as code page 437 bytes: straight from the stream, or
// decoded from UTF-8 through a lookahead of one character's bytes.
struct Source {
  std::FILE* file;
  bool utf8;
  Utf8Lookahead ahead{file};

  // The next byte, or EOF at the end of the file or after a failed read.
  int get() {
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

// Whether the open regular file is to be read as UTF-8: valid UTF-8 to its
// end, at least one multi-byte character, and a code page 437 byte for every
// character. A code page 437 file almost never passes the first test, and the
// last keeps the rare one that does from being misread. A failed read counts
// as "no"; the reading proper then meets the failure again and reports it.
bool reads_as_utf8(std::FILE* file) {
  const Utf8Scan scan = utf8_scan_file(fileno(file));
  return !scan.read_error && scan.valid && scan.multi_byte && scan.all_cp437;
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
      if (std::ferror(file)) return Piece::error;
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

// Opens `name` without waiting: a FIFO with no writer (or no reader) would
// otherwise block the program in the middle of the user's session. A FIFO,
// a socket and a directory count as files that do not open; what remains is
// switched back to blocking reads and writes, so a character device behaves
// as it always did. Returns the stream, or nullptr.
std::FILE* open_file(const char* name, int flags, const char* mode, bool streams = false) {
  // Where waiting is wanted, the open itself waits for a FIFO's writer:
  // opened without waiting, a FIFO whose writer comes later reads as empty.
  const int fd = open(name, flags | (streams ? 0 : O_NONBLOCK) | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat info;
  std::FILE* file = nullptr;
  if (fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode) &&
      (streams || (!S_ISFIFO(info.st_mode) && !S_ISSOCK(info.st_mode)))) {
    const int fl = fcntl(fd, F_GETFL);
    if (fl != -1 && fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) == 0) file = fdopen(fd, mode);
  }
  if (file == nullptr) close(fd);
  return file;
}

// Whether the stream is a regular file, which can be read twice.
bool is_regular(std::FILE* file) {
  struct stat info;
  return fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

// Replaces the user's screen with the one stored in the file `name`. A file
// that does not open leaves the screen exactly as it was; a read error leaves
// it blank.
int load_screen_file(const char* name, int16_t* came_as, ReadAs read_as, bool streams) {
  // Binary: no translation of line ends, no meaning for 1Ah.
  std::FILE* file = open_file(name, O_RDONLY, "rb", streams);
  if (file == nullptr) return FILE_OPEN_ERROR;
  Source source{file, read_as == ReadAs::detect && is_regular(file) && reads_as_utf8(file)};

  screen_reset();
  int width = MIN_WIDTH;  // longest row so far, never below the minimum
  int height = 0;         // rows read
  Piece last = Piece::read;
  while (height < MAX_HEIGHT) {
    uint8_t* row = screen.rows[height];
    last = read_piece(&source, row);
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
  std::fclose(file);

  if (last == Piece::error) {
    screen_reset();
    if (came_as) *came_as = ENCODING_CP437;  // what is left is the blank screen
    return FILE_IO_ERROR;
  }
  if (came_as) *came_as = source.utf8 ? ENCODING_UTF8 : ENCODING_CP437;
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

// Stores the user's screen in the file `name`: one line per visible row, its
// characters as they are (or as their glyphs in UTF-8), then CR LF. The
// screen is not changed.
int write_screen_file(const char* name, int16_t encoding) {
  // Binary mode: the line end is written as the two bytes here, and nothing
  // else in a row (a CR of its own included) is translated.
  std::FILE* file = open_file(name, O_WRONLY | O_CREAT | O_TRUNC, "wb");
  if (file == nullptr) return FILE_OPEN_ERROR;
  bool failed = false;
  for (int r = 0; r < screen.height && !failed; ++r) {
    const uint8_t* row = screen.rows[r];
    const size_t n = text_length(row, screen.width);
    if (encoding == ENCODING_UTF8) {
      // Every byte as the glyph the editor shows, a CR of its own included
      // (as ♪, which reads back as 13), so other programs show the same.
      static char glyphs[MAX_WIDTH * UTF8_MAX];
      size_t len = 0;
      for (size_t i = 0; i < n; ++i) len += static_cast<size_t>(cp437_to_utf8(row[i], glyphs + len));
      if (std::fwrite(glyphs, 1, len, file) != len) failed = true;
    } else if (std::fwrite(row, 1, n, file) != n) {
      failed = true;
    }
    if (std::fwrite("\r\n", 1, 2, file) != 2) failed = true;
  }
  // Most of the file is still in the stream's buffer here: a full disk shows
  // up only when closing flushes it.
  if (std::fclose(file) != 0) failed = true;
  return failed ? FILE_IO_ERROR : FILE_OK;
}
