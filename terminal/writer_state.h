// The screen writer's record, shared by its two files: the account of what
// the terminal shows and the bytes waiting to go out (screen_writer.cpp), and
// the cursor moves between the cells drawn (cursor_moves.cpp). Nothing else
// includes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "terminal/screen_writer.h"
#include "terminal/terminfo_text.h"

namespace writer_detail {
inline constexpr uint8_t KNOWN = 1, REVERSE = 2, ACS = 4;

// The parametrised moves with one parameter, in the order of `one_parameter_cap`.
enum OneParameter { CUF, CUB, CUU, CUD, HPA, VPA, ONE_PARAMETER_CAPS };

// What plain blanks are in the account after a clear: the console's own blank.
constexpr Cell CLEARED = {' ', 0x07};

// A string of one move that takes no parameter, and its length.
struct StepCap {
  const char* s;
  size_t len;
};
inline StepCap step_cap(const char* s) { return StepCap{s, s ? std::strlen(s) : 0}; }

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
  bool run_acs = false;    // some glyph of them is drawn in the line-drawing set
  // The shortest each parametrised move can be (its expansion for 0, with the
  // fewest digits); 0 for one of another shape, which might be any length.
  uint8_t least[ONE_PARAMETER_CAPS] = {};
  uint8_t cup_least = 0;
  // For a move n cells right along the cursor's row, what move_far_right
  // makes of it from any column: 0 until first asked, FAR_RIGHT_NONE where it
  // makes none, else the plain move right's length (its text in
  // param_text[CUF][n]), with FAR_RIGHT_LOOK where the column decides between
  // it and an absolute move along the row, or its text is too long to keep.
  uint8_t far_right[WRITER_COLS] = {};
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
extern WriterState w;
// The bytes waiting to go out: large enough for a whole picture with every
// cell's attribute switched, so that it leaves in one write (a longer one is
// sent in parts). Apart from the record, which a set-up starts over, since
// only its first `used` bytes count: its pages are touched only as far as
// pictures fill it.
extern char buffer[32768];

inline void append(const char* s, size_t n) {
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
inline void append(const char* s) {
  if (s) append(s, std::strlen(s));
}

inline const char* one_parameter_cap(int which) {
  constexpr Cap CAPS[ONE_PARAMETER_CAPS] = {Cap::cuf, Cap::cub, Cap::cuu, Cap::cud, Cap::hpa, Cap::vpa};
  return w.caps[CAPS[which]];
}

// The longest move considered: a longer one (a rewrite of many cells, an
// interpreter's long answer) is never the shortest.
constexpr size_t MOVE_MAX = 64;

inline constexpr uint8_t FAR_RIGHT_LOOK = 0x80, FAR_RIGHT_NONE = 0xFF;

inline bool is_line_feed(const char* s) { return s && s[0] == '\n' && s[1] == '\0'; }

}  // namespace writer_detail
