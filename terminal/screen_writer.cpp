// The screen writer: what the terminal shows, and the bytes that change it.
#include "terminal/screen_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "terminal/terminfo_text.h"

namespace {
constexpr uint8_t KNOWN = 1, REVERSE = 2, ACS = 4;

// The parametrised moves with one parameter, in the order of `one_parameter_cap`.
enum OneParameter { CUF, CUB, CUU, CUD, HPA, VPA, ONE_PARAMETER_CAPS };

// What plain blanks are in the account after a clear: the console's own blank.
constexpr Cell CLEARED = {' ', 0x07};

// A string of one move that takes no parameter, and its length.
struct StepCap {
  const char* s;
  size_t len;
};
StepCap step_cap(const char* s) { return StepCap{s, s ? std::strlen(s) : 0}; }

// A byte's glyph as a run of changed cells draws it: its bytes, their length
// and the length the account keeps (0 for the plain blank), whether it goes
// through the line-drawing set here, whether it shows as the plain blank.
struct RunGlyph {
  char bytes[4];
  uint8_t len, kept;
  bool acs, blank;
};
static_assert(sizeof(RunGlyph) == 8);

// Everything the writer keeps. Every field starts at zero, made so by the
// compiler, so the record costs the program nothing until the terminal is set
// up: no start-up code, no page of it touched.
struct WriterState {
  Capabilities caps = {};
  bool raw_line_feed = false;
  GlyphRules rules = {};
  int rows = 0, cols = 0;
  // The parametrised moves in their plain form, expanded without the
  // interpreter; nearly every terminal's are plain. Any other goes to the
  // entry's interpreter each time.
  PlainParam plain[ONE_PARAMETER_CAPS] = {};
  PlainParam plain_cup = {}, plain_csr = {};
  // The plain moves' lengths for each parameter a row or column can be (0:
  // not made yet), and their texts where that short, each made when first asked for.
  uint8_t param_len[ONE_PARAMETER_CAPS][WRITER_COLS] = {};
  char param_text[ONE_PARAMETER_CAPS][WRITER_COLS][8] = {};
  RunGlyph run[256] = {};  // the rules' tables as runs read them, one look-up a cell
  // The shortest each parametrised move can be (its expansion for 0, with the
  // fewest digits); 0 for one of another shape, which might be any length.
  uint8_t least[ONE_PARAMETER_CAPS] = {};
  uint8_t cup_least = 0;
  // The single steps and their lengths; a line feed the tty may turn into
  // CR LF is no step down.
  StepCap up = {}, down = {}, left = {}, right = {}, cr = {}, home = {};
  // The front buffer: for each cell its flags and its glyph (a length of 0
  // is a blank) in planes, so that forgetting and clearing are one memset
  // each, and the console cell drawn there, known for a whole row at a time.
  uint8_t flags[WRITER_ROWS][WRITER_COLS] = {};
  uint8_t glyph_len[WRITER_ROWS][WRITER_COLS] = {};
  char glyphs[WRITER_ROWS][WRITER_COLS][4] = {};
  Cell shown[WRITER_ROWS][WRITER_COLS] = {};
  bool row_known[WRITER_ROWS] = {};  // row r's console cells are those of `shown`
  bool known = false;                // the account holds what the terminal shows
  int cur_row = 0, cur_col = 0;      // where the cursor is; -1: unknown
  int cur_reverse = 0, cur_acs = 0;  // 0, 1, or -1: unknown
  int cursor_visible = 0;            // 0, 1, or -1: unknown
  int last_fd = 0;
  bool (*give_up)() = nullptr;
  size_t used = 0;  // bytes waiting in the buffer
};
WriterState w;
// The bytes waiting to go out: large enough for a whole picture with every
// cell's attribute switched, so that it leaves in one write (a longer one is
// sent in parts). Apart from the record, which a set-up starts over, since
// only its first `used` bytes count: its pages are touched only as far as
// pictures fill it.
char buffer[32768];

void append(const char* s, size_t n) {
  if (w.used + n > sizeof buffer) writer_flush(w.last_fd);
  if (n > sizeof buffer) return;
  if (n <= 4) {
    // A glyph: a call to the library's memcpy costs more than the copy.
    for (size_t i = 0; i < n; ++i) buffer[w.used + i] = s[i];
  } else {
    std::memcpy(buffer + w.used, s, n);
  }
  w.used += n;
}
void append(const char* s) {
  if (s) append(s, std::strlen(s));
}

const char* one_parameter_cap(int which) {
  constexpr Cap CAPS[ONE_PARAMETER_CAPS] = {Cap::cuf, Cap::cub, Cap::cuu, Cap::cud, Cap::hpa, Cap::vpa};
  return w.caps[CAPS[which]];
}

// The longest move considered: a longer one (a rewrite of many cells, an
// interpreter's long answer) is never the shortest.
constexpr size_t MOVE_MAX = 64;

// The interpreter's answers for the moves of one cursor move, kept so that
// the move chosen is written without asking it again.
struct Literals {
  static constexpr int SLOTS = 8;  // a move asks for at most seven expansions
  char bytes[SLOTS][MOVE_MAX];
  uint8_t len[SLOTS];
  int used = 0;
};

// The ways of moving along one axis. Each is known by its length alone
// while the ways are compared; only the one chosen is written out.
enum Way : uint8_t {
  STAY,     // no move
  STEPS,    // single steps
  BY,       // a parametrised relative move (cuf, cub, cuu, cud)
  TO,       // a parametrised absolute one (hpa, vpa)
  REWRITE,  // the cells on the way written again
  BACK,     // a carriage return, then from the row's start
};
struct Choice {
  Way way = STAY;
  uint8_t len = 0;
  int8_t literal = -1;  // BY, TO: the interpreter's answer in the Literals, or -1 for the plain form
  bool ok = true;
};
constexpr Choice NO_CHOICE = {STAY, 0, -1, false};

// cap(a, b) by the terminal's interpreter, its answer kept for the move chosen.
[[gnu::noinline]] Choice interpreted(Way way, const char* cap, int a, int b, Literals& literals) {
  if (!cap || !w.caps.expand || literals.used == Literals::SLOTS) return NO_CHOICE;
  const char* answer = w.caps.expand(cap, a, b);
  const size_t n = answer ? std::strlen(answer) : MOVE_MAX + 1;
  if (n > MOVE_MAX) return NO_CHOICE;
  const int slot = literals.used++;
  std::memcpy(literals.bytes[slot], answer, n);
  literals.len[slot] = static_cast<uint8_t>(n);
  return Choice{way, static_cast<uint8_t>(n), static_cast<int8_t>(slot), true};
}
// cap(a, b), in its plain form where it has one, else by the interpreter.
Choice param(Way way, const PlainParam& plain, const char* cap, int a, int b, Literals& literals) {
  if (!plain.ok) return interpreted(way, cap, a, b, literals);
  const size_t n = plain_param_length(plain, a, b);
  return n <= MOVE_MAX ? Choice{way, static_cast<uint8_t>(n), -1, true} : NO_CHOICE;
}
// The length of plain move `which` with parameter n (0 <= n < WRITER_COLS),
// and its text kept when short, made the first time: a terminal uses a few of them.
[[gnu::noinline]] uint8_t make_plain_text(int which, int n) {
  char out[PLAIN_PARAM_MAX];
  const size_t len = plain_param_expand(w.plain[which], n, 0, out);
  if (len <= sizeof w.param_text[which][n]) std::memcpy(w.param_text[which][n], out, len);
  w.param_len[which][n] = static_cast<uint8_t>(len);
  return w.param_len[which][n];
}
[[gnu::always_inline]] inline uint8_t plain_length(int which, int n) {
  const uint8_t len = w.param_len[which][n];
  return len != 0 ? len : make_plain_text(which, n);
}

// A one-parameter move: for the plain ones the length is in a table.
[[gnu::always_inline]] inline Choice param1(Way way, int which, int a, Literals& literals) {
  if (w.plain[which].ok && a >= 0 && a < WRITER_COLS) {
    const uint8_t len = plain_length(which, a);
    return len <= MOVE_MAX ? Choice{way, len, -1, true} : NO_CHOICE;
  }
  return param(way, w.plain[which], one_parameter_cap(which), a, 0, literals);
}

void append_param(const PlainParam& plain, int a, int b, int literal, const Literals& literals) {
  if (literal >= 0) {
    append(literals.bytes[literal], literals.len[literal]);
    return;
  }
  char out[PLAIN_PARAM_MAX];
  append(out, plain_param_expand(plain, a, b, out));
}
// A one-parameter move as chosen: the plain ones' short texts are made once.
[[gnu::always_inline]] inline void append_param1(int which, int a, int literal, const Literals& literals) {
  if (literal < 0 && a >= 0 && a < WRITER_COLS && plain_length(which, a) <= sizeof w.param_text[which][a]) {
    // All eight bytes copied, only the text's counted.
    if (w.used + sizeof w.param_text[which][a] > sizeof buffer) writer_flush(w.last_fd);
    std::memcpy(buffer + w.used, w.param_text[which][a], sizeof w.param_text[which][a]);
    w.used += w.param_len[which][a];
    return;
  }
  append_param(w.plain[which], a, 0, literal, literals);
}

constexpr size_t SHORTEST_PARAMETRISED_MOVE = 3;

// Repeated single steps are worth trying only for a few cells.
constexpr int MAX_STEPS = 4;

// The shortest of the ways considered so far; none to begin with.
struct Shortest {
  Choice best = NO_CHOICE;
  [[gnu::always_inline]] void consider(Choice m) {
    if (m.ok && (!best.ok || m.len < best.len)) best = m;
  }
  // Whether a parametrised move (ESC [ n C and the like, never under three
  // bytes, never under `least`) could still be shorter: one that cannot be
  // shorter is not asked of the interpreter.
  [[gnu::always_inline]] bool worth_expanding(size_t least = 0) const {
    return !best.ok || (best.len > SHORTEST_PARAMETRISED_MOVE && best.len > least);
  }
  // `n` single steps, where there is such a step and n is small.
  [[gnu::always_inline]] void consider_steps(const StepCap& step, int n) {
    if (n > MAX_STEPS || !step.s) return;
    const size_t len = step.len * static_cast<size_t>(n);
    if (len <= MOVE_MAX) consider(Choice{STEPS, static_cast<uint8_t>(len), -1, true});
  }
};

bool is_line_feed(const char* s) { return s && s[0] == '\n' && s[1] == '\0'; }

// The cheapest way to row r from the cursor's row, the column kept.
[[gnu::always_inline]] inline Choice vertical(int r, Literals& literals) {
  const int d = r - w.cur_row;
  if (d == 0) return Choice{};
  Shortest s;
  const bool up = d < 0;
  const int n = up ? -d : d;
  s.consider_steps(up ? w.up : w.down, n);
  if (s.worth_expanding()) {
    if (s.worth_expanding(w.least[up ? CUU : CUD])) s.consider(param1(BY, up ? CUU : CUD, n, literals));
    if (s.worth_expanding(w.least[VPA])) s.consider(param1(TO, VPA, r, literals));
  }
  return s.best;
}

[[gnu::always_inline]] inline void append_vertical(Choice v, int from, int r, const Literals& literals) {
  const bool up = r < from;
  const int n = up ? from - r : r - from;
  if (v.way == STEPS) {
    const StepCap& step = up ? w.up : w.down;
    for (int i = 0; i < n; ++i) append(step.s, step.len);
  } else if (v.way == BY) {
    append_param1(up ? CUU : CUD, n, v.literal, literals);
  } else if (v.way == TO) {
    append_param1(VPA, r, v.literal, literals);
  }
}

// Whether the cells of row r from `from` up to `to` may simply be written
// again to move right over them: known, and in the attributes now set.
bool can_rewrite(int r, int from, int to) {
  if (w.cur_reverse < 0 || w.cur_acs < 0) return false;
  const uint8_t want = static_cast<uint8_t>(KNOWN | (w.cur_reverse ? REVERSE : 0) | (w.cur_acs ? ACS : 0));
  for (int c = from; c < to; ++c)
    if (w.flags[r][c] != want) return false;
  return true;
}

// The bytes of the cells of row r from `from` up to `to`, written again.
size_t rewrite_length(int r, int from, int to) {
  size_t n = 0;
  for (int c = from; c < to; ++c) n += w.glyph_len[r][c] == 0 ? 1 : w.glyph_len[r][c];
  return n;
}

// The cheapest way to column c of row r from column `from` on its left.
[[gnu::always_inline]] inline Choice rightward(int r, int from, int c, Literals& literals) {
  Shortest s;
  const int n = c - from;
  // Writing n cells again takes at least n bytes: where the plain move right
  // is shorter than that, the rewrite cannot be the shortest and is not tried.
  const bool rewrite_can_win = !w.plain[CUF].ok || n <= static_cast<int>(plain_length(CUF, n < 80 ? n : 79));
  if (rewrite_can_win && can_rewrite(r, from, c)) {
    const size_t len = rewrite_length(r, from, c);
    if (len <= MOVE_MAX) s.consider(Choice{REWRITE, static_cast<uint8_t>(len), -1, true});
  }
  s.consider_steps(w.right, n);
  if (s.worth_expanding(w.least[CUF])) s.consider(param1(BY, CUF, n, literals));
  if (s.worth_expanding(w.least[HPA])) s.consider(param1(TO, HPA, c, literals));
  return s.best;
}

// A horizontal way; after a carriage return (BACK), the way on from the
// row's start.
struct Across {
  Choice way;
  Choice then = {};
};

// The cheapest way to column c of row r from column `from`.
[[gnu::always_inline]] inline Across horizontal(int r, int from, int c, Literals& literals) {
  if (c == from) return Across{};
  if (c > from) return Across{rightward(r, from, c, literals)};
  Shortest s;
  const int n = from - c;
  s.consider_steps(w.left, n);
  if (s.worth_expanding(w.least[CUB])) s.consider(param1(BY, CUB, n, literals));
  Choice then = {};
  if (w.cr.s) {
    if (c > 0) then = rightward(r, 0, c, literals);
    const size_t len = w.cr.len + then.len;
    if (then.ok && len <= MOVE_MAX) s.consider(Choice{BACK, static_cast<uint8_t>(len), -1, true});
  }
  if (s.worth_expanding(w.least[HPA])) s.consider(param1(TO, HPA, c, literals));
  return Across{s.best, s.best.way == BACK ? then : Choice{}};
}

[[gnu::always_inline]] inline void append_across(Choice way, int r, int from, int c, const Literals& literals) {
  const bool left = c < from;
  const int n = left ? from - c : c - from;
  switch (way.way) {
    case STAY:
    case BACK: break;
    case STEPS: {
      const StepCap& step = left ? w.left : w.right;
      for (int i = 0; i < n; ++i) append(step.s, step.len);
      break;
    }
    case BY: append_param1(left ? CUB : CUF, n, way.literal, literals); break;
    case TO: append_param1(HPA, c, way.literal, literals); break;
    case REWRITE:
      for (int i = from; i < c; ++i) {
        if (w.glyph_len[r][i] == 0)
          append(" ", 1);
        else
          append(w.glyphs[r][i], w.glyph_len[r][i]);
      }
      break;
  }
}

void append_horizontal(Across h, int r, int from, int c, const Literals& literals) {
  if (h.way.way != BACK) {
    append_across(h.way, r, from, c, literals);
    return;
  }
  append(w.cr.s, w.cr.len);
  append_across(h.then, r, 0, c, literals);
}

// No terminal's absolute move is shorter than this: a relative move as
// short needs no comparison with it.
constexpr size_t SHORTEST_ABSOLUTE_MOVE = 4;

void move_to(int r, int c) {
  if (r == w.cur_row && c == w.cur_col) return;
  Literals literals;
  enum { NONE, RELATIVE, ABSOLUTE, HOME } best = NONE;
  size_t best_len = 0;
  Choice v = NO_CHOICE, cup = NO_CHOICE;
  Across h;
  if (w.cur_row >= 0 && w.cur_col >= 0) {
    v = vertical(r, literals);
    h = horizontal(r, w.cur_col, c, literals);
    if (v.ok && h.way.ok && v.len + h.way.len <= MOVE_MAX) {
      best = RELATIVE;
      best_len = v.len + h.way.len;
    }
  }
  if (best == NONE || (best_len >= SHORTEST_ABSOLUTE_MOVE && best_len > w.cup_least)) {
    cup = param(TO, w.plain_cup, w.caps[Cap::cup], r, c, literals);
    if (cup.ok && (best == NONE || cup.len < best_len)) {
      best = ABSOLUTE;
      best_len = cup.len;
    }
  }
  if (r == 0 && c == 0 && w.home.s && w.home.len <= MOVE_MAX && (best == NONE || w.home.len < best_len)) best = HOME;
  if (best == RELATIVE) {
    append_vertical(v, w.cur_row, r, literals);
    append_horizontal(h, r, w.cur_col, c, literals);
  } else if (best == ABSOLUTE) {
    append_param(w.plain_cup, r, c, cup.literal, literals);
  } else if (best == HOME) {
    append(w.home.s, w.home.len);
  }
  w.cur_row = r;
  w.cur_col = c;
}

// cap(a, b) as the terminal takes it, into `out` (MOVE_MAX bytes): its
// length, or -1 where there is no such string.
int expand_param(const PlainParam& plain, const char* cap, int a, int b, char* out) {
  Literals literals;
  const Choice m = param(TO, plain, cap, a, b, literals);
  if (!m.ok) return -1;
  if (m.literal >= 0) {
    std::memcpy(out, literals.bytes[m.literal], m.len);
    return m.len;
  }
  return static_cast<int>(plain_param_expand(plain, a, b, out));
}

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

// Draws a console cell as the rules show it; the caller records the cell.
void draw(int row, int col, Cell cell) {
  const Glyph g = w.rules.glyph_of(cell);
  writer_cell(row, col, g.bytes, g.len, g.reverse, g.acs);
}

// Draws the cells of terminal row `row` from column `c` on that follow the
// one just drawn, for as long as each differs from what the terminal shows
// and goes out in the attributes now set, the cursor already on it: their
// bytes go one after another into the buffer, as writer_cell would put
// them, without its moves and checks. Stops before the last column (the
// cursor's place after it depends on the terminal) and at `end`; answers
// the column it stopped at.
int draw_run(int row, int c, int end, const Cell* cells, Cell* shown) {
  if (row != w.cur_row || c != w.cur_col || row >= w.rows || w.cur_reverse < 0 || w.cur_acs < 0) return c;
  int stop = end < w.cols - 1 ? end : w.cols - 1;
  // No cell takes more than four bytes: the run stops where the buffer could
  // be full, so that the loop need not look at it.
  const int room = static_cast<int>((sizeof buffer - w.used) / sizeof(Glyph::bytes));
  if (stop - c > room) stop = c + room;
  // Everything the loop reads besides the cells, in locals: the bytes it
  // writes are chars, which the compiler must otherwise assume could change
  // any field, and would read again for every cell.
  const RunGlyph* const run = w.run;
  const uint8_t blank_reverse = w.rules.reverse_bits;                  // the bits that keep a cell from a blank
  const uint8_t shown_reverse = w.caps[Cap::rev] ? blank_reverse : 0;  // the bits that show as reverse here
  const bool reverse = w.cur_reverse == 1, acs = w.cur_acs == 1;
  const uint8_t flags = static_cast<uint8_t>(KNOWN | (reverse ? REVERSE : 0) | (acs ? ACS : 0));
  uint8_t* const flags_row = w.flags[row];
  uint8_t* const len_row = w.glyph_len[row];
  char(*const glyph_row)[4] = w.glyphs[row];
  char* out = buffer + w.used;
  for (; c < stop; ++c) {
    const Cell cell = cells[c];
    if (shown[c].ch == cell.ch && shown[c].attr == cell.attr) break;
    const RunGlyph g = run[cell.ch];
    if (((cell.attr & shown_reverse) != 0) != reverse || g.acs != acs) break;
    // A blank where the terminal shows one needs no byte: the run ends there.
    if (g.blank && (cell.attr & blank_reverse) == 0 && shows_blank(row, c)) break;
    std::memcpy(out, g.bytes, sizeof g.bytes);
    out += g.len;
    std::memcpy(glyph_row[c], g.bytes, sizeof g.bytes);
    len_row[c] = g.kept;
    flags_row[c] = flags;
    shown[c] = cell;
  }
  w.used = static_cast<size_t>(out - buffer);
  w.cur_col = c;
  return c;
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
    if (x != y) break;
  }
  while (c < end && a[c].ch == b[c].ch && a[c].attr == b[c].attr) ++c;
  return c;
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
  for (int which = 0; which < ONE_PARAMETER_CAPS; ++which) w.plain[which] = plain_param(one_parameter_cap(which));
  for (int which = 0; which < ONE_PARAMETER_CAPS; ++which)
    if (w.plain[which].ok) w.least[which] = plain_length(which, 0);
  w.plain_cup = plain_param(caps[Cap::cup]);
  if (w.plain_cup.ok) w.cup_least = static_cast<uint8_t>(plain_param_length(w.plain_cup, 0, 0));
  w.plain_csr = plain_param(caps[Cap::csr]);
  w.up = step_cap(caps[Cap::cuu1]);
  w.down = step_cap(!raw_line_feed && is_line_feed(caps[Cap::cud1]) ? nullptr : caps[Cap::cud1]);
  w.left = step_cap(caps[Cap::cub1]);
  w.right = step_cap(caps[Cap::cuf1]);
  w.cr = step_cap(caps[Cap::cr]);
  w.home = step_cap(caps[Cap::home]);
  w.rows = rows;
  w.cols = cols;
  w.last_fd = STDOUT_FILENO;
  writer_glyphs_changed();
  writer_forget();
}

void writer_glyphs_changed() {
  if (!w.rules.glyphs || !w.rules.blank) return;  // not set up yet
  const bool has_acs = w.caps[Cap::smacs] != nullptr;
  for (int b = 0; b < 256; ++b) {
    const Glyph& g = w.rules.glyphs[b];
    RunGlyph& r = w.run[b];
    std::memcpy(r.bytes, g.bytes, sizeof r.bytes);
    r.len = g.len;
    r.kept = kept_length(g.bytes, g.len);
    r.acs = g.acs && has_acs;
    r.blank = w.rules.blank[b];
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
  while (tail > 0 && w.rules.blank_of(cells[tail - 1])) {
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
    if (w.rules.blank_of(cell) && inside(t, c) && shows_blank(t, c)) {
      shown[c] = cell;
      continue;
    }
    draw(t, c, cell);
    shown[c] = cell;
    // The cells right after it that change too go out as a run.
    if (by_cell && c + 1 < end && !same(c + 1)) c = draw_run(t, c + 1, end, cells, shown) - 1;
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
    const ssize_t n = write(fd, buffer + done, w.used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the terminal went away: the input side notices
    done += static_cast<size_t>(n);
  }
  w.used = 0;
}

namespace {
long long now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
}  // namespace

bool writer_flush_bounded(int fd, int ms) {
  w.last_fd = fd;
  const long long deadline = now_ms() + ms;
  // Without waiting in write() itself: a terminal that stopped reading takes
  // what fits, and the poll waits for room only until the deadline. The
  // descriptor is shared with the shell, so its flags go back as they were.
  const int flags = fcntl(fd, F_GETFL);
  const bool was_blocking = flags != -1 && (flags & O_NONBLOCK) == 0;
  if (was_blocking) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  size_t done = 0;
  while (done < w.used) {
    const ssize_t n = write(fd, buffer + done, w.used - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) break;
    const long long left = deadline - now_ms();
    if (left <= 0) break;
    pollfd p = {fd, POLLOUT, 0};
    if (poll(&p, 1, static_cast<int>(left)) == 0) break;
  }
  if (was_blocking) fcntl(fd, F_SETFL, flags);
  const bool all = done == w.used;
  w.used = 0;
  return all;
}

const char* writer_pending(size_t* len) {
  *len = w.used;
  return buffer;
}

void writer_discard() { w.used = 0; }
