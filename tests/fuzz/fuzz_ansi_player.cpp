// Fuzz target for the ANSI player of --import: any bytes at all are a text a
// user may import. The first two bytes choose how it is played (UTF-8 or code
// page 437, an ANSI screen or a plain text, the page's width), the rest is
// the text. Every input must play without a crash or a read past the page,
// leave a page that keeps its own rules, make the same page when fed in two
// pieces as when fed whole, and, through the import, give a design inside a
// screen's limits that the screen file reader takes.
//
// Beside that, the same bytes are read as a script of terminal actions
// (printed letters, CR, LF, BS, TAB, cursor moves, erases, colours) that a
// reference model written apart from the player carries out on a grid; the
// player, given the script's bytes, must show what the model shows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ansi_player.h"
#include "app/import_text.h"
#include "screen/screen.h"
#include "screen/screen_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

Page page;
Page pieces;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "ANSI player fuzzer: %s\n", what);
  std::abort();
}

// The page's own rules after any text.
void check_page(const Page& p, size_t size) {
  if (p.options.width < 1 || p.options.width > PAGE_COLS) fail("the page's width is out of range");
  if (p.cursor.row < 0 || p.cursor.col < 0) fail("the cursor is above or left of the page");
  if (p.options.terminal && p.cursor.col >= p.options.width) fail("the cursor is right of the page");
  if (p.cursor.wrap_pending && p.cursor.col != p.options.width - 1) fail("a wrap is pending away from the last column");
  if (p.taken < 0 || static_cast<size_t>(p.taken) > size) fail("more bytes taken than given");
  if (!p.ended && !p.stopped && static_cast<size_t>(p.taken) != size) fail("bytes left untaken");
  if (p.unmapped < 0 || p.dropped < 0 || p.unfinished_bytes < 0) fail("a negative count");
  for (int r = 0; r < PAGE_ROWS; ++r) {
    const int len = page_row_length(p, r);
    if (len < 0 || len > PAGE_COLS) fail("a row's length is out of range");
    if (len > 0 && p.cells[r][len - 1] == 0) fail("a row's length runs past its last character");
    if (p.options.terminal && len > p.options.width) fail("an ANSI screen's row is wider than the page");
    for (int c = 0; c < len; ++c)
      if (p.cells[r][c] == '\n') fail("a line feed in a cell");
  }
  if (page_height(p) < 0) fail("a negative height");
}

bool same_pages(const Page& a, const Page& b) {
  if (page_height(a) != page_height(b) || a.unmapped != b.unmapped || a.dropped != b.dropped ||
      a.unfinished_bytes != b.unfinished_bytes || a.ended != b.ended || a.taken != b.taken)
    return false;
  for (int r = 0; r < PAGE_ROWS; ++r) {
    if (page_row_length(a, r) != page_row_length(b, r) || a.row_beyond[r] != b.row_beyond[r]) return false;
    if (std::memcmp(a.cells[r], b.cells[r], static_cast<size_t>(page_row_length(a, r))) != 0) return false;
  }
  return true;
}

// The import of the text, cut by a window the bytes choose: the design must
// be what a screen holds.
void check_import(const uint8_t* data, size_t size, const uint8_t* choice) {
  std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (in == nullptr) return;  // fmemopen refuses an empty buffer on some C libraries
  ImportOptions options;
  options.encoding = static_cast<ImportEncoding>(choice[0] % 3);
  options.crop = choice[1] & 1;
  options.window = ImportWindow{1 + choice[1] % 90, 1 + choice[0] % 30, choice[1] % 7, choice[0] % 5};
  static ImportText text;
  ImportCounts counts;
  const int result = import_convert(in, &text, &counts, ImportLimits{}, options);
  std::fclose(in);
  if (result == IMPORT_READ_ERROR) fail("a text in memory did not read");
  if (result == IMPORT_OUTSIDE) {
    if (!options.crop || text.len != 0) fail("outside the page without a window, or with a design");
    return;
  }
  int rows = 0;
  size_t row_start = 0;
  for (size_t i = 0; i < text.len; ++i) {
    const uint8_t b = text.bytes[i];
    if (b == 0) fail("a NUL in the design");
    if (b != '\n') continue;
    if (i == 0 || text.bytes[i - 1] != '\r') fail("a row not ended by CR LF");
    if (i - 1 - row_start > static_cast<size_t>(MAX_WIDTH)) fail("a row wider than a screen");
    ++rows;
    row_start = i + 1;
  }
  if (row_start != text.len) fail("the design ends inside a row");
  if (rows > MAX_HEIGHT || rows != counts.kept.rows) fail("not the window's rows");
  if (counts.kept.cols > MAX_WIDTH || counts.kept.rows > MAX_HEIGHT) fail("a window larger than a screen");
  load_screen_bytes(text.bytes, text.len);
  if (screen.height != std::max<int>(rows, MIN_HEIGHT)) fail("the reader made other rows of the design");
}

// ---- the reference model ----------------------------------------------------

constexpr int MODEL_COLS = 80;
constexpr int MODEL_ROWS = 60;  // the script never goes further down

// A terminal as the import's rules describe it, on a grid of chars ('\0'
// empty), written apart from the player.
struct Model {
  std::vector<std::string> grid = std::vector<std::string>(MODEL_ROWS, std::string(MODEL_COLS, '\0'));
  int row = 0, col = 0;
  bool wrap = false;
  int64_t dropped = 0;
};

// Reads the bytes as a script: each byte an action, some with the next byte
// as their number; the text the player gets and the model's picture grow
// together.
void run_script(const uint8_t* data, size_t size, Model* m, std::string* text) {
  constexpr size_t SCRIPT_MAX = 512;  // bytes read as actions: every erase goes over the whole grid
  if (size > SCRIPT_MAX) size = SCRIPT_MAX;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t op = data[i] % 16;
    const int n = i + 1 < size ? data[i + 1] % 30 : 0;
    const std::string num = n == 0 ? "" : std::to_string(n);
    const int moves = n == 0 ? 1 : n;
    auto consume = [&] { i += i + 1 < size ? 1 : 0; };
    switch (op) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: {  // a printed letter
        const char ch = static_cast<char>('a' + data[i] % 26);
        if (m->wrap) {
          if (m->row + 1 >= MODEL_ROWS) return;  // the grid ends here, and so does the script
          m->wrap = false;
          m->col = 0;
          ++m->row;
        }
        m->grid[m->row][m->col] = ch;
        *text += ch;
        if (m->col == MODEL_COLS - 1) {
          m->wrap = true;
        } else {
          ++m->col;
        }
        break;
      }
      case 5:  // CR
        *text += '\r';
        m->col = 0, m->wrap = false;
        break;
      case 6:  // LF, while the grid has rows
        if (m->row + 1 >= MODEL_ROWS) break;
        *text += '\n';
        ++m->row, m->col = 0, m->wrap = false;
        break;
      case 7:  // BS
        *text += '\b';
        m->col = m->col > 0 ? m->col - 1 : 0, m->wrap = false;
        break;
      case 8:  // TAB
        *text += '\t';
        m->col = std::min((m->col / 8 + 1) * 8, MODEL_COLS - 1), m->wrap = false;
        break;
      case 9:  // CUP row;col, 1-based; a row past the grid is left out
        if (n >= MODEL_ROWS) break;
        *text += "\x1b[" + num + ";" + std::to_string(data[i] / 2) + "H";
        m->row = n == 0 ? 0 : n - 1;
        m->col = std::min(std::max(data[i] / 2, 1), MODEL_COLS) - 1;
        m->wrap = false;
        consume();
        break;
      case 10:  // CUF
        *text += "\x1b[" + num + "C";
        m->col = std::min(m->col + moves, MODEL_COLS - 1), m->wrap = false;
        consume();
        break;
      case 11:  // CUB
        *text += "\x1b[" + num + "D";
        m->col = std::max(m->col - moves, 0), m->wrap = false;
        consume();
        break;
      case 12:  // CUU
        *text += "\x1b[" + num + "A";
        m->row = std::max(m->row - moves, 0), m->wrap = false;
        consume();
        break;
      case 13:  // EL 0, 1, 2
        *text += "\x1b[" + std::to_string(n % 3) + "K";
        for (int c = 0; c < MODEL_COLS; ++c)
          if ((n % 3 == 0 && c >= m->col) || (n % 3 == 1 && c <= m->col) || n % 3 == 2) m->grid[m->row][c] = '\0';
        m->wrap = false;
        consume();
        break;
      case 14:  // ED 0, 1, 2 (the cursor stays, as in xterm)
        *text += "\x1b[" + std::to_string(n % 3) + "J";
        for (int r = 0; r < MODEL_ROWS; ++r)
          for (int c = 0; c < MODEL_COLS; ++c) {
            const bool after = r > m->row || (r == m->row && c >= m->col);
            const bool before = r < m->row || (r == m->row && c <= m->col);
            if ((n % 3 == 0 && after) || (n % 3 == 1 && before) || n % 3 == 2) m->grid[r][c] = '\0';
          }
        m->wrap = false;
        consume();
        break;
      default:  // a colour
        *text += "\x1b[" + std::to_string(30 + n % 8) + ";1m";
        ++m->dropped;
        consume();
        break;
    }
  }
}

void check_model(const uint8_t* data, size_t size) {
  Model m;
  std::string text;
  run_script(data, size, &m, &text);
  PageOptions options;
  options.terminal = true;
  page_start(&page, options);
  page_play(&page, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  page_finish(&page);
  if (page.dropped != m.dropped) fail("the model dropped other sequences");
  for (int r = 0; r < MODEL_ROWS; ++r)
    for (int c = 0; c < MODEL_COLS; ++c)
      if (page_cell(page, r, c) != static_cast<uint8_t>(m.grid[r][c])) fail("the page differs from the model");
  if (page.cursor.row != m.row || page.cursor.col != m.col) {
    std::fprintf(stderr, "page cursor %lld,%lld, model %d,%d\n", static_cast<long long>(page.cursor.row),
                 static_cast<long long>(page.cursor.col), m.row, m.col);
    fail("the cursor differs from the model's");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  PageOptions options;
  options.encoding = data[0] & 1 ? PageEncoding::cp437 : PageEncoding::utf8;
  options.terminal = !(data[0] & 2);
  options.width = data[1] == 0 ? 80 : (data[0] & 4 ? data[1] * 2 : data[1]);
  if (!options.terminal) options.stop_row = data[1];
  const uint8_t* text = data + 2;
  const size_t len = size - 2;

  page_start(&page, options);
  page_play(&page, text, len);
  page_finish(&page);
  check_page(page, len);

  // Two pieces, split where the bytes say.
  const size_t cut = len == 0 ? 0 : (static_cast<size_t>(data[0]) * 131 + data[1]) % (len + 1);
  page_start(&pieces, options);
  const size_t first = page_play(&pieces, text, cut);
  if (first == cut && !pieces.ended && !pieces.stopped) page_play(&pieces, text + cut, len - cut);
  page_finish(&pieces);
  if (!same_pages(page, pieces)) fail("two pieces made another page than the whole");

  check_import(text, len, data);
  check_model(text, len);
  return 0;
}
