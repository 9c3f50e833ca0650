// Alt-A's alignment on the screen record: text between the walls of its row
// (the example of the key's description, the cycle centre, right, left),
// titles set into a frame's edge, the screen's edges as walls, double and
// mixed walls, a cursor on a wall, and the rows of a block.
#include <gtest/gtest.h>

#include "box_picture.h"
#include "edit/boxes/text_align.h"
#include "test_support.h"

namespace {

class TextAlignTest : public EditorTest {};

TEST_F(TextAlignTest, RowsBetweenTheirWalls) {
  struct Case {
    const char* name;
    const char* before;
    int col;
    Align how;
    const char* after;
  };
  const Case cases[] = {
      {"centred: (8 - 2) / 2 blanks before", "│ab      │", 3, Align::centre, "│   ab   │"},
      {"then right", "│   ab   │", 3, Align::right, "│      ab│"},
      {"then left", "│      ab│", 7, Align::left, "│ab      │"},
      {"rounded down", "│abc    │", 1, Align::centre, "│  abc  │"},
      {"inner blanks kept", "│a b     │", 5, Align::centre, "│  a b   │"},
      {"the screen's edges are walls", "ab", 0, Align::centre, "         ab"},
      {"double and mixed walls, only the nearest count", "║ x ║ab      │ y", 8, Align::centre, "║ x ║   ab   │ y"},
      {"a T and a crossing are walls too", "├ab  ┼  cd┤", 2, Align::right, "├  ab┼  cd┤"},
      {"the cursor on a wall: nothing", "│ab  │", 0, Align::centre, "│ab  │"},
      {"nothing but blanks: nothing", "│    │", 2, Align::centre, "│    │"},
      {"title centred on a top edge", "┌─ Title ──────┐", 4, Align::centre, "┌─── Title ────┐"},
      {"title right, one line cell from the corner", "┌─── Title ────┐", 1, Align::right, "┌────── Title ─┐"},
      {"title left", "┌────── Title ─┐", 14, Align::left, "┌─ Title ──────┐"},
      {"title on a bottom edge, double", "╚══ Ok ════════╝", 5, Align::centre, "╚═════ Ok ═════╝"},
      {"title on a divider", "╟─Menu───────╢", 3, Align::centre, "╟─── Menu ───╢"},
      {"an edge without a title stays", "┌──────┐", 3, Align::centre, "┌──────┐"},
      {"a title too long for its blanks stays", "┌Title┐", 3, Align::centre, "┌Title┐"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_picture(screen, 20, 3, {c.before});
    align_at_cursor(screen_grid(), c.col, 0, c.how);
    Screen want;
    set_picture(want, 20, 3, {c.after});
    EXPECT_EQ(picture_of(screen, 1), picture_of(want, 1));
  }
}

TEST_F(TextAlignTest, ARowAtTheScreensRightEdge) {
  set_picture(screen, 20, 3, {"               │ab │"});
  align_at_cursor(screen_grid(), 17, 0, Align::right);
  EXPECT_EQ(utf8_of(screen_row(0)), "               │ ab│");
}

TEST_F(TextAlignTest, EachRowOfABlockWithinItsColumns) {
  // Columns 2 to 9; the walls inside the block are text to it.
  set_picture(screen, 20, 4, {"xxab      yy", "xx│a     │yy", "xx        yy", "xxabcdefghyy"});
  align_block(screen_grid(), {2, 0, 9, 3}, Align::centre);
  Screen want;
  set_picture(want, 20, 4, {"xx   ab   yy", "xx│a     │yy", "xx        yy", "xxabcdefghyy"});
  EXPECT_EQ(picture_of(screen), picture_of(want));
  align_block(screen_grid(), {2, 0, 9, 3}, Align::right);
  set_picture(want, 20, 4, {"xx      abyy", "xx│a     │yy", "xx        yy", "xxabcdefghyy"});
  EXPECT_EQ(picture_of(screen), picture_of(want));
}

TEST_F(TextAlignTest, TheCycle) {
  EXPECT_EQ(align_next(Align::centre), Align::right);
  EXPECT_EQ(align_next(Align::right), Align::left);
  EXPECT_EQ(align_next(Align::left), Align::centre);
}

}  // namespace
