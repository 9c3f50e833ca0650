// The box keys through the drawing loop: Alt-W frames the marked block,
// Alt-E's erase mode with its mark and its Alt-arrows and drags, Alt-D
// restyles, Alt-K and the double click mark the box around a cell; each
// change one undo step, the console showing what the row store holds.
#include <string>
#include <vector>

#include "box_picture.h"
#include "console/key_codes.h"
#include "edit/blocks/block.h"
#include "edit/boxes/erase_mode.h"
#include "edit/history/history.h"
#include "mode_play.h"

namespace {

// What the program showed while it waited after the last key of a play.
struct Seen {
  std::string top;                          // console row 1
  std::vector<std::pair<int, int>> marked;  // design cells in reverse video
  bool erasing = false;
};
Seen seen;
void look() {
  seen = Seen{};
  seen.top = console_row(1);
  for (int r = 0; r < screen.height; ++r)
    for (int c = 0; c < screen.width; ++c)
      if (console.cells[r + 1][c + 1].attr == BLOCK_ATTR) seen.marked.emplace_back(c, r);
  seen.erasing = erase_mode.on;
}

class BoxKeysTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    block_reset();
    erase_mode = EraseMode{};
    editor.mode = MODE_SINGLE;
    blank_screen(30, 8);
  }
  // Writes the picture from (0, 0), takes it as the history's start and shows it.
  static void start(std::initializer_list<std::string> rows) {
    put_picture(0, 0, rows);
    history_reset();
    draw_editor_view();
  }
  static void play_and_look(std::initializer_list<uint16_t> keys) { play_then(keys, look); }
  static std::vector<std::string> stored(int h) { return stored_picture(0, 0, 9, h); }
  static void expect_shown_as_stored() {
    EXPECT_EQ(shown_picture(0, 0, screen.width, screen.height), stored_picture(0, 0, screen.width, screen.height));
  }
  // The top border of the 30-wide screen with `mark` from its third column.
  static std::string top_with(const std::string& mark) {
    std::string s = std::string("\xC9") + std::string(30, '\xCD') + "\xBB" + std::string(48, ' ');
    return s.replace(2, mark.size(), mark);
  }
};

TEST_F(BoxKeysTest, AltWFramesTheMarkedBlockInTheModesStyle) {
  start({"", " Hello", "", "   ║"});
  at(1, 1);
  play_and_look({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_ALT_W});
  EXPECT_EQ(stored(4), (std::vector<std::string>{"┌─────┐  ", "│Hello│  ", "└─────┘  ", "   ║     "}));
  EXPECT_EQ(seen.marked, rect(1, 1, 5, 1)) << "the word stays marked";
  expect_shown_as_stored();
  EXPECT_EQ(editor.modified, 1);

  // Mode 4 over it: the frame turns double; one undo step takes it back.
  editor.mode = MODE_DOUBLE;
  at(1, 1);
  play({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_ALT_W});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"╔═════╗  ", "║Hello║  ", "╚═════╝  "}));
  play({KC_ALT_Z});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"┌─────┐  ", "│Hello│  ", "└─────┘  "}));
  play({KC_ALT_Z});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"         ", " Hello   ", "         "}));
  EXPECT_FALSE(history_undo());

  // A block over the double line below, framed in mode 3.
  editor.mode = MODE_SINGLE;
  at(2, 3);
  play({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN, KC_ALT_W});
  EXPECT_EQ(stored_picture(2, 3, 3, 3), (std::vector<std::string>{"┌╫┐", "│ │", "└─┘"}));
  expect_shown_as_stored();
}

// A frame drawn over the same frame, or lines restyled to the style they
// have, change no cell: the screen is not counted as changed, and no undo
// step is made. Restyled to the other style, it is.
TEST_F(BoxKeysTest, AFrameOrARestyleThatChangesNoCellLeavesTheScreenUnchanged) {
  start({"┌─────┐", "│ ab  │", "└─────┘"});
  editor.modified = 0;
  // Marked from its bottom-right corner up and left: Down would count as a change.
  at(6, 2);
  play({KC_ALT_B, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_UP, KC_UP, KC_ALT_W, KC_ALT_D});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"┌─────┐  ", "│ ab  │  ", "└─────┘  "}));
  EXPECT_EQ(editor.modified, 0);
  EXPECT_FALSE(history_undo());

  editor.mode = MODE_DOUBLE;
  at(6, 2);
  play({KC_ALT_B, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_LEFT, KC_UP, KC_UP, KC_ALT_D});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"╔═════╗  ", "║ ab  ║  ", "╚═════╝  "}));
  EXPECT_EQ(editor.modified, 1);
  EXPECT_TRUE(history_undo());
}

TEST_F(BoxKeysTest, AltWAltDAndAltKWithoutABlockOrABoxDoNothing) {
  start({"abc"});
  at(4, 4);
  play({KC_ALT_RIGHT});  // the line memory to keep
  editor.modified = 0;
  const Snapshot before = snapshot();
  play_and_look({KC_ALT_W, KC_ALT_D, KC_ALT_K});
  EXPECT_EQ(changed_since(before), Cells{});
  EXPECT_TRUE(seen.marked.empty());
  EXPECT_EQ(editor.last_dir, DIR_RIGHT) << "keys without a meaning here";
  EXPECT_EQ(editor.modified, 0);
}

// The example: erase mode, Alt-Up on a divider's middle; then on the edge.
TEST_F(BoxKeysTest, EraseModeTakesLinePiecesAwayAndMendsTheirJoints) {
  start({"┌──┬──┐", "│  │  │", "└──┴──┘"});
  at(3, 1);
  play_and_look({KC_ALT_E, KC_ALT_UP});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"┌─────┐  ", "│     │  ", "└─────┘  "}));
  EXPECT_EQ(screen.cur_col, 3);
  EXPECT_EQ(screen.cur_row, 0) << "on the top edge";
  EXPECT_EQ(seen.top, top_with(" Erase "));
  EXPECT_TRUE(seen.erasing);
  expect_shown_as_stored();

  SetUp();
  start({"┌──┬──┐", "│  │  │", "└──┴──┘"});
  at(3, 1);
  play_and_look({KC_ALT_E, KC_ALT_UP, KC_ALT_UP, KC_ALT_E});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"┌── ──┐  ", "│     │  ", "└─────┘  "}))
      << "the edge cell erased too, its neighbours line ends";
  EXPECT_EQ(screen.cur_row, 0) << "at the edge the cursor stays";
  EXPECT_EQ(seen.top, top_with("")) << "Alt-E again: the mark goes";
  EXPECT_FALSE(seen.erasing);
  play({KC_ALT_Z});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"┌──┬──┐  ", "│  │  │  ", "└──┴──┘  "}))
      << "the run of erasures, one step";
  EXPECT_FALSE(history_undo());
}

TEST_F(BoxKeysTest, EraseModeLeavesTextAndTheCtrlArrowsAlone) {
  start({"A─┼─B"});
  at(0, 0);
  play({KC_ALT_E, KC_ALT_RIGHT, KC_CTRL_RIGHT, KC_ALT_RIGHT, KC_ALT_RIGHT});
  // A stays; Ctrl-Right blanks the ─ beside it as always; the ┼ and the
  // last ─ are erased; the cursor stops on B.
  EXPECT_EQ(stored(1), (std::vector<std::string>{"A   B    "}));
  EXPECT_EQ(screen.cur_col, 4);
  play({KC_ALT_E, KC_ALT_RIGHT});
  EXPECT_EQ(stored(1), (std::vector<std::string>{"A   B    "})) << "nor is B erased";
}

TEST_F(BoxKeysTest, F3F4AndALoadEndEraseModeAndTheInsertMarkStays) {
  for (uint16_t end : {KC_F3, KC_F4, KC_F8}) {
    SCOPED_TRACE(end);
    SetUp();
    editor.insert_on = 1;
    start({});
    headless_keys({KC_ALT_E});
    play_done_hook = look;
    headless_keys({end});
    if (end == KC_F8) headless_keys({KC_ESCAPE});  // the name asked for, left empty
    play_queued();
    EXPECT_FALSE(erase_mode.on);
    std::string plain = top_with("");
    plain.replace(14, 5, " Ins ");
    EXPECT_EQ(console_row(1), plain) << "the view again, without the mark";
  }
  // While it is on, both marks show.
  SetUp();
  editor.insert_on = 1;
  start({});
  play_and_look({KC_ALT_E});
  std::string both = top_with(" Erase ");
  both.replace(14, 5, " Ins ");
  EXPECT_EQ(seen.top, both);
}

TEST_F(BoxKeysTest, ADragInEraseModeErasesTheCellsItWalksThrough) {
  start({"┌──┬──┐", "│  │  │", "└──┴──┘"});
  headless_keys({KC_ALT_E});
  headless_mouse(MouseButton::left, MouseAction::press, 3 + 2, 0 + 2);
  headless_mouse(MouseButton::left, MouseAction::drag, 3 + 2, 2 + 2);
  headless_mouse(MouseButton::left, MouseAction::release, 3 + 2, 2 + 2);
  play_queued();
  EXPECT_EQ(stored(3), (std::vector<std::string>{"┌── ──┐  ", "│     │  ", "└── ──┘  "}))
      << "the divider with its two ends, the last under the pointer at the release";
  expect_shown_as_stored();
  play({KC_ALT_Z});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"┌──┬──┐  ", "│  │  │  ", "└──┴──┘  "})) << "one step";
}

TEST_F(BoxKeysTest, AltDRestylesTheMarkedBlockAndStaysMarked) {
  start({"╔═╤═╗", "║ │ ║", "╚═╧═╝"});
  editor.mode = MODE_DOUBLE;
  at(1, 1);
  play_and_look({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_ALT_D});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"╔═╦═╗    ", "║ ║ ║    ", "╚═╩═╝    "}));
  EXPECT_EQ(seen.marked, rect(1, 1, 3, 1));
  expect_shown_as_stored();
  play({KC_ALT_Z});
  EXPECT_EQ(stored(3), (std::vector<std::string>{"╔═╤═╗    ", "║ │ ║    ", "╚═╧═╝    "}));
}

// A title set into a frame's edge is part of the frame: Alt-W over a titled
// frame of the other style restyles it, its title kept, instead of taking
// the title for text and framing one cell further out.
TEST_F(BoxKeysTest, AltWOverATitledFrameRestylesIt) {
  start({"", " ┌─ Hi ─┐", " │      │", " └──────┘"});
  editor.mode = MODE_DOUBLE;
  at(3, 2);
  play_and_look({KC_ALT_K, KC_ALT_W});
  EXPECT_EQ(stored_picture(0, 0, 10, 5),
            (std::vector<std::string>{"          ", " ╔═ Hi ═╗ ", " ║      ║ ", " ╚══════╝ ", "          "}));
  EXPECT_EQ(seen.marked, rect(1, 1, 8, 3));
  // Back to single, with the block marked by hand.
  editor.mode = MODE_SINGLE;
  at(1, 1);
  play({KC_ALT_B, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_RIGHT, KC_DOWN, KC_DOWN, KC_ALT_W});
  EXPECT_EQ(stored_picture(0, 0, 10, 5),
            (std::vector<std::string>{"          ", " ┌─ Hi ─┐ ", " │      │ ", " └──────┘ ", "          "}));
}

// Alt-D on a compartment: where a single line from outside meets the new
// double edge the single arm stays single (╧, ╟); a line that runs on into
// the block, or only touches it, takes the style as before. A titled line
// from outside counts as a line.
TEST_F(BoxKeysTest, AltDKeepsTheStyleOfLinesFromOutside) {
  start({
      "┌────┬────┬────┐",  // 0
      "│    │    │    │",  // 1
      "├────┴────┤    │",  // 2
      "│         ├────┤",  // 3
      "│         │    │",  // 4
      "└─────────┴────┘",  // 5
  });
  editor.mode = MODE_DOUBLE;
  at(4, 3);
  play({KC_ALT_K, KC_ALT_D});
  EXPECT_EQ(stored_picture(0, 0, 16, 6), (std::vector<std::string>{
                                             "┌────┬────┬────┐",
                                             "│    │    │    │",
                                             "╠════╧════╣    │",
                                             "║         ╟────┤",
                                             "║         ║    │",
                                             "╚═════════╩────┘",
                                         }));
  SetUp();
  start({"┌────┐", "│    ├ Hi ─┐", "└────┘     │"});
  editor.mode = MODE_DOUBLE;
  at(2, 1);
  play({KC_ALT_K, KC_ALT_D});
  EXPECT_EQ(stored_picture(0, 0, 12, 3), (std::vector<std::string>{"╔════╗      ", "║    ╟ Hi ─┐", "╚════╝     │"}));
}

TEST_F(BoxKeysTest, AltKMarksTheBoxAroundTheCursorForTheBlockKeys) {
  start({"┌──┬────┐", "│  │ ab │", "└──┴────┘"});
  at(5, 1);
  play_and_look({KC_ALT_K});
  EXPECT_EQ(seen.marked, rect(3, 0, 8, 2)) << "the right panel, fixed";
  EXPECT_EQ(screen.cur_col, 5) << "the cursor stays";
  expect_shown_as_stored();

  // The block keys act on it: a copy, then Alt-D in mode 4.
  editor.mode = MODE_DOUBLE;
  at(5, 1);
  play_and_look({KC_ALT_K, KC_ALT_C, KC_ALT_D});
  EXPECT_EQ(block_buffer_width(), 6);
  EXPECT_EQ(block_buffer_height(), 3);
  EXPECT_EQ(stored(3), (std::vector<std::string>{"┌──╦════╗", "│  ║ ab ║", "└──╩════╝"}));
  EXPECT_EQ(seen.marked, rect(3, 0, 8, 2));

  // Alt-K while marking: the box replaces the block being marked.
  at(1, 1);
  play_and_look({KC_ALT_B, KC_RIGHT, KC_ALT_K});
  EXPECT_EQ(seen.marked, rect(0, 0, 3, 2));
}

// Alt-K again while the box it marked is still marked: the smallest frame
// around that box, the next box out, sharing edges with it or not; at the
// outermost the block stays as it is.
TEST_F(BoxKeysTest, AltKAgainMarksTheNextBoxOut) {
  start({
      "╔═════════════╗",  // 0
      "║ ┌────┬────┐ ║",  // 1
      "║ │ ┌┐ │    │ ║",  // 2
      "║ │ └┘ │    │ ║",  // 3
      "║ └────┴────┘ ║",  // 4
      "╚═════════════╝",  // 5
  });
  struct Case {
    std::vector<uint16_t> keys;
    std::vector<std::pair<int, int>> marked;
  };
  const Case cases[] = {
      {{KC_ALT_K}, rect(4, 2, 5, 3)},
      {{KC_ALT_K, KC_ALT_K}, rect(2, 1, 7, 4)},             // the compartment round the small box
      {{KC_ALT_K, KC_ALT_K, KC_ALT_K}, rect(2, 1, 12, 4)},  // the frame it is a compartment of
      {{KC_ALT_K, KC_ALT_K, KC_ALT_K, KC_ALT_K}, rect(0, 0, 14, 5)},
      {{KC_ALT_K, KC_ALT_K, KC_ALT_K, KC_ALT_K, KC_ALT_K}, rect(0, 0, 14, 5)},  // the outermost stays
      {{KC_ALT_K, KC_RIGHT, KC_LEFT, KC_ALT_K}, rect(4, 2, 5, 3)},              // marked anew: the box round the cursor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    at(4, 2);
    for (uint16_t k : c.keys) headless_keys({k});
    play_done_hook = look;
    play_queued();
    EXPECT_EQ(seen.marked, c.marked);
    EXPECT_EQ(screen.cur_col, 4) << "the cursor stays";
    EXPECT_FALSE(history_undo());
  }
  // The block keys act on the box marked last.
  at(4, 2);
  play({KC_ALT_K, KC_ALT_K, KC_ALT_C});
  EXPECT_EQ(block_buffer_width(), 6);
  EXPECT_EQ(block_buffer_height(), 4);
}

TEST_F(BoxKeysTest, ADoubleClickMarksTheBoxUnderThePointer) {
  start({"", " ┌───┐", " │   │", " └───┘"});
  at(20, 6);
  auto click = [](int c, int r, uint8_t clicks) {
    headless_mouse(MouseButton::left, MouseAction::press, c + 2, r + 2, 0, clicks);
    headless_mouse(MouseButton::left, MouseAction::release, c + 2, r + 2);
  };
  click(3, 2, 1);
  click(3, 2, 2);
  headless_mouse(MouseButton::left, MouseAction::press, 3 + 2, 2 + 2, 0, 2);
  headless_mouse(MouseButton::left, MouseAction::drag, 6 + 2, 5 + 2);  // a drag after it draws nothing
  headless_mouse(MouseButton::left, MouseAction::release, 6 + 2, 5 + 2);
  const Snapshot before = snapshot();
  headless_keys({});
  play_done_hook = look;
  play_queued();
  EXPECT_EQ(seen.marked, rect(1, 1, 5, 3));
  EXPECT_EQ(store_changes(before), Cells{});
  EXPECT_EQ(screen.cur_col, 3);
  EXPECT_EQ(screen.cur_row, 2);
  EXPECT_FALSE(history_undo());

  // Where no box is, the double click only moves the cursor.
  click(10, 6, 1);
  click(10, 6, 2);
  play_and_look({});
  EXPECT_TRUE(seen.marked.empty());
  EXPECT_EQ(screen.cur_col, 10);
}

}  // namespace
