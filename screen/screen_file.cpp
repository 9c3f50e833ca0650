// The screen text file: the reader shapes any text file into a screen of
// 20 to 78 columns by 3 to 22 rows, the writer stores the visible rows as
// lines of exactly `width` characters ended by CR LF. The save and load
// dialogs and the external-editor hand-off call these and report the result.
#include "screen/screen_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "screen/screen.h"

namespace {
// One read delivers at most this many characters: a row of 78 and its CR LF.
constexpr int PIECE_CHARS = 80;

enum class Piece { read, end, error };

// Reads the next piece of the file straight into `row`: up to and including
// the first LF, at most 80 characters, 0-terminated. A piece that hits the
// end after some characters still counts as read; nothing at all is `end`,
// and a failure of the stream is `error` even if characters came first.
Piece read_piece(std::FILE* file, uint8_t* row) {
  int n = 0;
  while (n < PIECE_CHARS) {
    const int c = std::getc(file);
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
}  // namespace

// Replaces the user's screen with the one stored in the file `name`. A file
// that does not open leaves the screen exactly as it was; a read error leaves
// it blank.
int load_screen_file(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return FILE_OPEN_ERROR;
  // A directory opens for reading here but holds no lines: treat it as a file
  // that did not open, before the screen is touched.
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(file);
    return FILE_OPEN_ERROR;
  }

  screen_reset();
  int width = MIN_WIDTH;  // longest row so far, never below the minimum
  int height = 0;         // rows read
  Piece last = Piece::read;
  while (height < MAX_HEIGHT) {
    uint8_t* row = screen.rows[height];
    last = read_piece(file, row);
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

// Stores the user's screen in the file `name`: one line per visible row, its
// characters as they are, then CR LF. The screen is not changed.
int write_screen_file(const char* name) {
  // Binary mode: the line end is written as the two bytes here, and nothing
  // else in a row (a CR of its own included) is translated.
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return FILE_OPEN_ERROR;
  bool failed = false;
  for (int r = 0; r < screen.height && !failed; ++r) {
    const uint8_t* row = screen.rows[r];
    const size_t n = text_length(row, screen.width);
    if (std::fwrite(row, 1, n, file) != n) failed = true;
    if (std::fwrite("\r\n", 1, 2, file) != 2) failed = true;
  }
  // Most of the file is still in the stream's buffer here: a full disk shows
  // up only when closing flushes it.
  if (std::fclose(file) != 0) failed = true;
  return failed ? FILE_IO_ERROR : FILE_OK;
}
