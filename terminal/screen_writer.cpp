// The screen writer: what the terminal shows, and the bytes that change it.
#include "terminal/screen_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "terminal/terminfo_text.h"

namespace {
constexpr uint8_t KNOWN = 1, REVERSE = 2, ACS = 4;

TerminalStrings strings;
int rows = WRITER_ROWS, cols = WRITER_COLS;
// What each cell shows, in three planes so that forgetting and clearing are
// one memset each: its flags, and its glyph (a length of 0 is a blank).
uint8_t flags[WRITER_ROWS][WRITER_COLS];
uint8_t glyph_len[WRITER_ROWS][WRITER_COLS];
char glyphs[WRITER_ROWS][WRITER_COLS][4];
int cur_row = -1, cur_col = -1;  // where the cursor is; -1: unknown
int cur_reverse = -1;            // 0, 1, or -1: unknown
int cur_acs = -1;
int cursor_visible = -1;
int last_fd = STDOUT_FILENO;

// Large enough for a whole picture with every cell's attribute switched, so
// that it leaves in one write; a longer one is sent in parts.
char buffer[32768];
size_t used = 0;

void append(const char* s, size_t n) {
  if (used + n > sizeof buffer) writer_flush(last_fd);
  if (n > sizeof buffer) return;
  std::memcpy(buffer + used, s, n);
  used += n;
}
void append(const char* s) {
  if (s) append(s, std::strlen(s));
}

// A way to move the cursor, built up in pieces and compared by its length.
struct Move {
  char bytes[64];
  size_t len = 0;
  bool ok = true;
  void add(const char* s, size_t n) {
    if (!s || len + n > sizeof bytes) {
      ok = false;
      return;
    }
    std::memcpy(bytes + len, s, n);
    len += n;
  }
  void add(const char* s) {
    if (!s) {
      ok = false;
      return;
    }
    add(s, std::strlen(s));
  }
  void repeat(const char* s, int times) {
    for (int i = 0; i < times && ok; ++i) add(s);
  }
  // cap(a, b), in its plain form where it has one, else by the terminal's
  // interpreter.
  void param(const PlainParam& plain, const char* cap, int a, int b = 0) {
    if (plain.ok) {
      char out[PLAIN_PARAM_MAX];
      add(out, plain_param_expand(plain, a, b, out));
    } else if (!cap || !strings.param) {
      ok = false;
    } else {
      add(strings.param(cap, a, b));
    }
  }
  void param1(int which, int a);
};

constexpr size_t SHORTEST_PARAMETRISED_MOVE = 3;

enum OneParameter { CUF, CUB, CUU, CUD, HPA, VPA, ONE_PARAMETER_CAPS };
// The parametrised moves in their plain form, expanded without the
// interpreter; nearly every terminal's are plain.
PlainParam plain[ONE_PARAMETER_CAPS];
PlainParam plain_cup, plain_csr;

// A move that is not plain is expanded once for each parameter and kept:
// interpreting a terminfo string costs more than all the rest of a move.
constexpr int MEMO_PARAMETERS = 128;
struct Expanded {
  char bytes[15];
  uint8_t len;  // 0: not expanded yet; 255: cannot be
};
Expanded memo[ONE_PARAMETER_CAPS][MEMO_PARAMETERS];
bool memo_used = false;  // untouched, the table costs no memory

const char* one_parameter_cap(int which) {
  switch (which) {
    case CUF: return strings.cuf;
    case CUB: return strings.cub;
    case CUU: return strings.cuu;
    case CUD: return strings.cud;
    case HPA: return strings.hpa;
    default: return strings.vpa;
  }
}

// The absolute move to each cell, kept the same way.
Expanded cup_memo[WRITER_ROWS][WRITER_COLS];

// Adds cap(a, b) to the move: a plain one as it is, another from `e`,
// which is filled the first time.
void add_expanded(Move* m, Expanded& e, const PlainParam& p, const char* cap, int a, int b) {
  if (p.ok) {
    m->param(p, cap, a, b);
    return;
  }
  if (e.len == 0) {
    memo_used = true;
    const char* s = cap && strings.param ? strings.param(cap, a, b) : nullptr;
    const size_t n = s ? std::strlen(s) : 0;
    if (n == 0 || n > sizeof e.bytes) {
      e.len = 255;
    } else {
      std::memcpy(e.bytes, s, n);
      e.len = static_cast<uint8_t>(n);
    }
  }
  if (e.len == 255) {
    m->ok = false;
    return;
  }
  m->add(e.bytes, e.len);
}

void Move::param1(int which, int a) {
  if (a < 0 || a >= MEMO_PARAMETERS) {
    param(plain[which], one_parameter_cap(which), a);
    return;
  }
  add_expanded(this, memo[which][a], plain[which], one_parameter_cap(which), a, 0);
}

// Repeated single steps are worth trying only for a few cells.
constexpr int MAX_STEPS = 4;

// The shortest of the moves considered so far; none to begin with.
struct Shortest {
  Move best;
  Shortest() { best.ok = false; }
  void consider(const Move& m) {
    if (m.ok && (!best.ok || m.len < best.len)) best = m;
  }
  // Whether a parametrised move (ESC [ n C and the like, never under three
  // bytes) could still be shorter: expanding one costs more than the rest.
  bool worth_expanding() const { return !best.ok || best.len > SHORTEST_PARAMETRISED_MOVE; }
  // `n` single steps, where there is such a step and n is small.
  void consider_steps(const char* step, int n) {
    if (n > MAX_STEPS || !step) return;
    Move m;
    m.repeat(step, n);
    consider(m);
  }
};

bool is_line_feed(const char* s) { return s && s[0] == '\n' && s[1] == '\0'; }

// The cheapest way to row r from the cursor's row, the column kept.
Move vertical(int r) {
  const int d = r - cur_row;
  if (d == 0) return Move{};
  Shortest s;
  const bool up = d < 0;
  const int n = up ? -d : d;
  const char* step = up ? strings.cuu1 : strings.cud1;
  if (!up && !strings.raw_line_feed && is_line_feed(step)) step = nullptr;
  s.consider_steps(step, n);
  if (s.worth_expanding()) {
    Move by;
    by.param1(up ? CUU : CUD, n);
    s.consider(by);
    Move to;
    to.param1(VPA, r);
    s.consider(to);
  }
  return s.best;
}

// Whether the cells of row r from `from` up to `to` may simply be written
// again to move right over them: known, and in the attributes now set.
bool can_rewrite(int r, int from, int to) {
  if (cur_reverse < 0 || cur_acs < 0) return false;
  const uint8_t want = static_cast<uint8_t>(KNOWN | (cur_reverse ? REVERSE : 0) | (cur_acs ? ACS : 0));
  for (int c = from; c < to; ++c)
    if (flags[r][c] != want) return false;
  return true;
}

// The cheapest way to column c of row r from column `from`.
Move horizontal(int r, int from, int c) {
  const int d = c - from;
  if (d == 0) return Move{};
  Shortest s;
  const bool left = d < 0;
  const int n = left ? -d : d;
  if (!left && can_rewrite(r, from, c)) {
    Move m;
    for (int i = from; i < c && m.ok; ++i) {
      if (glyph_len[r][i] == 0)
        m.add(" ", 1);
      else
        m.add(glyphs[r][i], glyph_len[r][i]);
    }
    s.consider(m);
  }
  s.consider_steps(left ? strings.cub1 : strings.cuf1, n);
  if (s.worth_expanding()) {
    Move by;
    by.param1(left ? CUB : CUF, n);
    s.consider(by);
  }
  if (left && strings.cr) {
    Move back;
    back.add(strings.cr);
    if (c > 0) {
      const Move on = horizontal(r, 0, c);
      back.add(on.bytes, on.len);
      back.ok = back.ok && on.ok;
    }
    s.consider(back);
  }
  if (s.worth_expanding()) {
    Move to;
    to.param1(HPA, c);
    s.consider(to);
  }
  return s.best;
}

// No terminal's absolute move is shorter than this: a relative move as
// short needs no comparison with it.
constexpr size_t SHORTEST_ABSOLUTE_MOVE = 4;

void move_to(int r, int c) {
  if (r == cur_row && c == cur_col) return;
  Move best;
  best.ok = false;
  if (cur_row >= 0 && cur_col >= 0) {
    const Move v = vertical(r);
    const Move h = horizontal(r, cur_col, c);
    if (v.ok && h.ok) {
      best = v;
      best.add(h.bytes, h.len);
    }
  }
  if (!best.ok || best.len >= SHORTEST_ABSOLUTE_MOVE) {
    Move m;
    if (r < WRITER_ROWS && c < WRITER_COLS)
      add_expanded(&m, cup_memo[r][c], plain_cup, strings.cup, r, c);
    else
      m.param(plain_cup, strings.cup, r, c);
    if (m.ok && (!best.ok || m.len < best.len)) best = m;
  }
  if (r == 0 && c == 0 && strings.home) {
    Move m;
    m.add(strings.home);
    if (m.ok && (!best.ok || m.len < best.len)) best = m;
  }
  if (best.ok) append(best.bytes, best.len);
  cur_row = r;
  cur_col = c;
}

void set_attributes(bool reverse, bool acs) {
  const int want_reverse = reverse && strings.rev ? 1 : 0;
  if (cur_reverse != want_reverse) {
    if (!want_reverse || cur_reverse < 0) {
      append(strings.sgr0);
      if (cur_acs != 0) cur_acs = -1;  // sgr0 may or may not leave the line-drawing set
    }
    if (want_reverse) append(strings.rev);
    cur_reverse = want_reverse;
  }
  const int want_acs = acs && strings.smacs ? 1 : 0;
  if (cur_acs != want_acs) {
    if (want_acs)
      append(strings.smacs);
    else
      append(strings.rmacs);
    cur_acs = want_acs;
  }
}

void forget_cells() { std::memset(flags, 0, sizeof flags); }
}  // namespace

void writer_setup(const TerminalStrings& s, int r, int c) {
  strings = s;
  for (int which = 0; which < ONE_PARAMETER_CAPS; ++which) plain[which] = plain_param(one_parameter_cap(which));
  plain_cup = plain_param(strings.cup);
  plain_csr = plain_param(strings.csr);
  if (memo_used) {
    std::memset(memo, 0, sizeof memo);
    std::memset(cup_memo, 0, sizeof cup_memo);
  }
  memo_used = false;
  used = 0;
  rows = r;
  cols = c;
  writer_forget();
}

void writer_resize(int r, int c) {
  rows = r;
  cols = c;
  writer_forget();
  // The scroll region over the whole screen again: a terminal may keep the
  // old one, and a line feed at its foot would scroll instead of moving.
  if (r <= 0) return;
  Move whole;
  whole.param(plain_csr, strings.csr, 0, r - 1);
  if (whole.ok) append(whole.bytes, whole.len);
}

void writer_forget() {
  cur_row = cur_col = -1;
  cur_reverse = cur_acs = -1;
  cursor_visible = -1;
  forget_cells();
}

void writer_clear() {
  if (cur_reverse != 0) {
    append(strings.sgr0);
    cur_reverse = 0;
    if (cur_acs != 0) cur_acs = -1;
  }
  if (strings.clear) {
    append(strings.clear);
    cur_row = cur_col = 0;
    std::memset(flags, KNOWN | (cur_acs == 1 ? ACS : 0), sizeof flags);
    std::memset(glyph_len, 0, sizeof glyph_len);
    return;
  }
  // No clear: blanks over the part of the screen the picture uses.
  for (int r = 0; r < rows && r < WRITER_ROWS; ++r)
    for (int c = 0; c < cols && c < WRITER_COLS; ++c) writer_cell(r, c, " ", 1, false, false);
}

void writer_cell(int row, int col, const char* glyph, int len, bool reverse, bool acs) {
  if (row < 0 || col < 0 || row >= rows || col >= cols || row >= WRITER_ROWS || col >= WRITER_COLS) return;
  if (len < 1 || len > 4) return;
  const bool corner = row == rows - 1 && col == cols - 1 && strings.am && !strings.xenl;
  if (corner && !(strings.rmam && strings.smam)) return;  // it would scroll the screen
  move_to(row, col);
  set_attributes(reverse, acs);
  if (corner) append(strings.rmam);
  append(glyph, static_cast<size_t>(len));
  if (corner) append(strings.smam);
  std::memcpy(glyphs[row][col], glyph, static_cast<size_t>(len));
  glyph_len[row][col] = static_cast<uint8_t>(len);
  flags[row][col] = static_cast<uint8_t>(KNOWN | (cur_reverse == 1 ? REVERSE : 0) | (cur_acs == 1 ? ACS : 0));
  // In the last column the cursor stays put with a wrap pending, or wraps:
  // terminals differ, so its place is not known.
  if (col + 1 >= cols)
    cur_row = cur_col = -1;
  else
    cur_col = col + 1;
}

void writer_clear_to_end(int row, int col) {
  if (row < 0 || col < 0 || row >= rows || col >= cols || row >= WRITER_ROWS || col >= WRITER_COLS) return;
  if (!strings.el) {
    for (int c = col; c < cols && c < WRITER_COLS; ++c) writer_cell(row, c, " ", 1, false, false);
    return;
  }
  move_to(row, col);
  set_attributes(false, false);
  append(strings.el);
  std::memset(&flags[row][col], KNOWN, static_cast<size_t>(WRITER_COLS - col));
  std::memset(&glyph_len[row][col], 0, static_cast<size_t>(WRITER_COLS - col));
}

void writer_plain() { set_attributes(false, false); }

bool writer_scroll(int top, int bottom, bool down) {
  const char* scroll = down ? strings.ri : strings.ind;
  if (!scroll || top < 0 || top >= bottom || bottom >= rows || bottom >= WRITER_ROWS) return false;
  Move region, whole;
  region.param(plain_csr, strings.csr, top, bottom);
  whole.param(plain_csr, strings.csr, 0, rows - 1);
  if (!region.ok || !whole.ok) return false;
  // The row that comes in is blank in the attributes then set: plain ones.
  set_attributes(false, false);
  append(region.bytes, region.len);
  cur_row = cur_col = -1;  // a new scroll region may put the cursor anywhere
  move_to(down ? top : bottom, 0);
  append(scroll);
  append(whole.bytes, whole.len);
  cur_row = cur_col = -1;
  const auto shift = [](auto& plane, int to, int from) { std::memcpy(plane[to], plane[from], sizeof plane[to]); };
  if (down) {
    for (int r = bottom; r > top; --r) {
      shift(flags, r, r - 1);
      shift(glyph_len, r, r - 1);
      shift(glyphs, r, r - 1);
    }
  } else {
    for (int r = top; r < bottom; ++r) {
      shift(flags, r, r + 1);
      shift(glyph_len, r, r + 1);
      shift(glyphs, r, r + 1);
    }
  }
  const int fresh = down ? top : bottom;
  std::memset(flags[fresh], KNOWN, sizeof flags[fresh]);
  std::memset(glyph_len[fresh], 0, sizeof glyph_len[fresh]);
  return true;
}

void writer_cursor(int row, int col, bool visible) {
  if (row >= 0 && col >= 0 && row < rows && col < cols) move_to(row, col);
  const int want = visible ? 1 : 0;
  if (want != cursor_visible) {
    append(visible ? strings.cnorm : strings.civis);
    cursor_visible = want;
  }
}

void writer_raw(const char* s) { append(s); }

void writer_flush(int fd) {
  last_fd = fd;
  size_t done = 0;
  while (done < used) {
    const ssize_t n = write(fd, buffer + done, used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the terminal went away: the input side notices
    done += static_cast<size_t>(n);
  }
  used = 0;
}

const char* writer_pending(size_t* len) {
  *len = used;
  return buffer;
}

void writer_discard() { used = 0; }
