// The page an imported text is played on, called directly: each case a
// text and the page a terminal (or, for a plain text, a pager) shows for it,
// written by hand as rows of glyphs; then the counts, the limits of the page,
// and the same page whatever pieces the bytes come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ansi_player.h"
#include "console/cp437.h"

namespace {

Page page;

PageOptions ansi(int width = 80, PageEncoding encoding = PageEncoding::utf8) {
  PageOptions o;
  o.terminal = true;
  o.width = width;
  o.encoding = encoding;
  return o;
}

PageOptions plain(PageEncoding encoding = PageEncoding::utf8) {
  PageOptions o;
  o.encoding = encoding;
  return o;
}

void play(const std::string& text, const PageOptions& options) {
  page_start(&page, options);
  page_play(&page, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  page_finish(&page);
}

// The page's rows as UTF-8 glyphs, each up to its last character; an empty
// cell before it shows as a blank.
std::vector<std::string> rows() {
  std::vector<std::string> out;
  const int64_t height = std::min<int64_t>(page_height(page), PAGE_ROWS);
  for (int r = 0; r < height; ++r) {
    std::string row;
    for (int c = 0; c < page_row_length(page, r); ++c) {
      char glyph[4];
      const uint8_t b = page_cell(page, r, c);
      row.append(glyph, static_cast<size_t>(cp437_to_utf8(b == 0 ? ' ' : b, glyph)));
    }
    out.push_back(row);
  }
  return out;
}

using Rows = std::vector<std::string>;

struct Case {
  const char* what;
  std::string text;
  Rows page;
};

// An ANSI screen of 80 columns in UTF-8.
TEST(AnsiPlayerTest, PlaysAsATerminalShows) {
  const std::string a80(80, 'a');
  const Case cases[] = {
      {"80 characters and CR LF make one row", a80 + "\r\nb", {a80, "b"}},
      {"the 81st character wraps", a80 + "cd", {a80, "cd"}},
      {"80 characters and LF alone: still one row", a80 + "\nb", {a80, "b"}},
      {"LF starts a new line at column 0", "ab\ncd", {"ab", "cd"}},
      {"CR alone goes back to column 0", "abc\rX", {"Xbc"}},
      {"BS moves left: an overstrike keeps the later character", "N\bNA\bA", {"NA"}},
      {"BS at column 0 stays", "\b\bx", {"x"}},
      {"BS from the wrap at the last column moves to the column before it", a80 + "\bX", {std::string(78, 'a') + "Xa"}},
      {"a tab goes to the next multiple of 8", "a\tb\tc", {"a       b       c"}},
      {"a tab stops at the last column", std::string(77, 'x') + "\t\tyz", {std::string(77, 'x') + "  y", "z"}},
      {"CUF runs and CUB", "a\x1b[3Cb\x1b[2Dc", {"a  cb"}},
      {"CUF past the right edge stops at the last column", "\x1b[200Cx", {std::string(79, ' ') + "x"}},
      {"CUB past the left edge stops at column 0", "ab\x1b[9Dc", {"cb"}},
      {"CUP, 1-based, and its defaults", "\x1b[2;3Hx\x1b[Hy\x1b[;5Hz\x1b[0;0Hw", {"w   z", "  x"}},
      {"HVP as CUP", "\x1b[2;2fx", {"", " x"}},
      {"CUP past the right edge", "\x1b[1;999Hx", {std::string(79, ' ') + "x"}},
      {"CUU past the top stops at row 0", "\n\nab\x1b[9Ac", {"  c", "", "ab"}},
      {"CUD and CUU", "a\x1b[2Bb\x1b[Ac", {"a", "  c", " b"}},
      {"CHA and VPA", "\x1b[5Gx\x1b[3dy", {"    x", "", "     y"}},
      {"CNL and CPL go to column 0", "ab\x1b[2Ec\x1b[Fd", {"ab", "d", "c"}},
      {"ESC 7 and ESC 8 save and restore the cursor",
       "ab\x1b"
       "7\x1b[3;9Hx\x1b"
       "8c",
       {"abc", "", "        x"}},
      {"CSI s and CSI u too", "ab\x1b[s\x1b[2;1Hx\x1b[uc", {"abc", "x"}},
      {"the wrap pending is saved with the cursor",
       a80 + "\x1b"
             "7\x1b[5;5H\x1b"
             "8b",
       {a80, "b"}},
      {"EL 0 from the cursor to the end", "abcdef\x1b[4G\x1b[K", {"abc"}},
      {"EL 1 from the start to the cursor", "abcdef\x1b[3G\x1b[1K", {"   def"}},
      {"EL 2 the whole row", "abcdef\x1b[2Kx", {"      x"}},
      {"ECH erases without moving", "abcdef\x1b[2G\x1b[2Xz", {"az def"}},
      {"ED 0 below the cursor", "ab\ncd\nef\x1b[2;2H\x1b[J", {"ab", "c"}},
      {"ED 1 above the cursor", "ab\ncd\nef\x1b[2;1H\x1b[1J", {"", " d", "ef"}},
      {"ED 2 erases all and leaves the cursor", "ab\ncd\x1b[2Jx", {"", "  x"}},
      {"colours are dropped", "\x1b[44;97ma\x1b[0m\x1b[1;33mb\x1b[m", {"ab"}},
      {"a title (OSC) ended by BEL, one by ST",
       "\x1b]0;hi\x07"
       "a\x1b]2;there\x1b\\b",
       {"ab"}},
      {"private modes and other sequences are dropped whole", "\x1b[?25l\x1b[?2004ha\x1b[>c\x1b[!pb", {"ab"}},
      {"a control character inside a sequence acts, the sequence goes on", "ab\x1b[2\b;1Hc", {"ab", "c"}},
      {"CAN cancels a sequence",
       "a\x1b[3\x18"
       "Cb",
       {"aCb"}},
      {"DEC line drawing with ESC ( 0 and ESC ( B", "\x1b(0lqk\nx x\nmqj\x1b(Bq", {"┌─┐", "│ │", "└─┘q"}},
      {"DEC line drawing through SO and SI after ESC ) 0", "\x1b)0\x0etwvun\x0fq", {"├┬┴┤┼q"}},
      {"the set's other characters", "\x1b(0`af_gyz{}~", {"♦▒° ±≤≥π£·"}},
      {"UTF-8 box glyphs with escapes", "\x1b[31m╔═╗\x1b[0m\r\n║x║", {"╔═╗", "║x║"}},
      {"a wide character takes its '?' and a blank", "日本x", {"? ? x"}},
      {"a wide character that does not fit wraps first", std::string(79, '.') + "日", {std::string(79, '.'), "? "}},
      {"a combining mark takes no cell", "e\xcc\x81x", {"ex"}},
      {"a SUB ends the text",
       "ab\x1a"
       "cd",
       {"ab"}},
      {"VT and FF are line feeds",
       "a\x0b"
       "b\x0c"
       "c",
       {"a", "b", "c"}},
      {"RI and IND move a row, NEL starts the next line",
       "\n\nab\x1bMc\x1b"
       "Dd\x1b"
       "Ee",
       {"", "  c", "ab d", "e"}},
      {"RIS blanks the page",
       "ab\nc\x1b"
       "cd",
       {"d"}},
  };
  for (const Case& c : cases) {
    play(c.text, ansi());
    EXPECT_EQ(rows(), c.page) << c.what;
  }
}

// A code page 437 screen is played as a DOS console shows it: the control
// bytes other than BS, TAB, LF, CR, SUB and ESC are glyphs, and ED 2 homes
// the cursor as ANSI.SYS does.
TEST(AnsiPlayerTest, PlaysCodePage437AsADosConsoleShowsIt) {
  const Case cases[] = {
      {"box glyphs byte for byte", "\xc9\xcd\xbb\r\n\xba\xb0\xba", {"╔═╗", "║░║"}},
      {"control bytes as glyphs, 00h as a blank", std::string("\x01\x07\x0e\x0f\x7f\x00.", 7), {"☺•♫☼⌂ ."}},
      {"ED 2 homes the cursor", "ab\ncd\x1b[2Jx", {"x"}},
      {"escapes act as in UTF-8", "\x1b[1;37;44m\xdb\x1b[2C\xdb", {"█  █"}},
  };
  for (const Case& c : cases) {
    play(c.text, ansi(80, PageEncoding::cp437));
    EXPECT_EQ(rows(), c.page) << c.what;
  }
}

// A plain text is not wrapped and holds no escapes; tabs, backspaces and CR
// still move within the line.
TEST(AnsiPlayerTest, PlaysAPlainTextWithoutWrapping) {
  const std::string a100(100, 'a');
  const Case cases[] = {
      {"a long line stays one line", a100 + "\nb", {a100, "b"}},
      {"a manual page's overstrike", "N\bNA\bAM\bME\bE\n_\bu_\bn", {"NAME", "un"}},
      {"tabs to every 8th column, past any width", std::string(95, 'x') + "\ty", {std::string(95, 'x') + " y"}},
      {"CR LF and LF end lines; CR alone goes back", "ab\r\ncd\nxy\rZ", {"ab", "cd", "Zy"}},
      {"blank lines count, the last line needs no line end", "a\n\n\nb", {"a", "", "", "b"}},
      {"an escape is no sequence: '?' and its text", "\x1b[1mx", {"?[1mx"}},
      {"other control characters become '?'",
       "a\x07"
       "b\x0c",
       {"a?b?"}},
      {"a SUB ends the text", "a\nb\x1a\nc", {"a", "b"}},
  };
  for (const Case& c : cases) {
    play(c.text, plain());
    EXPECT_EQ(rows(), c.page) << c.what;
  }
  play("\xc9\xcd\xbb\t\x1b\x01\n", plain(PageEncoding::cp437));
  EXPECT_EQ(rows(), Rows{"╔═╗     ←☺"});
}

// What playing counts, and when it stops taking bytes.
TEST(AnsiPlayerTest, CountsWhatItDropsAndReplaces) {
  play("\x1b[31ma\x1b[0m\x07\x1b]0;t\x07\x1b[?25l€\xff", ansi());
  EXPECT_EQ(page.dropped, 5);   // two SGR, BEL, the title, the private mode
  EXPECT_EQ(page.unmapped, 2);  // € and the byte FF
  // Typeset hyphens and quotes become their ASCII look-alikes, counted apart.
  play("“a” b‐c’d × 2", plain());
  EXPECT_EQ(rows(), Rows{"\"a\" b-c'd x 2"});
  EXPECT_EQ(page.look_alikes, 5);
  EXPECT_EQ(page.unmapped, 0);
  play("a\x1b(0|\x1b(Bb", ansi());
  EXPECT_EQ(page.unmapped, 1);  // ≠ has no code page 437 form
  EXPECT_EQ(rows(), Rows{"a?b"});

  // A text that ends inside a sequence: it is dropped with its bytes.
  play("ab\x1b]0;a title with no end", ansi());
  EXPECT_EQ(rows(), Rows{"ab"});
  EXPECT_EQ(page.dropped, 1);
  EXPECT_EQ(page.unfinished_bytes, 23);
  // A character cut off by the end is a '?'.
  play("ab\xe2\x94", plain());
  EXPECT_EQ(rows(), Rows{"ab?"});
  EXPECT_EQ(page.unmapped, 1);

  // A SUB is taken and nothing after it.
  const std::string sub =
      "ab\x1a"
      "cd";
  page_start(&page, ansi());
  EXPECT_EQ(page_play(&page, reinterpret_cast<const uint8_t*>(sub.data()), sub.size()), 3u);
  EXPECT_TRUE(page.ended);

  // A plain text stops once the cursor reaches stop_row and more follows.
  PageOptions o = plain();
  o.stop_row = 2;
  const std::string lines = "a\nb\nc\n";
  page_start(&page, o);
  EXPECT_EQ(page_play(&page, reinterpret_cast<const uint8_t*>(lines.data()), lines.size()), 4u);
  EXPECT_TRUE(page.stopped);
  page_start(&page, o);
  EXPECT_EQ(page_play(&page, reinterpret_cast<const uint8_t*>(lines.data()), 4), 4u);
  EXPECT_FALSE(page.stopped);  // nothing came after the second line
}

// The page's edges: its width from 1 to PAGE_COLS, rows below the kept ones
// counted but not kept, moves clamped to the kept rows.
TEST(AnsiPlayerTest, KeepsToThePage) {
  play("abcdef", ansi(4));
  EXPECT_EQ(rows(), (Rows{"abcd", "ef"}));
  play("ab", ansi(0));  // taken as 1
  EXPECT_EQ(rows(), (Rows{"a", "b"}));
  play(std::string(300, 'x'), ansi(1000));  // taken as PAGE_COLS
  EXPECT_EQ(page_row_length(page, 0), PAGE_COLS);
  EXPECT_EQ(page_height(page), 2);

  play(std::string(PAGE_ROWS + 4, '\n') + "x", ansi());
  EXPECT_EQ(page_height(page), PAGE_ROWS + 5);
  play("\x1b[5000;3Hx", ansi());
  EXPECT_EQ(page_height(page), PAGE_ROWS);
  EXPECT_EQ(page_cell(page, PAGE_ROWS - 1, 2), 'x');

  play(std::string(PAGE_COLS + 10, 'y') + "\nz", plain());
  EXPECT_EQ(page_row_length(page, 0), PAGE_COLS);
  EXPECT_TRUE(page.row_beyond[0]);
  EXPECT_EQ(page_cell(page, 0, PAGE_COLS), 0);
  EXPECT_EQ(page_cell(page, -1, 0), 0);
}

// The same bytes make the same page whether they come at once or in two
// pieces split anywhere: inside a UTF-8 character, inside a sequence.
TEST(AnsiPlayerTest, PiecesMakeTheSamePage) {
  const std::string text =
      "\x1b[2J\x1b[1;1H\x1b[44;97m╔══╗\x1b[0m\x1b[3C\x1b]0;title\x07x\r\n║\tz║\x1b(0lqk\x1b(B\x1b[K日\b.\x1b[5;70Hend";
  for (const PageEncoding encoding : {PageEncoding::utf8, PageEncoding::cp437}) {
    play(text, ansi(80, encoding));
    const Rows whole = rows();
    const int64_t dropped = page.dropped, unmapped = page.unmapped;
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      page_start(&page, ansi(80, encoding));
      page_play(&page, reinterpret_cast<const uint8_t*>(text.data()), cut);
      page_play(&page, reinterpret_cast<const uint8_t*>(text.data()) + cut, text.size() - cut);
      page_finish(&page);
      EXPECT_EQ(rows(), whole) << "cut at " << cut;
      EXPECT_EQ(page.dropped, dropped) << "cut at " << cut;
      EXPECT_EQ(page.unmapped, unmapped) << "cut at " << cut;
    }
  }
}

}  // namespace
