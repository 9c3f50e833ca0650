// The terminal backend's output: shows the emulated console with ncursesw,
// sending only the cells that changed, each as its code page 437 glyph in
// UTF-8, or through the line-drawing set and ASCII stand-ins where the
// locale has no UTF-8. A terminal one row short shows all rows but one
// (terminal/row_fold.h).
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "console/ascii_fallback.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/cp437.h"
#include "terminal/row_fold.h"
#include "terminal/terminal.h"
#include "terminal/terminal_parts.h"

namespace {
bool utf8 = true;
bool ascii_only = false;  // without UTF-8: ASCII stand-ins even for the lines

uint8_t shown[CONSOLE_ROWS][CONSOLE_COLS];       // the characters the terminal shows, by terminal row
uint8_t shown_attr[CONSOLE_ROWS][CONSOLE_COLS];  // and their attributes
bool shown_valid = false;                        // false: everything is sent again
bool showing_size_message = false;
int cursor_visible = -1;                         // as last set with curs_set; -1 unknown
int fold = ROW_FOLD_NONE;                        // the console row the terminal leaves out
int shown_cursor_row = 0, shown_cursor_col = 0;  // where the last present left the terminal's cursor

bool too_small() { return LINES < MIN_TERMINAL_ROWS || COLS < MIN_TERMINAL_COLS; }

// The console row to leave out on a terminal one row short, for a cursor on
// cursor_row; moved only when it must, so that the picture stays still.
int choose_fold(int cursor_row) {
  if (LINES >= CONSOLE_ROWS) return ROW_FOLD_NONE;
  bool blank[CONSOLE_ROWS];
  for (int r = 0; r < CONSOLE_ROWS; ++r) blank[r] = row_fold_blank(console.cells[r], console.text_attr);
  return row_fold_choose(blank, cursor_row, fold);
}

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
    const chtype glyph =
        ascii_only ? static_cast<chtype>(static_cast<unsigned char>(ascii_stand_in(b))) : plain_glyph(b);
    mvaddch(row, col, glyph | curses_attr(attr));
    return;
  }
  // 00h and FFh show as blanks; 01h-1Fh and 7Fh as their PC glyphs.
  wchar_t text[2] = {b == 0 || b == 0xFF ? L' ' : static_cast<wchar_t>(cp437_unicode[b]), L'\0'};
  cchar_t cell;
  setcchar(&cell, text, curses_attr(attr), 0, nullptr);
  mvadd_wch(row, col, &cell);  // ERR in the bottom-right cell, yet it shows
}

// Whether console row r holds the characters and attributes that terminal row
// t shows (they differ by the fold on a 24-row terminal). Most
// keys change one row or none: a branch-free comparison, which the compiler
// turns into a few vector instructions, spares the cell-by-cell loop the 24
// rows that did not change.
bool row_unchanged(int t, int r) {
  unsigned diff = 0;
  for (int c = 0; c < CONSOLE_COLS; ++c)
    diff |= static_cast<unsigned>(console.cells[r][c].ch ^ shown[t][c]) |
            static_cast<unsigned>(console.cells[r][c].attr ^ shown_attr[t][c]);
  return diff == 0;
}

// Whether byte b shows as a blank cell, as erase() leaves every cell.
bool shows_blank(uint8_t b) {
  if (utf8) return b == ' ' || b == 0 || b == 0xFF;
  return ascii_stand_in(b) == ' ' && terminal_box_arms(b) == 0;
}

// The whole console (less its folded row), after the terminal was cleared or its picture lost:
// erased, then only the cells that are not blank drawn. The bytes sent are
// the same as for drawing every cell, and curses is spared the blanks.
void paint_all(int terminal_rows) {
  erase();
  for (int t = 0; t < terminal_rows; ++t) {
    const int r = row_fold_console_row(t, fold);
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const uint8_t b = console.cells[r][c].ch;
      const uint8_t a = console.cells[r][c].attr;
      shown[t][c] = b;
      shown_attr[t][c] = a;
      if (!shows_blank(b) || curses_attr(a) != A_NORMAL) draw_cell(t, c, b, a);
    }
  }
  shown_valid = true;
}

void set_cursor_visible(int visible) {
  if (visible == cursor_visible) return;
  curs_set(visible);
  cursor_visible = visible;
}

// What the size message shows: its own text, and the lines of the quit
// questions that F10 asks while it shows, in code page 437 bytes.
struct MessageText {
  uint8_t bytes[160 + CONSOLE_ROWS * (CONSOLE_COLS + 1)];
  int len = 0;
  bool operator==(const MessageText& other) const {
    if (len != other.len) return false;
    for (int i = 0; i < len; ++i)
      if (bytes[i] != other.bytes[i]) return false;
    return true;
  }
};
MessageText message_shown;  // what the message shows now

// The console's rows that hold anything, without their outer blanks, one line each.
void add_console_lines(MessageText* text) {
  for (int r = 0; r < CONSOLE_ROWS; ++r) {
    int first = 0, last = CONSOLE_COLS - 1;
    const auto blank = [&](int c) {
      const uint8_t b = console.cells[r][c].ch;
      return b == ' ' || b == 0 || b == 0xFF;
    };
    while (first <= last && blank(first)) ++first;
    while (last >= first && blank(last)) --last;
    if (first > last) continue;
    text->bytes[text->len++] = '\n';
    for (int c = first; c <= last; ++c) text->bytes[text->len++] = console.cells[r][c].ch;
  }
}

void make_message(MessageText* text) {
  char head[160];
  const int n = std::snprintf(head, sizeof head,
                              "Framewry needs a terminal of at least %dx%d; this one is %dx%d. Please enlarge it. "
                              "F10 quits.",
                              MIN_TERMINAL_COLS, MIN_TERMINAL_ROWS, COLS, LINES);
  text->len = 0;
  for (int i = 0; i < n && i < static_cast<int>(sizeof head) - 1; ++i)
    text->bytes[text->len++] = static_cast<uint8_t>(head[i]);
  if (input_quitting() && console.cursor_shape == CURSOR_DIALOG) {
    text->bytes[text->len++] = '\n';
    add_console_lines(text);
  }
}

// The message word-wrapped, however narrow the terminal, each line break of
// the text starting a new row. When it does not fit, its last rows show: the
// question being asked is the one that must be seen.
void show_size_message(const MessageText& text) {
  constexpr int MAX_ROWS = 512;
  int row_start[MAX_ROWS];  // where each row of the wrapped text begins
  int row_len[MAX_ROWS];
  int rows = 0;
  const int width = COLS > 0 ? COLS : 1;
  for (int i = 0; i < text.len && rows < MAX_ROWS;) {
    // One line of the text, broken at blanks into rows of at most `width`.
    int end = i;
    while (end < text.len && text.bytes[end] != '\n') ++end;
    int pos = i;
    do {
      int cut = end;
      if (end - pos > width) {
        cut = pos + width;
        while (cut > pos && text.bytes[cut] != ' ') --cut;
        if (cut == pos) cut = pos + width;  // one word longer than the row
      }
      row_start[rows] = pos;
      row_len[rows] = cut - pos;
      ++rows;
      pos = cut;
      while (pos < end && text.bytes[pos] == ' ') ++pos;
    } while (pos < end && rows < MAX_ROWS);
    i = end + 1;
  }
  erase();
  const int first = rows > LINES ? rows - LINES : 0;
  for (int r = first; r < rows; ++r)
    for (int c = 0; c < row_len[r]; ++c) draw_cell(r - first, c, text.bytes[row_start[r] + c], console.text_attr);
  set_cursor_visible(0);
  refresh();
  showing_size_message = true;
}

}  // namespace

void output_set_utf8(bool on) { utf8 = on; }
void output_set_ascii_only(bool on) { ascii_only = on; }
bool output_utf8() { return utf8; }

bool output_too_small() { return too_small(); }
int output_fold() { return fold; }

void output_present() {
  const bool small = too_small();
  input_picture_shown(small, console.cursor_shape == CURSOR_DIALOG);
  if (small) {
    MessageText text;
    make_message(&text);
    if (!showing_size_message || !(text == message_shown)) {
      message_shown = text;
      show_size_message(text);
    }
    shown_valid = false;
    return;
  }
  if (showing_size_message) {
    erase();
    showing_size_message = false;
    shown_valid = false;
  }
  const int row = console.cursor_row < CONSOLE_ROWS ? console.cursor_row : CONSOLE_ROWS - 1;
  const int col = console.cursor_col < CONSOLE_COLS ? console.cursor_col : CONSOLE_COLS - 1;
  // A moved fold changes only the terminal rows between its old and new place.
  fold = choose_fold(row);
  const int terminal_rows = fold == ROW_FOLD_NONE ? CONSOLE_ROWS : CONSOLE_ROWS - 1;
  if (!shown_valid) paint_all(terminal_rows);  // then the loop below finds nothing changed
  for (int t = 0; t < terminal_rows; ++t) {
    const int r = row_fold_console_row(t, fold);
    if (row_unchanged(t, r)) continue;
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const uint8_t b = console.cells[r][c].ch;
      const uint8_t a = console.cells[r][c].attr;
      if (shown[t][c] == b && shown_attr[t][c] == a) continue;
      draw_cell(t, c, b, a);
      shown[t][c] = b;
      shown_attr[t][c] = a;
    }
  }
  shown_valid = true;
  // Scan-line start with bit 5 set is the PC's hidden cursor (2000h).
  const bool hidden = (console.cursor_shape & 0x2000) != 0;
  set_cursor_visible(hidden ? 0 : 1);
  shown_cursor_row = row_fold_terminal_row(row, fold);
  shown_cursor_col = col;
  move(shown_cursor_row, shown_cursor_col);
  refresh();
  session_picture_shown();
}

bool output_probe_repair(char* out, size_t size) {
  if (too_small() || !shown_valid || curses_attr(shown_attr[1][0]) != A_NORMAL) return false;
  const uint8_t b = shown[1][0];
  char glyph[4];
  const int n = b == 0 || b == 0xFF ? (glyph[0] = ' ', 1) : cp437_to_utf8(b, glyph);
  const int len =
      std::snprintf(out, size, "\033[2;1H%.*s\033[%d;%dH", n, glyph, shown_cursor_row + 1, shown_cursor_col + 1);
  return len > 0 && static_cast<size_t>(len) < size;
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
