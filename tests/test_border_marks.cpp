// The extension marks of the frame's top border: where the draw mark, the erase
// mark, a note and a readout go beside the insert mark, what is left out when they do not
// fit, and the redraw when they change.
#include <cstring>
#include <string>

#include "cell_snapshot.h"
#include "test_support.h"
#include "view/border_marks.h"
#include "view/editor_view.h"

namespace {

// Each test sets the marks, draws, and compares console row 1 with a border that top() builds on
// its own. A w-wide screen has its left corner in column 1, its cells in columns 2 to w + 1 and
// its right corner in column w + 2, so width 40 puts the right corner in column 42.
class BorderMarksTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.mode = MODE_SINGLE;
  }
  // The top border of a w-wide screen with `text` from console column `col`
  // (1-based) and " Ins " where it shows.
  static std::string top(int w, bool insert, std::initializer_list<std::pair<int, std::string>> marks) {
    // Every replace below swaps equal lengths, so the row stays 80 long and the blanks to the
    // right of the frame are compared too.
    std::string s(80, ' ');
    s[0] = '\xC9';
    s.replace(1, static_cast<size_t>(w), static_cast<size_t>(w), '\xCD');
    s[static_cast<size_t>(w) + 1] = '\xBB';
    // Indexes are one less than columns: width 40 gives indexes 19 to 23, columns 20 to 24. The
    // integer division starts the mark in column 16 at width 32 and in column 15 at width 31.
    if (insert) s.replace(static_cast<size_t>(w / 2 - 1), 5, " Ins ");
    for (const auto& [col, text] : marks) s.replace(static_cast<size_t>(col - 1), text.size(), text);
    return s;
  }
};

struct MarksCase {
  const char* what;
  int width;
  bool insert, draw, erase;
  const char* note;
  const char* readout;
  // Column and text of each mark expected. An initializer_list does not own its elements; they
  // live as long as the table only because the table is initialised in place from braces.
  std::initializer_list<std::pair<int, std::string>> shown;
};

// Marks may touch but not overlap. Draw fills columns 3 to 8 and Erase 9 to 15, so at width 32
// they just clear Ins at 16, while at width 31 Erase is dropped. The longest note at width 20 has
// 19 cells and ends in column 21, right before the corner.
TEST_F(BorderMarksTest, WhereEachMarkGoesAndWhatIsLeftOut) {
  // clang-format off
  const MarksCase cases[] = {
      {"the erase mark from column 3",           40, false, false, true,  "", "", {{3, " Erase "}}},
      {"erase mark and insert mark at width 20", 20, true,  false, true,  "", "", {{3, " Erase "}}},
      {"a note alone from column 3",             40, true,  false, false, " Copied 3x2 ", "", {{3, " Copied 3x2 "}}},
      {"a note after the erase mark",            40, false, false, true,  " Cut 3x2 ", "", {{3, " Erase "}, {10, " Cut 3x2 "}}},
      {"a note that would cover Ins is left out", 20, true, false, true,  " Cut 3x2 ", "", {{3, " Erase "}}},
      {"a note may reach the right corner",      20, false, false, false, " Copied 20x3 ....  ", "", {{3, " Copied 20x3 ....  "}}},
      {"one cell longer is left out",            20, false, false, false, " Copied 20x3 .....  ", "", {}},
      {"a readout ends before the right corner", 40, true,  false, true,  "", " 12,3 ", {{3, " Erase "}, {36, " 12,3 "}}},
      {"a readout beside Ins at width 20",       20, true,  false, false, "", " 12,3 ", {{16, " 12,3 "}}},
      {"a readout over Ins is left out",         20, true,  false, false, "", " 3x2 12,3 ", {}},
      {"a readout beside a note",                40, false, false, false, " Fill with? ", " 3x2 12,3 ", {{3, " Fill with? "}, {32, " 3x2 12,3 "}}},
      {"a readout right after the note",         20, false, false, false, " Fill with? ", " 12,3 ", {{3, " Fill with? "}, {16, " 12,3 "}}},
      {"a readout over the note is left out",    20, false, false, false, " Fill with? ", " 3x2 12,3 ", {{3, " Fill with? "}}},
      {"the draw mark from column 3",            40, false, true,  false, "", "", {{3, " Draw "}}},
      {"draw and erase: the erase mark after it", 40, false, true, true,  "", "", {{3, " Draw "}, {9, " Erase "}}},
      {"both beside Ins at width 32",            32, true,  true,  true,  "", "", {{3, " Draw "}, {9, " Erase "}}},
      {"narrower with Ins: the draw mark alone", 31, true,  true,  true,  "", "", {{3, " Draw "}}},
      {"a note after both",                      40, false, true,  true,  " Cut 3x2 ", "", {{3, " Draw "}, {9, " Erase "}, {16, " Cut 3x2 "}}},
  };
  // clang-format on
  for (const MarksCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left, so that its marks cannot take room in this one.
    border_marks_reset();
    blank_screen(static_cast<int16_t>(c.width), 5);
    editor.insert_on = c.insert;
    border_marks.draw = c.draw;
    border_marks.erase = c.erase;
    border_note(c.note);
    std::strcpy(border_marks.readout, c.readout);
    draw_editor_view();
    EXPECT_EQ(console_row(1), top(c.width, c.insert, c.shown));
  }
}

TEST_F(BorderMarksTest, APaintRewritesOnlyWhatChangedAndGivesTheDesignBack) {
  blank_screen(40, 5);
  editor.insert_on = 1;
  at(7, 3);
  draw_editor_view();
  const std::string plain = console_row(1);

  // Taken once, with no marks shown; the last check of this test compares with it again, after
  // every mark has come and gone.
  Snapshot before = snapshot();
  paint();
  EXPECT_EQ(console_changes(before), Cells{}) << "nothing changed, nothing written";

  border_marks.erase = true;
  // The size is appended to the text with a closing blank. These ten cells fill columns 10 to 19,
  // the last free ones before Ins at column 20.
  border_note_size(" Cut ", 3, 12);
  paint();
  EXPECT_EQ(console_row(1), top(40, true, {{3, " Erase "}, {10, " Cut 3x12 "}}));
  // Cell (7, 3) counts from 0 and the design window starts at console (2, 2), which makes column
  // 9, row 5. Painting the border must not leave the cursor or the window up there.
  EXPECT_EQ(cursor_col(), 9) << "the cursor back on the screen cursor";
  EXPECT_EQ(cursor_row(), 5);
  EXPECT_EQ(console.win_left, 2) << "the design window active again";
  EXPECT_EQ(console.win_top, 2);

  border_note("");
  paint();
  EXPECT_EQ(console_row(1), top(40, true, {{3, " Erase "}}));
  border_marks.erase = false;
  paint();
  EXPECT_EQ(console_row(1), plain) << "the plain border, with its insert mark";
  EXPECT_EQ(console_changes(before), Cells{}) << "no other cell was touched";
}

TEST_F(BorderMarksTest, ANoteShowsEveryGlyphAsItIs) {
  blank_screen(40, 5);
  draw_editor_view();
  const char note[] = {' ', '\x07', '\x08', '\x0A', '\x0D', ' ', 0};  // codes a window write would act on
  border_note(note);
  paint();
  EXPECT_EQ(console_text(1, 3, 6), std::string(note));
  // A bell counted here would mean that code 7 was acted on instead of shown.
  EXPECT_EQ(console.bells, 0u);
  // The six glyphs end in column 8, so the border must go on unbroken from column 9.
  EXPECT_EQ(console_text(1, 9, 4), "\xCD\xCD\xCD\xCD");
}

}  // namespace
