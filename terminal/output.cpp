// The terminal's output: glyphs, the fold of a 24-row terminal, the size
// message, and the present step that hands the console's rows to the writer.
#include "terminal/output.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/ascii_fallback.h"
#include "console/box_arms.h"
#include "console/console.h"
#include "console/cp437.h"
#include "terminal/screen_writer.h"
#include "terminal/tty_io.h"

namespace {
bool too_small(const OutputState& out) { return out.rows < MIN_TERMINAL_ROWS || out.cols < MIN_TERMINAL_COLS; }

// The console row to leave out on a terminal one row short, for a cursor on
// cursor_row; moved only when it must, so that the picture stays still.
int choose_fold(const OutputState& out, int cursor_row) {
  if (out.rows >= CONSOLE_ROWS) return ROW_FOLD_NONE;
  if (out.fold_held && out.fold != ROW_FOLD_NONE) return out.fold;
  bool blank[CONSOLE_ROWS];
  for (int r = 0; r < CONSOLE_ROWS; ++r) blank[r] = row_fold_blank(console.cells[r], console.text_attr);
  return row_fold_choose(blank, cursor_row, out.fold);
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
constexpr uint8_t REVERSE_BITS = 0x70;
bool reverse_video(uint8_t attr) { return (attr & REVERSE_BITS) != 0; }

// The UTF-8 bytes byte b shows as; 00h and FFh as the blank they show as.
int shown_utf8(uint8_t b, char* out) {
  if (cp437_shows_blank(b)) {
    out[0] = ' ';
    return 1;
  }
  return cp437_to_utf8(b, out);
}

// The glyph byte b goes out as, in plain video, under the output's choice.
Glyph glyph_of(const OutputState& out, uint8_t b) {
  Glyph g{};
  if (out.utf8) {
    // 00h and FFh show as blanks; 01h-1Fh and 7Fh as their PC glyphs.
    g.len = static_cast<uint8_t>(shown_utf8(b, g.bytes));
    return g;
  }
  const char piece = out.ascii_only ? 0 : line_piece(b);
  const char set_byte = piece != 0 ? out.line_set[static_cast<unsigned char>(piece)] : 0;
  g.len = 1;
  if (set_byte != 0) {
    g.bytes[0] = set_byte;
    g.acs = true;
  } else {
    g.bytes[0] = piece != 0 ? line_piece_in_ascii(piece) : ascii_stand_in(b);
  }
  return g;
}

// Whether byte b shows as the plain blank a clear leaves (in plain video).
bool blank_of(const OutputState& out, uint8_t b) {
  if (out.utf8) return cp437_shows_blank(b);
  return ascii_stand_in(b) == ' ' && box_arms(b) == 0;
}

// The tables the writer looks each cell up in, made afresh at each choice.
void make_glyph_tables(OutputState& out) {
  for (int b = 0; b < 256; ++b) {
    out.glyphs[b] = glyph_of(out, static_cast<uint8_t>(b));
    out.blank[b] = blank_of(out, static_cast<uint8_t>(b));
  }
}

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

void make_message(const OutputState& out, bool quitting, MessageText* text) {
  char head[160];
  const int n = std::snprintf(head, sizeof head,
                              "Framewry needs a terminal of at least %dx%d; this one is %dx%d. Please enlarge it. "
                              "F10 quits.",
                              MIN_TERMINAL_COLS, MIN_TERMINAL_ROWS, out.cols, out.rows);
  text->len = 0;
  for (int i = 0; i < n && i < static_cast<int>(sizeof head) - 1; ++i)
    text->bytes[text->len++] = static_cast<uint8_t>(head[i]);
  if (quitting && console.cursor_shape == CURSOR_DIALOG) {
    text->bytes[text->len++] = '\n';
    add_console_lines(text);
  }
}

// The message word-wrapped, however narrow the terminal, each line break of
// the text starting a new row. When it does not fit, its last rows show: the
// question being asked is the one that must be seen.
void show_size_message(OutputState& out, const MessageText& text) {
  constexpr int MAX_ROWS = 512;
  int row_start[MAX_ROWS];  // where each row of the wrapped text begins
  int row_len[MAX_ROWS];
  int rows = 0;
  const int width = out.cols > 0 ? out.cols : 1;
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
  const int first = rows > out.rows ? rows - out.rows : 0;
  for (int r = first; r < rows; ++r)
    for (int c = 0; c < row_len[r]; ++c)
      writer_draw(r - first, c, Cell{text.bytes[row_start[r] + c], console.text_attr});
  writer_cursor(-1, -1, false);
  // The message is no picture: the next one is drawn afresh.
  writer_forget_picture();
  out.showing_size_message = true;
}

// The fold moved from console row `from` to `to` on a 24-row terminal: the
// terminal rows between them show the same console rows one row lower (the
// fold moving down) or higher, so they are scrolled rather than drawn again.
void scroll_for_fold(int from, int to) {
  const bool down = from < to;
  writer_scroll(down ? from : to, down ? to - 1 : from - 1, down);
}
}  // namespace

bool MessageText::operator==(const MessageText& other) const {
  return len == other.len && std::memcmp(bytes, other.bytes, static_cast<size_t>(len)) == 0;
}

void output_set_glyphs(OutputState& out, bool utf8, bool ascii_only, const char* acsc) {
  out.utf8 = utf8;
  out.ascii_only = ascii_only;
  for (char& c : out.line_set) c = 0;
  if (acsc)
    for (const char* p = acsc; p[0] && p[1]; p += 2)
      if (static_cast<unsigned char>(p[0]) < sizeof out.line_set) out.line_set[static_cast<unsigned char>(p[0])] = p[1];
  make_glyph_tables(out);
  writer_glyphs_changed();
}

GlyphRules output_glyph_rules(const OutputState& out) { return GlyphRules{out.glyphs, out.blank, REVERSE_BITS}; }

bool output_too_small(const OutputState& out) { return too_small(out); }

namespace {
// The size message in place of the picture, written again only when its text
// changed. A frame of its own keeps the message's text off the stack of every
// picture that fits.
[[gnu::noinline]] void present_size_message(OutputState& out, bool quitting) {
  MessageText text;
  make_message(out, quitting, &text);
  if (!out.showing_size_message || !(text == out.message_shown)) {
    out.message_shown = text;
    show_size_message(out, text);
  }
}
}  // namespace

bool output_present(OutputState& out, bool quitting) {
  // Rows nothing wrote since the last picture still show as they were; the
  // others are compared with what the terminal shows.
  const uint32_t written = console_take_rows_written();
  if (too_small(out)) {
    present_size_message(out, quitting);
    return false;
  }
  out.showing_size_message = false;
  const int row = console.cursor_row < CONSOLE_ROWS ? console.cursor_row : CONSOLE_ROWS - 1;
  const int col = console.cursor_col < CONSOLE_COLS ? console.cursor_col : CONSOLE_COLS - 1;
  // A moved fold changes only the terminal rows between its old and new place.
  const int old_fold = out.fold;
  out.fold = choose_fold(out, row);
  const int terminal_rows = out.fold == ROW_FOLD_NONE ? CONSOLE_ROWS : CONSOLE_ROWS - 1;
  if (writer_known() && old_fold != out.fold && old_fold != ROW_FOLD_NONE && out.fold != ROW_FOLD_NONE)
    scroll_for_fold(old_fold, out.fold);
  // A picture lost is drawn on a cleared screen: every row is compared.
  uint32_t compare = written;
  if (!writer_known()) {
    writer_clear();
    compare = ~0u;
  }
  // With a fold every row is compared: a moved fold scrolls terminal rows
  // whose console rows nothing wrote, and brings one in that shows blanks.
  if (out.fold != ROW_FOLD_NONE) compare = ~0u;
  // A top border left out lends its prompts and marks to the bottom border.
  Cell lent[CONSOLE_COLS];
  int lent_row = -1;
  const bool lends = out.fold == 0 && row_fold_lent_edge(console.cells, &lent_row, lent);
  for (int t = 0; t < terminal_rows && compare != 0; ++t) {
    const int r = row_fold_console_row(t, out.fold);
    if ((compare >> r & 1) != 0) writer_show_row(t, lends && r == lent_row ? lent : console.cells[r]);
  }
  // Scan-line start with bit 5 set is the PC's hidden cursor (2000h).
  const bool hidden = (console.cursor_shape & 0x2000) != 0;
  out.cursor_row = row_fold_terminal_row(row, out.fold);
  out.cursor_col = col;
  writer_cursor(out.cursor_row, out.cursor_col, !hidden);
  return true;
}

bool output_probe_repair(const OutputState& out, char* bytes, int size) {
  if (too_small(out) || !writer_known()) return false;
  const Cell cell = writer_front(1, 0);
  if (reverse_video(cell.attr)) return false;
  char glyph[4];
  const int n = shown_utf8(cell.ch, glyph);
  const int len = std::snprintf(bytes, static_cast<size_t>(size), "\033[2;1H%.*s\033[%d;%dH", n, glyph,
                                out.cursor_row + 1, out.cursor_col + 1);
  return len > 0 && len < size;
}

void output_update_size(OutputState& out) {
  if (!tty_size(STDOUT_FILENO, &out.rows, &out.cols)) {
    // No size from the terminal: what the environment or the terminal's entry says.
    const char* lines = std::getenv("LINES");
    const char* columns = std::getenv("COLUMNS");
    if (lines && std::atoi(lines) > 0) out.rows = std::atoi(lines);
    if (columns && std::atoi(columns) > 0) out.cols = std::atoi(columns);
  }
  writer_resize(out.rows, out.cols);
  out.showing_size_message = false;
}
