// The second set of box keys through the drawing loop: Alt-S carries a block
// with its lines, Alt-A aligns and cycles, Alt-R asks for two glyphs, Alt-F
// without a block fills a region, Alt-J joins ASCII art, Alt-N shows the
// position. Each change is one undo step and the console shows what the row
// store holds; the prompts and the readout show in the top border.
#include <string>
#include <vector>

#include "box_picture.h"
#include "console/key_codes.h"
#include "edit/blocks/block.h"
#include "edit/history/history.h"
#include "mode_play.h"

namespace {

// What the program showed while it waited after the last key of a play.
struct Seen {
  std::string top;  // console row 1
  Picture design;   // the design window's cells, as shown
  std::vector<std::pair<int, int>> marked;
};
Seen seen;
void look() {
  seen = Seen{};
  seen.top = console_row(1);
  for (int r = 0; r < screen.height; ++r) {
    std::string bytes;
    for (int c = 0; c < screen.width; ++c) {
      bytes += static_cast<char>(shown(c, r));
      if (console.cells[r + 1][c + 1].attr == BLOCK_ATTR) seen.marked.emplace_back(c, r);
    }
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    seen.design.push_back(utf8_of(bytes));
  }
}

std::vector<std::pair<int, int>> rect(int l, int t, int r, int b) {
  std::vector<std::pair<int, int>> out;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) out.emplace_back(x, y);
  return out;
}

// The top border of a screen `w` wide with `mark` ending on column `last` (1-based).
std::string border_with(int w, const std::string& mark, int last) {
  std::string row = cp437_of("╔") + std::string(static_cast<size_t>(w), '\xCD') + cp437_of("╗");
  const std::string bytes = cp437_of(mark);
  row.replace(static_cast<size_t>(last) - bytes.size(), bytes.size(), bytes);
  return row + std::string(80 - row.size(), ' ');
}

class BoxToolsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor.mode = MODE_SINGLE;
  }
  // A screen of `w` x `h` holding the picture, the cursor at (col, row), taken
  // as the history's start and shown.
  static void start(int16_t w, int16_t h, const Picture& rows, int col = 0, int row = 0) {
    set_picture(screen, w, h, rows);
    screen.cur_col = static_cast<int16_t>(col);
    screen.cur_row = static_cast<int16_t>(row);
    history_reset();
    draw_editor_view();
  }
  static void play_and_look(std::initializer_list<uint16_t> keys) { play_then(keys, look); }
  static Picture want(int16_t w, int16_t h, const Picture& rows) {
    Screen s;
    set_picture(s, w, h, rows);
    return picture_of(s);
  }
};

constexpr uint16_t CROSS = 0xC5;  // ┼ typed
constexpr uint16_t DASH = 0xC4;   // ─ typed

// ---- Alt-S -----------------------------------------------------------------

const Picture BOX_AND_WALL = {"          │", "          │", "          │", "  ┌──┐    │",
                              "  │  ├────┤", "  └──┘    │", "          │", "          │"};
const Picture BOX_MOVED_UP = {"          │", "          │", "  ┌──┐    │", "  │  ├┐   │",
                              "  └──┘└───┤", "          │", "          │", "          │"};
#define MARK_BOX KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN

TEST_F(BoxToolsTest, AltSCarriesTheBlockWithItsLinesAndShowsThemWhileItGoes) {
  start(30, 8, BOX_AND_WALL, 2, 3);
  play_and_look({MARK_BOX, KC_ALT_S, KC_UP});
  // Carried one row up: the lines follow on the screen, the row store waits.
  EXPECT_EQ(seen.design, want(30, 8, BOX_MOVED_UP));
  EXPECT_EQ(seen.marked, rect(2, 2, 5, 4));
  EXPECT_EQ(picture_of(screen), want(30, 8, BOX_AND_WALL));
  EXPECT_FALSE(history_undo());

  start(30, 8, BOX_AND_WALL, 2, 3);
  play_and_look({MARK_BOX, KC_ALT_S, KC_UP, KC_ENTER});
  EXPECT_EQ(picture_of(screen), want(30, 8, BOX_MOVED_UP));
  EXPECT_EQ(seen.design, picture_of(screen));
  EXPECT_TRUE(seen.marked.empty());
  // One step: Alt-Z gives the screen back.
  play({KC_ALT_Z});
  EXPECT_EQ(picture_of(screen), want(30, 8, BOX_AND_WALL));
  EXPECT_EQ(editor.modified, 0);
}

// An arrow into a box: the arrowhead is the line's end, so the line meets
// the box at its T and follows it, the arrowhead still against the box;
// nothing is left pointing at where the box was.
TEST_F(BoxToolsTest, AltSTakesAnArrowIntoTheBoxAlong) {
  const Picture boxes = {"┌──┐      ┌──┐", "│A ├─────►┤B │", "└──┘      └──┘"};
  start(30, 8, boxes, 11, 1);
  play({KC_ALT_K, KC_ALT_S, KC_DOWN, KC_DOWN, KC_ENTER});
  EXPECT_EQ(picture_of(screen, 5),
            (Picture{"┌──┐", "│A ├────┐", "└──┘    │ ┌──┐", "        └►┤B │", "          └──┘"}));
  play({KC_ALT_Z});
  EXPECT_EQ(picture_of(screen, 5), (Picture{"┌──┐      ┌──┐", "│A ├─────►┤B │", "└──┘      └──┘", "", ""}));
  EXPECT_EQ(screen.cur_col, 11) << "the cursor where Alt-S was pressed";
  EXPECT_EQ(screen.cur_row, 1);
}

TEST_F(BoxToolsTest, AltSEscapeLeavesEverythingAndALineLeftBehindIsSaid) {
  start(30, 8, BOX_AND_WALL, 2, 3);
  play_and_look({MARK_BOX, KC_ALT_S, KC_UP, KC_ESCAPE});
  EXPECT_EQ(picture_of(screen), want(30, 8, BOX_AND_WALL));
  EXPECT_EQ(seen.design, picture_of(screen));
  EXPECT_FALSE(history_undo());

  // Five cells right the block covers the line's far end: the line stays.
  start(30, 8, BOX_AND_WALL, 2, 3);
  play_and_look({MARK_BOX, KC_ALT_S, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT});
  EXPECT_EQ(seen.top, border_with(30, " 1 not followed ", 2 + 16));  // from column 3
  start(30, 8, BOX_AND_WALL, 2, 3);
  play_and_look({MARK_BOX, KC_ALT_S, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_ENTER});
  EXPECT_EQ(seen.top.substr(2, cp437_of(" 1 not followed ").size()), cp437_of(" 1 not followed "));
}

// ---- Alt-A -----------------------------------------------------------------

TEST_F(BoxToolsTest, AltACentresThenRightThenLeftWhenPressedRightAfter) {
  struct Case {
    std::vector<uint16_t> keys;
    const char* row;
  };
  const Case cases[] = {
      {{KC_ALT_A}, "│   ab   │"},
      {{KC_ALT_A, KC_ALT_A}, "│      ab│"},
      {{KC_ALT_A, KC_ALT_A, KC_ALT_A}, "│ab      │"},
      {{KC_ALT_A, KC_ALT_A, KC_ALT_A, KC_ALT_A}, "│   ab   │"},
      {{KC_ALT_A, KC_RIGHT, KC_LEFT, KC_ALT_A}, "│   ab   │"},  // not right after: centred again
  };
  for (const Case& c : cases) {
    start(30, 8, {"", "│ab      │"}, 3, 1);
    for (uint16_t k : c.keys) headless_keys({k});
    play_done_hook = look;
    play_queued();
    EXPECT_EQ(picture_of(screen, 2)[1], c.row) << c.keys.size();
    EXPECT_EQ(seen.design[1], c.row);
  }
  play({KC_ALT_Z});
  EXPECT_EQ(picture_of(screen, 2)[1], "│ab      │");
}

TEST_F(BoxToolsTest, AltAOnATitleAndOnABlockWhichStaysMarked) {
  start(30, 8, {"┌─ Menu ─────────┐", "│                │", "└────────────────┘"}, 5, 0);
  play({KC_ALT_A});
  EXPECT_EQ(picture_of(screen, 1)[0], "┌───── Menu ─────┐");

  start(30, 8, {"ab", "  cd", "x"}, 0, 0);
  play_and_look({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_ALT_A});
  EXPECT_EQ(picture_of(screen, 3), (Picture{"  ab", "  cd", "x"}));
  EXPECT_EQ(seen.marked, rect(0, 0, 5, 1));
  EXPECT_EQ(editor.modified, 1);
}

TEST_F(BoxToolsTest, AltAWithNothingToMoveChangesNothing) {
  start(30, 8, {"", "│   ab   │"}, 3, 1);
  play({KC_ALT_A});
  EXPECT_EQ(picture_of(screen, 2)[1], "│   ab   │");
  EXPECT_EQ(editor.modified, 0);
  EXPECT_FALSE(history_undo());
}

// ---- Alt-R -----------------------------------------------------------------

TEST_F(BoxToolsTest, AltRAsksForBothGlyphsInTheTopBorder) {
  start(30, 8, {"─┼─┼─", "─┼─┼─"});
  play_and_look({KC_ALT_R});
  EXPECT_EQ(seen.top.substr(2, 7), " Find? ");
  play_and_look({KC_ALT_R, CROSS});
  EXPECT_EQ(seen.top.substr(2, 17), cp437_of(" Replace ┼ with? "));
  play_and_look({KC_ALT_R, CROSS, '+'});
  EXPECT_EQ(picture_of(screen, 2), (Picture{"─+─+─", "─+─+─"}));
  EXPECT_EQ(seen.design[0], "─+─+─");
  EXPECT_EQ(seen.top, border_with(30, "═", 2));  // the question gone
  play({KC_ALT_Z});
  EXPECT_EQ(picture_of(screen, 2), (Picture{"─┼─┼─", "─┼─┼─"}));
}

TEST_F(BoxToolsTest, AltREscapeAtEitherStepAndTheBlockAndThePicker) {
  struct Case {
    std::vector<uint16_t> keys;
    const char* row;
  };
  // Once the prompt is gone the keys after Escape are typed as usual.
  const Case cases[] = {
      {{KC_ALT_R, KC_ESCAPE, CROSS, '+'}, "┼+─┼─"},
      {{KC_ALT_R, CROSS, KC_ESCAPE, '+'}, "+┼─┼─"},
  };
  for (const Case& c : cases) {
    start(30, 8, {"─┼─┼─"});
    for (uint16_t k : c.keys) headless_keys({k});
    play_queued();
    EXPECT_EQ(picture_of(screen, 1)[0], c.row);
    EXPECT_EQ(border_marks.note[0], 0);
  }
  // In a block only, which stays marked.
  start(30, 8, {"─┼─┼─", "─┼─┼─"});
  play_and_look({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_ALT_R, CROSS, '+'});
  EXPECT_EQ(picture_of(screen, 2), (Picture{"─+─┼─", "─+─┼─"}));
  EXPECT_EQ(seen.marked, rect(0, 0, 2, 1));
  // Alt-G's picker gives a glyph too: it starts on code 1, ☺.
  start(30, 8, {"☺ ☺", "─"});
  play({KC_ALT_R, KC_ALT_G, KC_ENTER, DASH});
  EXPECT_EQ(picture_of(screen, 2), (Picture{"─ ─", "─"}));
}

// ---- Alt-F without a block ---------------------------------------------------

TEST_F(BoxToolsTest, AltFWithoutABlockFillsTheRegionAtTheCursor) {
  const Picture box = {"┌────┐", "│ ab │", "│    │", "└────┘"};
  start(30, 8, box, 1, 2);
  play_and_look({KC_ALT_F});
  EXPECT_EQ(seen.top.substr(2, 12), " Fill with? ");
  start(30, 8, box, 1, 2);
  play_and_look({KC_ALT_F, KC_ALT_1});
  const Picture filled = {"┌────┐", "│░ab░│", "│░░░░│", "└────┘"};
  EXPECT_EQ(picture_of(screen, 4), filled);
  EXPECT_EQ(Picture(seen.design.begin(), seen.design.begin() + 4), filled);
  play({KC_ALT_Z});
  EXPECT_EQ(picture_of(screen, 4), box);
  // Escape instead of a glyph: nothing.
  start(30, 8, box, 1, 2);
  play({KC_ALT_F, KC_ESCAPE});
  EXPECT_EQ(picture_of(screen, 4), box);
  EXPECT_EQ(editor.modified, 0);
}

// The title Alt-A sets into a frame's edge is part of the frame: Alt-F
// inside fills up to it, the blanks beside it staying, and so does a fill
// outside.
TEST_F(BoxToolsTest, AltFStopsAtATitleInTheFramesEdge) {
  const Picture box = {"┌────────────────┐", "│                │", "└────────────────┘"};
  start(30, 5, box, 8, 0);
  for (const char ch : std::string("Settings")) headless_keys({static_cast<uint16_t>(ch)});
  headless_keys({KC_ALT_A, KC_DOWN, KC_ALT_F, KC_ALT_1});
  play_queued();
  const Picture inside = {"┌─── Settings ───┐", "│░░░░░░░░░░░░░░░░│", "└────────────────┘"};
  EXPECT_EQ(picture_of(screen, 3), inside);
  play({KC_DOWN, KC_DOWN, KC_ALT_F, 'x'});
  EXPECT_EQ(picture_of(screen),
            (Picture{"┌─── Settings ───┐xxxxxxxxxxxx", "│░░░░░░░░░░░░░░░░│xxxxxxxxxxxx",
                     "└────────────────┘xxxxxxxxxxxx", std::string(30, 'x'), std::string(30, 'x')}));
}

// ---- Alt-J -------------------------------------------------------------------

TEST_F(BoxToolsTest, AltJJoinsTheScreenOrTheBlock) {
  const Picture art = {"+--+  +--+", "|ab|  |cd|", "+--+  +--+"};
  start(30, 8, art);
  play_and_look({KC_ALT_J});
  const Picture joined = {"┌──┐  ┌──┐", "│ab│  │cd│", "└──┘  └──┘"};
  EXPECT_EQ(picture_of(screen, 3), joined);
  EXPECT_EQ(Picture(seen.design.begin(), seen.design.begin() + 3), joined);
  play({KC_ALT_Z});
  EXPECT_EQ(picture_of(screen, 3), art);

  play({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN, KC_ALT_J});
  EXPECT_EQ(picture_of(screen, 3), (Picture{"┌──┐  +--+", "│ab│  |cd|", "└──┘  +--+"}));
}

// Strokes draw as they always have: a frame drawn stroke by stroke closes
// with a T at its first corner, a stroke started from a line's last cell
// makes a T there. Alt-J mends them: an arm that points at a cell with no
// arm back is taken off where the glyph keeps two arms or more.
TEST_F(BoxToolsTest, AltJMendsTheLooseArmsStrokesLeave) {
  start(30, 8, {}, 1, 1);
  play({KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_DOWN, KC_ALT_DOWN, KC_ALT_LEFT, KC_ALT_LEFT,
        KC_ALT_LEFT, KC_ALT_LEFT, KC_ALT_UP, KC_ALT_UP});
  EXPECT_EQ(picture_of(screen, 4), (Picture{"", " ┬───┐", " │   │", " └───┘"}));
  play({KC_ALT_J});
  EXPECT_EQ(picture_of(screen, 4), (Picture{"", " ┌───┐", " │   │", " └───┘"}));
  play({KC_ALT_Z});
  EXPECT_EQ(picture_of(screen, 4), (Picture{"", " ┬───┐", " │   │", " └───┘"})) << "one step";

  start(30, 8, {}, 1, 1);
  play({KC_ALT_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT, KC_LEFT, KC_ALT_DOWN, KC_ALT_DOWN});
  EXPECT_EQ(picture_of(screen, 3), (Picture{"", " ──┬", "   │"}));
  play({KC_ALT_J});
  EXPECT_EQ(picture_of(screen, 3), (Picture{"", " ──┐", "   │"}));
}

TEST_F(BoxToolsTest, AltJTakesOffOnlyArmsThatReachNothing) {
  struct Case {
    const char* what;
    Picture before;
    std::vector<uint16_t> keys;
    Picture after;
  };
  const Case cases[] = {
      {"a crossing with two loose arms becomes a line", {"─┼─"}, {KC_ALT_J}, {"───"}},
      {"a line's single ends stay, and a T with one arm left stays", {"─", "", "├"}, {KC_ALT_J}, {"─", "", "├"}},
      {"a title set into the line reaches the arm toward it",
       {"┬ Hi ─┐", "│     │"},
       {KC_ALT_J},
       {"┌ Hi ─┐", "│     │"}},
      {"an arrowhead ends the line its arm points at", {"──►┼─", "   │"}, {KC_ALT_J}, {"──►┬─", "   │"}},
      {"in a block only, its neighbours outside read as they are",
       {"─┼─┬", " │ │"},
       {KC_ALT_B, KC_RIGHT, KC_ALT_J},
       {"─┬─┬", " │ │"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(30, 8, c.before, c.keys.size() > 1 ? 1 : 0, 0);
    for (uint16_t k : c.keys) headless_keys({k});
    play_queued();
    EXPECT_EQ(picture_of(screen, static_cast<int>(c.after.size())), c.after);
  }
}

// ---- Alt-N -------------------------------------------------------------------

TEST_F(BoxToolsTest, AltNShowsThePositionAndTheBlocksSizeBesideTheRightCorner) {
  start(30, 8, {});
  play_and_look({});
  EXPECT_EQ(seen.top, border_with(30, "═", 2));  // off at start
  play_and_look({KC_ALT_N, KC_RIGHT, KC_RIGHT, KC_DOWN});
  EXPECT_EQ(seen.top, border_with(30, " 3,2 ", 31));
  play_and_look({KC_ALT_B, KC_RIGHT, KC_DOWN});
  EXPECT_EQ(seen.top, border_with(30, " 2x2  4,3 ", 31));
  play_and_look({KC_ESCAPE, KC_ALT_N});
  EXPECT_EQ(seen.top, border_with(30, "═", 2));
}

TEST_F(BoxToolsTest, AltNNeverCoversTheInsertMarkAndKeepsTheLineMemory) {
  // 20 wide: " Ins " in columns 10 to 14 leaves 7 cells, too few for the size.
  start(20, 5, {});
  editor.insert_on = 1;
  draw_editor_view();
  play_and_look({KC_ALT_N, KC_ALT_B, KC_RIGHT});
  std::string want_top = border_with(20, " 2,1 ", 21);
  want_top.replace(9, 5, " Ins ");
  EXPECT_EQ(seen.top.substr(0, 22), want_top.substr(0, 22));
  // A stroke, Alt-N, a stroke: the corner still turns.
  start(30, 8, {});
  play({KC_ALT_RIGHT, KC_ALT_N, KC_ALT_DOWN});
  EXPECT_EQ(picture_of(screen, 1), (Picture{"─┐"}));
}

}  // namespace
