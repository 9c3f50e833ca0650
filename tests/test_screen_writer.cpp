// The screen writer: the bytes it chooses for cells, moves and attributes on
// a terminal described by hand with xterm's strings (its terminfo entry as
// infocmp prints it), the parameters filled in as xterm's entry says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "terminal/screen_writer.h"

namespace {
// The parametrised strings of the fixture, expanded by hand: %i makes both
// parameters count from 1.
int expansions = 0;  // calls of expand
const char* expand(const char* cap, int a, int b) {
  static char out[32];
  ++expansions;
  const std::string c = cap;
  if (c == "\033Y%p1%' '%+%c%p2%' '%+%c")  // a VT52's move: row and column as characters from a blank
    std::snprintf(out, sizeof out, "\033Y%c%c", ' ' + a, ' ' + b);
  else if (c == "\033[%i%p1%d;%p2%dH")
    std::snprintf(out, sizeof out, "\033[%d;%dH", a + 1, b + 1);
  else if (c == "\033[%p1%dC")
    std::snprintf(out, sizeof out, "\033[%dC", a);
  else if (c == "\033[%p1%dD")
    std::snprintf(out, sizeof out, "\033[%dD", a);
  else if (c == "\033[%p1%dA")
    std::snprintf(out, sizeof out, "\033[%dA", a);
  else if (c == "\033[%p1%dB")
    std::snprintf(out, sizeof out, "\033[%dB", a);
  else if (c == "\033[%i%p1%dG")
    std::snprintf(out, sizeof out, "\033[%dG", a + 1);
  else if (c == "\033[%i%p1%dd")
    std::snprintf(out, sizeof out, "\033[%dd", a + 1);
  else if (c == "\033[%i%p1%d;%p2%dr")
    std::snprintf(out, sizeof out, "\033[%d;%dr", a + 1, b + 1);
  else
    return nullptr;
  return out;
}

// xterm's strings, and its tty sending a line feed as it is.
struct Terminal {
  Capabilities caps;
  bool raw_line_feed = true;
  const char*& operator[](Cap c) { return caps[c]; }
};

Terminal xterm() {
  Terminal t;
  t[Cap::cup] = "\033[%i%p1%d;%p2%dH";
  t[Cap::cuf] = "\033[%p1%dC";
  t[Cap::cub] = "\033[%p1%dD";
  t[Cap::cuu] = "\033[%p1%dA";
  t[Cap::cud] = "\033[%p1%dB";
  t[Cap::hpa] = "\033[%i%p1%dG";
  t[Cap::vpa] = "\033[%i%p1%dd";
  t[Cap::cuf1] = "\033[C";
  t[Cap::cub1] = "\b";
  t[Cap::cuu1] = "\033[A";
  t[Cap::cud1] = "\n";
  t[Cap::home] = "\033[H";
  t[Cap::cr] = "\r";
  t[Cap::clear] = "\033[H\033[2J";
  t[Cap::el] = "\033[K";
  t[Cap::csr] = "\033[%i%p1%d;%p2%dr";
  t[Cap::ind] = "\n";
  t[Cap::ri] = "\033M";
  t[Cap::sgr0] = "\033(B\033[m";
  t[Cap::rev] = "\033[7m";
  t[Cap::smacs] = "\033(0";
  t[Cap::rmacs] = "\033(B";
  t[Cap::civis] = "\033[?25l";
  t[Cap::cnorm] = "\033[?12l\033[?25h";
  t[Cap::smam] = "\033[?7h";
  t[Cap::rmam] = "\033[?7l";
  t.caps.set(Flag::am, true);
  t.caps.set(Flag::xenl, true);
  t.caps.expand = expand;
  return t;
}

// The glyphs of the tests' console cells: the byte itself, reverse video
// for a light background, a blank for the space.
struct PlainGlyphs {
  Glyph glyphs[256] = {};
  bool blank[256] = {};
  PlainGlyphs() {
    for (int b = 0; b < 256; ++b) {
      glyphs[b].bytes[0] = static_cast<char>(b);
      glyphs[b].len = 1;
    }
    blank[' '] = true;
  }
};
const PlainGlyphs PLAIN_GLYPHS;
const GlyphRules PLAIN = {PLAIN_GLYPHS.glyphs, PLAIN_GLYPHS.blank, 0x70};

// The bytes the writer sends, as the terminal would read them: flushed into
// a pipe and read back (the tests' pictures fit its buffer).
std::string taken() {
  int fds[2];
  if (pipe(fds) != 0) return "<no pipe>";
  writer_flush(fds[1]);
  close(fds[1]);
  std::string s;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  return s;
}

// A cleared 80 x 25 terminal with "abc" at the start of row 5, the cursor
// after it; nothing of that in the bytes.
void start(const Terminal& t = xterm(), int rows = 25, int cols = 80) {
  writer_setup(t.caps, t.raw_line_feed, PLAIN, rows, cols);
  writer_clear();
  writer_cell(5, 0, "a", 1, false, false);
  writer_cell(5, 1, "b", 1, false, false);
  writer_cell(5, 2, "c", 1, false, false);
  writer_discard();
}

TEST(ScreenWriter, ChoosesTheShortestMove) {
  struct Case {
    int row, col;
    const char* bytes;  // the move, then the glyph x
  };
  const Case cases[] = {
      {5, 3, "x"},               // where the cursor is
      {5, 5, "  x"},             // over two known blanks: written again
      {5, 1, "\b\bx"},           // two to the left
      {5, 0, "\rx"},             // the start of the row
      {6, 3, "\nx"},             // one row down, the tty sending the line feed as it is
      {4, 3, "\033[Ax"},         // one row up
      {20, 40, "\033[21;41Hx"},  // far: the absolute move
      {5, 60, "\033[57Cx"},      // far along the same row
      {0, 0, "\033[Hx"},         // home
  };
  for (const Case& c : cases) {
    start();
    writer_cell(c.row, c.col, "x", 1, false, false);
    EXPECT_EQ(c.bytes, taken()) << c.row << "," << c.col;
  }
}

TEST(ScreenWriter, AMoveOfAnotherShapeIsExpandedByTheTerminalEachTime) {
  Terminal t = xterm();
  t[Cap::cup] = "\033Y%p1%' '%+%c%p2%' '%+%c";
  t[Cap::cuf] = t[Cap::cub] = t[Cap::cuu] = t[Cap::cud] = t[Cap::hpa] = t[Cap::vpa] = nullptr;
  start(t);
  expansions = 0;
  writer_cell(20, 40, "x", 1, false, false);
  EXPECT_EQ("\033Y4Hx", taken());
  EXPECT_EQ(1, expansions);
  writer_cell(20, 40, "y", 1, false, false);  // the cursor went on: back again
  EXPECT_EQ("\by", taken());
  writer_forget();
  writer_cell(20, 40, "z", 1, false, false);
  EXPECT_EQ("\033Y4H\033(B\033[m\033(Bz", taken());
  EXPECT_EQ(2, expansions);  // such a move costs the interpreter each time: nothing is kept
  // The plain moves of xterm's entry never ask the terminal.
  start();
  expansions = 0;
  writer_cell(20, 40, "x", 1, false, false);
  writer_cell(5, 60, "x", 1, false, false);
  EXPECT_EQ("\033[21;41Hx\033[6;61Hx", taken());
  EXPECT_EQ(0, expansions);
}

TEST(ScreenWriter, ALineFeedTheTtyMayTranslateIsNotUsedToMoveDown) {
  Terminal t = xterm();
  t.raw_line_feed = false;
  start(t);
  writer_cell(6, 3, "x", 1, false, false);
  EXPECT_EQ("\033[1Bx", taken());
}

TEST(ScreenWriter, NothingKnownMeansAnAbsoluteMoveAndAttributesSetAfresh) {
  start();
  writer_forget();
  writer_cell(5, 3, "x", 1, false, false);
  EXPECT_EQ("\033[6;4H\033(B\033[m\033(Bx", taken());
  // After the last column the cursor's place depends on the terminal.
  writer_cell(5, 79, "y", 1, false, false);
  writer_cell(6, 0, "z", 1, false, false);
  EXPECT_EQ("\033[75Cy\033[7;1Hz", taken());
}

// A console row as the writer takes it: the text in plain video, and the
// columns of `reverse` in the highlight.
std::vector<Cell> console_row_of(const std::string& text, int reverse_from = -1, int reverse_to = -1) {
  std::vector<Cell> row(CONSOLE_COLS, Cell{' ', 0x07});
  for (size_t c = 0; c < text.size(); ++c) row[c].ch = static_cast<uint8_t>(text[c]);
  for (int c = reverse_from; c >= 0 && c <= reverse_to; ++c) row[static_cast<size_t>(c)].attr = 0x70;
  return row;
}

// The cells of a row that change go out where they differ: runs of them one
// after another, a move over what stays, the attributes switched between.
TEST(ScreenWriter, ARowShowsOnlyTheCellsThatChangeInRuns) {
  start();
  writer_show_row(5, console_row_of("abc").data());  // the row's console cells known from now on
  taken();
  writer_show_row(5, console_row_of("abXYZ  QRST", 8, 9).data());
  EXPECT_EQ("\bXYZ  Q\033[7mRS\033(B\033[mT", taken());
  writer_show_row(5, console_row_of("abXYZ  QRST", 8, 9).data());
  EXPECT_EQ("", taken());  // nothing changed
  EXPECT_TRUE(writer_row_shows(5, console_row_of("abXYZ  QRST", 8, 9).data()));
}

// Between changed cells the cells shown already are passed: far by the move
// right, near by writing them again, into reverse video by the move and the
// attribute, the last column on its own.
TEST(ScreenWriter, CellsShownAlreadyArePassedTheShortestWay) {
  start();
  writer_show_row(5, console_row_of("abc").data());
  taken();
  std::string row = "Xbc      Y  Z          R";
  row.resize(80, ' ');
  row[79] = 'L';
  writer_show_row(5, console_row_of(row.c_str(), 23, 23).data());
  EXPECT_EQ("\rX\033[8CY  Z\033[10C\033[7mR\033[55C\033(B\033[mL", taken());
}

// Long runs, whose cells are taken four at a time where they can be: the
// attributes switch exactly where the cells' do, a blank shown already is
// written again rather than moved over.
TEST(ScreenWriter, LongRunsSwitchAttributesWhereTheCellsDo) {
  struct Case {
    const char* row;
    int reverse_from, reverse_to;
    const char* bytes;
  };
  const Case cases[] = {
      {"ABCDEFGHIJ", 4, 7, "\rABCD\033[7mEFGH\033(B\033[mIJ"},
      {"ABCDEFGHIJKLMNOP", 12, 13, "\rABCDEFGHIJKL\033[7mMN\033(B\033[mOP"},
      {"ABCDEFGHIJKLMNOP", 0, 15, "\r\033[7mABCDEFGHIJKLMNOP"},
      {"ABCDE GHIJ", -1, -1, "\rABCDE GHIJ"},
  };
  for (const Case& c : cases) {
    start();
    writer_show_row(5, console_row_of("abc").data());
    taken();
    writer_show_row(5, console_row_of(c.row, c.reverse_from, c.reverse_to).data());
    EXPECT_EQ(c.bytes, taken()) << c.row;
  }
}

// Other glyphs chosen (box glyphs found two cells wide): the cells drawn
// after the change, one alone or a run of them, show the new ones.
TEST(ScreenWriter, CellsAreDrawnWithTheGlyphsChosenLast) {
  PlainGlyphs glyphs;
  writer_setup(xterm().caps, true, GlyphRules{glyphs.glyphs, glyphs.blank, 0x70}, 25, 80);
  writer_clear();
  taken();
  glyphs.glyphs['X'].bytes[0] = '+';
  glyphs.glyphs['Y'].bytes[0] = '-';
  writer_glyphs_changed();
  writer_show_row(2, console_row_of("XYYX").data());
  EXPECT_EQ("\n\n\033(B+--+", taken());  // two rows down from home, the line-drawing set off
}

TEST(ScreenWriter, ReverseVideoAndTheLineDrawingSetAreSwitchedOnlyWhenTheyChange) {
  start();
  writer_cell(5, 3, "x", 1, true, false);
  writer_cell(5, 4, "y", 1, true, false);
  writer_cell(5, 5, "q", 1, true, true);
  writer_cell(5, 6, "z", 1, false, false);
  EXPECT_EQ("\033[7mxy\033(0q\033(B\033[m\033(Bz", taken());
  // Cells written in another attribute are not written again to move over them.
  writer_cell(5, 0, "a", 1, false, false);
  writer_cell(5, 7, "w", 1, false, false);
  EXPECT_EQ("\ra\033[6Cw", taken());
}

TEST(ScreenWriter, TheBottomRightCellOfATerminalThatWouldScroll) {
  Terminal t = xterm();
  t.caps.set(Flag::xenl, false);
  start(t);
  writer_cell(24, 79, "x", 1, false, false);
  EXPECT_EQ("\033[25;80H\033[?7lx\033[?7h", taken());
  t[Cap::rmam] = t[Cap::smam] = nullptr;
  start(t);
  writer_cell(24, 79, "x", 1, false, false);
  EXPECT_EQ("", taken());
  start();  // xterm itself: the cell is written like any other
  writer_cell(24, 79, "x", 1, false, false);
  EXPECT_EQ("\033[25;80Hx", taken());
}

TEST(ScreenWriter, ClearsAndCursor) {
  start();
  writer_cell(5, 3, "x", 1, true, false);
  writer_clear_to_end(5, 1);
  EXPECT_EQ("\033[7mx\b\b\b\033(B\033[m\033[K", taken());
  writer_clear();
  EXPECT_EQ("\033[H\033[2J", taken());
  writer_cursor(0, 2, false);
  writer_cursor(0, 2, false);
  writer_cursor(0, 2, true);
  EXPECT_EQ("  \033[?25l\033[?12l\033[?25h", taken());
  // Cells beyond the terminal are never drawn.
  writer_setup(xterm().caps, true, PLAIN, 10, 40);
  writer_cell(10, 0, "x", 1, false, false);
  writer_cell(0, 40, "x", 1, false, false);
  EXPECT_EQ("", taken());
}
TEST(ScreenWriter, ScrollsARegionAndWhatItShowsMovesWithIt) {
  start();
  EXPECT_TRUE(writer_scroll(3, 10, true));
  EXPECT_EQ("\033[4;11r\033[4;1H\033M\033[1;25r", taken());
  // "abc" now stands on row 6: moving over it rewrites it; row 3 came in blank.
  writer_cell(6, 0, "a", 1, false, false);
  writer_cell(6, 4, "x", 1, false, false);
  writer_cell(3, 0, "y", 1, false, false);
  writer_cell(3, 2, "z", 1, false, false);
  EXPECT_EQ("\033[7;1Habc x\033[3A\ry z", taken());
  EXPECT_TRUE(writer_scroll(3, 10, false));
  EXPECT_EQ("\033[4;11r\033[11;1H\n\033[1;25r", taken());
  Terminal t = xterm();
  t[Cap::csr] = nullptr;
  start(t);
  EXPECT_FALSE(writer_scroll(3, 10, true));
  EXPECT_EQ("", taken());
}
}  // namespace
