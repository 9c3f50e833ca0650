// The key reader: type-ahead discarded, command keys carried out, every
// other key handed back as its KeyCode.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "edit/modes/command_keys.h"
#include "test_support.h"
#include "view/editor_view.h"

namespace {

class KeyReaderTest : public EditorTest {
 protected:
  // The base set-up runs first because the view is drawn from the state it prepares. The tests
  // below rely on starting in MODE_SIZE with leave_mode, quit and insert_on at 0.
  void SetUp() override {
    EditorTest::SetUp();
    draw_editor_view();
  }
};

// Type-ahead and the keys queued by headless_keys are kept apart: the reader must throw away the
// first and still deliver both of the second.
TEST_F(KeyReaderTest, KeysTypedAheadAreDropped) {
  const std::vector<std::vector<uint16_t>> ahead = {
      {'x'},
      {KC_LEFT},                                 // an extended key
      {'a', 'a', 'a', 'a', 'a'},                 // a held-down key
      {KC_F1, KC_F10, 'Y', KC_F2, KC_INS, '5'},  // command keys typed ahead do nothing
  };
  for (const auto& keys : ahead) {
    SCOPED_TRACE(keys.size());
    headless_install();
    for (uint16_t k : keys) headless_type_ahead({k});
    headless_keys({'q', 'r'});
    EXPECT_EQ(read_command_key(), 'q');
    // The second call must not discard 'r', although it was queued before the first call.
    EXPECT_EQ(read_command_key(), 'r');
    EXPECT_EQ(headless_exhausted(), 0);
    EXPECT_EQ(editor.mode, MODE_SIZE);
    // KC_F2 in MODE_SIZE leaves the mode as it is, so only this flag would reveal one that slipped
    // through.
    EXPECT_EQ(editor.leave_mode, 0);
    EXPECT_EQ(editor.quit, 0);
    EXPECT_EQ(editor.insert_on, 0);
  }
}

// Plain characters keep their value in the low byte, while extended keys carry theirs in the high
// byte over a zero low byte, so KC_UP gives 0x4800. 0xCD and 0xFF must not be sign-extended: 0xFF
// has to stay 0x00FF and not become 0xFFFF.
TEST_F(KeyReaderTest, OtherKeysComeBackAsTheirCodes) {
  const struct {
    uint16_t key;
    KeyCode code;
  } cases[] = {
      {'a', 0x0061},         {'A', 0x0041},          {KC_ENTER, 0x000D},     {KC_BACKSPACE, 0x0008},
      {KC_ESCAPE, 0x001B},   {KC_LINEFEED, 0x000A},  {0xFF, 0x00FF},         {0xCD, 0x00CD},
      {KC_ALT_A, 0x1E00},    {KC_UP, 0x4800},        {KC_DEL, 0x5300},       {KC_ALT_0, 0x8100},
      {KC_SHIFT_F1, 0x5400}, {KC_ALT_RIGHT, 0x9D00}, {KC_CTRL_DOWN, 0x9100}, {KC_HOME, 0x4700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    headless_keys({c.key});
    EXPECT_EQ(read_command_key(), c.code);
    EXPECT_EQ(editor.mode, MODE_SIZE);
    EXPECT_EQ(editor.leave_mode, 0);
  }
  EXPECT_EQ(headless_exhausted(), 0);
}

// All nine pairs of old and new mode are tried. Choosing the mode already active still sets
// leave_mode.
TEST_F(KeyReaderTest, ModeKeysSetTheModeAndLeaveTheLoop) {
  const struct {
    int16_t from;
    uint16_t key;
    int16_t to;
  } cases[] = {
      {MODE_SIZE, KC_F2, MODE_SIZE},   {MODE_SIZE, KC_F3, MODE_SINGLE},   {MODE_SIZE, KC_F4, MODE_DOUBLE},
      {MODE_SINGLE, KC_F2, MODE_SIZE}, {MODE_SINGLE, KC_F3, MODE_SINGLE}, {MODE_SINGLE, KC_F4, MODE_DOUBLE},
      {MODE_DOUBLE, KC_F2, MODE_SIZE}, {MODE_DOUBLE, KC_F3, MODE_SINGLE}, {MODE_DOUBLE, KC_F4, MODE_DOUBLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    editor.mode = c.from;
    // The previous case left this at 1, which would let the check below pass without the reader
    // doing anything.
    editor.leave_mode = 0;
    headless_keys({c.key});
    EXPECT_EQ(read_command_key(), 0);
    EXPECT_EQ(editor.mode, c.to);
    EXPECT_EQ(editor.leave_mode, 1);
    EXPECT_EQ(editor.quit, 0);
  }
  EXPECT_EQ(headless_exhausted(), 0);
}

TEST_F(KeyReaderTest, F8LeftWithEscapeStillSwitchesToMode3) {
  for (int16_t from : {MODE_SIZE, MODE_DOUBLE, MODE_SINGLE}) {
    SCOPED_TRACE(from);
    editor.mode = from;
    editor.leave_mode = 0;
    editor.modified = 1;
    // A recognisable cell makes a cleared or reloaded screen show up in the comparison.
    screen.rows[0][0] = 'Z';
    const Screen before = screen;
    headless_keys({KC_F8, KC_ESCAPE});
    EXPECT_EQ(read_command_key(), 0);
    EXPECT_EQ(editor.mode, MODE_SINGLE);
    EXPECT_EQ(editor.leave_mode, 1);
    EXPECT_EQ(editor.modified, 1);
    EXPECT_EQ(std::memcmp(&screen, &before, sizeof screen), 0);
  }
  EXPECT_EQ(headless_exhausted(), 0);
}

TEST_F(KeyReaderTest, F8LoadsAndSwitchesToMode3) {
  // mkdtemp replaces the X characters in place, so this has to be a writable array.
  char tmpl[] = "/tmp/framewry-keys-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string name = std::string(tmpl) + "/k.txt";
  // The temporary stream is closed at the end of this statement, so the text is on disk before F8
  // reads it. Binary mode keeps the CR LF exactly as given.
  std::ofstream(name, std::ios::binary) << "abcdefghijklmnopqrstuvwxyz\r\n";
  // The extra byte copies the terminating NUL. With the name already in place, Enter alone accepts
  // it.
  std::memcpy(editor.file_name, name.c_str(), name.size() + 1);
  editor.modified = 1;
  headless_keys({KC_F8, KC_ENTER, ' '});
  EXPECT_EQ(read_command_key(), 0);
  EXPECT_EQ(editor.mode, MODE_SINGLE);
  EXPECT_EQ(editor.leave_mode, 1);
  EXPECT_EQ(editor.modified, 0);
  // The 26 letters alone make the width; CR and LF do not count.
  EXPECT_EQ(screen.width, 26);
  EXPECT_EQ(screen_row(0), "abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(headless_exhausted(), 0);
  // The file goes first because rmdir removes only an empty directory.
  std::remove(name.c_str());
  rmdir(tmpl);
}

TEST_F(KeyReaderTest, F10AnsweredNoKeepsGoingAndYesEnds) {
  editor.mode = MODE_DOUBLE;
  headless_keys({KC_F10, 'n'});
  EXPECT_EQ(read_command_key(), 0);
  EXPECT_EQ(editor.quit, 0);
  EXPECT_EQ(editor.leave_mode, 0);
  EXPECT_EQ(editor.mode, MODE_DOUBLE);

  // This half continues from the state checked above, with quit and leave_mode still 0.
  headless_keys({KC_F10, 'y'});
  EXPECT_EQ(read_command_key(), 0);
  EXPECT_EQ(editor.quit, 1);
  EXPECT_EQ(editor.leave_mode, 1);
  EXPECT_EQ(headless_exhausted(), 0);
}

TEST_F(KeyReaderTest, InsTogglesInsertModeAndItsMark) {
  // 40 columns: the mark stands in columns 20 to 24 of the top border.
  headless_keys({KC_INS});
  EXPECT_EQ(read_command_key(), 0);
  EXPECT_EQ(editor.insert_on, 1);
  // Seven cells from column 19 take in the five of the mark plus one border cell on each side, so
  // a mark that is too wide or shifted is caught.
  EXPECT_EQ(console_text(1, 19, 7), "\xCD Ins \xCD");
  EXPECT_EQ(editor.leave_mode, 0);

  headless_keys({KC_INS});
  EXPECT_EQ(read_command_key(), 0);
  EXPECT_EQ(editor.insert_on, 0);
  EXPECT_EQ(console_text(1, 19, 7), std::string(7, '\xCD'));
  EXPECT_EQ(headless_exhausted(), 0);
}

// The command screens take their own keys; the reader answers 0 and the key
// after them reaches the next call.
TEST_F(KeyReaderTest, CommandScreensConsumeTheirKeys) {
  const struct {
    const char* what;
    std::vector<uint16_t> keys;
  } cases[] = {
      {"F1 help", {KC_F1, KC_DOWN}},       {"F5 external editor left with Escape", {KC_F5, KC_ESCAPE}},
      {"F6 step", {KC_F6, '2', '-', '1'}}, {"F7 save left with Escape", {KC_F7, KC_ESCAPE}},
      {"F9 chart", {KC_F9, 'q'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (uint16_t k : c.keys) headless_keys({k});
    headless_keys({'z'});
    EXPECT_EQ(read_command_key(), 0);
    EXPECT_EQ(editor.leave_mode, 0);
    EXPECT_EQ(editor.mode, MODE_SIZE);
    // Getting 'z' here proves the command screen took exactly its own keys, neither leaving one
    // over nor swallowing the next.
    EXPECT_EQ(read_command_key(), 'z');
  }
  // The F6 case typed '2', '-', '1' with no Enter between: the first digit fills the horizontal
  // step and the signed one the vertical. Checked after the loop, the values must also survive F7
  // and F9.
  EXPECT_EQ(screen.step_h, 2);
  EXPECT_EQ(screen.step_v, -1);
  EXPECT_EQ(headless_exhausted(), 0);
}

}  // namespace
