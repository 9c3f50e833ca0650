// The fold of a 24-row terminal: which console row is left out, and where the
// others are shown. The blank rows of each case are those of the picture
// named beside it, counted by hand from its layout.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "box_picture.h"
#include "terminal/row_fold.h"

namespace {
constexpr int NONE = ROW_FOLD_NONE;

struct Rows {
  bool blank[CONSOLE_ROWS] = {};
};

Rows blank_rows(std::initializer_list<int> rows) {
  Rows r;
  for (int row : rows) r.blank[row] = true;
  return r;
}

Rows blank_range(int first, int last) {
  Rows r;
  for (int row = first; row <= last; ++row) r.blank[row] = true;
  return r;
}

TEST(RowFold, MapsRowsAroundTheFold) {
  struct Case {
    int fold, console_row, terminal_row;
  };
  const Case cases[] = {
      {NONE, 0, 0}, {NONE, 24, 24},                              // nothing left out
      {23, 0, 0},   {23, 22, 22},   {23, 23, -1}, {23, 24, 23},  // the status line comes up one row
      {0, 0, -1},   {0, 1, 0},      {0, 24, 23},                 // the top row left out: all move up
      {24, 0, 0},   {24, 23, 23},   {24, 24, -1},                // the bottom row left out
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.terminal_row, row_fold_terminal_row(c.console_row, c.fold))
        << "fold " << c.fold << ", console row " << c.console_row;
    if (c.terminal_row >= 0) {
      EXPECT_EQ(c.console_row, row_fold_console_row(c.terminal_row, c.fold))
          << "fold " << c.fold << ", terminal row " << c.terminal_row;
    }
  }
}

TEST(RowFold, FoldsABlankRowWhenThereIsOne) {
  struct Case {
    const char* picture;
    Rows rows;
    int cursor, previous, fold;
  };
  const Case cases[] = {
      // A 40x10 design: frame on rows 0 to 11, the status line on 24.
      {"start-up, 40x10", blank_range(12, 23), 1, NONE, 23},
      {"a blank row already folded stays", blank_range(12, 23), 5, 15, 15},
      {"the fold left on a row the design grew over", blank_range(18, 23), 5, 14, 23},
      {"the fold left on the top row by the code chart", blank_range(12, 23), 1, 0, 23},
      // The drawing help: rows 1, 12, 14 and 23 are empty, the prompt on 24.
      {"help page, the prompt comes up", blank_rows({1, 12, 14, 23}), 24, 23, 23},
      // A dialog: its text on the top rows, the cursor after its prompt.
      {"dialog", blank_range(3, 24), 2, NONE, 24},
      {"the cursor on the last blank row", blank_range(3, 24), 24, NONE, 23},
      {"the cursor on the only blank row", blank_rows({5}), 5, NONE, 24},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fold, row_fold_choose(c.rows.blank, c.cursor, c.previous)) << c.picture;
}

TEST(RowFold, WithNoBlankRowLeavesOutTheEndFarthestFromTheCursor) {
  // A 78x22 design (frame on rows 0 to 23, status line on 24) or the code
  // chart: no row is blank.
  const Rows full;
  struct Case {
    const char* what;
    int cursor, previous, fold;
  };
  const Case cases[] = {
      {"cursor at the top", 1, NONE, 24},
      {"cursor on the top row", 0, NONE, 24},
      {"cursor at the bottom", 22, NONE, 0},
      {"cursor on the status line", 24, NONE, 0},
      {"cursor in the very middle", 12, NONE, 24},
      {"cursor just below the middle", 13, NONE, 0},
      {"cursor just above the middle", 11, NONE, 24},
      {"a fold the cursor has not come near stays", 15, 24, 24},
      {"and comes back past the slack", 16, 24, 0},
      {"the top row stays hidden while the cursor is low", 9, 0, 0},
      {"and comes back past the slack", 8, 0, 24},
      {"the cursor moved onto the hidden row", 24, 24, 0},
      {"a middle row folded while blank, now written", 20, 12, 0},
      {"a cursor out of range counts as the bottom row", 40, NONE, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fold, row_fold_choose(full.blank, c.cursor, c.previous)) << c.what;
}

// Whatever was folded before and whatever is blank, the cursor's row is
// always shown.
TEST(RowFold, NeverLeavesOutTheCursorRow) {
  const Rows pictures[] = {Rows{},           blank_range(0, 24),  blank_rows({7}),    blank_rows({0}),
                           blank_rows({24}), blank_rows({0, 24}), blank_range(12, 23)};
  for (const Rows& p : pictures)
    for (int cursor = 0; cursor < CONSOLE_ROWS; ++cursor)
      for (int previous = NONE; previous < CONSOLE_ROWS; ++previous) {
        const int fold = row_fold_choose(p.blank, cursor, previous);
        ASSERT_GE(fold, 0);
        ASSERT_LT(fold, CONSOLE_ROWS);
        ASSERT_NE(fold, cursor) << "previous " << previous;
      }
}

// A held arrow key walks the cursor through a 22-row design and back: the
// fold changes once each way, on the way down below row 15 and on the way up
// above row 9, and the cursor wobbling round the middle moves nothing.
TEST(RowFold, MovesOnlyWhenItMust) {
  const Rows full;
  int fold = row_fold_choose(full.blank, 1, NONE);
  int changes_at[4] = {}, changes = 0;
  auto walk = [&](int row) {
    const int next = row_fold_choose(full.blank, row, fold);
    if (next != fold && changes < 4) changes_at[changes++] = row;
    fold = next;
  };
  for (int row = 1; row <= 22; ++row) walk(row);
  EXPECT_EQ(0, fold);
  for (int row = 22; row >= 1; --row) walk(row);
  EXPECT_EQ(24, fold);
  ASSERT_EQ(2, changes);
  EXPECT_EQ(16, changes_at[0]);
  EXPECT_EQ(8, changes_at[1]);
  for (int i = 0; i < 10; ++i) walk(i % 2 ? 12 : 13);
  EXPECT_EQ(24, fold);
  EXPECT_EQ(2, changes);
}

TEST(RowFold, BlankMeansNothingShows) {
  constexpr uint8_t PLAIN = 0x07;
  struct Case {
    const char* what;
    uint8_t ch, attr;
    int col;
    bool blank;
  };
  const Case cases[] = {
      {"spaces", ' ', PLAIN, 0, true},
      {"00h shows as a blank", 0x00, PLAIN, 40, true},
      {"FFh shows as a blank", 0xFF, PLAIN, 79, true},
      {"a frame edge in the first column", 0xBA, PLAIN, 0, false},
      {"a letter in the last column", 'x', PLAIN, 79, false},
      {"a blank in another attribute (a marked block)", ' ', 0x70, 30, false},
  };
  for (const Case& c : cases) {
    Cell row[CONSOLE_COLS];
    for (Cell& cell : row) cell = Cell{' ', PLAIN};
    row[c.col] = Cell{c.ch, c.attr};
    EXPECT_EQ(c.blank, row_fold_blank(row, PLAIN)) << c.what;
  }
}
// A console of UTF-8 rows, each given with its row number; the rest blank.
struct Rows25 {
  Cell cells[CONSOLE_ROWS][CONSOLE_COLS];
  explicit Rows25(const std::vector<std::pair<int, std::string>>& rows) {
    for (auto& row : cells)
      for (Cell& cell : row) cell = Cell{' ', 0x07};
    for (const auto& [r, text] : rows) {
      const std::string bytes = cp437_of(text);
      for (size_t c = 0; c < bytes.size(); ++c) cells[r][c].ch = static_cast<uint8_t>(bytes[c]);
    }
  }
};

// A console row as UTF-8 without its trailing blanks.
std::string text_of(const Cell (&row)[CONSOLE_COLS]) {
  std::string bytes;
  for (const Cell& cell : row) bytes += static_cast<char>(cell.ch);
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  return utf8_of(bytes);
}

// n double lines.
std::string lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "═";
  return s;
}

// The editor's top border folded away with a prompt or a mark in it: its
// bottom border shows the top border's cells between the corners, so each
// mark is seen in its own columns; no other row changes. A top row that is
// no frame's edge with text in it lends nothing.
TEST(RowFold, AFoldedTopBorderLendsItsMarksToTheBottomBorder) {
  // A 20x22 design: its frame on rows 0 to 23, the status line on row 24.
  const std::string label_bottom = "╚═ Framewry (c) 2026 ╝";
  const std::string side = "║" + std::string(20, ' ') + "║";
  const auto editor = [&](const std::string& top, const std::string& bottom) {
    std::vector<std::pair<int, std::string>> rows{{0, top}, {23, bottom}, {24, "==> F1 - Help <== | Screen size"}};
    for (int r = 1; r <= 22; ++r) rows.emplace_back(r, side);
    return rows;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> rows;
    int edge_row;       // -1: nothing lent
    std::string shown;  // the bottom edge as shown
  };
  const Case cases[] = {
      {"the insert mark", editor("╔" + lines(8) + " Ins " + lines(7) + "╗", label_bottom), 23,
       "╚" + lines(8) + " Ins " + lines(7) + "╝"},
      {"a prompt", editor("╔═ Fill with? " + lines(7) + "╗", label_bottom), 23, "╚═ Fill with? " + lines(7) + "╝"},
      {"a prompt with a line glyph in it", editor("╔═ Replace ╤ with? ══╗", label_bottom), 23,
       "╚═ Replace ╤ with? ══╝"},
      {"the erase mark and the readout", editor("╔═ Erase " + lines(6) + " 3,21 ╗", label_bottom), 23,
       "╚═ Erase " + lines(6) + " 3,21 ╝"},
      {"a plain top border", editor("╔" + lines(20) + "╗", label_bottom), -1, ""},
      // The glyph picker's frame, five columns in, its title set into the top.
      {"another frame's title",
       {{0, "     ╔══ Pick ══╗"}, {1, "     ║          ║"}, {2, "     ╚══════════╝"}},
       2,
       "     ╚══ Pick ══╝"},
      // The code chart: its top edge holds nothing but lines.
      {"an edge of lines and junctions", {{0, "   ╔═════╤═════╗"}, {1, "   ╚═════╧═════╝"}}, -1, ""},
      {"no bottom edge below", {{0, "╔═ Ins ═╗"}, {1, "║       ║"}}, -1, ""},
      {"no frame: a dialog's text", {{0, "SAVING screen ╔═ x ═╗"}, {1, "              ╚═════╝"}}, -1, ""},
  };
  for (const Case& c : cases) {
    const Rows25 console(c.rows);
    Cell shown[CONSOLE_COLS];
    int row = -1;
    const bool lent = row_fold_lent_edge(console.cells, &row, shown);
    ASSERT_EQ(c.edge_row >= 0, lent) << c.what;
    if (!lent) continue;
    EXPECT_EQ(c.edge_row, row) << c.what;
    EXPECT_EQ(c.shown, text_of(shown)) << c.what;
  }
}
}  // namespace
