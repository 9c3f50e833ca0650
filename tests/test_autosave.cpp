// The autosave's rules, on a clock the test drives: a design with unsaved
// changes goes to its recovery file once no key has come for 2 s, and at
// least every 30 s while keys keep coming; the file goes when nothing is
// unsaved; and no file another program made is ever written over or removed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/autosave.h"
#include "app/recovery.h"
#include "console/idle.h"
#include "console/key_queue.h"
#include "screen/screen.h"
#include "screens/dialog.h"
#include "test_support.h"

namespace {

// The blank 40 x 10 screen with `first` at the start of row 0, as a file.
std::string design_file(const std::string& first) {
  std::string s = first + std::string(40 - first.size(), ' ') + "\r\n";
  for (int r = 1; r < 10; ++r) s += std::string(40, ' ') + "\r\n";
  return s;
}

class AutosaveTest : public TempDirTest {
 protected:
  AutosaveTest() : TempDirTest("/tmp/framewry-autosave-XXXXXX") {}
  void SetUp() override {
    TempDirTest::SetUp();
    recovery_forget();
    autosave_reset();
    std::snprintf(editor.last_path, sizeof editor.last_path, "%s", path("design.scr").c_str());
    save = path("design.scr.save");
  }
  void TearDown() override {
    recovery_forget();
    autosave_reset();
    TempDirTest::TearDown();
  }
  // A key that changes the design: its text at row 0.
  void type(const std::string& text) {
    std::memset(screen.rows[0], ' ', 40);
    std::memcpy(screen.rows[0], text.data(), text.size());
    editor.modified = 1;
    ++keys;
  }
  uint64_t keys = 0;
  std::string save;
};

TEST_F(AutosaveTest, WrittenAfterTwoQuietSeconds) {
  type("a");
  autosave_check(1000, keys);  // the wait after the key starts
  for (int64_t t : {1500, 2000, 2999}) {
    autosave_check(t, keys);
    EXPECT_FALSE(exists(save)) << "at " << t << " ms, with the key at 1000 ms";
  }
  autosave_check(3000, keys);
  EXPECT_EQ(file_contents(save), design_file("a"));

  // Written once: the same design is not written again.
  struct stat before, after;
  ASSERT_EQ(stat(save.c_str(), &before), 0);
  autosave_check(9000, keys);
  ASSERT_EQ(stat(save.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);

  // A key that moves the cursor only restarts the quiet time; a change is
  // written after its own quiet time.
  ++keys;
  autosave_check(10000, keys);
  type("ab");
  autosave_check(10100, keys);
  autosave_check(12000, keys);
  EXPECT_EQ(file_contents(save), design_file("a"));
  autosave_check(12100, keys);
  EXPECT_EQ(file_contents(save), design_file("ab"));
}

TEST_F(AutosaveTest, WrittenEveryThirtySecondsWhileKeysKeepComing) {
  std::string text;
  int64_t t = 0;
  for (; t < 30000; t += 400) {
    text += 'x';
    if (text.size() > 40) text = "y";
    type(text);
    autosave_check(t, keys);
    ASSERT_FALSE(exists(save)) << "at " << t << " ms";
  }
  type(text);
  autosave_check(t, keys);  // 30 s after the first unsaved change
  EXPECT_EQ(file_contents(save), design_file(text));
}

// Saved, loaded or undone to the save point: nothing is unsaved, the file goes.
TEST_F(AutosaveTest, RemovedWhenNothingIsUnsaved) {
  type("a");
  autosave_check(0, keys);
  autosave_check(2000, keys);
  ASSERT_TRUE(exists(save));
  editor.modified = 0;
  autosave_check(2500, keys);
  EXPECT_FALSE(exists(save));
  EXPECT_EQ(recovery_file(), nullptr);
}

// A file under the name that this run did not write is another program's
// (or the user's): never written over, never removed. This run takes the
// next free name.
TEST_F(AutosaveTest, AnotherProgramsFileIsNeverWrittenOverOrRemoved) {
  const std::string theirs = "another program's recovery file";
  {
    std::FILE* f = std::fopen(save.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(theirs.c_str(), f);
    std::fclose(f);
  }
  type("a");
  autosave_check(0, keys);
  autosave_check(2000, keys);
  EXPECT_EQ(file_contents(save), theirs);
  EXPECT_EQ(file_contents(save + ".1"), design_file("a"));

  // Our file replaced by another's behind our back: left alone as well.
  ASSERT_EQ(std::rename(save.c_str(), (save + ".1").c_str()), 0);
  type("ab");
  autosave_check(2100, keys);
  autosave_check(4100, keys);
  EXPECT_EQ(file_contents(save + ".1"), theirs);
  EXPECT_EQ(file_contents(save), design_file("ab"));  // the first free name again
  editor.modified = 0;
  autosave_check(4600, keys);
  EXPECT_FALSE(exists(save));
  EXPECT_EQ(file_contents(save + ".1"), theirs);
}

// Two programs on the same design, one after the other: the second takes a
// name of its own, and removing its file leaves the first one's.
TEST_F(AutosaveTest, ASecondProgramKeepsToItsOwnFile) {
  type("first");
  autosave_check(0, keys);
  autosave_check(2000, keys);
  ASSERT_EQ(file_contents(save), design_file("first"));
  recovery_forget();  // the second program starts
  autosave_reset();
  type("second");
  autosave_check(3000, keys);
  autosave_check(5000, keys);
  EXPECT_EQ(file_contents(save + ".1"), design_file("second"));
  recovery_remove();  // the second program quits
  EXPECT_FALSE(exists(save + ".1"));
  EXPECT_EQ(file_contents(save), design_file("first"));
}

}  // namespace

namespace {
int idle_runs = 0;
int idle_runs_at_wait = -1;
void count_idle(KeysWaiting) { ++idle_runs; }
// The next key comes only after the program waits; the idle work has run by then.
void feed_after_idle() {
  idle_runs_at_wait = idle_runs;
  key_queue_push_deferred('w');
}

// The idle work runs each time the program starts a blocking wait for a key,
// after the picture is presented, and not while keys are typed ahead.
TEST_F(EditorTest, IdleWorkRunsWhenTheProgramWaitsForAKey) {
  idle_runs = 0;
  idle_set(count_idle);
  headless_on_wait(feed_after_idle);
  headless_type_ahead({'a'});
  EXPECT_EQ(screen_key(), 'a');
  EXPECT_EQ(idle_runs, 0);
  EXPECT_EQ(headless_presents(), 0);
  EXPECT_EQ(screen_key(), 'w');
  EXPECT_EQ(idle_runs, 1);
  EXPECT_EQ(idle_runs_at_wait, 1);
  EXPECT_EQ(headless_presents(), 1);
  headless_on_wait(nullptr);
  idle_set(nullptr);
}
}  // namespace

// At start-up the top border names an earlier run's recovery file as F8
// takes the name; a name too long for the border goes without its
// directory, and one that still does not fit is left out. Each case in the
// test's own working directory and home.
TEST_F(EditorTest, TheStartNamesAnEarlierRecoveryFileInTheTopBorder) {
  struct Case {
    const char* what;
    int width;
    const char* file;   // the design's, as named at start-up; nullptr: none
    const char* saved;  // the recovery file there is; nullptr: none
    const char* note;
  };
  const Case cases[] = {
      {"beside the design's file", 40, "new.scr", "new.scr.save", " new.scr.save is newer "},
      {"its directory left out", 40, "designs/the-long-menu-name.scr", "designs/the-long-menu-name.scr.save",
       " the-long-menu-name.scr.save is newer "},
      {"the border too narrow", 20, "new.scr", "new.scr.save", ""},
      {"none there", 40, "new.scr", nullptr, ""},
      {"no file: the current directory's", 40, nullptr, "framewry.save", " framewry.save holds unsaved changes "},
      {"no file: the home's", 40, nullptr, "~/framewry.save", " ~/framewry.save holds unsaved changes "},
  };
  std::filesystem::create_directory("designs");
  const std::string home = std::getenv("HOME");
  for (const Case& c : cases) {
    border_marks_reset();
    screen.width = static_cast<int16_t>(c.width);
    std::string saved;
    if (c.saved != nullptr) {
      saved = c.saved[0] == '~' ? home + (c.saved + 1) : c.saved;
      std::FILE* f = std::fopen(saved.c_str(), "wb");
      ASSERT_NE(f, nullptr) << saved;
      std::fclose(f);
    }
    recovery_note(c.file);
    EXPECT_STREQ(c.note, border_marks.note) << c.what;
    if (!saved.empty()) std::remove(saved.c_str());
  }
}
