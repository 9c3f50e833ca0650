// The bytes that bring a terminal's screen to the picture, and the one
// account of what the terminal shows (its front buffer). For each terminal
// row it keeps the console cells drawn there and the bytes they went out as;
// a row of the console is compared with it and only the cells that differ
// are drawn, the cursor moved between them the shortest way the terminal
// offers (rewriting the cells in between, a backspace, a carriage return, a
// relative or an absolute move), a long blank tail cleared to the end, all
// gathered in one buffer that leaves in one write. The account is forgotten
// whenever another program may have written. No curses here: the terminal's
// strings come in a Capabilities, and how a cell shows comes from the output
// in a GlyphRules.
#pragma once
#include <cstddef>
#include <cstdint>

#include "console/console_state.h"
#include "terminal/capabilities.h"

// How one byte shows on this terminal: one to four bytes that draw one
// cell, through the line-drawing set (`acs`: the byte is the set's) or not;
// whether in reverse video is the cell's attribute's.
struct Glyph {
  char bytes[4];
  uint8_t len;
  bool acs;
};

// The output's choice of glyphs, as tables looked up for every cell drawn:
// the glyph of each byte (in plain video), whether the byte shows as the
// plain blank a clear leaves, and the attribute bits that mean reverse video.
// The tables belong to the output and must outlive the writer's use; when
// they change, writer_glyphs_changed says so.
struct GlyphRules {
  const Glyph* glyphs = nullptr;  // 256 entries
  const bool* blank = nullptr;    // 256 entries
  uint8_t reverse_bits = 0;
};

// The largest picture the writer keeps an account of; cells beyond it are
// never drawn. A terminal row holds one console row.
constexpr int WRITER_ROWS = 25, WRITER_COLS = 80;
static_assert(WRITER_COLS == CONSOLE_COLS, "a terminal row shows one console row");

// Starts the account over for a terminal of rows x cols with these strings
// and glyphs: nothing known about it. `raw_line_feed`: the tty sends a line
// feed as it is, not as CR LF, so it may move the cursor down.
void writer_setup(const Capabilities& caps, bool raw_line_feed, GlyphRules rules, int rows, int cols);
// The rules' tables changed (other glyphs chosen): the writer takes them up again.
void writer_glyphs_changed();
// The terminal's new size: the account is forgotten and the scroll region
// set to the whole screen.
void writer_resize(int rows, int cols);
// Someone else wrote to the terminal: where its cursor is, its attributes and
// what it shows are unknown until the next clear.
void writer_forget();
// What the terminal shows is no picture of the console any more (a message
// was drawn over it): the next picture starts with a clear. The cursor and
// the attributes stay known.
void writer_forget_picture();
// Whether the account holds a picture of the console (since the last clear);
// false after writer_forget, writer_forget_picture, a resize or a set-up.
bool writer_known();
// Clears the screen (attributes off first, so that the clear leaves plain
// blanks); the cursor is then home and every cell shows a blank.
void writer_clear();

// Brings terminal row `row` to show the console cells `cells` (a whole
// console row): the cells that differ from the account are drawn, a cell
// that shows a blank where the terminal shows one is not, and a row left
// blank from some column on is cleared there in one go when that is cheaper.
// The account must be known (writer_known).
void writer_show_row(int row, const Cell* cells);
// Whether terminal row `row` shows exactly the console cells `cells`.
bool writer_row_shows(int row, const Cell* cells);
// The console cell the account has at (row, col), for a caller that writes
// over the picture and puts the cell back (the width probe).
Cell writer_front(int row, int col);

// Draws one console cell at (row, col) whatever the account says, as the
// rules show it (the size message).
void writer_draw(int row, int col, Cell cell);
// Draws one cell: `glyph` (len bytes, one cell wide) in reverse video or not,
// through the line-drawing set (`acs`, the byte the set knows) or not. The
// bottom-right cell of a terminal that would scroll on it is left as it is
// unless automatic margins can be switched off around it. The account then
// knows the cell's bytes but no console cell for it.
void writer_cell(int row, int col, const char* glyph, int len, bool reverse, bool acs);
// Blanks row `row` from column `col` to the terminal's right edge, with the
// attributes off.
void writer_clear_to_end(int row, int col);
// Scrolls rows top..bottom one row down (`down`: a blank row comes in at
// top, the bottom one goes) or up, the rest of the screen kept; the account
// scrolls with them. False, with nothing sent, when the terminal cannot.
bool writer_scroll(int top, int bottom, bool down);
// Switches reverse video and the line-drawing set off.
void writer_plain();
// Puts the cursor on (row, col) and shows or hides it.
void writer_cursor(int row, int col, bool visible);
// Appends bytes of the caller's own (modes, a bell) to the buffer, in order
// with the picture; they must not move the cursor or change attributes.
void writer_raw(const char* s);

// Sends what the buffer holds, in one write to `fd`. A write interrupted by
// a signal is taken up again unless `give_up` (when set) says to stop, and
// then what is left unsent is dropped.
void writer_flush(int fd);
void writer_set_give_up(bool (*give_up)());
// Sends what the buffer holds within `ms` milliseconds in all, however the
// terminal reads (a terminal that stopped reading gets what fits); what is
// left then is dropped. For the ways out that must not hang. Answers whether
// all of it went out.
bool writer_flush_bounded(int fd, int ms);
// Forgets what the buffer holds, unsent.
void writer_discard();
