// Start-up and the main loop: COMSPEC, video settings, the command-line file,
// the mode loops one after another, and the farewell at the end.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/main_loop.h"
#include "console/key_codes.h"
#include "test_support.h"
#include "wait_capture.h"

namespace {

class MainLoopTest : public TempDirTest {
 protected:
  std::string saved_comspec;
  bool had_comspec = false;

  MainLoopTest() : TempDirTest("/tmp/framewry-main-XXXXXX") {}

  void SetUp() override {
    TempDirTest::SetUp();
    if (const char* c = std::getenv("COMSPEC")) {
      had_comspec = true;
      saved_comspec = c;
    }
  }
  void TearDown() override {
    if (had_comspec)
      setenv("COMSPEC", saved_comspec.c_str(), 1);
    else
      unsetenv("COMSPEC");
    TempDirTest::TearDown();
  }

  // A 25 x 3 screen file, its first row starting with "top".
  std::string make_screen_file(const std::string& name) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << "top                      \r\n"
                                             "|                       |\r\n"
                                             "+-----------------------+\r\n";
    return path;
  }
  static void start(const char* arg) {
    const char* argv[] = {"framewry", arg, nullptr};
    editor_startup(arg ? 2 : 1, argv);
  }
};

TEST_F(MainLoopTest, ComspecIsCopiedWholeOrNotAtAll) {
  const struct {
    const char* what;
    bool set;
    std::string value;
    std::string expected;
  } cases[] = {
      {"set", true, "/bin/sh", "/bin/sh"},
      {"127 characters", true, std::string(127, 'c'), std::string(127, 'c')},
      {"128 characters: cut off it would name another program", true, std::string(128, 'c'), ""},
      {"not set", false, "", ""},
      {"empty", true, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    editor_state_reset();
    std::strcpy(editor.comspec_path, "stale");
    if (c.set)
      setenv("COMSPEC", c.value.c_str(), 1);
    else
      unsetenv("COMSPEC");
    start(nullptr);
    EXPECT_EQ(std::string(editor.comspec_path), c.expected);
  }
}

TEST_F(MainLoopTest, VideoSettingsFollowTheAdapter) {
  const struct {
    int adapter;
    uint16_t port;
  } cases[] = {{3, 0x3D4}, {7, 0x3B4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adapter);
    console_reset();
    console.adapter_mode = c.adapter;
    console.video_mode = 1;
    start(nullptr);
    EXPECT_EQ(editor.crtc_port, c.port);
    EXPECT_EQ(console.video_mode, c.adapter == 7 ? 7 : 3);
  }
}

TEST_F(MainLoopTest, TheCommandLineFileDecidesTheStartingMode) {
  const std::string good = make_screen_file("good.txt");
  const std::string missing = dir + "/missing.txt";
  const struct {
    const char* what;
    const char* arg;
    int16_t mode;
    int16_t width;
  } cases[] = {
      {"no argument", nullptr, MODE_SIZE, 40},
      {"a readable file", good.c_str(), MODE_SINGLE, 25},
      {"a missing file", missing.c_str(), MODE_SIZE, 40},
      {"an empty argument", "", MODE_SIZE, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    editor_state_reset();
    screen_reset();
    screen.width = 33;  // start-up must reset it
    start(c.arg);
    EXPECT_EQ(editor.mode, c.mode);
    EXPECT_EQ(screen.width, c.width);
    EXPECT_EQ(editor.modified, 0);
    EXPECT_EQ(std::string(editor.file_name), c.arg ? c.arg : "");
    EXPECT_EQ(screen.cur_col, 0);
    EXPECT_EQ(screen.cur_row, 0);
  }
}

TEST_F(MainLoopTest, FurtherArgumentsAreIgnored) {
  const std::string good = make_screen_file("good.txt");
  const char* argv[] = {"framewry", good.c_str(), "/nonexistent/second", nullptr};
  editor_startup(3, argv);
  EXPECT_EQ(editor.mode, MODE_SINGLE);
  EXPECT_EQ(std::string(editor.file_name), good);
}

// A name the 80-byte buffer cannot hold is loaded by its full name, but it is
// never cut down to a shorter name that F7 would offer and write to.
TEST_F(MainLoopTest, ANameTooLongForTheBufferIsLoadedButNotOffered) {
  const std::string pad(200, 'n');
  const std::string fits = make_screen_file(pad.substr(0, 78 - dir.size()));  // 79 characters with dir and '/'
  ASSERT_EQ(fits.size(), 79u);
  start(fits.c_str());
  EXPECT_EQ(std::string(editor.file_name), fits);
  EXPECT_EQ(editor.mode, MODE_SINGLE);

  const std::string longer = make_screen_file(pad.substr(0, 79 - dir.size()));
  ASSERT_EQ(longer.size(), 80u);
  editor_state_reset();
  start(longer.c_str());
  EXPECT_STREQ(editor.file_name, "");
  EXPECT_EQ(editor.mode, MODE_SINGLE);
  EXPECT_EQ(screen_row(0).substr(0, 3), "top");
}

// A name from the command line is offered at F7 and F8 as the code page 437
// characters the user sees in the shell; one without that form still loads
// by its own bytes and is offered as an empty name.
TEST_F(MainLoopTest, CommandLineNamesAreOfferedAsTheirCodePage437Characters) {
  const struct {
    const char* locale;
    std::string name;     // as the shell passes it, after the directory
    std::string offered;  // what F7 and F8 offer after the directory, "" for nothing
  } cases[] = {
      {"C.UTF-8", "caf\xC3\xA9.scr", "caf\x82.scr"},
      {"C", "caf\xC3\xA9.scr", "caf\xC3\xA9.scr"},
      {"C.UTF-8", "caf\xE2\x82\xAC.scr", ""},  // € has no code page 437 form
      {"C.UTF-8", "caf\x82.scr", ""},          // not UTF-8
      {"C", "caf\x82.scr", "caf\x82.scr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.name);
    ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr);
    const std::string file = make_screen_file(c.name);
    editor_state_reset();
    start(file.c_str());
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(editor.mode, MODE_SINGLE);
    EXPECT_EQ(screen_row(0).substr(0, 3), "top");
    EXPECT_EQ(std::string(editor.file_name), c.offered.empty() ? "" : dir + "/" + c.offered);
    EXPECT_EQ(std::string(editor.last_path), file);
  }
}

// A FIFO or a socket at start-up would hang the program before the first
// key: it counts as a file that does not open, without a word. /dev/zero is
// read by the rules and gives the tallest empty screen.
TEST_F(MainLoopTest, AFifoOrASocketDoesNotLoadAndNeverBlocksStartUp) {
  const std::string fifo = dir + "/fifo", sock = dir + "/sock";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const struct {
    std::string name;
    int16_t mode, width, height;
  } cases[] = {{fifo, MODE_SIZE, 40, 10}, {sock, MODE_SIZE, 40, 10}, {"/dev/zero", MODE_SINGLE, 20, 22}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editor_state_reset();
    console_reset();
    start(c.name.c_str());
    EXPECT_EQ(editor.mode, c.mode);
    EXPECT_EQ(screen.width, c.width);
    EXPECT_EQ(screen.height, c.height);
    EXPECT_EQ(console_line(1), "") << "start-up says nothing";
    EXPECT_EQ(std::string(editor.last_path), c.mode == MODE_SINGLE ? c.name : "");
  }
  close(fd);
}

// ---- the main loop over the real mode loops -----------------------------------

TEST_F(MainLoopTest, WithoutAnArgumentTheBlankScreenShowsInMode2) {
  capture_keys({KC_F10, 'Y'});
  const char* argv[] = {"framewry", nullptr};
  editor_main(1, argv);
  EXPECT_EQ(waits_past_script(), 0);
  const WaitPicture& first = wait_pictures().at(0);
  const std::string status = first.text(25);
  const std::string tail = "F2 - screen size changing";
  ASSERT_GE(status.size(), tail.size());
  EXPECT_EQ(status.substr(status.size() - tail.size()), tail);
  EXPECT_NE(status.find("40x10"), std::string::npos);
  EXPECT_EQ(first.cursor_shape, CURSOR_HIDDEN);
  // The farewell banner is what stays.
  EXPECT_EQ(console_text(2, 14, 2), "\xD5\xCD");
  EXPECT_EQ(console_text(21, 14, 3), " \xD3\xC4");
  EXPECT_EQ(cursor_row(), 22);
  EXPECT_EQ(cursor_col(), 1);
}

TEST_F(MainLoopTest, AReadableFileShowsInMode3AndAnImmediateF10AsksNoSave) {
  const std::string good = make_screen_file("good.txt");
  capture_keys({KC_F10, 'Y'});
  const char* argv[] = {"framewry", good.c_str(), nullptr};
  editor_main(2, argv);
  EXPECT_EQ(waits_past_script(), 0);  // no save question after Y
  ASSERT_EQ(wait_pictures().size(), 2u);
  const WaitPicture& first = wait_pictures()[0];
  EXPECT_EQ(first.cursor_shape, CURSOR_NORMAL);
  EXPECT_EQ(first.cursor_col, 2);  // screen cell (0, 0) inside the frame
  EXPECT_EQ(first.cursor_row, 2);
  EXPECT_EQ(first.rows[1].substr(1, 3), "top");
  EXPECT_EQ(wait_pictures()[1].text(3), "           Are you sure you want to quit (Y/N) ?");
}

TEST_F(MainLoopTest, F3InMode3RedrawsAndGoesOnInMode3) {
  const std::string good = make_screen_file("good.txt");
  capture_keys({KC_F3, 'x', KC_F10, 'Y', 'N'});
  const char* argv[] = {"framewry", good.c_str(), nullptr};
  editor_main(2, argv);
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(editor.mode, MODE_SINGLE);
  EXPECT_EQ(screen_row(0).substr(0, 3), "xop");  // placed by the drawing loop entered again
  EXPECT_EQ(editor.quit, 1);
}

TEST_F(MainLoopTest, ASizeChangedInMode2HoldsInTheDrawingMode) {
  capture_keys({KC_RIGHT, KC_DOWN, KC_DOWN, KC_F3, KC_END, KC_F10, 'Y', 'N'});
  const char* argv[] = {"framewry", nullptr};
  editor_main(1, argv);
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(screen.width, 41);
  EXPECT_EQ(screen.height, 12);
  EXPECT_EQ(screen.cell_count, 41 * 12);
  // At the End key the drawing loop's view showed the new size.
  const WaitPicture& in_mode3 = wait_pictures().at(4);
  EXPECT_NE(in_mode3.text(25).find("41x12"), std::string::npos);
  EXPECT_EQ(in_mode3.cursor_shape, CURSOR_NORMAL);
}

TEST_F(MainLoopTest, F2InMode2LeavesTheResizeLoopAndEntersItAgain) {
  capture_keys({KC_F2, KC_LEFT, KC_F10, 'Y', 'N'});
  const char* argv[] = {"framewry", nullptr};
  editor_main(1, argv);
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(editor.mode, MODE_SIZE);
  EXPECT_EQ(screen.width, 39);
  EXPECT_EQ(wait_pictures().at(1).cursor_shape, CURSOR_HIDDEN);
}

}  // namespace
