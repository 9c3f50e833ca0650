// The screen writer's cursor moves: the ways to a cell compared by length.
#include "terminal/cursor_moves.h"

#include <cstring>

#include "terminal/writer_state.h"

namespace writer_detail {
namespace {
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

// A plain move expanded and appended (out of line: the moves between the
// cells of a picture take their texts from the table below).
[[gnu::noinline]] void append_expanded(const PlainParam& plain, int a, int b) {
  char out[PLAIN_PARAM_MAX];
  append(out, plain_param_expand(plain, a, b, out));
}
void append_param(const PlainParam& plain, int a, int b, int literal, const Literals& literals) {
  if (literal >= 0)
    append(literals.bytes[literal], literals.len[literal]);
  else
    append_expanded(plain, a, b);
}
// A plain one-parameter move: its short text, made once, or made again
// where it is too long to keep (no terminal has such moves).
[[gnu::always_inline]] inline void append_plain1(int which, int a) {
  if (a >= 0 && a < WRITER_COLS && plain_length(which, a) <= sizeof w.param_text[which][a]) {
    // All eight bytes copied, only the text's counted.
    if (w.used + sizeof w.param_text[which][a] > sizeof buffer) writer_flush(w.last_fd);
    std::memcpy(buffer + w.used, w.param_text[which][a], sizeof w.param_text[which][a]);
    w.used += w.param_len[which][a];
    return;
  }
  append_expanded(w.plain[which], a, 0);
}
// A one-parameter move as chosen.
[[gnu::always_inline]] inline void append_param1(int which, int a, int literal, const Literals& literals) {
  if (literal >= 0)
    append(literals.bytes[literal], literals.len[literal]);
  else
    append_plain1(which, a);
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

}  // namespace

// No terminal's absolute move is shorter than this: a relative move as
// short needs no comparison with it.
namespace {
constexpr size_t SHORTEST_ABSOLUTE_MOVE = 4;

// Whether an absolute move along the row (never shorter than `least`) could
// be shorter than a relative move of `len` bytes, which its column decides.
bool column_may_win(uint8_t len) { return len > SHORTEST_PARAMETRISED_MOVE && len > w.least[HPA]; }
// Whether a move to row and column could be shorter than `len` bytes.
bool absolute_may_win(size_t len) { return len >= SHORTEST_ABSOLUTE_MOVE && len > w.cup_least; }

// The far_right entry for n, as move_far_right's rules decide it from any
// column, kept in the record.
uint8_t far_right_learn(int n) {
  uint8_t entry = FAR_RIGHT_NONE;
  if (w.plain[CUF].ok && !(n <= MAX_STEPS && w.right.s)) {
    const uint8_t len = plain_length(CUF, n);
    if (n > len && len <= MOVE_MAX) {
      if (column_may_win(len)) {
        if (w.plain[HPA].ok) entry = static_cast<uint8_t>(len | FAR_RIGHT_LOOK);
      } else if (!absolute_may_win(len)) {
        entry = len <= sizeof w.param_text[CUF][n] ? len : static_cast<uint8_t>(len | FAR_RIGHT_LOOK);
      }
    }
  }
  w.far_right[n] = entry;
  return entry;
}
}  // namespace

uint8_t far_right_entry(int n) {
  const uint8_t entry = w.far_right[n];
  return entry != 0 ? entry : far_right_learn(n);
}

// The move most pictures make between the cells they change: rightwards
// along the cursor's row, past more cells than writing them again or single
// steps could win on, where the plain moves' tables alone answer the
// comparison (no interpreter asked, no absolute move worth trying). The
// bytes are those the comparison chooses.
bool move_far_right(int r, int c) {
  if (r != w.cur_row || w.cur_col < 0 || c <= w.cur_col) return false;
  const int n = c - w.cur_col;
  const uint8_t entry = far_right_entry(n);
  if (entry == FAR_RIGHT_NONE) return false;
  uint8_t len = entry & static_cast<uint8_t>(~FAR_RIGHT_LOOK);
  int which = CUF, parameter = n;
  if ((entry & FAR_RIGHT_LOOK) && column_may_win(len)) {
    const uint8_t to = plain_length(HPA, c);
    if (to < len) {
      len = to;
      which = HPA;
      parameter = c;
    }
    if (absolute_may_win(len)) return false;
  }
  append_plain1(which, parameter);
  w.cur_col = c;
  return true;
}

namespace {
// Every other move: all the ways compared. Out of line, so that the moves
// above pay nothing for its registers.
[[gnu::noinline]] void move_by_comparison(int r, int c) {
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
}  // namespace

void move_to(int r, int c) {
  if (r == w.cur_row && c == w.cur_col) return;
  if (!move_far_right(r, c)) move_by_comparison(r, c);
}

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

void moves_setup() {
  const Capabilities& caps = w.caps;
  for (int which = 0; which < ONE_PARAMETER_CAPS; ++which) w.plain[which] = plain_param(one_parameter_cap(which));
  for (int which = 0; which < ONE_PARAMETER_CAPS; ++which)
    if (w.plain[which].ok) w.least[which] = plain_length(which, 0);
  w.plain_cup = plain_param(caps[Cap::cup]);
  if (w.plain_cup.ok) w.cup_least = static_cast<uint8_t>(plain_param_length(w.plain_cup, 0, 0));
  w.up = step_cap(caps[Cap::cuu1]);
  w.down = step_cap(!w.raw_line_feed && is_line_feed(caps[Cap::cud1]) ? nullptr : caps[Cap::cud1]);
  w.left = step_cap(caps[Cap::cub1]);
  w.right = step_cap(caps[Cap::cuf1]);
  w.cr = step_cap(caps[Cap::cr]);
  w.home = step_cap(caps[Cap::home]);
}

}  // namespace writer_detail
