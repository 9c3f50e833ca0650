// Erasing a line piece with its joints repaired (erase mode's operation on
// the row store): line ends, T-junctions, crossings, mixed styles, text left
// alone.
#include <string>
#include <vector>

#include "box_picture.h"
#include "edit/boxes/box_erase.h"

namespace {

// All pictures are 7 columns by 3 rows, blanks written out, because the result is compared row for
// row as text.
struct EraseCase {
  const char* what;
  std::vector<std::string> before;  // rows 0 to 2 from column 0 of a blank 20 x 3 screen
  int col, row;
  bool changes;
  std::vector<std::string> after;
};

class BoxEraseTest : public EditorTest {};

// The erased cell turns blank and each neighbour drops only the arm that pointed at it. Around the
// erased centre of a crossing, each neighbour keeps its outer arm, and since one arm draws as a
// full line, the picture there looks unchanged. Erasing right of the crossing turns it into a T
// open to the left. Text and blanks report false and leave the lines beside them alone.
TEST_F(BoxEraseTest, TheNeighboursLoseTheirArmTowardsTheErasedCell) {
  // clang-format off
  const EraseCase cases[] = {
      {"a divider: its T-junctions become straight lines",
       {"┌──┬──┐", "│  │  │", "└──┴──┘"}, 3, 1, true,
       {"┌─────┐", "│     │", "└─────┘"}},
      {"an edge cell: its neighbours end as line ends",
       {"┌─────┐", "│     │", "└─────┘"}, 3, 0, true,
       {"┌── ──┐", "│     │", "└─────┘"}},
      {"the end of a line",
       {"       ", " ───   ", "       "}, 3, 1, true,
       {"       ", " ──    ", "       "}},
      {"a corner: the line ends on both sides",
       {"       ", " ──┐   ", "   │   "}, 3, 1, true,
       {"       ", " ──    ", "   │   "}},
      {"the centre of a crossing",
       {"   │   ", "  ─┼─  ", "   │   "}, 3, 1, true,
       {"   │   ", "  ─ ─  ", "   │   "}},
      {"beside a crossing: it becomes a T",
       {"   │   ", "  ─┼─  ", "   │   "}, 4, 1, true,
       {"   │   ", "  ─┤   ", "   │   "}},
      {"beside a corner: it becomes a line end",
       {"       ", " ┌──   ", " │     "}, 2, 1, true,
       {"       ", " │ ─   ", " │     "}},
      {"mixed styles: the double T above and the T beside keep their styles",
       {"══╤══  ", "─╫│    ", "       "}, 2, 1, true,
       {"═════  ", "─╢     ", "       "}},
      {"text is never erased",
       {"       ", " ─A─   ", "       "}, 2, 1, false,
       {"       ", " ─A─   ", "       "}},
      {"a blank stays blank",
       {"       ", " ─ ─   ", "       "}, 2, 1, false,
       {"       ", " ─ ─   ", "       "}},
      {"at the screen's corner",
       {"┌──    ", "│      ", "       "}, 0, 0, true,
       {" ──    ", "│      ", "       "}},
  };
  // clang-format on
  for (const EraseCase& c : cases) {
    SCOPED_TRACE(c.what);
    blank_screen(20, 3);
    // The rows are taken by index without a check, so each case must supply three.
    put_picture(0, 0, {c.before[0], c.before[1], c.before[2]});
    // Works on the stored rows in place, so the picture is read back only after this call; the
    // return value tells whether anything changed.
    EXPECT_EQ(box_erase(screen_grid(), c.col, c.row), c.changes);
    EXPECT_EQ(stored_picture(0, 0, 7, 3), c.after);
  }
}

}  // namespace
