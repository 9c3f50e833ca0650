// The bytes that bring a terminal's screen to the picture: each changed cell
// with its glyph and attribute, the cursor moved between them the shortest
// way the terminal offers (rewriting the cells in between, a backspace, a
// carriage return, a relative or an absolute move), all gathered in one
// buffer that leaves in one write. It keeps its own account of what the
// terminal shows (the glyph, reverse video, the line-drawing set, where the
// cursor is) and forgets it whenever another program may have written.
// No curses here: the terminal's strings come in a TerminalStrings.
#pragma once
#include <cstddef>
#include <cstdint>

// The terminal's control strings, as its terminfo entry spells them;
// nullptr where it has none. The parametrised ones are expanded by `param`
// (the terminal's tiparm), which returns nullptr when it cannot.
struct TerminalStrings {
  const char* cup = nullptr;  // required: the writer moves with nothing else when in doubt
  const char* cuf = nullptr;
  const char* cub = nullptr;
  const char* cuu = nullptr;
  const char* cud = nullptr;
  const char* hpa = nullptr;
  const char* vpa = nullptr;
  const char* cuf1 = nullptr;
  const char* cub1 = nullptr;
  const char* cuu1 = nullptr;
  const char* cud1 = nullptr;  // a line feed is used only with raw_line_feed
  bool raw_line_feed = false;  // the tty sends a line feed as it is, not as CR LF
  const char* home = nullptr;
  const char* cr = nullptr;
  const char* clear = nullptr;
  const char* el = nullptr;
  const char* csr = nullptr;  // the scroll region, with ind and ri to scroll it
  const char* ind = nullptr;
  const char* ri = nullptr;
  const char* sgr0 = nullptr;
  const char* rev = nullptr;
  const char* smacs = nullptr;
  const char* rmacs = nullptr;
  const char* civis = nullptr;
  const char* cnorm = nullptr;
  const char* smam = nullptr;
  const char* rmam = nullptr;
  bool am = false;    // writing the last column wraps
  bool xenl = false;  // ... only at the next character, so the bottom-right cell does not scroll
  const char* (*param)(const char* cap, int a, int b) = nullptr;
};

// The largest picture the writer keeps an account of; cells beyond it are
// never drawn.
constexpr int WRITER_ROWS = 25, WRITER_COLS = 80;

// Starts the account over for a terminal of rows x cols with these strings:
// nothing known about it.
void writer_setup(const TerminalStrings& strings, int rows, int cols);
// The terminal's new size: the account is forgotten and the scroll region
// set to the whole screen.
void writer_resize(int rows, int cols);
// Someone else wrote to the terminal: where its cursor is, its attributes and
// what it shows are unknown until the next clear.
void writer_forget();
// Clears the screen (attributes off first, so that the clear leaves plain
// blanks); the cursor is then home and every cell blank.
void writer_clear();
// Draws one cell: `glyph` (len bytes, one cell wide) in reverse video or not,
// through the line-drawing set (`acs`, the byte the set knows) or not. The
// bottom-right cell of a terminal that would scroll on it is left as it is
// unless automatic margins can be switched off around it.
void writer_cell(int row, int col, const char* glyph, int len, bool reverse, bool acs);
// Blanks row `row` from column `col` to the terminal's right edge, with the
// attributes off.
void writer_clear_to_end(int row, int col);
// Scrolls rows top..bottom one row down (`down`: a blank row comes in at
// top, the bottom one goes) or up, the rest of the screen kept. False, with
// nothing sent, when the terminal cannot.
bool writer_scroll(int top, int bottom, bool down);
// Switches reverse video and the line-drawing set off.
void writer_plain();
// Puts the cursor on (row, col) and shows or hides it.
void writer_cursor(int row, int col, bool visible);
// Appends bytes of the caller's own (modes, a bell) to the buffer, in order
// with the picture; they must not move the cursor or change attributes.
void writer_raw(const char* s);
// Sends what the buffer holds, in one write to `fd`.
void writer_flush(int fd);
// What the buffer holds (for tests), and forgetting it unsent.
const char* writer_pending(size_t* len);
void writer_discard();
