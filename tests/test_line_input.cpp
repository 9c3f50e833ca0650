// The one-line entry of the command screens: editing at the end of an 80-byte
// buffer, echo on the console, Enter and Escape.
#include <cstring>
#include <string>

#include "console/key_codes.h"
#include "screens/dialog.h"
#include "screens/line_input.h"
#include "test_support.h"

namespace {

class LineInputTest : public EditorTest {
 protected:
  char buffer[80] = {};

  // Sets up a dialog page with a prompt line, as every caller does, so the
  // text starts at column 1 of row 2.
  void SetUp() override {
    EditorTest::SetUp();
    dialog_setup();
    tty_print("Prompt :\n");
  }
  void set(const std::string& text) { std::memcpy(buffer, text.c_str(), text.size() + 1); }
};

TEST_F(LineInputTest, ShowsTheOldTextAppendsAndConfirmsWithEnter) {
  set("old");
  headless_text("er\r");
  EXPECT_TRUE(line_input(buffer));
  EXPECT_STREQ(buffer, "older");
  EXPECT_EQ(console_line(2), "older");
  EXPECT_EQ(cursor_col(), 1);  // the closing line feed
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(headless_exhausted(), 0);
}

TEST_F(LineInputTest, PercentSignsInTheBufferPrintAsThemselves) {
  set("100%d%s%%");
  headless_keys({KC_ENTER});
  EXPECT_TRUE(line_input(buffer));
  EXPECT_EQ(console_line(2), "100%d%s%%");
  EXPECT_STREQ(buffer, "100%d%s%%");
}

TEST_F(LineInputTest, BackspaceErasesTheLastCharacterAndDoesNothingOnAnEmptyLine) {
  set("ab");
  headless_keys({KC_BACKSPACE, KC_BACKSPACE, KC_BACKSPACE, KC_BACKSPACE, 'c', KC_ENTER});
  EXPECT_TRUE(line_input(buffer));
  EXPECT_STREQ(buffer, "c");
  EXPECT_EQ(console_line(2), "c");

  // On an empty line nothing at all is printed: a mark under the cursor survives.
  set("");
  console.cells[2][0].ch = 'Q';
  headless_keys({KC_BACKSPACE, KC_ENTER});
  EXPECT_TRUE(line_input(buffer));
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(console_text(3, 1, 1), "Q");
}

TEST_F(LineInputTest, TakesAtMost79CharactersUntilBackspaceMakesRoom) {
  const std::string start(78, 'a');
  set(start);
  headless_keys({'b', 'c', 'd', KC_BACKSPACE, 'e', 'f', KC_ENTER});
  EXPECT_TRUE(line_input(buffer));
  EXPECT_EQ(std::string(buffer), start + "e");
  EXPECT_EQ(std::strlen(buffer), 79u);
  EXPECT_EQ(console_line(2), start + "e");  // column 80 stays free of the refused keys
}

TEST_F(LineInputTest, ExtendedKeysAreReadWholeAndIgnored) {
  // Their scan codes are letters and digits (K, ;, G, O, S, 5) that must not
  // slip in as typed characters.
  headless_keys({KC_LEFT, KC_F1, KC_HOME, KC_END, KC_DEL, 0x3500, KC_F10, 'x', KC_ENTER});
  EXPECT_TRUE(line_input(buffer));
  EXPECT_STREQ(buffer, "x");
  EXPECT_EQ(console_line(2), "x");
}

TEST_F(LineInputTest, ControlCodesAreIgnoredAndHighCharactersAccepted) {
  headless_keys({KC_TAB, 1, 7, KC_LINEFEED, 31, 0xCD, 'z', 0xFF, 0x80, KC_ENTER});
  EXPECT_TRUE(line_input(buffer));
  EXPECT_STREQ(buffer, "\xCDz\xFF\x80");
  EXPECT_EQ(console_text(2, 1, 5), "\xCDz\xFF\x80 ");
  EXPECT_EQ(console.bells, 0u);
}

TEST_F(LineInputTest, EscapeKeepsTheEditedTextForTheNextCall) {
  set("name");
  headless_keys({KC_BACKSPACE, 'E', KC_ESCAPE});
  EXPECT_FALSE(line_input(buffer));
  EXPECT_STREQ(buffer, "namE");

  tty_print("Again :\n");
  headless_keys({'!', KC_ENTER});
  EXPECT_TRUE(line_input(buffer));
  EXPECT_STREQ(buffer, "namE!");
  EXPECT_EQ(console_text(4, 1, 6), "namE! ");
}

TEST_F(LineInputTest, EnterOnAnEmptyLineConfirmsTheEmptyText) {
  headless_keys({KC_ENTER});
  EXPECT_TRUE(line_input(buffer));
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(cursor_row(), 3);
}

}  // namespace
