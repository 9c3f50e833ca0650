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

uint8_t shown[CONSOLE_ROWS][CONSOLE_COLS];       // the characters the terminal shows
uint8_t shown_attr[CONSOLE_ROWS][CONSOLE_COLS];  // and their attributes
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

// The program writes one attribute, light grey on black, and the block
// highlight, black on light grey: a light background shows as reverse video.
attr_t curses_attr(uint8_t attr) { return (attr & 0x70) != 0 ? A_REVERSE : A_NORMAL; }

void draw_cell(int row, int col, uint8_t b, uint8_t attr) {
  if (!utf8) {
    mvaddch(row, col, plain_glyph(b) | curses_attr(attr));
    return;
  }
  // 00h and FFh show as blanks; 01h-1Fh and 7Fh as their PC glyphs.
  wchar_t text[2] = {b == 0 || b == 0xFF ? L' ' : static_cast<wchar_t>(cp437_unicode[b]), L'\0'};
  cchar_t cell;
  setcchar(&cell, text, curses_attr(attr), 0, nullptr);
  mvadd_wch(row, col, &cell);  // ERR in the bottom-right cell, yet it shows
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
  for (int r = 0; r < CONSOLE_ROWS; ++r) {
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const uint8_t b = console.cells[r][c].ch;
      const uint8_t a = console.cells[r][c].attr;
      if (shown_valid && shown[r][c] == b && shown_attr[r][c] == a) continue;
      draw_cell(r, c, b, a);
      shown[r][c] = b;
      shown_attr[r][c] = a;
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
