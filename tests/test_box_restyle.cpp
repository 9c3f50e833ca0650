// Restyling the lines of a block (Alt-D's operation on the row store): every
// line inside, the arms of the ring that reach into the block, mixed styles,
// text left alone.
#include <string>
#include <vector>

#include "box_picture.h"
#include "edit/boxes/box_restyle.h"

namespace {

struct RestyleCase {
  const char* what;
  std::vector<std::string> before;  // rows 0 to 3 from column 0 of a blank 20 x 4 screen
  BlockRect block;
  bool double_style;
  // The expected return value: false when no cell ends up different, as with ═ already double
  // beside A and ░.
  bool changes;
  std::vector<std::string> after;
};

class BoxRestyleTest : public EditorTest {};

// The ring is the band of cells just outside the block. There only arms pointing into the block
// are restyled: with {1, 1, 3, 1} made double, ╤ at (2, 0) turns its stem and becomes ╦, and ┐
// above a block becomes ╖, its side arm still single. A line running straight through the ring is
// left whole, so ║ stays above the first │. The ring's corners touch the block only diagonally, so
// none of their arms points into it.
TEST_F(BoxRestyleTest, InsideEveryLineOnTheRingWhatReachesIn) {
  // clang-format off
  const RestyleCase cases[] = {
      {"a whole frame inside the block",
       {"┌─┬─┐  ", "│ │ │  ", "└─┴─┘  ", "       "}, {0, 0, 4, 2}, true, true,
       {"╔═╦═╗  ", "║ ║ ║  ", "╚═╩═╝  ", "       "}},
      {"a single divider meeting a double frame from inside: the T's stems follow",
       {"╔═╤═╗  ", "║ │ ║  ", "╚═╧═╝  ", "       "}, {1, 1, 3, 1}, true, true,
       {"╔═╦═╗  ", "║ ║ ║  ", "╚═╩═╝  ", "       "}},
      {"back to single: the frame's sides on the ring reach in across",
       {"╔═╦═╗  ", "╠═╬═╣  ", "╚═╩═╝  ", "       "}, {1, 1, 3, 1}, false, true,
       {"╔═╤═╗  ", "╟─┼─╢  ", "╚═╧═╝  ", "       "}},
      {"a line passing through the ring keeps its style there",
       {"  ║    ", "  ║    ", "  ║    ", "  ║    "}, {1, 1, 3, 2}, false, true,
       {"  ║    ", "  │    ", "  │    ", "  ║    "}},
      {"a corner's end touching the block",
       {"┐      ", "│      ", "       ", "       "}, {0, 1, 2, 2}, true, true,
       {"╖      ", "║      ", "       ", "       "}},
      {"mixed glyphs inside take the style on both axes",
       {"╫╒╡    ", "       ", "       ", "       "}, {0, 0, 2, 0}, false, true,
       {"┼┌┤    ", "       ", "       ", "       "}},
      {"the ring's corners are never reached",
       {"┼      ", " ──    ", "   ┼   ", "       "}, {1, 1, 2, 1}, true, true,
       {"┼      ", " ══    ", "   ┼   ", "       "}},
      {"text and blocks are left alone; already in the style: no change",
       {"A░═    ", "       ", "       ", "       "}, {0, 0, 2, 0}, true, false,
       {"A░═    ", "       ", "       ", "       "}},
  };
  // clang-format on
  for (const RestyleCase& c : cases) {
    SCOPED_TRACE(c.what);
    blank_screen(20, 4);
    put_picture(0, 0, {c.before[0], c.before[1], c.before[2], c.before[3]});
    // An expectation, not an assertion, so the picture below is still compared when the return
    // value is wrong.
    EXPECT_EQ(box_restyle(screen_grid(), c.block, c.double_style), c.changes);
    EXPECT_EQ(stored_picture(0, 0, 7, 4), c.after);
  }
}

}  // namespace
