// Finding the box around a cell (Alt-K's search): nested boxes, dividers made
// of T-junctions, the cell on an outline, mixed styles, frames that are not
// closed, no box at all.
#include <string>
#include <vector>

#include "box_picture.h"
#include "edit/boxes/box_find.h"

namespace {

struct FindCase {
  const char* what;
  int col, row;
  bool found;
  BlockRect box;
};

class BoxFindTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    blank_screen(30, 10);
  }
  static void check(const FindCase& c) {
    SCOPED_TRACE(c.what);
    BlockRect box{-1, -1, -1, -1};
    EXPECT_EQ(box_find(screen_grid(), c.col, c.row, &box), c.found);
    const BlockRect want = c.found ? c.box : BlockRect{-1, -1, -1, -1};
    EXPECT_EQ(box.left, want.left);
    EXPECT_EQ(box.top, want.top);
    EXPECT_EQ(box.right, want.right);
    EXPECT_EQ(box.bottom, want.bottom);
  }
};

TEST_F(BoxFindTest, NestedBoxesAndDividers) {
  put_picture(0, 0,
              {
                  "╔════════╤═══════╗",  // 0
                  "║ ┌──┐   │       ║",  // 1
                  "║ │  │   ├───────╢",  // 2
                  "║ └──┘   │       ║",  // 3
                  "╚════════╧═══════╝",  // 4
              });
  // clang-format off
  const FindCase cases[] = {
      {"inside the inner box",                        3, 2, true, {2, 1, 5, 3}},
      {"on the inner box's outline",                  5, 3, true, {2, 1, 5, 3}},
      {"beside the inner box: the left panel",        7, 2, true, {0, 0, 9, 4}},
      {"on the outer frame's corner",                 0, 0, true, {0, 0, 9, 4}},
      {"in the upper right panel",                   12, 1, true, {9, 0, 17, 2}},
      {"in the lower right panel",                   12, 3, true, {9, 2, 17, 4}},
      {"on the divider between the right panels",    12, 2, true, {9, 0, 17, 2}},
      {"on the divider: the smaller box it belongs to",  9, 3, true, {9, 2, 17, 4}},
      {"outside every box",                          20, 2, false, {}},
  };
  // clang-format on
  for (const FindCase& c : cases) check(c);
}

TEST_F(BoxFindTest, OnlyClosedFramesCount) {
  put_picture(0, 0,
              {
                  "┌──┐  ┌──   ┌┐",  // 0
                  "│  │  │  │  └┘",  // 1
                  "└─ ┘  └──┘  ",    // 2
                  "",
                  "┌──╖  ┌─ Hi ─┐  ┌─   ─┐",  // 4: a box of mixed styles, a titled one, a gap
                  "╘══╝  └─ Ok ─┘  └─────┘",
              });
  // clang-format off
  const FindCase cases[] = {
      {"a gap in the bottom edge",       1, 1, false, {}},
      {"a missing corner",               7, 1, false, {}},
      {"a box of two cells by two",     12, 0, true, {12, 0, 13, 1}},
      {"styles do not matter",           1, 4, true, {0, 4, 3, 5}},
      {"titles in the edges count",      9, 5, true, {6, 4, 13, 5}},
      {"blanks in an edge are a gap",   18, 5, false, {}},
  };
  // clang-format on
  for (const FindCase& c : cases) check(c);
}

TEST_F(BoxFindTest, TheSmallestOfCrossingFrames) {
  // Two frames drawn across each other: each cell of their overlap lies in
  // both and in the small box where they cross.
  put_picture(0, 0,
              {
                  "┌────┐   ",  // 0
                  "│  ┌─┼──┐",  // 1
                  "│  │ │  │",  // 2
                  "└──┼─┘  │",  // 3
                  "   └────┘",  // 4
              });
  check({"in the overlap", 4, 2, true, {3, 1, 5, 3}});
  check({"in the first frame only", 1, 1, true, {0, 0, 5, 3}});
  check({"in the second frame only", 7, 3, true, {3, 1, 8, 4}});
}

}  // namespace
