// Bad names and bad files given to F7 and F8 through the key reader, as a user
// would: a directory, files the user may not read or write, a device that
// takes no data, a device whose reads fail, the longest name the prompt takes,
// a line of a million characters and a binary file. Each must end with the
// program's own message on the console and nothing of the user's work lost.
#include <pwd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/autosave.h"
#include "app/recovery.h"
#include "console/key_queue.h"
#include "edit/modes/command_keys.h"
#include "screen/screen_file.h"
#include "system/atomic_file.h"
#include "test_support.h"

namespace {

using Page = std::array<std::string, CONSOLE_ROWS>;  // the console's rows, trailing blanks cut

// The keys of the command, handed over one per wait, and the console as it
// stood at each wait: the dialogs redraw the editing view as they return, so
// their messages can only be seen while they wait.
std::vector<uint16_t> script;
size_t script_at = 0;
std::vector<Page> pages;

void photograph_and_feed() {
  Page page;
  for (int r = 1; r <= CONSOLE_ROWS; ++r) {
    page[static_cast<size_t>(r - 1)] = console_line(r);
  }
  pages.push_back(page);
  if (script_at < script.size()) key_queue_push_deferred(script[script_at++]);
}

// Typed text followed by keys.
std::vector<uint16_t> typed(const std::string& text, std::initializer_list<uint16_t> then = {}) {
  std::vector<uint16_t> keys;
  for (char c : text) keys.push_back(static_cast<uint8_t>(c));
  keys.insert(keys.end(), then);
  return keys;
}

std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Whether some page shows `message` as the dialogs print it: an empty line,
// the message, and the name asked for again on the next line.
bool shown_then_asked_again(const char* message) {
  for (const Page& p : pages)
    for (size_t r = 1; r + 1 < p.size(); ++r)
      if (p[r] == message && p[r - 1].empty() && p[r + 1] == "Enter the file name :") return true;
  return false;
}

bool shown(const char* text) {
  for (const Page& p : pages)
    for (const std::string& row : p)
      if (row == text) return true;
  return false;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
  {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  chmod(path.c_str(), mode);
}

class HostileFileTest : public EditorTest {
 protected:
  std::string dir;  // scratch directory that any user may enter and write in

  void SetUp() override {
    EditorTest::SetUp();
    char pattern[] = "/tmp/framewry-hostile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    chmod(dir.c_str(), 0777);
    script.clear();
    script_at = 0;
    pages.clear();
    // The user's work: a screen that is neither the default nor a fresh load,
    // with a moved cursor and step, not yet saved.
    editor.mode = MODE_SINGLE;
    const char* lines[] = {"Hostile input must not cost", "the user a single character", "of this screen."};
    for (int r = 0; r < 3; ++r) std::memcpy(screen.rows[r], lines[r], std::strlen(lines[r]));
    screen.cur_col = 7;
    screen.cur_row = 2;
    screen.step_h = -2;
    screen.step_v = 1;
    editor.modified = 1;
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::all, ec);
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }

  std::string path(const std::string& name) const { return dir + "/" + name; }

  // Gives the key reader one command key followed by the keys of its dialog,
  // one per wait; the command must take exactly those keys.
  void run_command(const std::vector<uint16_t>& keys) {
    script = keys;
    script_at = 0;
    pages.clear();
    headless_on_wait(photograph_and_feed);
    EXPECT_EQ(read_command_key(), 0);
    headless_on_wait(nullptr);
    EXPECT_EQ(script_at, script.size()) << "the dialog ended before its keys were used";
    EXPECT_EQ(headless_exhausted(), 0) << "the dialog wanted more keys than it was given";
  }
};

// The screen record byte for byte: what "nothing lost" means.
bool same_screen(const Screen& a, const Screen& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<uint16_t> keys(std::initializer_list<uint16_t> k) { return k; }

TEST_F(HostileFileTest, SavingUnderANameThatDoesNotOpenKeepsTheWork) {
  std::filesystem::create_directory(path("subdir"));
  struct Case {
    const char* what;
    std::string name;
    bool exists;  // the overwrite question comes first
  };
  const Case cases[] = {
      {"a directory", path("subdir"), true},
      {"the scratch directory itself, with a slash", dir + "/", true},
      {"a name in a directory that does not exist", path("missing/screen.txt"), false},
      {"an empty name", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Screen before = screen;
    editor.file_name[0] = 0;
    run_command(keys({KC_F7}) + typed(c.name, {KC_ENTER}) + (c.exists ? typed("Y") : typed("")) + keys({KC_ESCAPE}));
    EXPECT_EQ(shown("This file exists. Overwrite (Y/N) ? Y"), c.exists);
    EXPECT_TRUE(shown_then_asked_again("File opening error - try again."));
    EXPECT_FALSE(shown("Screen saved."));
    EXPECT_TRUE(same_screen(screen, before));
    EXPECT_EQ(editor.modified, 1);
  }
  EXPECT_TRUE(std::filesystem::is_directory(path("subdir")));
  EXPECT_TRUE(std::filesystem::is_empty(path("subdir")));
  EXPECT_FALSE(std::filesystem::exists(path("missing")));
}

TEST_F(HostileFileTest, LoadingANameThatDoesNotOpenKeepsTheWork) {
  std::filesystem::create_directory(path("subdir"));
  const std::string cases[] = {path("subdir"), dir, path("missing"), path("missing/screen.txt"), ""};
  for (const std::string& name : cases) {
    SCOPED_TRACE(name);
    const Screen before = screen;
    editor.file_name[0] = 0;
    editor.mode = MODE_DOUBLE;
    editor.leave_mode = 0;
    run_command(keys({KC_F8}) + typed(name, {KC_ENTER, KC_ESCAPE}));
    EXPECT_TRUE(shown_then_asked_again("File opening error - try again."));
    EXPECT_FALSE(shown("Screen loaded."));
    EXPECT_TRUE(same_screen(screen, before));  // rows, size, cursor and step
    EXPECT_EQ(editor.modified, 1);
    EXPECT_EQ(editor.mode, MODE_SINGLE);  // F8 goes on in mode 3 whatever happened
    EXPECT_EQ(editor.leave_mode, 1);
  }
}

// While it lives, the process acts as the user "nobody" if it runs as root,
// for whom file permissions do not apply; the user comes back when it ends,
// however the test leaves.
struct AsOrdinaryUser {
  uid_t uid = geteuid();
  gid_t gid = getegid();
  AsOrdinaryUser() {
    if (uid != 0) return;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return;
    if (setegid(nobody->pw_gid) == 0 && seteuid(nobody->pw_uid) != 0) setegid(gid);
  }
  ~AsOrdinaryUser() {
    if (geteuid() != uid && seteuid(uid) != 0) std::abort();
    if (getegid() != gid && setegid(gid) != 0) std::abort();
  }
};

// Whether a file that no one may read stays closed to this process.
bool permissions_apply(const std::string& unreadable) {
  std::FILE* f = std::fopen(unreadable.c_str(), "rb");
  if (f) std::fclose(f);
  return f == nullptr;
}

TEST_F(HostileFileTest, FilesTheUserMayNotReadOrWrite) {
  const std::string unreadable = path("unreadable"), read_only = path("read-only");
  write_file(unreadable, std::string(30, 'u') + "\r\n", 0000);
  write_file(read_only, std::string(30, 'r') + "\r\n", 0444);
  std::filesystem::create_directory(path("locked"));
  write_file(path("locked/open.scr"), "old\r\n", 0666);
  chmod(path("locked").c_str(), 0555);
  const AsOrdinaryUser user;
  if (!permissions_apply(unreadable))
    GTEST_SKIP() << "file permissions do not apply to this process, not even as the user nobody";

  const Screen before = screen;
  run_command(keys({KC_F8}) + typed(unreadable, {KC_ENTER, KC_ESCAPE}));
  EXPECT_TRUE(shown_then_asked_again("File opening error - try again."));
  EXPECT_TRUE(same_screen(screen, before));

  editor.file_name[0] = 0;
  run_command(keys({KC_F7}) + typed(read_only, {KC_ENTER, 'Y', KC_ESCAPE}));
  EXPECT_TRUE(shown("This file exists. Overwrite (Y/N) ? Y"));
  EXPECT_TRUE(shown_then_asked_again("File opening error - try again."));

  editor.file_name[0] = 0;
  run_command(keys({KC_F7}) + typed(path("locked/new"), {KC_ENTER, KC_ESCAPE}));
  EXPECT_TRUE(shown_then_asked_again("File opening error - try again."));
  EXPECT_TRUE(same_screen(screen, before));
  EXPECT_EQ(editor.modified, 1);
  EXPECT_EQ(file_bytes(read_only), std::string(30, 'r') + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(path("locked/new")));

  // A file the user may write, in a directory that takes no temporary file:
  // saved where it is, as before saves were atomic.
  editor.file_name[0] = 0;
  run_command(keys({KC_F7}) + typed(path("locked/open.scr"), {KC_ENTER, 'Y', KC_ENTER}));
  EXPECT_TRUE(shown("Screen saved."));
  EXPECT_EQ(file_bytes(path("locked/open.scr")).substr(0, 27), "Hostile input must not cost");
}

TEST_F(HostileFileTest, ADeviceThatTakesNoDataGivesTheWritingError) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no writable /dev/full here";
  const Screen before = screen;
  run_command(keys({KC_F7}) + typed("/dev/full", {KC_ENTER, 'y', KC_ESCAPE}));
  EXPECT_TRUE(shown("This file exists. Overwrite (Y/N) ? Y"));
  EXPECT_TRUE(shown_then_asked_again("File writing error ! Try again."));
  EXPECT_FALSE(shown("Screen saved."));
  EXPECT_TRUE(same_screen(screen, before));
  EXPECT_EQ(editor.modified, 1);  // the work still counts as unsaved
}

// The names in a directory, sorted.
std::vector<std::string> names_in(const std::string& d) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(d)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// F7 over an existing design when the disk is full: the writing error, the
// name asked again, and the old file whole, not a torn start of the new one.
// A tmpfs of 8 KiB holds the old design and a page of filler.
TEST_F(HostileFileTest, AFullDiskLeavesTheOldFileWhole) {
  const std::string small = path("small");
  ASSERT_EQ(mkdir(small.c_str(), 0777), 0);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << ")";
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{small};
  const std::string design = small + "/design.scr", old = "the old design\r\n";
  write_file(design, old);
  std::FILE* filler = std::fopen((small + "/filler").c_str(), "wb");
  ASSERT_NE(filler, nullptr);
  std::setvbuf(filler, nullptr, _IONBF, 0);
  const std::string page(4096, 'f');
  while (std::fwrite(page.data(), 1, page.size(), filler) == page.size()) {}
  std::fclose(filler);

  run_command(keys({KC_F7}) + typed(design, {KC_ENTER, 'Y', KC_ESCAPE}));
  EXPECT_TRUE(shown("This file exists. Overwrite (Y/N) ? Y"));
  EXPECT_TRUE(shown_then_asked_again("File writing error ! Try again."));
  EXPECT_EQ(file_bytes(design), old);
  EXPECT_EQ(names_in(small), (std::vector<std::string>{"design.scr", "filler"}));
  EXPECT_EQ(editor.modified, 1);
}

// The same with a write that fails in the middle, and with a failing flush
// to the disk: each gives the writing error and leaves the old file whole.
TEST_F(HostileFileTest, AFailingWriteLeavesTheOldFileWhole) {
  const std::string design = path("design.scr"), old = "the old design\r\n";
  AtomicFaults midway, flush;
  midway.write_fails_after = 100;
  flush.fsync_fails = true;
  for (const AtomicFaults& faults : {midway, flush}) {
    write_file(design, old);
    atomic_file_inject(faults);
    editor.file_name[0] = 0;
    run_command(keys({KC_F7}) + typed(design, {KC_ENTER, 'Y', KC_ESCAPE}));
    atomic_file_inject({});
    EXPECT_TRUE(shown_then_asked_again("File writing error ! Try again."));
    EXPECT_EQ(file_bytes(design), old);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"design.scr"});
  }
}

TEST_F(HostileFileTest, AFileWhoseReadsFailGivesTheReadingErrorAndABlankScreen) {
  // Reading a process's own memory from address 0 fails at once.
  const char* name = "/proc/self/mem";
  std::FILE* f = std::fopen(name, "rb");
  if (!f) GTEST_SKIP() << name << " does not open here";
  const bool fails = std::fgetc(f) == EOF && std::ferror(f);
  std::fclose(f);
  if (!fails) GTEST_SKIP() << "reading " << name << " does not fail here";

  run_command(keys({KC_F8}) + typed(name, {KC_ENTER, KC_ESCAPE}));
  EXPECT_TRUE(shown_then_asked_again("File reading error ! Try again."));
  EXPECT_FALSE(shown("Screen loaded."));
  const Screen damaged = screen;
  screen_reset();
  EXPECT_TRUE(same_screen(damaged, screen)) << "a failed read leaves the blank 40 x 10 screen";
  EXPECT_EQ(editor.modified, 1);
  EXPECT_EQ(editor.mode, MODE_SINGLE);
}

TEST_F(HostileFileTest, TheLongestNameThePromptTakesSavesAndLoads) {
  // 79 characters in all; the 80th typed is not taken.
  const std::string prefix = dir + "/";
  const std::string name = prefix + std::string(79 - prefix.size() - 4, 'n') + ".txt";
  ASSERT_EQ(name.size(), 79u);
  const Screen before = screen;
  run_command(keys({KC_F7}) + typed(name + "X", {KC_ENTER, KC_ENTER}));
  EXPECT_TRUE(shown("Screen saved."));
  EXPECT_EQ(std::string(editor.file_name), name);
  EXPECT_EQ(editor.modified, 0);
  const std::string saved = file_bytes(name);
  ASSERT_EQ(saved.size(), 420u);  // 10 rows of 40 characters and CR LF
  EXPECT_EQ(saved.substr(0, 42), "Hostile input must not cost             \r\n");
  EXPECT_FALSE(std::filesystem::exists(name + "X"));

  // The name is offered again: Enter loads the file back.
  screen_reset();
  run_command(keys({KC_F8, KC_ENTER, KC_ENTER}));
  EXPECT_TRUE(shown("Screen loaded."));
  EXPECT_EQ(screen.width, 40);
  EXPECT_EQ(screen.height, 10);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(screen_row(r), std::string(reinterpret_cast<const char*>(before.rows[r])));
}

TEST_F(HostileFileTest, ALineOfAMillionCharactersFillsTheLargestScreen) {
  const std::string cycle = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string line;
  for (int i = 0; i < 1000000; ++i) line += cycle[static_cast<size_t>(i) % cycle.size()];
  write_file(path("long"), line + "\r\n");
  run_command(keys({KC_F8}) + typed(path("long"), {KC_ENTER, KC_ENTER}));
  EXPECT_TRUE(shown("Screen loaded."));
  EXPECT_EQ(editor.modified, 0);
  ASSERT_EQ(screen.width, 78);
  ASSERT_EQ(screen.height, 22);
  // Each read takes 80 characters of the line and keeps the first 78.
  for (int r = 0; r < 22; ++r) EXPECT_EQ(screen_row(r), line.substr(static_cast<size_t>(80 * r), 78)) << "row " << r;
  EXPECT_EQ(screen.cur_col, 0);
  EXPECT_EQ(screen.step_h, 1);
  EXPECT_EQ(screen.step_v, 0);
}

TEST_F(HostileFileTest, ABinaryFileLoadsByTheReadingRules) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  write_file(path("binary"), bytes);
  run_command(keys({KC_F8}) + typed(path("binary"), {KC_ENTER, KC_ENTER}));
  EXPECT_TRUE(shown("Screen loaded."));
  ASSERT_EQ(screen.width, 78);
  ASSERT_EQ(screen.height, 5);
  // Codes 0 to 10 are one line whose text ends at once, at the NUL; then three
  // reads of 80 characters cut to 78 (CR 13 and 1Ah stay as they are); then
  // the last five codes, 251 to 255.
  auto span = [&](int from, int count) { return bytes.substr(static_cast<size_t>(from), static_cast<size_t>(count)); };
  EXPECT_EQ(screen_row(0), std::string(78, ' '));
  EXPECT_EQ(screen_row(1), span(11, 78));
  EXPECT_EQ(screen_row(2), span(91, 78));
  EXPECT_EQ(screen_row(3), span(171, 78));
  EXPECT_EQ(screen_row(4), span(251, 5) + std::string(73, ' '));
}

// A FIFO nobody writes to, a socket, and a FIFO nobody reads from would
// block the program in raw mode with no key getting out: at F8 and F7 they
// are files that do not open. /dev/zero is read by the rules and ends after
// what a screen holds. Were any of them waited on, this test would not end.
TEST_F(HostileFileTest, FifosSocketsAndEndlessDevicesNeverBlockF8OrF7) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0666), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr = {};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path("sock").c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  for (const std::string& name : {path("fifo"), path("sock")}) {
    SCOPED_TRACE(name);
    const Screen before = screen;
    editor.file_name[0] = 0;
    run_command(keys({KC_F8}) + typed(name, {KC_ENTER, KC_ESCAPE}));
    EXPECT_TRUE(shown_then_asked_again("File opening error - try again."));
    EXPECT_TRUE(same_screen(screen, before));

    editor.file_name[0] = 0;
    run_command(keys({KC_F7}) + typed(name, {KC_ENTER, 'Y', KC_ESCAPE}));
    EXPECT_TRUE(shown("This file exists. Overwrite (Y/N) ? Y"));
    EXPECT_TRUE(shown_then_asked_again("File opening error - try again."));
    EXPECT_EQ(editor.modified, 1);
  }
  close(sock);

  editor.file_name[0] = 0;
  run_command(keys({KC_F8}) + typed("/dev/zero", {KC_ENTER, KC_ENTER}));
  EXPECT_TRUE(shown("Screen loaded."));
  EXPECT_EQ(screen.width, 20);
  EXPECT_EQ(screen.height, 22);
  for (int r = 0; r < 22; ++r) EXPECT_EQ(screen_row(r), std::string(20, ' ')) << "row " << r;
}

// The recovery file goes beside the last file loaded or saved, else to the
// first of the current directory, $HOME and $TMPDIR (or /tmp) that takes it;
// /proc stands for a current directory that takes no file, even for root.
class RecoveryTest : public HostileFileTest {
 protected:
  void SetUp() override {
    HostileFileTest::SetUp();
    recovery_forget();
    autosave_reset();
    old_cwd = std::filesystem::current_path();
    for (const char* var : {"HOME", "TMPDIR"}) {
      const char* v = std::getenv(var);
      saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    mkdir(path("home").c_str(), 0777);
    mkdir(path("tmp").c_str(), 0777);
  }
  void TearDown() override {
    std::filesystem::current_path(old_cwd);
    const char* vars[] = {"HOME", "TMPDIR"};
    for (size_t i = 0; i < 2; ++i) {
      if (saved[i])
        setenv(vars[i], saved[i]->c_str(), 1);
      else
        unsetenv(vars[i]);
    }
    HostileFileTest::TearDown();
  }
  std::filesystem::path old_cwd;
  std::vector<std::optional<std::string>> saved;
};

TEST_F(RecoveryTest, AnUnwritableDirectoryIsPassedOverAndTheFileNamed) {
  if (access("/proc", F_OK) != 0) GTEST_SKIP() << "no /proc";
  ASSERT_EQ(chdir("/proc"), 0);
  struct Case {
    const char* what;
    const char* home;    // nullptr: not set
    const char* tmpdir;  // nullptr: not set
    std::string written;
  };
  const Case cases[] = {
      {"$HOME", "home", "tmp", path("home/framewry.save")},
      {"$HOME takes no file, $TMPDIR", "/proc", "tmp", path("tmp/framewry.save")},
      {"$HOME not set, $TMPDIR, its name taken", nullptr, "tmp", path("tmp/framewry.save.1")},
      {"$HOME again, its name taken", "home", "tmp", path("home/framewry.save.1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto set = [this](const char* var, const char* value) {
      if (value == nullptr)
        unsetenv(var);
      else
        setenv(var, value[0] == '/' ? value : path(value).c_str(), 1);
    };
    set("HOME", c.home);
    set("TMPDIR", c.tmpdir);
    recovery_forget();  // each case a run of its own, its file left behind
    char name[4200];
    ASSERT_EQ(recovery_write(name, sizeof name), 0);
    EXPECT_EQ(std::string(name), c.written);
    std::string expected;  // the user's work: 10 rows of 40 characters
    for (int r = 0; r < 10; ++r) expected += std::string(reinterpret_cast<const char*>(screen.rows[r]), 40) + "\r\n";
    EXPECT_EQ(file_bytes(c.written), expected);
  }
}

// The file beside which the recovery file goes is the last one loaded or
// saved, not a name typed into a failed F8; a UTF-8 design is kept as UTF-8.
TEST_F(RecoveryTest, TheRecoveryFileFollowsTheLastGoodFileAndItsEncoding) {
  ASSERT_EQ(chdir(path("tmp").c_str()), 0);
  write_file(path("design.scr"), "\xE2\x95\x90\xC3\xA9\n");  // ═é in UTF-8
  run_command(keys({KC_F8}) + typed(path("design.scr"), {KC_ENTER, KC_ENTER}));
  ASSERT_TRUE(shown("Screen loaded."));
  editor.file_name[0] = 0;
  run_command(keys({KC_F8}) + typed(path("missing.scr"), {KC_ENTER, KC_ESCAPE}));
  ASSERT_TRUE(shown("File opening error - try again."));
  screen.rows[0][2] = 'x';
  editor.modified = 1;

  char name[4200];
  ASSERT_EQ(recovery_write(name, sizeof name), 0);
  EXPECT_EQ(std::string(name), path("design.scr.save"));
  const std::string blanks17(17, ' '), blanks20(20, ' ');
  EXPECT_EQ(file_bytes(name), "\xE2\x95\x90\xC3\xA9x" + blanks17 + "\r\n" + blanks20 + "\r\n" + blanks20 + "\r\n");
  EXPECT_FALSE(std::filesystem::exists(path("missing.scr.save")));

  // Nothing loaded or saved: the current directory.
  editor.last_path[0] = 0;
  editor.file_encoding = ENCODING_CP437;
  ASSERT_EQ(recovery_write(name, sizeof name), 0);
  EXPECT_EQ(std::string(name), "framewry.save");
  EXPECT_EQ(file_bytes(path("tmp/framewry.save")),
            "\xCD\x82x" + blanks17 + "\r\n" + blanks20 + "\r\n" + blanks20 + "\r\n");
}

}  // namespace
