// Framing a rectangle (Alt-W's operation on the row store): blank cells, text
// boxed, frames across single and double lines, over a frame of the other
// style, at the screen's edges, one cell high or wide, a single cell.
#include <string>
#include <vector>

#include "box_picture.h"
#include "edit/boxes/box_frame.h"

namespace {

// The pictures hold one glyph per cell. Rectangles are left, top, right, bottom with both ends
// included, so {1, 1, 4, 3} is four columns by three rows.
struct FrameCase {
  const char* what;
  std::vector<std::string> before;  // rows 0 to 4 from column 0 of a blank 20 x 5 screen
  BlockRect block;
  bool double_style;
  std::vector<std::string> after;
  // Where the outline went: the block itself, unless text on its outline pushed the frame one cell
  // out, as {2, 2, 3, 2} around Hi comes back as {1, 1, 4, 3}.
  BlockRect framed;
};

class BoxFrameTest : public EditorTest {};

// The horizontal and vertical arms of a cell carry their styles separately: a single top edge laid
// over ║ gives ╫, and a double one over ┬ gives ╤, its stem still single. Only text on the outline
// moves the frame out. The x at (2, 2) inside {1, 1, 3, 3} leaves it where it is, while the a on
// the corner (1, 1) of {1, 1, 3, 2} moves it to {0, 0, 4, 3}.
TEST_F(BoxFrameTest, FramesTheOutlineJoinedWithWhatIsThere) {
  // clang-format off
  const FrameCase cases[] = {
      {"blank cells, single",
       {"       ", "       ", "       ", "       ", "       "}, {1, 1, 4, 3}, false,
       {"       ", " ┌──┐  ", " │  │  ", " └──┘  ", "       "}, {1, 1, 4, 3}},
      {"blank cells, double",
       {"       ", "       ", "       ", "       ", "       "}, {1, 1, 4, 3}, true,
       {"       ", " ╔══╗  ", " ║  ║  ", " ╚══╝  ", "       "}, {1, 1, 4, 3}},
      {"a marked word is boxed one cell further out",
       {"       ", "       ", "  Hi   ", "       ", "       "}, {2, 2, 3, 2}, false,
       {"       ", " ┌──┐  ", " │Hi│  ", " └──┘  ", "       "}, {1, 1, 4, 3}},
      {"text on a corner of a larger block",
       {"       ", " a     ", "       ", "       ", "       "}, {1, 1, 3, 2}, true,
       {"╔═══╗  ", "║a  ║  ", "║   ║  ", "╚═══╝  ", "       "}, {0, 0, 4, 3}},
      {"text inside the block, not on its outline, stays inside",
       {"       ", "       ", "  x    ", "       ", "       "}, {1, 1, 3, 3}, false,
       {"       ", " ┌─┐   ", " │x│   ", " └─┘   ", "       "}, {1, 1, 3, 3}},
      {"across a double vertical line",
       {"   ║   ", "   ║   ", "   ║   ", "   ║   ", "   ║   "}, {1, 1, 5, 3}, false,
       {"   ║   ", " ┌─╫─┐ ", " │ ║ │ ", " └─╫─┘ ", "   ║   "}, {1, 1, 5, 3}},
      {"double, across a single horizontal line",
       {"       ", "       ", "───────", "       ", "       "}, {1, 1, 5, 3}, true,
       {"       ", " ╔═══╗ ", "─╫───╫─", " ╚═══╝ ", "       "}, {1, 1, 5, 3}},
      {"a line's last cell on the outline crosses it, as a stroke across it would",
       {"       ", "       ", "   ─── ", "       ", "       "}, {0, 1, 3, 3}, false,
       {"       ", "┌──┐   ", "│  ┼── ", "└──┘   ", "       "}, {0, 1, 3, 3}},
      {"over a frame of the other style, its divider kept single",
       {"       ", " ┌─┬─┐ ", " │ │ │ ", " └─┴─┘ ", "       "}, {1, 1, 5, 3}, true,
       {"       ", " ╔═╤═╗ ", " ║ │ ║ ", " ╚═╧═╝ ", "       "}, {1, 1, 5, 3}},
      {"two frames overlapping cross",
       {"┌──┐   ", "│  │   ", "│  │   ", "└──┘   ", "       "}, {2, 1, 5, 4}, false,
       {"┌──┐   ", "│ ┌┼─┐ ", "│ ││ │ ", "└─┼┘ │ ", "  └──┘ "}, {2, 1, 5, 4}},
      {"one cell high: a straight line",
       {"       ", "       ", "       ", "       ", "       "}, {1, 2, 5, 2}, false,
       {"       ", "       ", " ───── ", "       ", "       "}, {1, 2, 5, 2}},
      {"one cell wide, its ends with their inward arm only",
       {"       ", "       ", "       ", "       ", "───────"}, {2, 1, 2, 4}, true,
       {"       ", "  ║    ", "  ║    ", "  ║    ", "──╨────"}, {2, 1, 2, 4}},
      {"one cell wide over text: boxed",
       {"       ", "       ", "   A   ", "       ", "       "}, {3, 2, 3, 2}, false,
       {"       ", "  ┌─┐  ", "  │A│  ", "  └─┘  ", "       "}, {2, 1, 4, 3}},
  };
  // clang-format on
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    blank_screen(20, 5);
    // Five rows are taken from the case by index, so an entry with fewer would read past the
    // vector's end.
    put_picture(0, 0, {c.before[0], c.before[1], c.before[2], c.before[3], c.before[4]});
    BlockRect framed{};
    // A failed assertion leaves the whole test, so later cases don't run; the trace names the one
    // that stopped it.
    ASSERT_TRUE(box_frame(screen_grid(), c.block, c.double_style, &framed));
    EXPECT_EQ(stored_picture(0, 0, 7, 5), c.after);
    EXPECT_EQ(framed.left, c.framed.left);
    EXPECT_EQ(framed.top, c.framed.top);
    EXPECT_EQ(framed.right, c.framed.right);
    EXPECT_EQ(framed.bottom, c.framed.bottom);
  }
}

TEST_F(BoxFrameTest, AtTheScreensEdges) {
  blank_screen(20, 3);
  // Text on the outline, but the larger rectangle would leave the screen:
  // the frame goes on the block itself, over the text.
  put_picture(0, 1, {"ab"});
  BlockRect framed{};
  // The block covers the whole 20 x 3 screen, and one cell out would be {-1, -1, 20, 3}. The a at
  // (0, 1) is lost under the left side, while the b at (1, 1) lies inside and stays.
  ASSERT_TRUE(box_frame(screen_grid(), {0, 0, 19, 2}, false, &framed));
  EXPECT_EQ(stored_picture(0, 0, 20, 3),
            (std::vector<std::string>{"┌──────────────────┐", "│b                 │", "└──────────────────┘"}));
  EXPECT_EQ(framed.right, 19);
  EXPECT_EQ(framed.bottom, 2);
}

TEST_F(BoxFrameTest, ASingleCellGetsNothing) {
  blank_screen(20, 5);
  put_picture(0, 0, {"A"});  // boxing it would leave the screen
  // Values that match neither block below, so a rectangle written despite the refusal would show.
  BlockRect framed{7, 7, 7, 7};
  EXPECT_FALSE(box_frame(screen_grid(), {0, 0, 0, 0}, false, &framed));
  // There is room for a box here, unlike at (0, 0), but a blank cell holds no text to box and a
  // single cell gets no line.
  EXPECT_FALSE(box_frame(screen_grid(), {4, 2, 4, 2}, false, &framed)) << "a blank cell";
  EXPECT_EQ(stored_picture(0, 0, 6, 3), (std::vector<std::string>{"A     ", "      ", "      "}));
  EXPECT_EQ(framed.left, 7) << "untouched";
}

}  // namespace
