// The screen writer: what the terminal shows, and the bytes that change it.
#include "terminal/screen_writer.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "terminal/cursor_moves.h"
#include "terminal/terminfo_text.h"
#include "terminal/tty_io.h"
#include "terminal/writer_state.h"

namespace writer_detail {
WriterState w;
char buffer[32768];
}  // namespace writer_detail
using namespace writer_detail;

namespace {
void set_attributes(bool reverse, bool acs) {
  const int want_reverse = reverse && w.caps[Cap::rev] ? 1 : 0;
  if (w.cur_reverse != want_reverse) {
    if (!want_reverse || w.cur_reverse < 0) {
      append(w.caps[Cap::sgr0]);
      if (w.cur_acs != 0) w.cur_acs = -1;  // sgr0 may or may not leave the line-drawing set
    }
    if (want_reverse) append(w.caps[Cap::rev]);
    w.cur_reverse = want_reverse;
  }
  const int want_acs = acs && w.caps[Cap::smacs] ? 1 : 0;
  if (w.cur_acs != want_acs) {
    append(want_acs ? w.caps[Cap::smacs] : w.caps[Cap::rmacs]);
    w.cur_acs = want_acs;
  }
}

bool inside(int row, int col) {
  return row >= 0 && col >= 0 && row < w.rows && col < w.cols && row < WRITER_ROWS && col < WRITER_COLS;
}

// Whether the terminal shows a plain blank at (row, col), as a clear leaves it.
bool shows_blank(int row, int col) { return w.flags[row][col] == KNOWN && w.glyph_len[row][col] == 0; }

// The glyph length the account keeps for a cell drawn with `glyph`: 0 for
// the plain blank, which a clear leaves too.
uint8_t kept_length(const char* glyph, int len) { return static_cast<uint8_t>(len == 1 && glyph[0] == ' ' ? 0 : len); }

// What the account keeps of a cell just drawn with `glyph` in the
// attributes now set, and where the cursor then is.
void record_cell(int row, int col, const char* glyph, int len) {
  for (int i = 0; i < len; ++i) w.glyphs[row][col][i] = glyph[i];
  w.glyph_len[row][col] = kept_length(glyph, len);
  w.flags[row][col] = static_cast<uint8_t>(KNOWN | (w.cur_reverse == 1 ? REVERSE : 0) | (w.cur_acs == 1 ? ACS : 0));
  w.row_known[row] = false;  // a cell drawn without its console cell
  // In the last column the cursor stays put with a wrap pending, or wraps:
  // terminals differ, so its place is not known.
  if (col + 1 >= w.cols)
    w.cur_row = w.cur_col = -1;
  else
    w.cur_col = col + 1;
}

// Whether a console cell shows as the plain blank a clear leaves.
bool blank_cell(Cell cell) { return w.run[cell.ch].blank && (cell.attr & w.rules.reverse_bits) == 0; }

// Draws a console cell as the rules show it; the caller records the cell.
void draw(int row, int col, Cell cell) {
  const RunGlyph& g = w.run[cell.ch];
  writer_cell(row, col, g.bytes, g.len, (cell.attr & w.rules.reverse_bits) != 0, g.acs);
}

// The first column from `c` on, before `end`, where the two rows of cells
// differ, or `end`: four cells (eight bytes) compared at a time.
int next_difference(const Cell* a, const Cell* b, int c, int end) {
  static_assert(sizeof(Cell) == 2);
  const auto* pa = reinterpret_cast<const unsigned char*>(a);
  const auto* pb = reinterpret_cast<const unsigned char*>(b);
  for (; c + 4 <= end; c += 4) {
    uint64_t x, y;
    std::memcpy(&x, pa + 2 * c, 8);
    std::memcpy(&y, pb + 2 * c, 8);
    if (x == y) continue;
    // The lowest bit that differs lies in the first cell that does.
    if constexpr (std::endian::native == std::endian::little) return c + std::countr_zero(x ^ y) / 16;
    break;
  }
  while (c < end && a[c].ch == b[c].ch && a[c].attr == b[c].attr) ++c;
  return c;
}

// The cells from c on, four at a time, that the terminal does not show yet
// and that go out as they are without a look at each: in reverse video
// when `reverse`, else not, none in the line-drawing set, and, outside
// reverse video, none of them a blank (which may need no byte at all).
// Answers where the first four that are not all such begin; the cells from
// there on are looked at one by one. On machines that keep a word's first
// byte lowest and where no glyph uses the line-drawing set; elsewhere it
// answers c, as it does while the line-drawing set is on.
int changed_words_end(const Cell* cells, const Cell* shown, int c, int stop, bool reverse, uint8_t shown_reverse) {
  if constexpr (std::endian::native == std::endian::little) {
    if (w.run_acs || w.cur_acs != 0) return c;
    constexpr uint64_t LANE_ONES = 0x0001000100010001ULL, LANE_HIGHS = 0x8000800080008000ULL;
    const auto has_zero_lane = [](uint64_t x) { return ((x - LANE_ONES) & ~x & LANE_HIGHS) != 0; };
    const uint64_t attr_mask = 0x0100010001000100ULL * shown_reverse;  // in each cell's attribute byte
    const RunGlyph* const run = w.run;
    for (; c + 4 <= stop; c += 4) {
      uint64_t now, was;
      std::memcpy(&now, cells + c, sizeof now);
      std::memcpy(&was, shown + c, sizeof was);
      if (has_zero_lane(now ^ was)) break;  // a cell the terminal shows already
      const uint64_t attrs = now & attr_mask;
      if (reverse ? has_zero_lane(attrs) : attrs != 0) break;  // a cell in other attributes
      if (!reverse && (run[now & 0xFF].blank | run[now >> 16 & 0xFF].blank | run[now >> 32 & 0xFF].blank |
                       run[now >> 48 & 0xFF].blank))
        break;
    }
  }
  return c;
}

// Draws the cells of terminal row `row` from column `c` on that follow the
// one just drawn, for as long as each differs from what the terminal shows
// and goes out in the attributes now set, the cursor already on it: their
// bytes go one after another into the buffer, as writer_cell would put
// them, without its moves and checks. Cells the terminal shows already are
// passed over with the plain move right that moving to the next changed
// cell would write anyway. Stops before the last column (the cursor's place
// after it depends on the terminal) and at `end`, the cursor after the last
// cell drawn; answers the first column still to be looked at (past the
// cells shown already that it found after that one).
int draw_run(int row, int c, int end, const Cell* cells, Cell* shown) {
  if (row != w.cur_row || c != w.cur_col || row >= w.rows || w.cur_reverse < 0 || w.cur_acs < 0) return c;
  int stop = end < w.cols - 1 ? end : w.cols - 1;
  // No cell takes more than four bytes: the run stops where the buffer could
  // be full, so that the loops need not look at it.
  const auto keep_room = [&] {
    const int room = static_cast<int>((sizeof buffer - w.used) / sizeof(Glyph::bytes));
    if (stop - c > room) stop = c + room;
  };
  keep_room();
  // Everything the loops read besides the cells, in locals: the bytes they
  // write are chars, which the compiler must otherwise assume could change
  // any field, and would read again for every cell.
  const RunGlyph* const run = w.run;
  const uint8_t shown_reverse = w.caps[Cap::rev] ? w.rules.reverse_bits : 0;  // the bits that show as reverse here
  const uint8_t reverse_bits = w.rules.reverse_bits;
  const bool reverse = w.cur_reverse == 1, acs = w.cur_acs == 1;
  const uint8_t flags = static_cast<uint8_t>(KNOWN | (reverse ? REVERSE : 0) | (acs ? ACS : 0));
  uint8_t* const flags_row = w.flags[row];
  uint8_t* const len_row = w.glyph_len[row];
  char(*const glyph_row)[4] = w.glyphs[row];
  char* out = buffer + w.used;
  int look_on = c;  // the first column the caller has still to look at
  // Whether a cell goes out in the attributes set: a blank where the
  // terminal shows one needs no byte, and ends the run.
  const auto goes_on = [&](Cell cell, int col) {
    const RunGlyph& g = run[cell.ch];
    return ((cell.attr & shown_reverse) != 0) == reverse && g.acs == acs &&
           !(g.blank && (cell.attr & reverse_bits) == 0 && flags_row[col] == KNOWN && len_row[col] == 0);
  };
  // A cell as one 16-bit word, to compare it in one step.
  const auto word = [](const Cell* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  for (;;) {
    // The changed cells from c on that go out as they are: found first,
    // then written, so that neither loop holds all the other's values.
    int last = changed_words_end(cells, shown, c, stop, reverse, shown_reverse);
    while (last < stop && word(cells + last) != word(shown + last) && goes_on(cells[last], last)) ++last;
    for (int k = c; k < last; ++k) {
      const RunGlyph& g = run[cells[k].ch];  // its fields read one by one: no unpacking of the whole record
      std::memcpy(out, g.bytes, sizeof g.bytes);
      out += g.len;
      std::memcpy(glyph_row[k], g.bytes, sizeof g.bytes);
      len_row[k] = g.kept;
    }
    // The library's copies pay off only on longer stretches.
    if (last - c >= 16) {
      std::memset(flags_row + c, flags, static_cast<size_t>(last - c));
      std::memcpy(shown + c, cells + c, static_cast<size_t>(last - c) * sizeof(Cell));
    } else {
      for (int k = c; k < last; ++k) {
        flags_row[k] = flags;
        shown[k] = cells[k];
      }
    }
    c = last;
    if (c >= stop || word(cells + c) != word(shown + c)) break;
    // Cells the terminal shows already, then one that goes on. Where the
    // run ends among them, the caller looks on after them.
    const int next = next_difference(shown, cells, c, stop);
    look_on = next;
    if (next >= stop || !goes_on(cells[next], next)) break;
    // The move over them, with room for it and for four bytes a cell after
    // it: most are the same plain move right whatever the column, its text
    // copied as move_far_right would.
    if (static_cast<size_t>(out - buffer) + MOVE_MAX > sizeof buffer) break;
    const int n = next - c;
    const uint8_t entry = far_right_entry(n);
    if ((entry & FAR_RIGHT_LOOK) == 0) {
      std::memcpy(out, w.param_text[CUF][n], sizeof w.param_text[CUF][n]);  // all eight bytes, the text's counted
      out += entry;
    } else {
      w.used = static_cast<size_t>(out - buffer);
      w.cur_col = c;
      if (!move_far_right(row, next)) break;
      out = buffer + w.used;
    }
    c = next;
    keep_room();
  }
  w.used = static_cast<size_t>(out - buffer);
  w.cur_col = c;
  return look_on > c ? look_on : c;
}

// A row is cleared to its end rather than blanked cell by cell from this
// many changed cells on: the move and the clear cost about as much.
constexpr int CLEAR_TO_END_AT = 4;
}  // namespace

void writer_setup(const Capabilities& caps, bool raw_line_feed, GlyphRules rules, int rows, int cols) {
  w = WriterState{};
  w.caps = caps;
  w.raw_line_feed = raw_line_feed;
  w.rules = rules;
  moves_setup();
  w.plain_csr = plain_param(caps[Cap::csr]);
  w.rows = rows;
  w.cols = cols;
  w.last_fd = STDOUT_FILENO;
  writer_glyphs_changed();
  writer_forget();
}

void writer_glyphs_changed() {
  if (!w.rules.glyphs || !w.rules.blank) return;  // not set up yet
  const bool has_acs = w.caps[Cap::smacs] != nullptr;
  w.run_acs = false;
  for (int b = 0; b < 256; ++b) {
    const Glyph& g = w.rules.glyphs[b];
    RunGlyph& r = w.run[b];
    std::memcpy(r.bytes, g.bytes, sizeof r.bytes);
    r.len = g.len;
    r.kept = kept_length(g.bytes, g.len);
    r.acs = g.acs && has_acs;
    r.blank = w.rules.blank[b];
    w.run_acs |= r.acs;
  }
}

void writer_resize(int r, int c) {
  w.rows = r;
  w.cols = c;
  writer_forget();
  // The scroll region over the whole screen again: a terminal may keep the
  // old one, and a line feed at its foot would scroll instead of moving.
  if (r <= 0) return;
  char whole[MOVE_MAX];
  const int n = expand_param(w.plain_csr, w.caps[Cap::csr], 0, r - 1, whole);
  if (n >= 0) append(whole, static_cast<size_t>(n));
}

void writer_forget() {
  w.cur_row = w.cur_col = -1;
  w.cur_reverse = w.cur_acs = -1;
  w.cursor_visible = -1;
  w.known = false;
  std::memset(w.flags, 0, sizeof w.flags);
  std::memset(w.row_known, 0, sizeof w.row_known);
}

void writer_forget_picture() {
  w.known = false;
  std::memset(w.row_known, 0, sizeof w.row_known);
}

bool writer_known() { return w.known; }

void writer_clear() {
  if (w.cur_reverse != 0) {
    append(w.caps[Cap::sgr0]);
    w.cur_reverse = 0;
    if (w.cur_acs != 0) w.cur_acs = -1;
  }
  if (!w.caps[Cap::clear]) {
    // No clear: blanks over the part of the screen the picture uses.
    for (int r = 0; r < w.rows && r < WRITER_ROWS; ++r)
      for (int c = 0; c < w.cols && c < WRITER_COLS; ++c) writer_cell(r, c, " ", 1, false, false);
  } else {
    append(w.caps[Cap::clear]);
    w.cur_row = w.cur_col = 0;
    std::memset(w.flags, KNOWN | (w.cur_acs == 1 ? ACS : 0), sizeof w.flags);
    std::memset(w.glyph_len, 0, sizeof w.glyph_len);
  }
  console_fill_cells(&w.shown[0][0], WRITER_ROWS * WRITER_COLS, CLEARED);
  std::memset(w.row_known, 1, sizeof w.row_known);
  w.known = true;
}

bool writer_row_shows(int row, const Cell* cells) {
  return w.row_known[row] && std::memcmp(cells, w.shown[row], sizeof w.shown[row]) == 0;
}

Cell writer_front(int row, int col) { return w.shown[row][col]; }

void writer_show_row(int t, const Cell* cells) {
  if (t < 0 || t >= WRITER_ROWS || writer_row_shows(t, cells)) return;
  Cell* shown = w.shown[t];
  const bool by_cell = w.row_known[t];  // else every cell's glyph is compared
  const auto same = [&](int c) { return by_cell && shown[c].ch == cells[c].ch && shown[c].attr == cells[c].attr; };
  // The blank tail: from the first column on which the row shows only plain
  // blanks, and how many of its cells the terminal does not show blank.
  int tail = CONSOLE_COLS, tail_changed = 0;
  while (tail > 0 && blank_cell(cells[tail - 1])) {
    --tail;
    tail_changed += !same(tail) && !(inside(t, tail) && shows_blank(t, tail));
  }
  int end = CONSOLE_COLS;
  if (tail_changed >= CLEAR_TO_END_AT) {
    int from = tail;
    while (from < CONSOLE_COLS && (same(from) || (inside(t, from) && shows_blank(t, from)))) ++from;
    writer_clear_to_end(t, from);
    for (int c = from; c < CONSOLE_COLS; ++c) shown[c] = cells[c];
    end = from;
  }
  for (int c = by_cell ? next_difference(shown, cells, 0, end) : 0; c < end; ++c) {
    const Cell cell = cells[c];
    if (same(c)) {
      if (by_cell) c = next_difference(shown, cells, c, end) - 1;
      continue;
    }
    // A cell that shows a blank where the terminal shows one needs nothing.
    if (blank_cell(cell) && inside(t, c) && shows_blank(t, c)) {
      shown[c] = cell;
      continue;
    }
    draw(t, c, cell);
    shown[c] = cell;
    // The cells after it that change too go out as a run, on past cells
    // already shown where a plain move right passes them.
    if (by_cell && c + 1 < end) c = draw_run(t, c + 1, end, cells, shown) - 1;
  }
  w.row_known[t] = true;
}

void writer_draw(int row, int col, Cell cell) {
  if (!inside(row, col)) return;
  draw(row, col, cell);
  w.shown[row][col] = cell;
}

void writer_cell(int row, int col, const char* glyph, int len, bool reverse, bool acs) {
  if (!inside(row, col) || len < 1 || len > 4) return;
  const bool corner = row == w.rows - 1 && col == w.cols - 1 && w.caps.has(Flag::am) && !w.caps.has(Flag::xenl);
  if (corner && !(w.caps[Cap::rmam] && w.caps[Cap::smam])) return;  // it would scroll the screen
  move_to(row, col);
  set_attributes(reverse, acs);
  if (corner) append(w.caps[Cap::rmam]);
  append(glyph, static_cast<size_t>(len));
  if (corner) append(w.caps[Cap::smam]);
  record_cell(row, col, glyph, len);
}

void writer_clear_to_end(int row, int col) {
  if (!inside(row, col)) return;
  if (!w.caps[Cap::el]) {
    for (int c = col; c < w.cols && c < WRITER_COLS; ++c) writer_cell(row, c, " ", 1, false, false);
    return;
  }
  move_to(row, col);
  set_attributes(false, false);
  append(w.caps[Cap::el]);
  std::memset(&w.flags[row][col], KNOWN, static_cast<size_t>(WRITER_COLS - col));
  std::memset(&w.glyph_len[row][col], 0, static_cast<size_t>(WRITER_COLS - col));
}

void writer_plain() { set_attributes(false, false); }

bool writer_scroll(int top, int bottom, bool down) {
  const char* scroll = down ? w.caps[Cap::ri] : w.caps[Cap::ind];
  if (!scroll || top < 0 || top >= bottom || bottom >= w.rows || bottom >= WRITER_ROWS) return false;
  char region[MOVE_MAX], whole[MOVE_MAX];
  const int region_len = expand_param(w.plain_csr, w.caps[Cap::csr], top, bottom, region);
  const int whole_len = expand_param(w.plain_csr, w.caps[Cap::csr], 0, w.rows - 1, whole);
  if (region_len < 0 || whole_len < 0) return false;
  // The row that comes in is blank in the attributes then set: plain ones.
  set_attributes(false, false);
  append(region, static_cast<size_t>(region_len));
  w.cur_row = w.cur_col = -1;  // a new scroll region may put the cursor anywhere
  move_to(down ? top : bottom, 0);
  append(scroll);
  append(whole, static_cast<size_t>(whole_len));
  w.cur_row = w.cur_col = -1;
  const auto shift = [](auto& plane, int to, int from) { std::memcpy(plane[to], plane[from], sizeof plane[to]); };
  const auto shift_row = [&](int to, int from) {
    shift(w.flags, to, from);
    shift(w.glyph_len, to, from);
    shift(w.glyphs, to, from);
    shift(w.shown, to, from);
    w.row_known[to] = w.row_known[from];
  };
  if (down) {
    for (int r = bottom; r > top; --r) shift_row(r, r - 1);
  } else {
    for (int r = top; r < bottom; ++r) shift_row(r, r + 1);
  }
  const int fresh = down ? top : bottom;
  std::memset(w.flags[fresh], KNOWN, sizeof w.flags[fresh]);
  std::memset(w.glyph_len[fresh], 0, sizeof w.glyph_len[fresh]);
  console_fill_cells(w.shown[fresh], WRITER_COLS, CLEARED);
  w.row_known[fresh] = true;
  return true;
}

void writer_cursor(int row, int col, bool visible) {
  if (row >= 0 && col >= 0 && row < w.rows && col < w.cols) move_to(row, col);
  const int want = visible ? 1 : 0;
  if (want != w.cursor_visible) {
    append(visible ? w.caps[Cap::cnorm] : w.caps[Cap::civis]);
    w.cursor_visible = want;
  }
}

void writer_raw(const char* s) { append(s); }

void writer_set_give_up(bool (*give_up)()) { w.give_up = give_up; }

void writer_flush(int fd) {
  w.last_fd = fd;
  size_t done = 0;
  while (done < w.used) {
    // A signal that ends the program: no more waiting on the terminal. It
    // cuts a blocked write short, with EINTR or with what went out so far.
    if (w.give_up && w.give_up()) break;
    const long n = tty_write(fd, buffer + done, w.used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the terminal went away: the input side notices
    done += static_cast<size_t>(n);
  }
  w.used = 0;
}

bool writer_flush_bounded(int fd, int ms) {
  w.last_fd = fd;
  const bool all = tty_write_within(fd, buffer, w.used, ms) == w.used;
  w.used = 0;
  return all;
}

void writer_discard() { w.used = 0; }
