// The terminal backend's output: shows the emulated console, sending only
// the cells that changed (terminal/screen_writer.h), each as its code page
// 437 glyph in UTF-8, or through the line-drawing set and ASCII stand-ins
// where the locale has no UTF-8. A terminal one row short shows all rows but
// one (terminal/row_fold.h).
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/ascii_fallback.h"
#include "console/box_arms.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/cp437.h"
#include "terminal/row_fold.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal.h"
#include "terminal/terminal_parts.h"

namespace {
bool utf8 = true;
bool ascii_only = false;  // without UTF-8: ASCII stand-ins even for the lines

Cell shown[CONSOLE_ROWS][CONSOLE_COLS];  // the characters and attributes the terminal shows, by terminal row
bool shown_valid = false;                // false: everything is sent again
bool showing_size_message = false;
int term_rows = CONSOLE_ROWS, term_cols = CONSOLE_COLS;  // the terminal's size
char line_set[128];        // the terminal's byte for each line-drawing character (its acsc), 0: none
int fold = ROW_FOLD_NONE;  // the console row the terminal leaves out
int shown_cursor_row = 0, shown_cursor_col = 0;  // where the last present left the terminal's cursor

bool too_small() { return term_rows < MIN_TERMINAL_ROWS || term_cols < MIN_TERMINAL_COLS; }

// The console row to leave out on a terminal one row short, for a cursor on
// cursor_row; moved only when it must, so that the picture stays still.
int choose_fold(int cursor_row) {
  if (term_rows >= CONSOLE_ROWS) return ROW_FOLD_NONE;
  bool blank[CONSOLE_ROWS];
  for (int r = 0; r < CONSOLE_ROWS; ++r) blank[r] = row_fold_blank(console.cells[r], console.text_attr);
  return row_fold_choose(blank, cursor_row, fold);
}

// The line-drawing character (as the VT100 set names it) for byte b, where
// the locale has no UTF-8, or 0 for one the set does not have. The set has
// single lines only: double lines use the same pieces.
char line_piece(uint8_t b) {
  switch (box_arms(b) & ARMS_ALL) {
    case ARM_LEFT | ARM_RIGHT: return 'q';
    case ARM_UP | ARM_DOWN: return 'x';
    case ARM_DOWN | ARM_RIGHT: return 'l';
    case ARM_DOWN | ARM_LEFT: return 'k';
    case ARM_UP | ARM_RIGHT: return 'm';
    case ARM_UP | ARM_LEFT: return 'j';
    case ARM_UP | ARM_DOWN | ARM_RIGHT: return 't';
    case ARM_UP | ARM_DOWN | ARM_LEFT: return 'u';
    case ARM_DOWN | ARM_LEFT | ARM_RIGHT: return 'w';
    case ARM_UP | ARM_LEFT | ARM_RIGHT: return 'v';
    case ARM_UP | ARM_DOWN | ARM_LEFT | ARM_RIGHT: return 'n';
    default: return 0;
  }
}

// Where the terminal has no line-drawing set, or not this piece of it, the
// lines are drawn with - | and + for the corners and tees.
char line_piece_in_ascii(char piece) {
  switch (piece) {
    case 'q': return '-';
    case 'x': return '|';
    default: return '+';
  }
}

// The program writes one attribute, light grey on black, and the block
// highlight, black on light grey: a light background shows as reverse video.
bool reverse_video(uint8_t attr) { return (attr & 0x70) != 0; }

// The UTF-8 bytes byte b shows as; 00h and FFh as the blank they show as.
int shown_utf8(uint8_t b, char* out) {
  if (cp437_shows_blank(b)) {
    out[0] = ' ';
    return 1;
  }
  return cp437_to_utf8(b, out);
}

void draw_cell(int row, int col, uint8_t b, uint8_t attr) {
  const bool reverse = reverse_video(attr);
  char glyph[4];
  if (utf8) {
    // 00h and FFh show as blanks; 01h-1Fh and 7Fh as their PC glyphs.
    writer_cell(row, col, glyph, shown_utf8(b, glyph), reverse, false);
    return;
  }
  const char piece = ascii_only ? 0 : line_piece(b);
  if (piece != 0 && line_set[static_cast<unsigned char>(piece)] != 0) {
    glyph[0] = line_set[static_cast<unsigned char>(piece)];
    writer_cell(row, col, glyph, 1, reverse, true);
    return;
  }
  glyph[0] = piece != 0 ? line_piece_in_ascii(piece) : ascii_stand_in(b);
  writer_cell(row, col, glyph, 1, reverse, false);
}

// Whether console row r holds the characters and attributes that terminal row
// t shows (they differ by the fold on a 24-row terminal).
bool row_unchanged(int t, int r) { return std::memcmp(console.cells[r], shown[t], sizeof shown[t]) == 0; }

// Whether byte b shows as a blank cell, as a clear leaves every cell.
bool shows_blank(uint8_t b) {
  if (utf8) return cp437_shows_blank(b);
  return ascii_stand_in(b) == ' ' && box_arms(b) == 0;
}

// A row is cleared to its end rather than blanked cell by cell from this
// many changed cells on: the move and the clear cost about as much.
constexpr int CLEAR_TO_END_AT = 4;

// The first column of console row r from which it is blank to its end, and
// how many cells of that blank tail terminal row t does not show as they are.
int blank_tail(int t, int r, int* changed) {
  int c = CONSOLE_COLS;
  *changed = 0;
  while (c > 0 && shows_blank(console.cells[r][c - 1].ch) && !reverse_video(console.cells[r][c - 1].attr)) {
    --c;
    *changed += shown[t][c].ch != console.cells[r][c].ch || shown[t][c].attr != console.cells[r][c].attr;
  }
  return c;
}

// The whole console (less its folded row), after the terminal was cleared or its picture lost:
// cleared, then only the cells that are not blank drawn.
void paint_all(int terminal_rows) {
  writer_clear();
  for (int t = 0; t < terminal_rows; ++t) {
    const int r = row_fold_console_row(t, fold);
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const uint8_t b = console.cells[r][c].ch;
      const uint8_t a = console.cells[r][c].attr;
      shown[t][c] = console.cells[r][c];
      if (!shows_blank(b) || reverse_video(a)) draw_cell(t, c, b, a);
    }
  }
  shown_valid = true;
}

// What a scrolled-in row shows: blanks, light grey on black.
constexpr uint8_t PLAIN_ATTR = 0x07;

// The fold moved from console row `from` to `to` on a 24-row terminal: the
// terminal rows between them show the same console rows one row lower (the
// fold moving down) or higher, so they are scrolled rather than drawn again.
void scroll_for_fold(int from, int to) {
  const bool down = from < to;
  const int top = down ? from : to;
  const int bottom = down ? to - 1 : from - 1;
  if (!writer_scroll(top, bottom, down)) return;
  if (down)
    for (int t = bottom; t > top; --t) std::memcpy(shown[t], shown[t - 1], sizeof shown[t]);
  else
    for (int t = top; t < bottom; ++t) std::memcpy(shown[t], shown[t + 1], sizeof shown[t]);
  for (Cell& cell : shown[down ? top : bottom]) cell = Cell{' ', PLAIN_ATTR};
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
    const auto blank = [&](int c) { return cp437_shows_blank(console.cells[r][c].ch); };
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
                              MIN_TERMINAL_COLS, MIN_TERMINAL_ROWS, term_cols, term_rows);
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
  const int width = term_cols > 0 ? term_cols : 1;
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
  writer_clear();
  const int first = rows > term_rows ? rows - term_rows : 0;
  for (int r = first; r < rows; ++r)
    for (int c = 0; c < row_len[r]; ++c) draw_cell(r - first, c, text.bytes[row_start[r] + c], console.text_attr);
  writer_cursor(-1, -1, false);
  writer_flush(STDOUT_FILENO);
  showing_size_message = true;
}

}  // namespace

void output_set_utf8(bool on) { utf8 = on; }
void output_set_ascii_only(bool on) { ascii_only = on; }
bool output_utf8() { return utf8; }

bool output_too_small() { return too_small(); }
int output_fold() { return fold; }

void output_present() {
  // Rows nothing wrote since the last picture still show as they were; the
  // others are compared with what the terminal shows.
  const uint32_t written = console_take_rows_written();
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
    showing_size_message = false;
    shown_valid = false;
  }
  const int row = console.cursor_row < CONSOLE_ROWS ? console.cursor_row : CONSOLE_ROWS - 1;
  const int col = console.cursor_col < CONSOLE_COLS ? console.cursor_col : CONSOLE_COLS - 1;
  // A moved fold changes only the terminal rows between its old and new place.
  const int old_fold = fold;
  fold = choose_fold(row);
  const int terminal_rows = fold == ROW_FOLD_NONE ? CONSOLE_ROWS : CONSOLE_ROWS - 1;
  if (shown_valid && old_fold != fold && old_fold != ROW_FOLD_NONE && fold != ROW_FOLD_NONE)
    scroll_for_fold(old_fold, fold);
  if (!shown_valid) paint_all(terminal_rows);  // then the loop below finds nothing changed
  // With a fold every row is compared: a moved fold scrolls terminal rows
  // whose console rows nothing wrote, and brings one in that shows blanks.
  const uint32_t compare = fold == ROW_FOLD_NONE ? written : ~0u;
  for (int t = 0; t < terminal_rows && compare != 0; ++t) {
    const int r = row_fold_console_row(t, fold);
    if ((compare >> r & 1) == 0 || row_unchanged(t, r)) continue;
    int tail_changed = 0;
    const int tail = blank_tail(t, r, &tail_changed);
    int end = CONSOLE_COLS;
    if (tail_changed >= CLEAR_TO_END_AT) {
      // A row left blank from some column on is cleared there in one go.
      int from = tail;
      while (shown[t][from].ch == console.cells[r][from].ch && shown[t][from].attr == console.cells[r][from].attr)
        ++from;
      writer_clear_to_end(t, from);
      for (int c = from; c < CONSOLE_COLS; ++c) shown[t][c] = console.cells[r][c];
      end = from;
    }
    for (int c = 0; c < end; ++c) {
      const Cell cell = console.cells[r][c];
      if (shown[t][c].ch == cell.ch && shown[t][c].attr == cell.attr) continue;
      draw_cell(t, c, cell.ch, cell.attr);
      shown[t][c] = cell;
    }
  }
  shown_valid = true;
  // Scan-line start with bit 5 set is the PC's hidden cursor (2000h).
  const bool hidden = (console.cursor_shape & 0x2000) != 0;
  shown_cursor_row = row_fold_terminal_row(row, fold);
  shown_cursor_col = col;
  writer_cursor(shown_cursor_row, shown_cursor_col, !hidden);
  session_picture_shown();
  writer_flush(STDOUT_FILENO);
}

bool output_probe_repair(char* out, size_t size) {
  if (too_small() || !shown_valid || reverse_video(shown[1][0].attr)) return false;
  const uint8_t b = shown[1][0].ch;
  char glyph[4];
  const int n = shown_utf8(b, glyph);
  const int len =
      std::snprintf(out, size, "\033[2;1H%.*s\033[%d;%dH", n, glyph, shown_cursor_row + 1, shown_cursor_col + 1);
  return len > 0 && static_cast<size_t>(len) < size;
}

void output_set_line_set(const char* acsc) {
  for (char& c : line_set) c = 0;
  if (!acsc) return;
  for (const char* p = acsc; p[0] && p[1]; p += 2)
    if (static_cast<unsigned char>(p[0]) < sizeof line_set) line_set[static_cast<unsigned char>(p[0])] = p[1];
}

int output_rows() { return term_rows; }

void output_update_size() {
  winsize ws;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    term_rows = ws.ws_row;
    term_cols = ws.ws_col;
  } else {
    // No size from the terminal: what the environment or the terminal's entry says.
    const char* lines = std::getenv("LINES");
    const char* columns = std::getenv("COLUMNS");
    if (lines && std::atoi(lines) > 0) term_rows = std::atoi(lines);
    if (columns && std::atoi(columns) > 0) term_cols = std::atoi(columns);
  }
  writer_resize(term_rows, term_cols);
  showing_size_message = false;
  output_invalidate();
}

void output_invalidate() {
  shown_valid = false;
  writer_forget();
}
