// The flood fill of Alt-F without a block and the glyph replacement of Alt-R,
// on the screen record: a box's blank inside filled up to its lines and its
// text, regions touching the screen's edges, a region of one cell, a glyph
// already there; replacement in a block and on the whole screen.
#include <gtest/gtest.h>

#include "box_picture.h"
#include "edit/boxes/flood_fill.h"
#include "edit/boxes/glyph_replace.h"
#include "test_support.h"

namespace {

class RegionFillTest : public EditorTest {};

TEST_F(RegionFillTest, FloodFillByEquality) {
  struct Case {
    const char* name;
    Picture before;
    int col, row;
    const char* glyph;
    Picture after;
    int changed;
  };
  const Case cases[] = {
      {"a box's inside up to its lines and its text",
       {"┌──────┐", "│ ab   │", "│  ┌┐  │", "│  └┘  │", "│      │", "└──────┘"},
       1,
       1,
       "░",
       {"┌──────┐", "│░ab░░░│", "│░░┌┐░░│", "│░░└┘░░│", "│░░░░░░│", "└──────┘"},
       18},
      {"outside the box, to the screen's edges",
       {"┌┐", "└┘"},
       5,
       1,
       "x",
       {"┌┐xxxxxxxxxxxxxxxxxx", "└┘xxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx",
        "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx"},
       116},
      {"only steps up, down, left and right: a diagonal does not join", {"a ", " a"}, 0, 0, "b", {"b ", " a"}, 1},
      {"the same character, not just blanks", {"││ │"}, 0, 0, "║", {"║║ │"}, 2},
      {"the glyph already there: nothing", {"░░"}, 0, 0, "░", {"░░"}, 0},
      {"a title set into the edge is edge: its blanks are not filled from inside",
       {"┌─ Hi ─┐", "│      │", "└──────┘"},
       1,
       1,
       "░",
       {"┌─ Hi ─┐", "│░░░░░░│", "└──────┘"},
       6},
      {"nor from outside",
       {"┌─ Hi ─┐", "│      │", "└──────┘"},
       10,
       0,
       "x",
       {"┌─ Hi ─┐xxxxxxxxxxxx", "│      │xxxxxxxxxxxx", "└──────┘xxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx",
        "xxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxx"},
       96},
      {"a fill on the title stays on it", {"┌─ Hi there ─┐"}, 5, 0, "_", {"┌─ Hi_there ─┐"}, 1},
      {"blanks between lines without text are a gap, not a title",
       {"", "┌─  ─┐", "│    │", "└────┘"},
       1,
       2,
       "░",
       {"░░░░░░░░░░░░░░░░░░░░", "┌─░░─┐░░░░░░░░░░░░░░", "│░░░░│░░░░░░░░░░░░░░", "└────┘░░░░░░░░░░░░░░",
        "░░░░░░░░░░░░░░░░░░░░", "░░░░░░░░░░░░░░░░░░░░"},
       108},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_picture(screen, 20, 6, c.before);
    EXPECT_EQ(flood_fill(screen_grid(), c.col, c.row, static_cast<uint8_t>(cp437_of(c.glyph)[0])), c.changed);
    Screen want;
    set_picture(want, 20, 6, c.after);
    EXPECT_EQ(picture_of(screen), picture_of(want));
  }
}

TEST_F(RegionFillTest, AWholeScreenOfOneCharacter) {
  set_picture(screen, 78, 22, {});
  EXPECT_EQ(flood_fill(screen_grid(), 77, 21, static_cast<uint8_t>(cp437_of("▒")[0])), 78 * 22);
  for (int r = 0; r < 22; ++r) EXPECT_EQ(screen_row(r), std::string(78, static_cast<char>(cp437_of("▒")[0])));
}

// On mazes of two characters, a fill a row's run at a time takes exactly the
// cells a step-by-step walk from the cell reaches: spirals, combs and
// islands, where runs meet from above and below.
TEST_F(RegionFillTest, RunsFillWhatAStepByStepWalkReaches) {
  uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 300; ++round) {
    const int16_t w = static_cast<int16_t>(20 + next() % 59), h = static_cast<int16_t>(3 + next() % 20);
    set_picture(screen, w, h, {});
    const unsigned density = 20 + next() % 50;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) screen.rows[r][c] = next() % 100 < density ? '#' : ' ';
    const int col = static_cast<int>(next() % static_cast<unsigned>(w));
    const int row = static_cast<int>(next() % static_cast<unsigned>(h));
    // The walk: every cell reachable by single steps through equal cells.
    const uint8_t was = screen.rows[row][col];
    bool seen[MAX_HEIGHT][MAX_WIDTH] = {};
    int stack[MAX_HEIGHT * MAX_WIDTH][2], top = 0, reached = 0;
    seen[row][col] = true;
    stack[top][0] = col, stack[top++][1] = row;
    while (top > 0) {
      const int c = stack[--top][0], r = stack[top][1];
      ++reached;
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& d : steps) {
        const int nc = c + d[0], nr = r + d[1];
        if (nc < 0 || nr < 0 || nc >= w || nr >= h || seen[nr][nc] || screen.rows[nr][nc] != was) continue;
        seen[nr][nc] = true;
        stack[top][0] = nc, stack[top++][1] = nr;
      }
    }
    Screen before = screen;
    ASSERT_EQ(flood_fill(screen_grid(), col, row, 'o'), reached) << round;
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        ASSERT_EQ(screen.rows[r][c], seen[r][c] ? 'o' : before.rows[r][c]) << round << " at " << c << "," << r;
  }
}

TEST_F(RegionFillTest, ReplaceInABlockOrEverywhere) {
  set_picture(screen, 20, 3, {"─┼─┼─", "─┼─┼─"});
  EXPECT_EQ(glyph_replace(screen_grid(), {2, 0, 4, 1}, static_cast<uint8_t>(cp437_of("┼")[0]), '+'), 2);
  Screen want;
  set_picture(want, 20, 3, {"─┼─+─", "─┼─+─"});
  EXPECT_EQ(picture_of(screen), picture_of(want));
  EXPECT_EQ(glyph_replace(screen_grid(), {0, 0, 19, 2}, static_cast<uint8_t>(cp437_of("─")[0]), '='), 6);
  set_picture(want, 20, 3, {"=┼=+=", "=┼=+="});
  EXPECT_EQ(picture_of(screen), picture_of(want));
  EXPECT_EQ(glyph_replace(screen_grid(), {0, 0, 19, 2}, '=', '='), 0);
}

}  // namespace
