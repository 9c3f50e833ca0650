// Alt-S's lines that follow a moved block, on the screen record alone: the
// pictures after moves along and across a line, the lines from a T-junction
// and the loose ends, several lines on one side, both styles and mixed ones,
// the lines that cannot follow, and for every move in the four directions a
// walk along the arms from each line's far end that must reach the block.
#include <gtest/gtest.h>

#include "box_picture.h"
#include "edit/boxes/box_follow.h"
#include "test_support.h"

namespace {

class BoxFollow : public EditorTest {};

// Every box-drawing glyph of the picture with both axes double.
Picture doubled(const Picture& p) {
  Picture out;
  for (const std::string& row : p) {
    std::string bytes = cp437_of(row);
    for (char& ch : bytes) {
      const Arms a = box_arms(static_cast<uint8_t>(ch));
      if (a) ch = static_cast<char>(box_glyph(static_cast<Arms>(a | DOUBLE_VERTICAL | DOUBLE_HORIZONTAL)));
    }
    out.push_back(utf8_of(bytes));
  }
  return out;
}

// A box at columns 2-5, rows 3-5, its right side joined to a vertical line in column 10.
const Picture BOX_AND_WALL = {
    "          │",  //
    "          │",  //
    "          │",  //
    "  ┌──┐    │",  //
    "  │  ├────┤",  //
    "  └──┘    │",  //
    "          │",  //
    "          │",
};
const BlockRect BOX{2, 3, 5, 5};

struct Case {
  const char* name;
  Picture before;
  BlockRect block;
  int dx, dy;
  Picture after;
  int not_followed;
};

TEST_F(BoxFollow, PicturesAfterTheMove) {
  const Case cases[] = {
      {"along: left lengthens the line",
       BOX_AND_WALL,
       BOX,
       -1,
       0,
       {"          │", "          │", "          │", " ┌──┐     │", " │  ├─────┤", " └──┘     │", "          │",
        "          │"},
       0},
      {"along: right shortens it",
       BOX_AND_WALL,
       BOX,
       2,
       0,
       {"          │", "          │", "          │", "    ┌──┐  │", "    │  ├──┤", "    └──┘  │", "          │",
        "          │"},
       0},
      {"across: up puts in two bends by the block",
       BOX_AND_WALL,
       BOX,
       0,
       -1,
       {"          │", "          │", "  ┌──┐    │", "  │  ├┐   │", "  └──┘└───┤", "          │", "          │",
        "          │"},
       0},
      {"across: down",
       BOX_AND_WALL,
       BOX,
       0,
       1,
       {"          │", "          │", "          │", "          │", "  ┌──┐┌───┤", "  │  ├┘   │", "  └──┘    │",
        "          │"},
       0},
      {"up and right at once",
       BOX_AND_WALL,
       BOX,
       1,
       -2,
       {"          │", "   ┌──┐   │", "   │  ├┐  │", "   └──┘│  │", "       └──┤", "          │", "          │",
        "          │"},
       0},
      {"double lines bend double", doubled(BOX_AND_WALL), BOX, 0, -1,
       doubled({"          │", "          │", "  ┌──┐    │", "  │  ├┐   │", "  └──┘└───┤", "          │", "          │",
                "          │"}),
       0},
      {"a double line from a single box bends double",
       {"", "", "", "  ┌──┐    │", "  │  ╞════╡", "  └──┘    │"},
       BOX,
       0,
       -1,
       {"", "", "  ┌──┐", "  │  ╞╗   │", "  └──┘╚═══╡", "          │"},
       0},
      {"a line from a T-junction keeps the junction",
       {"─────┬──────", "     │", "     │", "   ┌─┴─┐", "   │   │", "   └───┘"},
       {3, 3, 7, 5},
       2,
       0,
       {"─────┬──────", "     │", "     └─┐", "     ┌─┴─┐", "     │   │", "     └───┘"},
       0},
      {"a loose end stays where it was",
       {"", "  ┌──┐", "  │  ├─────", "  └──┘"},
       {2, 1, 5, 3},
       0,
       1,
       {"", "", "  ┌──┐┌────", "  │  ├┘", "  └──┘"},
       0},
      {"three lines on one side bend in steps",
       {"", "  ┌──┐      │", "  │  ├──────┤", "  │  ├──────┤", "  │  ├──────┤", "  └──┘      │", "            │"},
       {2, 1, 5, 5},
       0,
       -1,
       {"  ┌──┐", "  │  ├──┐   │", "  │  ├─┐└───┤", "  │  ├┐└────┤", "  └──┘└─────┤", "            │", "            │"},
       0},
      {"a line with both ends on the block moves with it",
       {"", "  ┌──┐", "  │  ├──┐", "  └┬─┘  │", "   └────┘"},
       {2, 1, 5, 3},
       1,
       0,
       {"", "   ┌──┐", "   │  ├──┐", "   └┬─┘  │", "    └────┘"},
       0},
      {"across a bend: one bend moves, the cells left behind go",
       {"────────┬───", "        │", "        │", "  ┌──┐  │", "  │  ├──┘", "  └──┘"},
       BOX,
       0,
       -1,
       {"────────┬───", "        │", "  ┌──┐  │", "  │  ├──┘", "  └──┘"},
       0},
      {"no move changes nothing", BOX_AND_WALL, BOX, 0, 0, BOX_AND_WALL, 0},
      {"the block over the far end: the line stays, cut by the block",
       BOX_AND_WALL,
       BOX,
       5,
       0,
       {"          │", "          │", "          │", "       ┌──┐", "      ─│  ├", "       └──┘", "          │",
        "          │"},
       1},
      // An arrowhead is its line's end: at the block it stays at the end of
      // the line drawn anew, at the far end it stays where it was.
      {"an arrowhead against the block's T stays at the line's end",
       {"", "    ┌──┐", "───►┤  │", "    └──┘"},
       {4, 1, 7, 3},
       0,
       1,
       {"", "", "──┐ ┌──┐", "  └►┤  │", "    └──┘"},
       0},
      {"an arrowhead pointing at the block's side too",
       {"", "    ┌──┐", "───►│  │", "    └──┘"},
       {4, 1, 7, 3},
       0,
       1,
       {"", "", "──┐ ┌──┐", "  └►│  │", "    └──┘"},
       0},
      {"an arrowhead at the far end stays there",
       {"", "┌─┐", "│ ├───►", "└─┘"},
       {0, 1, 2, 3},
       0,
       1,
       {"", "", "┌─┐┌──►", "│ ├┘", "└─┘"},
       0},
      {"text in the way: not followed",
       {"", "", "", "  ┌──┐    │", "  │  ├────┤", "  └──┘xyz │"},
       BOX,
       0,
       1,
       {"", "", "", "          │", "  ┌──┐────┤", "  │  ├xyz │", "  └──┘"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen& s = screen;
    set_picture(s, 20, 8, c.before);
    const FollowResult r = box_follow(screen_grid(), c.block, c.dx, c.dy);
    Screen want;
    set_picture(want, 20, 8, c.after);
    EXPECT_EQ(picture_of(s), picture_of(want));
    EXPECT_EQ(r.not_followed, c.not_followed);
  }
}

// A box in the middle of the screen with lines on all four sides: two from
// the top to a horizontal line (one from a T), one loose end on the left, two
// on the right to a wall, one from the bottom to a junction of another box.
const Picture SCENE = {
    "──────────┬─────┬────────────",  // 0
    "          │     │",              // 1
    "          │     │",              // 2
    "          │     │",              // 3
    "        ┌─┴─────┴─┐        │",   // 4
    "  ──────┤         ├────────┤",   // 5
    "        │         ├────────┤",   // 6
    "        └────┬────┘        │",   // 7
    "             │",                 // 8
    "             │",                 // 9
    "          ┌──┴──┐",              // 10
    "          └─────┘",              // 11
};
const BlockRect SCENE_BOX{8, 4, 18, 7};

// The far ends of the scene's lines: the cell and its arm toward the line.
struct End {
  int c, r;
  Arms arm;
};
constexpr End SCENE_ENDS[] = {
    {10, 0, ARM_DOWN}, {16, 0, ARM_DOWN}, {2, 5, ARM_RIGHT}, {27, 5, ARM_LEFT}, {27, 6, ARM_LEFT}, {13, 10, ARM_UP},
};

TEST_F(BoxFollow, EveryLineStillReachesTheBlockAfterMovesInAllDirections) {
  struct Move {
    int dx, dy;
  };
  const Move moves[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {2, 0}, {-3, 0}, {0, 2}, {1, 1}, {-2, -1}};
  const Picture styles[] = {SCENE, doubled(SCENE)};
  for (const Picture& scene : styles)
    for (const Move& m : moves) {
      SCOPED_TRACE(testing::Message() << "move " << m.dx << "," << m.dy << (&scene == styles ? " single" : " double"));
      Screen& s = screen;
      set_picture(s, 30, 14, scene);
      const FollowResult r = box_follow(screen_grid(), SCENE_BOX, m.dx, m.dy);
      EXPECT_EQ(r.lines, 6);
      EXPECT_EQ(r.not_followed, 0);
      for (const End& e : SCENE_ENDS) {
        SCOPED_TRACE(testing::Message() << "end " << e.c << "," << e.r);
        EXPECT_TRUE(line_reaches(s, e.c, e.r, e.arm, SCENE_BOX.left + m.dx, SCENE_BOX.top + m.dy,
                                 SCENE_BOX.right + m.dx, SCENE_BOX.bottom + m.dy));
      }
      // The ends themselves stay as they were.
      Screen was;
      set_picture(was, 30, 14, scene);
      for (const End& e : SCENE_ENDS) EXPECT_EQ(s.rows[e.r][e.c], was.rows[e.r][e.c]);
    }
}

// A carry's pictures, key after key: each one follows the lines of the
// screen as it is when it is made, the screen itself untouched; a line gone
// from the screen between two of them is gone from the next.
TEST_F(BoxFollow, EachPictureOfACarryFollowsTheScreenAsItIsThen) {
  Screen& s = screen;
  set_picture(s, 30, 14, SCENE);
  Screen was;
  set_picture(was, 30, 14, SCENE);
  Screen shown = s;
  // A preview: the screen's rows copied, followed on the copy.
  const auto preview = [&](int dx) {
    shown = s;
    return box_follow(Grid{shown.rows, s.width, s.height}, SCENE_BOX, dx, 0);
  };
  for (const int dx : {-1, -2, -1, 0, 1}) {
    SCOPED_TRACE(testing::Message() << "dx " << dx);
    EXPECT_EQ(preview(dx).lines, 6);
    for (const End& e : SCENE_ENDS)
      EXPECT_TRUE(line_reaches(shown, e.c, e.r, e.arm, SCENE_BOX.left + dx, SCENE_BOX.top, SCENE_BOX.right + dx,
                               SCENE_BOX.bottom));
    EXPECT_EQ(picture_of(s), picture_of(was));
  }
  // The loose end on the left taken away, the box's side straight there.
  for (int c = 2; c < 8; ++c) s.rows[5][c] = ' ';
  s.rows[5][8] = cp437_of("│")[0];
  EXPECT_EQ(preview(-1).lines, 5);
}

TEST_F(BoxFollow, OldCellsNoLongerOnALineAreBlankedWithTheirJointsRepaired) {
  // The ┴ below the line's corner points up at it without being joined (the
  // line has no arm back): once that cell is blanked, the arm goes.
  Screen& s = screen;
  set_picture(s, 20, 8, {"────────┬───", "        │", "        │", "  ┌──┐  │", "  │  ├──┘", "  └──┘ ┴"});
  box_follow(screen_grid(), BOX, 0, -1);
  Screen want;
  set_picture(want, 20, 8, {"────────┬───", "        │", "  ┌──┐  │", "  │  ├──┘", "  └──┘", "       ─"});
  EXPECT_EQ(picture_of(s), picture_of(want));
}

// A title set into a frame's edge is part of the edge: a line never runs
// through the blanks beside it. The small box carried under the title, its
// line's way up to its far end would cross the frame's top edge there.
TEST_F(BoxFollow, ALineNeverCrossesAFramesEdgeAtItsTitle) {
  Screen& s = screen;
  set_picture(s, 30, 8,
              {
                  "",                              // 0
                  "─────────┐",                    // 1
                  "         │    ┌── Hi ──────┐",  // 2
                  "        ┌┴┐   │            │",  // 3
                  "        │ │   │            │",  // 4
                  "        └─┘   │            │",  // 5
                  "              │            │",  // 6
                  "              └────────────┘",  // 7
              });
  EXPECT_EQ(box_follow(screen_grid(), {8, 3, 10, 5}, 11, 0).not_followed, 1);
  Screen want;
  set_picture(want, 30, 8,
              {
                  "",
                  "─────────┐",
                  "         │    ┌── Hi ──────┐",
                  "              │    ┌┴┐     │",
                  "              │    │ │     │",
                  "              │    └─┘     │",
                  "              │            │",
                  "              └────────────┘",
              });
  EXPECT_EQ(picture_of(s), picture_of(want));
}

TEST_F(BoxFollow, ALineThatWouldLeaveTheScreenStays) {
  // The line bends along the top row: one row up it still fits, two rows up
  // its outline cell is on row 0 and the line would have to leave by the top.
  const Picture before = {"  ┌────┤", "  │    │", "┌─┴┐   │", "│  │   │", "└──┘"};
  Screen& s = screen;
  set_picture(s, 20, 5, before);
  EXPECT_EQ(box_follow(screen_grid(), {0, 2, 3, 4}, 0, -1).not_followed, 0);
  Screen want;
  set_picture(want, 20, 5, {"  ┌────┤", "┌─┴┐   │", "│  │   │", "└──┘   │"});
  EXPECT_EQ(picture_of(s), picture_of(want));

  set_picture(s, 20, 5, before);
  EXPECT_EQ(box_follow(screen_grid(), {0, 2, 3, 4}, 0, -2).not_followed, 1);
  set_picture(want, 20, 5, {"┌─┴┐───┤", "│  │   │", "└──┘   │", "       │"});
  EXPECT_EQ(picture_of(s), picture_of(want));
}

}  // namespace
