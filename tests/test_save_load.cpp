// F7 and F8: the save and load dialogs, their messages, retries and the
// files they leave.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "screen/screen_file.h"
#include "screens/save_load.h"
#include "system/file_names.h"
#include "test_support.h"
#include "wait_capture.h"

namespace {

// Sets LC_ALL for as long as it lives; the tests run in the C locale otherwise.
struct InLocale {
  explicit InLocale(const char* name) { ok = std::setlocale(LC_ALL, name) != nullptr; }
  ~InLocale() { std::setlocale(LC_ALL, "C"); }
  bool ok;
};

// Sets HOME (or unsets it, for nullptr) for as long as it lives.
struct WithHome {
  explicit WithHome(const char* value) {
    const char* old = std::getenv("HOME");
    had = old != nullptr;
    if (had) saved = old;
    if (value != nullptr)
      setenv("HOME", value, 1);
    else
      unsetenv("HOME");
  }
  ~WithHome() {
    if (had)
      setenv("HOME", saved.c_str(), 1);
    else
      unsetenv("HOME");
  }
  bool had;
  std::string saved;
};

class SaveLoadTest : public TempDirTest {
 protected:
  SaveLoadTest() : TempDirTest("/tmp/framewry-save-load-XXXXXX") {}

  void set_name(const std::string& name) {
    ASSERT_LT(name.size(), 80u);
    std::memcpy(editor.file_name, name.c_str(), name.size() + 1);
  }
  static void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The blank 40 x 10 screen as the file writer stores it.
  static std::string blank_file() {
    std::string s;
    for (int r = 0; r < 10; ++r) s += std::string(40, ' ') + "\r\n";
    return s;
  }
  // Checks rows 1.. of a picture against `rows`, and that the rest is blank.
  static void expect_page(const WaitPicture& p, const std::vector<std::string>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(p.text(static_cast<int>(i) + 1), rows[i]) << "row " << i + 1;
    for (int row = static_cast<int>(rows.size()) + 1; row <= 25; ++row) EXPECT_EQ(p.text(row), "") << "row " << row;
  }
};

TEST_F(SaveLoadTest, SaveOverAnExistingFileAnsweredYes) {
  const std::string name = path("old.txt");
  write_file(name, "something else\n");
  set_name(name);
  editor.modified = 1;
  capture_keys({KC_ENTER, 'y', ' '});
  save_command();
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(keys_left(), 0u);
  ASSERT_EQ(wait_pictures().size(), 3u);
  const WaitPicture& p = wait_pictures()[2];
  expect_page(p, {
                     "",
                     "",
                     "SAVING screen to a file. Press Esc to cancel.",
                     "",
                     "Enter the file name :",
                     name,
                     "",
                     "This file exists. Overwrite (Y/N) ? Y",
                     "",
                     "",
                     "Screen saved.",
                     "",
                     "Press any key to continue ...",
                 });
  EXPECT_EQ(p.cursor_row, 13);
  EXPECT_EQ(p.cursor_col, 31);
  EXPECT_EQ(p.cursor_shape, CURSOR_DIALOG);
  EXPECT_EQ(read_file(name), blank_file());
  EXPECT_EQ(editor.modified, 0);
}

TEST_F(SaveLoadTest, SaveToANewNameAsksNothingAndClearsModified) {
  const std::string name = path("new.txt");
  set_name(dir + "/");
  editor.modified = 1;
  capture_text("new.txt\r", {KC_DOWN});  // the extended key ends the wait whole
  save_command();
  EXPECT_EQ(wait_pictures().size(), 9u);  // 8 keys of the name, the key wait, nothing else
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_STREQ(editor.file_name, name.c_str());
  EXPECT_EQ(read_file(name), blank_file());
  EXPECT_EQ(editor.modified, 0);
  expect_page(wait_pictures().back(),
              {"", "", "SAVING screen to a file. Press Esc to cancel.", "", "Enter the file name :", name, "",
               "Screen saved.", "", "Press any key to continue ..."});
}

TEST_F(SaveLoadTest, OverwriteAnsweredNoAsksForTheNameAgain) {
  const std::string name = path("keep.txt");
  write_file(name, "keep me\n");
  set_name(name);
  editor.modified = 1;
  capture_keys({KC_ENTER, 'n', KC_ESCAPE});
  save_command();
  EXPECT_EQ(waits_past_script(), 0);
  ASSERT_EQ(wait_pictures().size(), 3u);
  expect_page(wait_pictures()[2],
              {
                  "", "", "SAVING screen to a file. Press Esc to cancel.", "", "Enter the file name :", name, "",
                  "This file exists. Overwrite (Y/N) ? N", "", "Enter the file name :",
                  name,  // still in the buffer
              });
  EXPECT_EQ(read_file(name), "keep me\n");
  EXPECT_EQ(editor.modified, 1);
}

TEST_F(SaveLoadTest, TheOverwriteQuestionTakesOnlyYAndN) {
  const std::string name = path("q.txt");
  write_file(name, "x");
  set_name(name);
  // Escape, Enter, other letters and extended keys (one whose scan code is
  // 'Y', one whose is 'N') are passed over without an echo.
  capture_keys({KC_ENTER, KC_ESCAPE, KC_ENTER, 'x', 'z', 0x5900, 0x4E00, KC_F10, 'y', ' '});
  save_command();
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(keys_left(), 0u);
  const auto& p = wait_pictures();
  ASSERT_EQ(p.size(), 10u);
  for (size_t i = 1; i < 8; ++i) EXPECT_EQ(p[i].text(8), "This file exists. Overwrite (Y/N) ?");
  EXPECT_EQ(p.back().text(8), "This file exists. Overwrite (Y/N) ? Y");
  EXPECT_EQ(read_file(name), blank_file());
}

TEST_F(SaveLoadTest, ADirectoryIsAskedAboutAndThenCannotBeOpened) {
  set_name(dir);
  capture_keys({KC_ENTER, 'Y', KC_ESCAPE});
  save_command();
  EXPECT_EQ(waits_past_script(), 0);
  ASSERT_EQ(wait_pictures().size(), 3u);
  const WaitPicture& p = wait_pictures()[2];
  EXPECT_EQ(p.text(8), "This file exists. Overwrite (Y/N) ? Y");
  EXPECT_EQ(p.text(9), "");
  EXPECT_EQ(p.text(10), "");
  EXPECT_EQ(p.text(11), "File opening error - try again.");
  EXPECT_EQ(p.text(12), "Enter the file name :");
  EXPECT_EQ(p.text(13), dir);
}

TEST_F(SaveLoadTest, AnEmptyNameCannotBeOpenedBySaveOrLoad) {
  editor.modified = 1;
  capture_keys({KC_ENTER, KC_ESCAPE});
  save_command();
  ASSERT_EQ(wait_pictures().size(), 2u);
  expect_page(wait_pictures()[1], {"", "", "SAVING screen to a file. Press Esc to cancel.", "", "Enter the file name :",
                                   "", "", "File opening error - try again.", "Enter the file name :"});
  EXPECT_EQ(editor.modified, 1);

  capture_keys({KC_ENTER, KC_ESCAPE});
  load_command();
  ASSERT_EQ(wait_pictures().size(), 2u);
  expect_page(wait_pictures()[1], {"LOADING screen from a text file. Press Esc to cancel.", "", "Enter the file name :",
                                   "", "", "File opening error - try again.", "Enter the file name :"});
  EXPECT_EQ(editor.modified, 1);
}

TEST_F(SaveLoadTest, AFailedWriteIsReportedAndTheNameAskedAgain) {
  if (!exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  set_name("/dev/full");
  editor.modified = 1;
  capture_keys({KC_ENTER, 'y', KC_ESCAPE});
  save_command();
  ASSERT_EQ(wait_pictures().size(), 3u);
  const WaitPicture& p = wait_pictures()[2];
  EXPECT_EQ(p.text(8), "This file exists. Overwrite (Y/N) ? Y");
  EXPECT_EQ(p.text(11), "File writing error ! Try again.");
  EXPECT_EQ(p.text(12), "Enter the file name :");
  EXPECT_EQ(p.text(13), "/dev/full");
  EXPECT_EQ(editor.modified, 1);
}

TEST_F(SaveLoadTest, EscapeAtTheSaveNameWritesNothing) {
  const std::string name = path("never.txt");
  set_name(name);
  editor.modified = 1;
  capture_keys({'x', KC_ESCAPE});
  save_command();
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_FALSE(exists(name));
  EXPECT_FALSE(exists(name + "x"));
  EXPECT_STREQ(editor.file_name, (name + "x").c_str());  // the edited name is kept
  EXPECT_EQ(editor.modified, 1);
}

TEST_F(SaveLoadTest, SaveDialogNeitherClearsNorChangesModified) {
  for (auto& cell : console.cells[24]) cell.ch = '#';
  editor.modified = 1;
  set_name(path("d.txt"));
  capture_keys({KC_ENTER});
  EXPECT_TRUE(save_dialog());
  EXPECT_EQ(editor.modified, 1);
  EXPECT_EQ(console_text(25, 1, 3), "###");
  EXPECT_EQ(read_file(path("d.txt")), blank_file());
}

TEST_F(SaveLoadTest, LoadReplacesTheScreen) {
  const std::string name = path("in.txt");
  write_file(name,
             "+-----------------------+\r\n"
             "| hello                 |\r\n"
             "+-----------------------+\r\n");
  set_name(name);
  screen.cur_col = 5;
  screen.cur_row = 2;
  screen.step_h = -3;
  screen.step_v = 2;
  editor.modified = 1;
  capture_keys({KC_ENTER, 'k'});
  load_command();
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(screen.width, 25);
  EXPECT_EQ(screen.height, 3);
  EXPECT_EQ(screen_row(0), "+-----------------------+");
  EXPECT_EQ(screen_row(1), "| hello                 |");
  EXPECT_EQ(screen.cur_col, 0);
  EXPECT_EQ(screen.cur_row, 0);
  EXPECT_EQ(screen.step_h, 1);
  EXPECT_EQ(screen.step_v, 0);
  EXPECT_EQ(editor.modified, 0);
  ASSERT_EQ(wait_pictures().size(), 2u);
  const WaitPicture& p = wait_pictures()[1];
  expect_page(p, {"LOADING screen from a text file. Press Esc to cancel.", "", "Enter the file name :", name, "",
                  "Screen loaded.", "", "Press any key to continue ..."});
  EXPECT_EQ(p.cursor_row, 8);
  EXPECT_EQ(p.cursor_col, 31);
  EXPECT_EQ(p.cursor_shape, CURSOR_DIALOG);
}

TEST_F(SaveLoadTest, LoadOfAMissingFileRetriesAndEscapeLeavesTheScreen) {
  const std::string name = path("missing.txt");
  set_name(name);
  screen.width = 33;
  screen.height = 4;
  screen.rows[1][3] = 'Z';
  screen.cur_col = 2;
  editor.modified = 1;
  const Screen before = screen;
  capture_keys({KC_ENTER, KC_ESCAPE});
  load_command();
  EXPECT_EQ(waits_past_script(), 0);
  EXPECT_EQ(std::memcmp(&screen, &before, sizeof screen), 0);
  EXPECT_EQ(editor.modified, 1);
  ASSERT_EQ(wait_pictures().size(), 2u);
  expect_page(wait_pictures()[1], {"LOADING screen from a text file. Press Esc to cancel.", "", "Enter the file name :",
                                   name, "", "File opening error - try again.", "Enter the file name :", name});
}

TEST_F(SaveLoadTest, LoadAfterAReadErrorLeavesTheBlankScreen) {
  // Reading /proc/self/mem from its start fails after the file has opened.
  set_name("/proc/self/mem");
  screen.width = 33;
  screen.height = 4;
  screen.rows[0][0] = 'Z';
  editor.modified = 1;
  capture_keys({KC_ENTER, KC_ESCAPE});
  load_command();
  ASSERT_EQ(wait_pictures().size(), 2u);
  const WaitPicture& p = wait_pictures()[1];
  if (p.text(6) == "File opening error - try again.") GTEST_SKIP() << "/proc/self/mem does not open here";
  EXPECT_EQ(p.text(6), "File reading error ! Try again.");
  EXPECT_EQ(p.text(7), "Enter the file name :");
  EXPECT_EQ(screen.width, 40);
  EXPECT_EQ(screen.height, 10);
  EXPECT_EQ(screen_row(0), std::string(40, ' '));
  EXPECT_EQ(editor.modified, 1);
}

// The name typed (code page 437, as the key decoder gives é: 82h) reaches the
// file system as UTF-8 in a UTF-8 locale and as its bytes in any other; F8
// then finds the file under the same typed name.
TEST_F(SaveLoadTest, TypedNamesReachTheFileSystemInTheLocalesEncoding) {
  // The longest name: 79 characters with the directory, those after it ═.
  const size_t frames = 79 - dir.size() - 1 - 4;
  const std::string frame(frames, '\xCD'), frame_utf8 = [frames] {
    std::string s;
    for (size_t i = 0; i < frames; ++i) s += "\xE2\x95\x90";
    return s;
  }();
  const struct {
    const char* locale;
    std::string typed;    // after the directory
    std::string on_disk;  // the file's name in the directory
  } cases[] = {
      {"C.UTF-8", "caf\x82.scr", "caf\xC3\xA9.scr"},
      {"C", "caf\x82.scr", "caf\x82.scr"},
      {"C.UTF-8", frame + ".scr", frame_utf8 + ".scr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.on_disk);
    const InLocale locale(c.locale);
    ASSERT_TRUE(locale.ok);
    const std::string typed = dir + "/" + c.typed;
    ASSERT_LE(typed.size(), 79u);
    screen_reset();
    set_name("");
    editor.modified = 1;
    capture_text(typed + "\r", {' '});
    save_command();
    EXPECT_EQ(waits_past_script(), 0);
    EXPECT_EQ(editor.modified, 0);
    EXPECT_EQ(read_file(path(c.on_disk)), blank_file());
    EXPECT_EQ(std::string(editor.last_path), path(c.on_disk));

    write_file(path(c.on_disk), "found\r\n");
    capture_keys({KC_ENTER, ' '});  // the name is offered again
    load_command();
    EXPECT_EQ(screen_row(0), "found" + std::string(15, ' '));
    std::filesystem::remove(path(c.on_disk));
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a second file appeared";
  }
}

// A design that came as UTF-8 is saved back as UTF-8 after an edit; one that
// came as code page 437 stays code page 437.
TEST_F(SaveLoadTest, ADesignIsSavedInTheEncodingItCameIn) {
  const std::string b17(17, ' ');
  const struct {
    const char* what;
    std::string file;   // as loaded
    std::string saved;  // after ü (81h) replaced the middle of the second row
    int16_t encoding;
  } cases[] = {
      {"UTF-8",
       "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n\xE2\x95\x91\xC3\xA9\xE2\x95\x91\n\xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D\n",
       "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97" + b17 + "\r\n\xE2\x95\x91\xC3\xBC\xE2\x95\x91" + b17 +
           "\r\n\xE2\x95\x9A\xE2\x95\x90\xE2\x95\x9D" + b17 + "\r\n",
       ENCODING_UTF8},
      {"code page 437", "\xC9\xCD\xBB\n\xBA\x82\xBA\n\xC8\xCD\xBC\n",
       "\xC9\xCD\xBB" + b17 + "\r\n\xBA\x81\xBA" + b17 + "\r\n\xC8\xCD\xBC" + b17 + "\r\n", ENCODING_CP437},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = path("design.scr");
    write_file(name, c.file);
    set_name(name);
    capture_keys({KC_ENTER, ' '});
    load_command();
    EXPECT_EQ(editor.file_encoding, c.encoding);
    EXPECT_EQ(screen_row(1), "\xBA\x82\xBA" + b17);
    screen.rows[1][1] = 0x81;  // the edit: é becomes ü
    editor.modified = 1;
    capture_keys({KC_ENTER, 'y', ' '});
    save_command();
    EXPECT_EQ(editor.modified, 0);
    EXPECT_EQ(read_file(name), c.saved);
  }
  // A failed load leaves the encoding of the design on the screen alone.
  set_name(path("missing.scr"));
  capture_keys({KC_ENTER, KC_ESCAPE});
  load_command();
  EXPECT_EQ(editor.file_encoding, ENCODING_CP437);
  EXPECT_EQ(std::string(editor.last_path), path("design.scr"));
}

// A typed name that starts with "~/", or is "~" alone, names a file under the
// home directory, as in a shell; every other "~" is part of the name.
TEST_F(SaveLoadTest, ALeadingTildeInATypedNameIsTheHomeDirectory) {
  const passwd* entry = getpwuid(getuid());
  const std::string passwd_home = entry != nullptr ? entry->pw_dir : "";
  const struct {
    const char* home;  // nullptr: HOME unset
    const char* locale;
    const char* typed;
    std::string path;
  } cases[] = {
      {"/home/me", "C", "~/a.scr", "/home/me/a.scr"},
      {"/home/me", "C", "~", "/home/me"},
      {"/home/me", "C", "~/", "/home/me/"},
      {"/home/me/", "C", "~/a.scr", "/home/me//a.scr"},
      {"/home/me", "C", "~me/a.scr", "~me/a.scr"},
      {"/home/me", "C", "~~/a.scr", "~~/a.scr"},
      {"/home/me", "C", "a~/b.scr", "a~/b.scr"},
      {"/home/me", "C", "./~/a.scr", "./~/a.scr"},
      {"/home/me", "C", " ~/a.scr", " ~/a.scr"},
      {"/home/me", "C", "a.scr~", "a.scr~"},
      {"/home/me", "C.UTF-8", "~/caf\x82.scr", "/home/me/caf\xC3\xA9.scr"},
      {"/h/\xC3\xA9", "C.UTF-8", "~/a.scr", "/h/\xC3\xA9/a.scr"},  // HOME's bytes go as they are
      {"/h/\x82", "C", "~/\x82", "/h/\x82/\x82"},
      {nullptr, "C", "~/a.scr", passwd_home + "/a.scr"},
      {"", "C", "~/a.scr", passwd_home + "/a.scr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.home != nullptr ? c.home : "(unset)") + " " + c.typed);
    if (c.home == nullptr || c.home[0] == '\0') {
      if (passwd_home.empty()) continue;  // the user has no entry here
    }
    const WithHome home(c.home);
    const InLocale locale(c.locale);
    ASSERT_TRUE(locale.ok);
    char out[FILE_PATH_BUFFER];
    EXPECT_TRUE(typed_name_to_path(c.typed, out, sizeof out));
    EXPECT_EQ(std::string(out), c.path);
  }
  // A path that does not fit is no path.
  const WithHome home("/home/me");
  char small[10] = "x";
  EXPECT_FALSE(typed_name_to_path("~/a.scr", small, sizeof small));
  EXPECT_EQ(std::string(small), "");
}

// F7 and F8 with "~/": the file goes to and comes from the home directory,
// and the name stays offered as typed.
TEST_F(SaveLoadTest, SaveAndLoadUnderTheHomeDirectory) {
  const WithHome home(dir.c_str());
  set_name("");
  editor.modified = 1;
  capture_text("~/home.scr\r", {' '});
  save_command();
  EXPECT_EQ(editor.modified, 0);
  EXPECT_EQ(read_file(path("home.scr")), blank_file());
  EXPECT_EQ(std::string(editor.file_name), "~/home.scr");
  EXPECT_EQ(std::string(editor.last_path), path("home.scr"));

  write_file(path("home.scr"), "found\r\n");
  capture_keys({KC_ENTER, ' '});
  load_command();
  EXPECT_EQ(screen_row(0), "found" + std::string(15, ' '));
  EXPECT_EQ(std::string(editor.file_name), "~/home.scr");
}

}  // namespace
