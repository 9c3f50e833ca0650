// Joining ASCII art into box lines (Alt-J, --import --boxes) on the screen
// record: frames, junctions and crossings, double '=' lines, the box glyphs
// already there joining the new lines, text left alone beside and inside the
// art, the edges of the screen and of a block.
#include <gtest/gtest.h>

#include "box_picture.h"
#include "edit/boxes/ascii_join.h"
#include "test_support.h"

namespace {

class AsciiJoinTest : public EditorTest {};

TEST_F(AsciiJoinTest, PicturesJoined) {
  struct Case {
    const char* name;
    Picture before, after;
  };
  const Case cases[] = {
      {"a frame with text in it", {"+--+", "|ab|", "+--+"}, {"┌──┐", "│ab│", "└──┘"}},
      {"junctions and a crossing",
       {"+--+--+", "|  |  |", "+--+--+", "|  |  |", "+--+--+"},
       {"┌──┬──┐", "│  │  │", "├──┼──┤", "│  │  │", "└──┴──┘"}},
      {"'=' lines are double", {"+==+", "|  |", "+==+"}, {"╒══╕", "│  │", "╘══╛"}},
      {"a '+' between '-' and '=' takes the double", {"+-+=+", "| | |", "+-+-+"}, {"┌─╤═╕", "│ │ │", "└─┴─┘"}},
      {"text beside and inside stays",
       {"co-op  +--+  a | b", "x+y    |= |", "i = 1  +--+  a - b", "", "C++-like"},
       {"co-op  ┌──┐  a | b", "x+y    │= │", "i = 1  └──┘  a - b", "", "C++-like"}},
      {"a line without a '+' at its ends", {"a -- b", "", "|", "|"}, {"a ── b", "", "│", "│"}},
      {"a '+' with one line stays", {"+---->", "", "+-+"}, {"+────>", "", "+-+"}},
      {"box glyphs already there join the new lines",
       {"│--", "", "┌──+", "│  |", "└──+"},
       {"├──", "", "┌──┐", "│  │", "└──┘"}},
      {"a double box glyph joins by the junction rule", {"║---", "═+", " |"}, {"╟───", "═╕", " │"}},
      {"a line that meets another from the side joins it as a T",
       {"+--+  +--+", "|ab|--|cd|", "+--+  +--+", "", "-----", "  |", "====="},
       {"┌──┐  ┌──┐", "│ab├──┤cd│", "└──┘  └──┘", "", "──┬──", "  │", "══╧══"}},
      {"joined art stays as it is", {"┌──┬──┐", "│  │  │", "└──┴──┘"}, {"┌──┬──┐", "│  │  │", "└──┴──┘"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_picture(screen, 40, 10, c.before);
    ascii_join(screen_grid(), {0, 0, 39, 9});
    Screen want;
    set_picture(want, 40, 10, c.after);
    EXPECT_EQ(picture_of(screen), picture_of(want));
  }
}

TEST_F(AsciiJoinTest, AtTheScreensEdgesAndTheCountOfCellsChanged) {
  // A frame in each corner of the smallest screen.
  set_picture(screen, 20, 3, {"+-+              +-+", "| |              | |", "+-+              +-+"});
  EXPECT_EQ(ascii_join(screen_grid(), {0, 0, 19, 2}), 16);
  Screen want;
  set_picture(want, 20, 3, {"┌─┐              ┌─┐", "│ │              │ │", "└─┘              └─┘"});
  EXPECT_EQ(picture_of(screen), picture_of(want));
  EXPECT_EQ(ascii_join(screen_grid(), {0, 0, 19, 2}), 0);
}

TEST_F(AsciiJoinTest, OnlyTheBlockIsReadAndChanged) {
  // The block holds the frame's left half: its '-' end at the block's edge
  // still has a '-' beside it inside; the right half stays ASCII.
  set_picture(screen, 40, 10, {"+----+", "|    |", "+----+"});
  ascii_join(screen_grid(), {0, 0, 2, 2});
  Screen want;
  set_picture(want, 40, 10, {"┌──--+", "│    |", "└──--+"});
  EXPECT_EQ(picture_of(screen), picture_of(want));
}

}  // namespace
