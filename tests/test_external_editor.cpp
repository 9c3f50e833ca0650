// F5, the external editor: small shell scripts stand in for the editor, and
// each test runs in a fresh current directory so that any temporary file left
// behind shows in its listing.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/key_queue.h"
#include "records/editor_state.h"
#include "screen/screen.h"
#include "screens/external_editor.h"
#include "system/os_services.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {
// The headless backend, plus a copy of the console at every wait for a key
// (the dialog page is gone once the editing view is redrawn) and a count of
// the terminal hand-overs.
const Backend* headless = nullptr;
std::string page[CONSOLE_ROWS];
int suspends = 0, resumes = 0;
int suspended_at_run = -1;  // how many suspends had happened when a resume came

void record_present() {
  for (int r = 0; r < CONSOLE_ROWS; ++r) page[r] = console_row(r + 1);
  headless->present();
}
void record_suspend() { ++suspends; }
void record_resume() {
  suspended_at_run = suspends;
  ++resumes;
}
void pass_fill(bool wait) { headless->fill_keys(wait); }
void pass_beep() { headless->beep(); }
const Backend recording = {record_present, pass_fill, pass_beep, record_suspend, record_resume, nullptr};

std::string read_file(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream f(name, std::ios::binary);
  f << bytes;
}

// The names in a directory.
std::vector<std::string> listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

// The screen text file of `rows` rows of `width` characters as the writer stores it.
std::string screen_file(int width, int rows) {
  std::string s;
  for (int r = 0; r < rows; ++r) s += std::string(static_cast<size_t>(width), ' ') + "\r\n";
  return s;
}

// Puts `text` into row `r` of the screen from column 0.
void put_row(int r, const std::string& text) { std::memcpy(screen.rows[r], text.data(), text.size()); }

class ExternalEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    headless = backend_current();
    backend_install(&recording);
    for (auto& row : page) row.clear();
    suspends = resumes = 0;
    suspended_at_run = -1;

    char scripts_templ[] = "/tmp/fw-editors-XXXXXX";
    char work_templ[] = "/tmp/fw-work-XXXXXX";
    ASSERT_NE(mkdtemp(scripts_templ), nullptr);
    ASSERT_NE(mkdtemp(work_templ), nullptr);
    scripts = scripts_templ;
    work = work_templ;
    old_cwd = fs::current_path();
    enter(work);
  }

  void TearDown() override {
    fs::current_path(old_cwd);
    fs::remove_all(scripts);
    fs::remove_all(work);
    std::setlocale(LC_ALL, "C");
    backend_install(headless);
  }

  // Makes `dir` (created when missing) the current directory.
  void enter(const std::string& dir) {
    fs::create_directories(dir);
    cwd = dir;
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }

  // Writes an editor script; its body sees the file as $1. Returns the
  // command that runs it.
  std::string script(const std::string& name, const std::string& body) {
    const std::string path = scripts + "/" + name;
    write_file(path, "#!/bin/sh\nLC_ALL=C; export LC_ALL\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
  }

  // F5 with `command` already in the editor command buffer, accepted with
  // Enter; the 'x' answers the key wait that follows a failure.
  void hand_off(const std::string& command) {
    std::snprintf(editor.editor_cmd, sizeof editor.editor_cmd, "%s", command.c_str());
    key_queue_reset();
    headless_keys({13, 'x'});
    external_editor_command();
  }

  std::string scripts, work, cwd;
  fs::path old_cwd;
};

// Screen rows 0 .. height-1 as strings.
std::vector<std::string> visible_rows() {
  std::vector<std::string> rows;
  for (int r = 0; r < screen.height; ++r) rows.push_back(screen_row(r));
  return rows;
}
}  // namespace

TEST_F(ExternalEditorTest, TheEditorsChangesBecomeTheScreen) {
  put_row(0, "Hello");
  screen.cur_col = 5;
  screen.cur_row = 3;
  screen.step_h = -2;
  screen.step_v = 1;
  const std::string cmd = script("upcase", "cp \"$1\" " + scripts + "/seen\nsed -i 's/^./X/' \"$1\"");

  hand_off(cmd);

  // The editor saw the screen as a screen text file, code page 437 outside a UTF-8 locale.
  std::string expected = screen_file(40, 10);
  expected.replace(0, 5, "Hello");
  EXPECT_EQ(read_file(scripts + "/seen"), expected);

  EXPECT_EQ(screen.width, 40);
  EXPECT_EQ(screen.height, 10);
  EXPECT_EQ(screen_row(0), "Xello" + std::string(35, ' '));
  for (int r = 1; r < 10; ++r) EXPECT_EQ(screen_row(r), "X" + std::string(39, ' ')) << r;
  EXPECT_EQ(screen.cur_col, 0);
  EXPECT_EQ(screen.cur_row, 0);
  EXPECT_EQ(screen.step_h, 1);
  EXPECT_EQ(screen.step_v, 0);
  EXPECT_EQ(editor.modified, 1);

  // One name for the run, in the current directory; the file itself is gone.
  EXPECT_EQ(editor.temp_pending, 0);
  const std::string name = editor.temp_name;
  ASSERT_EQ(name.size(), cwd.size() + 1 + 9);
  EXPECT_EQ(name.substr(0, cwd.size() + 3), cwd + "/FW");
  EXPECT_EQ(name.back(), '.');  // no dot anywhere in the path: the name ends in one
  EXPECT_TRUE(listing(cwd).empty());

  // The terminal was handed over for the run and taken back.
  EXPECT_EQ(suspends, 1);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(suspended_at_run, 1);

  // The dialog page as the user typed the command, then the editing view.
  EXPECT_EQ(page[0].substr(0, 48), "Calling an external editor. Press Esc to cancel.");
  EXPECT_EQ(page[2].substr(0, 23), "Enter the editor name :");
  EXPECT_EQ(page[3].substr(0, cmd.size()), cmd);
  EXPECT_NE(console_row(1), page[0]);
}

TEST_F(ExternalEditorTest, LaterHandOffsReuseTheName) {
  const std::string cmd = script("touchup", "sed -i 's/ /-/' \"$1\"");
  hand_off(cmd);
  const std::string first = editor.temp_name;
  EXPECT_TRUE(listing(cwd).empty());
  hand_off(cmd);
  EXPECT_EQ(std::string(editor.temp_name), first);
  EXPECT_EQ(screen_row(0), "--" + std::string(38, ' '));
  EXPECT_TRUE(listing(cwd).empty());
}

TEST_F(ExternalEditorTest, EscapeAtTheNameCreatesAndRunsNothing) {
  put_row(0, "keep");
  const std::string marker = scripts + "/ran";
  std::snprintf(editor.editor_cmd, sizeof editor.editor_cmd, "%s", script("mark", "touch " + marker).c_str());
  headless_keys({27});
  external_editor_command();

  EXPECT_EQ(editor.temp_pending, 1);
  EXPECT_STREQ(editor.temp_name, "");
  EXPECT_TRUE(listing(cwd).empty());
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(suspends, 0);
  EXPECT_EQ(editor.modified, 0);
  EXPECT_EQ(screen_row(0).substr(0, 4), "keep");
}

TEST_F(ExternalEditorTest, AnEditorThatDeletesTheFile) {
  put_row(0, "keep");
  hand_off(script("remove", "rm -f \"$1\""));

  EXPECT_EQ(page[0].substr(0, 30), "Error loading temporary file !");
  EXPECT_EQ(page[1], std::string(80, ' '));
  EXPECT_EQ(page[2].substr(0, 30), "Press any key to continue ... ");
  EXPECT_EQ(screen_row(0).substr(0, 4), "keep");
  EXPECT_EQ(screen.width, 40);
  EXPECT_EQ(editor.modified, 0);
  EXPECT_EQ(editor.temp_pending, 0);
  EXPECT_TRUE(listing(cwd).empty());
}

TEST_F(ExternalEditorTest, LongAndManyLinesAreShapedByTheReader) {
  // 30 lines of 80 a's and 20 b's: each line gives a row of 78 a's and a row
  // of 20 b's, and the screen stops at 22 rows.
  const std::string cmd = script("long",
                                 "i=0; : > \"$1\"\n"
                                 "while [ $i -lt 30 ]; do\n"
                                 "  printf '%080d%s\\n' 0 bbbbbbbbbbbbbbbbbbbb | tr 0 a >> \"$1\"; i=$((i+1))\n"
                                 "done");
  hand_off(cmd);

  ASSERT_EQ(screen.width, 78);
  ASSERT_EQ(screen.height, 22);
  for (int r = 0; r < 22; r += 2) {
    EXPECT_EQ(screen_row(r), std::string(78, 'a')) << r;
    EXPECT_EQ(screen_row(r + 1), std::string(20, 'b') + std::string(58, ' ')) << r + 1;
  }
  EXPECT_EQ(screen.cell_count, 78 * 22);
  EXPECT_EQ(editor.modified, 1);
  EXPECT_TRUE(listing(cwd).empty());
}

TEST_F(ExternalEditorTest, AFailingOrEmptyEditorCommandReadsTheFileBack) {
  put_row(2, "abc");
  const std::vector<std::string> before = visible_rows();
  const char* commands[] = {"", "   ", "exit 3", "no-such-editor-anywhere"};
  for (const char* cmd : commands) {
    editor.modified = 0;
    hand_off(cmd);
    EXPECT_EQ(visible_rows(), before) << cmd;
    EXPECT_EQ(editor.modified, 1) << cmd;
    EXPECT_TRUE(listing(cwd).empty()) << cmd;
  }
}

TEST_F(ExternalEditorTest, AnInterpreterThatCannotBeStarted) {
  // COMSPEC naming no program, set but empty, or naming something that is no program.
  const std::string not_a_program = scripts + "/plain.txt";
  write_file(not_a_program, "hello\n");
  const std::string interpreters[] = {"/no/such/interpreter", "", scripts, not_a_program};
  const std::string cmd = script("upcase", "sed -i 's/^./X/' \"$1\"");
  for (const std::string& interp : interpreters) {
    editor.comspec_set = 1;
    std::snprintf(editor.comspec_path, sizeof editor.comspec_path, "%s", interp.c_str());
    put_row(0, "keep");
    hand_off(cmd);

    EXPECT_EQ(page[0].substr(0, 27), "Error running COMMAND.COM !") << interp;
    EXPECT_EQ(page[1], std::string(80, ' ')) << interp;
    EXPECT_EQ(page[2].substr(0, 30), "Press any key to continue ... ") << interp;
    EXPECT_EQ(screen_row(0).substr(0, 4), "keep") << interp;
    EXPECT_EQ(editor.modified, 0) << interp;
    EXPECT_TRUE(listing(cwd).empty()) << interp;
  }
}

TEST_F(ExternalEditorTest, TheInterpreterGetsMinusCAndOneCommandString) {
  // An interpreter of our own that only reports its arguments.
  const std::string log = scripts + "/args";
  editor.comspec_set = 1;
  std::snprintf(editor.comspec_path, sizeof editor.comspec_path, "%s",
                script("interp", "printf '%s|' \"$#\" \"$0\" \"$1\" \"$2\" > " + log).c_str());
  hand_off("my editor -x");
  EXPECT_EQ(read_file(log), "2|" + std::string(editor.comspec_path) + "|-c|my editor -x '" + editor.temp_name + "'|");
  EXPECT_EQ(editor.modified, 1);

  // A blank command stays blank, so the shell never runs the file itself.
  hand_off("");
  EXPECT_EQ(read_file(log), "2|" + std::string(editor.comspec_path) + "|-c||");
  EXPECT_TRUE(listing(cwd).empty());
}

TEST_F(ExternalEditorTest, APathWithBlanksAndQuotesArrivesAsOneArgument) {
  // Were the path given to the shell unquoted, these would create files in it.
  const std::string odd = work + "/a b'c $(touch pwned) \"q\" `touch pwned2`;&|";
  enter(odd);
  const std::string log = scripts + "/args";
  hand_off(script("args", "printf '%s\\n%s\\n' \"$#\" \"$1\" > " + log + "\nsed -i 's/^./Z/' \"$1\""));

  const std::string name = editor.temp_name;
  EXPECT_EQ(name.substr(0, odd.size() + 3), odd + "/FW");
  EXPECT_EQ(name.back(), '.');
  EXPECT_EQ(read_file(log), "1\n" + name + "\n");
  EXPECT_EQ(screen_row(0)[0], 'Z');
  EXPECT_TRUE(listing(odd).empty());
}

TEST_F(ExternalEditorTest, ADotInTheDirectoryLeavesTheNameWithoutOne) {
  enter(work + "/designs.v2");
  hand_off(script("upcase", "sed -i 's/^./X/' \"$1\""));
  const std::string name = editor.temp_name;
  ASSERT_EQ(name.size(), cwd.size() + 1 + 8);
  EXPECT_EQ(name.substr(0, cwd.size() + 3), cwd + "/FW");
  EXPECT_EQ(name.find('.', cwd.size()), std::string::npos);
  EXPECT_EQ(screen_row(0)[0], 'X');
  EXPECT_TRUE(listing(cwd).empty());
}

TEST_F(ExternalEditorTest, NoFileCanBeCreated) {
  // A current directory that has been removed takes no new file.
  const std::string gone = work + "/gone";
  enter(gone);
  fs::remove(gone);
  hand_off(script("upcase", "sed -i 's/^./X/' \"$1\""));

  EXPECT_EQ(page[5].substr(0, 31), "Temporary file creating error !");
  EXPECT_EQ(page[7].substr(0, 30), "Press any key to continue ... ");
  EXPECT_EQ(editor.temp_pending, 1);
  EXPECT_STREQ(editor.temp_dir, "./");
  EXPECT_STREQ(editor.temp_name, "");
  EXPECT_EQ(suspends, 0);
  EXPECT_EQ(editor.modified, 0);

  // The next F5 tries again.
  enter(work);
  hand_off(script("upcase", "sed -i 's/^./X/' \"$1\""));
  EXPECT_EQ(editor.temp_pending, 0);
  EXPECT_EQ(screen_row(0)[0], 'X');
  EXPECT_TRUE(listing(cwd).empty());
}

TEST_F(ExternalEditorTest, ADirectoryTooDeepForTheNameBufferLeavesNoFile) {
  // The full name must fit the 128 bytes of temp_name: a path of 120
  // characters takes the file but not its name, one of 130 not even that.
  const std::string deep = work + "/" + std::string(120 - work.size() - 1, 'd');
  const std::string deeper = deep + "/" + std::string(9, 'e');
  for (const std::string& dir : {deep, deeper}) {
    enter(dir);
    hand_off(script("upcase", "sed -i 's/^./X/' \"$1\""));
    EXPECT_EQ(page[5].substr(0, 31), "Temporary file creating error !") << dir.size();
    EXPECT_EQ(editor.temp_pending, 1);
    EXPECT_STREQ(editor.temp_dir, "./");
    EXPECT_TRUE(listing(dir).empty()) << dir.size();
  }
}

TEST_F(ExternalEditorTest, AFileThatTookTheNameMeanwhileIsLeftAlone) {
  const std::string cmd = script("upcase", "sed -i 's/^./X/' \"$1\"");
  hand_off(cmd);
  const std::string first = editor.temp_name;
  write_file(first, "precious\r\n");

  hand_off(cmd);
  EXPECT_NE(std::string(editor.temp_name), first);
  EXPECT_EQ(read_file(first), "precious\r\n");
  EXPECT_EQ(listing(cwd), std::vector<std::string>{fs::path(first).filename().string()});
  EXPECT_EQ(editor.modified, 1);
}

TEST_F(ExternalEditorTest, InAUtf8LocaleTheEditorSeesGlyphs) {
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  screen.width = 20;
  screen.height = 3;
  screen.cell_count = 60;
  for (int r = 0; r < 3; ++r) {
    std::memset(screen.rows[r], ' ', 20);
    screen.rows[r][20] = 0;
  }
  put_row(0, "\xC9\xCD\xBB\x01\x1A\xFF");
  put_row(1, "a\rb");
  const std::string seen = scripts + "/seen";
  hand_off(script("glyphs", "cp \"$1\" " + seen));

  const std::string blanks14(14, ' '), blanks17(17, ' '), blanks20(20, ' ');
  EXPECT_EQ(read_file(seen), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xE2\x98\xBA\xE2\x86\x92\xC2\xA0" + blanks14 +
                                 "\r\n" + "a\rb" + blanks17 + "\r\n" + blanks20 + "\r\n");
  EXPECT_EQ(screen_row(0), "\xC9\xCD\xBB\x01\x1A\xFF" + blanks14);
  EXPECT_EQ(screen_row(1), "a\rb" + blanks17);
  EXPECT_EQ(editor.modified, 1);
  EXPECT_TRUE(listing(cwd).empty());

  // What the editor writes comes back as code page 437: glyphs as their
  // bytes, characters without one as '?' ...
  hand_off(script("writes_utf8", "printf '\\342\\225\\220\\342\\202\\254\\r\\nx\\r\\n' > \"$1\""));
  EXPECT_EQ(screen_row(0), "\xCD?" + std::string(18, ' '));
  EXPECT_EQ(screen_row(1), "x" + std::string(19, ' '));
  // ... and a file an editor saved in code page 437 as it is.
  hand_off(script("writes_cp437", "printf '\\311\\315\\273\\r\\n' > \"$1\""));
  EXPECT_EQ(screen_row(0), "\xC9\xCD\xBB" + std::string(17, ' '));
  EXPECT_TRUE(listing(cwd).empty());
}

// A command typed with é (82h from the keyboard) reaches the shell as UTF-8
// in a UTF-8 locale, as its byte in any other.
TEST_F(ExternalEditorTest, TheCommandReachesTheShellInTheLocalesEncoding) {
  const std::string seen = scripts + "/seen";
  const std::string cmd = script("records", "printf '%s' \"$1\" > " + seen);
  const struct {
    const char* locale;
    std::string arrived;
  } cases[] = {{"C.UTF-8", "caf\xC3\xA9 \xE2\x95\x90"}, {"C", "caf\x82 \xCD"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    ASSERT_NE(std::setlocale(LC_ALL, c.locale), nullptr);
    hand_off(cmd + " 'caf\x82 \xCD'");  // café ═
    EXPECT_EQ(read_file(seen), c.arrived);
    EXPECT_EQ(editor.modified, 1);
    EXPECT_TRUE(listing(cwd).empty());
  }
}

TEST_F(ExternalEditorTest, TheEditorGetsDefaultSignalsAndTheProgramIgnoresInterrupts) {
  // Whatever the program itself does with SIGINT, the editor is interrupted
  // by it as usual ...
  struct sigaction ignore = {}, before = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &before);
  sigset_t block, old_mask;
  sigemptyset(&block);
  sigaddset(&block, SIGINT);
  sigprocmask(SIG_BLOCK, &block, &old_mask);
  const std::string survived = scripts + "/survived";
  hand_off(script("interrupted", "kill -INT $$\ntouch " + survived));
  EXPECT_FALSE(fs::exists(survived));
  EXPECT_EQ(editor.modified, 1);  // the interpreter ran, so the file is read back
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  sigaction(SIGINT, &before, nullptr);

  // ... while an interrupt or quit sent to the program during the run does
  // not end it, and afterwards its own handling is back.
  setenv("FW_TEST_PID", std::to_string(getpid()).c_str(), 1);
  hand_off(script("interrupts_us", "kill -INT $FW_TEST_PID; kill -QUIT $FW_TEST_PID; sleep 0.1"));
  unsetenv("FW_TEST_PID");
  struct sigaction now = {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, before.sa_handler);
  sigaction(SIGQUIT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  EXPECT_TRUE(listing(cwd).empty());
}

TEST(Comspec, ReadFromTheEnvironment) {
  struct Case {
    const char* value;  // nullptr: not set
    int16_t set;
    const char* interpreter;
  };
  const std::string longest(127, 'c'), too_long(128, 'c');
  const Case cases[] = {
      {nullptr, 0, "/bin/sh"},
      {"", 1, ""},
      {"/usr/bin/dash", 1, "/usr/bin/dash"},
      {"sh", 1, "sh"},  // as it stands: no search along PATH
      {longest.c_str(), 1, longest.c_str()},
      {too_long.c_str(), 0, "/bin/sh"},
  };
  const char* saved = std::getenv("COMSPEC");
  const std::string saved_value = saved ? saved : "";
  for (const Case& c : cases) {
    editor_state_reset();
    if (c.value)
      setenv("COMSPEC", c.value, 1);
    else
      unsetenv("COMSPEC");
    comspec_from_environment();
    EXPECT_EQ(editor.comspec_set, c.set) << (c.value ? c.value : "(unset)");
    EXPECT_STREQ(interpreter_path(), c.interpreter) << (c.value ? c.value : "(unset)");
  }
  if (saved)
    setenv("COMSPEC", saved_value.c_str(), 1);
  else
    unsetenv("COMSPEC");
  editor_state_reset();
}
