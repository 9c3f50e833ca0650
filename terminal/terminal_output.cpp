// The terminal backend's output: shows the emulated console with ncursesw,
// sending only the cells that changed, each as its code page 437 glyph in
// UTF-8, or through the line-drawing set and ASCII stand-ins where the
// locale has no UTF-8.
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "console/ascii_fallback.h"
#include "console/console_state.h"
#include "console/cp437.h"
#include "terminal/terminal.h"
#include "terminal/terminal_parts.h"

namespace {
bool utf8 = true;

uint8_t shown[CONSOLE_ROWS][CONSOLE_COLS];  // the characters the terminal shows
bool shown_valid = false;                   // false: everything is sent again
bool showing_size_message = false;
int cursor_visible = -1;  // as last set with curs_set; -1 unknown

bool too_small() { return LINES < CONSOLE_ROWS || COLS < CONSOLE_COLS; }

// The line-drawing character or ASCII stand-in for byte b, where the locale
// has no UTF-8. The line-drawing set has single lines only: double lines use
// the same pieces.
chtype plain_glyph(uint8_t b) {
  switch (terminal_box_arms(b)) {
    case BOX_LEFT | BOX_RIGHT: return ACS_HLINE;
    case BOX_UP | BOX_DOWN: return ACS_VLINE;
    case BOX_DOWN | BOX_RIGHT: return ACS_ULCORNER;
    case BOX_DOWN | BOX_LEFT: return ACS_URCORNER;
    case BOX_UP | BOX_RIGHT: return ACS_LLCORNER;
    case BOX_UP | BOX_LEFT: return ACS_LRCORNER;
    case BOX_UP | BOX_DOWN | BOX_RIGHT: return ACS_LTEE;
    case BOX_UP | BOX_DOWN | BOX_LEFT: return ACS_RTEE;
    case BOX_DOWN | BOX_LEFT | BOX_RIGHT: return ACS_TTEE;
    case BOX_UP | BOX_LEFT | BOX_RIGHT: return ACS_BTEE;
    case BOX_UP | BOX_DOWN | BOX_LEFT | BOX_RIGHT: return ACS_PLUS;
    default: return static_cast<chtype>(static_cast<unsigned char>(ascii_stand_in(b)));
  }
}

void draw_cell(int row, int col, uint8_t b) {
  if (!utf8) {
    mvaddch(row, col, plain_glyph(b));
    return;
  }
  // 00h and FFh show as blanks; 01h-1Fh and 7Fh as their PC glyphs.
  wchar_t text[2] = {b == 0 || b == 0xFF ? L' ' : static_cast<wchar_t>(cp437_unicode[b]), L'\0'};
  cchar_t cell;
  setcchar(&cell, text, A_NORMAL, 0, nullptr);
  mvadd_wch(row, col, &cell);  // ERR in the bottom-right cell, yet it shows
}

// Whether row r of the console holds the characters the terminal shows. Most
// keys change one row or none: a branch-free comparison, which the compiler
// turns into a few vector instructions, spares the cell-by-cell loop the 24
// rows that did not change.
bool row_unchanged(int r) {
  unsigned diff = 0;
  for (int c = 0; c < CONSOLE_COLS; ++c) diff |= static_cast<unsigned>(console.cells[r][c].ch ^ shown[r][c]);
  return diff == 0;
}

// Whether byte b shows as a blank cell, as erase() leaves every cell.
bool shows_blank(uint8_t b) {
  if (utf8) return b == ' ' || b == 0 || b == 0xFF;
  return ascii_stand_in(b) == ' ' && terminal_box_arms(b) == 0;
}

// The whole console, after the terminal was cleared or its picture lost:
// erased, then only the cells that are not blank drawn. The bytes sent are
// the same as for drawing every cell, and curses is spared the blanks.
void paint_all() {
  erase();
  for (int r = 0; r < CONSOLE_ROWS; ++r) {
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const uint8_t b = console.cells[r][c].ch;
      shown[r][c] = b;
      if (!shows_blank(b)) draw_cell(r, c, b);
    }
  }
  shown_valid = true;
}

void set_cursor_visible(int visible) {
  if (visible == cursor_visible) return;
  curs_set(visible);
  cursor_visible = visible;
}

void show_size_message() {
  erase();
  char text[160];
  std::snprintf(text, sizeof text,
                "Framewry needs a terminal of at least %dx%d; this one is %dx%d. Please enlarge it.",
                CONSOLE_COLS, CONSOLE_ROWS, COLS, LINES);
  // Word-wrapped, however narrow the terminal.
  int row = 0, col = 0;
  for (const char* word = text; *word != '\0' && row < LINES;) {
    int len = 0;
    while (word[len] != '\0' && word[len] != ' ') ++len;
    if (col > 0 && col + 1 + len > COLS) {
      ++row;
      col = 0;
    } else if (col > 0) {
      ++col;
    }
    mvaddnstr(row, col, word, len);
    col += len;
    word += len;
    while (*word == ' ') ++word;
  }
  set_cursor_visible(0);
  refresh();
  showing_size_message = true;
}

}  // namespace

void output_set_utf8(bool on) { utf8 = on; }
bool output_utf8() { return utf8; }

void output_present() {
  if (too_small()) {
    if (!showing_size_message) show_size_message();
    shown_valid = false;
    return;
  }
  if (showing_size_message) {
    erase();
    showing_size_message = false;
    shown_valid = false;
  }
  if (!shown_valid) paint_all();  // then the loop below finds nothing changed
  for (int r = 0; r < CONSOLE_ROWS; ++r) {
    if (shown_valid && row_unchanged(r)) continue;
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const uint8_t b = console.cells[r][c].ch;
      if (shown_valid && shown[r][c] == b) continue;
      draw_cell(r, c, b);
      shown[r][c] = b;
    }
  }
  shown_valid = true;
  // Scan-line start with bit 5 set is the PC's hidden cursor (2000h).
  const bool hidden = (console.cursor_shape & 0x2000) != 0;
  set_cursor_visible(hidden ? 0 : 1);
  const int row = console.cursor_row < CONSOLE_ROWS ? console.cursor_row : CONSOLE_ROWS - 1;
  const int col = console.cursor_col < CONSOLE_COLS ? console.cursor_col : CONSOLE_COLS - 1;
  move(row, col);
  refresh();
}

void output_update_size() {
  winsize ws;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0 &&
      (ws.ws_row != LINES || ws.ws_col != COLS))
    resizeterm(ws.ws_row, ws.ws_col);
  showing_size_message = false;
  output_invalidate();
}

void output_invalidate() {
  shown_valid = false;
  cursor_visible = -1;
  clearok(curscr, TRUE);
}
