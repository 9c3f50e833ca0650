// The command line: help, version, usage errors, the file name for the
// editor, and the commands that need no terminal (text export, text import,
// SVG), each checked byte for byte against hand-made fixtures.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "console/ascii_fallback.h"
#include "test_support.h"

namespace {

const std::string FIXTURES = std::filesystem::path(__FILE__).parent_path().string() + "/fixtures/cli/";

struct Result {
  int status = 0;
  std::string out, err;
  const char* file = nullptr;
};

// Everything a stream holds, from its start.
std::string slurp(std::FILE* f) {
  std::string s;
  std::rewind(f);
  int c;
  while ((c = std::getc(f)) != EOF) s += static_cast<char>(c);
  return s;
}

std::string read_file(const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (f == nullptr) return "<missing " + name + ">";
  std::string s = slurp(f);
  std::fclose(f);
  return s;
}

void write_file(const std::string& name, const std::string& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  ASSERT_NE(f, nullptr) << name;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

class CommandLineTest : public TempDirTest {
 protected:
  CommandLineTest() : TempDirTest("/tmp/framewry-cli-XXXXXX") {}

  // The names in the test's directory, to show that nothing was left behind.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs the command line `framewry args...` with `input` on standard input.
  Result run(std::vector<std::string> args, const std::string& input = "", std::FILE* out = nullptr) {
    args.insert(args.begin(), "framewry");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::FILE* captured = out != nullptr ? out : std::tmpfile();
    std::FILE* err = std::tmpfile();
    Result r;
    r.status = command_line_run_io(static_cast<int>(args.size()), argv.data(), &r.file, in, captured, err);
    if (out == nullptr) {
      r.out = slurp(captured);
      std::fclose(captured);
    }
    r.err = slurp(err);
    std::fclose(in);
    std::fclose(err);
    // argv points into `args`, which dies here: keep the name as a copy.
    file_ = r.file != nullptr ? r.file : "";
    if (r.file != nullptr) r.file = file_.c_str();
    return r;
  }

  std::string file_;
};

// ---- help, version, usage errors, the editor's file ----------------------

TEST_F(CommandLineTest, HelpPrintsUsageAndExitsZero) {
  for (const char* opt : {"--help", "-h"}) {
    const Result r = run({opt});
    EXPECT_EQ(r.status, 0) << opt;
    EXPECT_EQ(r.err, "") << opt;
    EXPECT_EQ(r.out.rfind("Usage: framewry [FILE]\n", 0), 0u) << opt;
    for (const char* word : {"--export", "--ascii", "--import", "--force", "--svg", "--light", "--version", "--",
                             "man framewry", "README"})
      EXPECT_NE(r.out.find(word), std::string::npos) << opt << " lacks " << word;
    EXPECT_EQ(r.out.back(), '\n');
  }
  // Help wins over whatever else is asked.
  EXPECT_EQ(run({"--export", "--help"}).status, 0);
}

TEST_F(CommandLineTest, VersionPrintsNameAndVersion) {
  for (const char* opt : {"--version", "-V"}) {
    const Result r = run({opt});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "framewry " FRAMEWRY_VERSION "\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(CommandLineTest, UsageErrorsGiveOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* err;
  };
  const Case cases[] = {
      {{"-x"}, "framewry: unknown option -x (framewry --help lists the options)\n"},
      {{"design.scr", "--exports"}, "framewry: unknown option --exports (framewry --help lists the options)\n"},
      {{"--help", "-q"}, "framewry: unknown option -q (framewry --help lists the options)\n"},
      {{"--export"}, "framewry: --export takes one screen file name (framewry --help shows how)\n"},
      {{"--export", "a", "b"}, "framewry: --export takes one screen file name (framewry --help shows how)\n"},
      {{"--svg"}, "framewry: --svg takes one screen file name (framewry --help shows how)\n"},
      {{"--import", "a"}, "framewry: --import takes a text file name and a screen file name (framewry --help shows how)\n"},
      {{"--export", "--svg", "a"}, "framewry: --export, --import and --svg cannot be combined (framewry --help shows how)\n"},
      {{"--ascii", "a"}, "framewry: --ascii goes with --export (framewry --help shows how)\n"},
      {{"--svg", "--ascii", "a"}, "framewry: --ascii goes with --export (framewry --help shows how)\n"},
      {{"--force", "--export", "a"}, "framewry: --force goes with --import (framewry --help shows how)\n"},
      {{"--light", "a"}, "framewry: --light goes with --svg (framewry --help shows how)\n"},
      {{"--no-mouse", "--export", "a"}, "framewry: --no-mouse goes with the editor, not with a command (framewry --help shows how)\n"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.file, nullptr);
  }
}

TEST_F(CommandLineTest, PlainFirstArgumentIsTheEditorsFile) {
  struct Case {
    std::vector<std::string> args;
    const char* file;  // nullptr: no file
  };
  const Case cases[] = {
      {{}, nullptr},
      {{"design.scr"}, "design.scr"},
      {{"design.scr", "other.scr", "third"}, "design.scr"},
      {{"--", "-dash.scr"}, "-dash.scr"},
      {{"--", "--help"}, "--help"},
      {{"--"}, nullptr},
      {{"-"}, "-"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    if (c.file == nullptr) {
      EXPECT_EQ(r.file, nullptr);
    } else {
      ASSERT_NE(r.file, nullptr) << c.file;
      EXPECT_STREQ(r.file, c.file);
    }
  }
}

// --no-mouse reaches the terminal through command_line_mouse, set by the
// last command line that starts the editor.
TEST_F(CommandLineTest, NoMouseTurnsTheMouseOffForTheEditor) {
  const struct {
    std::vector<std::string> args;
    bool mouse;
    const char* file;
  } cases[] = {
      {{}, true, nullptr},
      {{"--no-mouse"}, false, nullptr},
      {{"design.scr", "--no-mouse"}, false, "design.scr"},
      {{"--", "--no-mouse"}, true, "--no-mouse"},
      {{"design.scr"}, true, "design.scr"},
  };
  for (const auto& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(command_line_mouse(), c.mouse) << (c.args.empty() ? "" : c.args[0]);
    if (c.file) {
      EXPECT_STREQ(r.file, c.file);
    }
  }
}

// ---- export and SVG --------------------------------------------------------

TEST_F(CommandLineTest, ExportWritesGlyphsOrAsciiStandIns) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {{"--export", FIXTURES + "frame.scr"}, "frame.txt"},
      {{"--export", "--ascii", FIXTURES + "frame.scr"}, "frame-ascii.txt"},
      {{"--ascii", "--export", FIXTURES + "glyphs.scr"}, "glyphs-ascii.txt"},
      {{"--export", FIXTURES + "glyphs.scr"}, "glyphs.txt"},
      {{"--svg", FIXTURES + "frame.scr"}, "frame.svg"},
      {{"--svg", "--light", FIXTURES + "glyphs.scr"}, "glyphs-light.svg"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args);
    EXPECT_EQ(r.status, 0) << c.expected;
    EXPECT_EQ(r.err, "") << c.expected;
    EXPECT_EQ(r.out, read_file(FIXTURES + c.expected)) << c.expected;
  }
}

TEST_F(CommandLineTest, ExportOfAFileNamedWithADash) {
  write_file(path("-odd.scr"), read_file(FIXTURES + "frame.scr"));
  ASSERT_EQ(chdir(dir.c_str()), 0);
  const Result r = run({"--export", "--", "-odd.scr"});
  EXPECT_EQ(chdir("/"), 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, read_file(FIXTURES + "frame.txt"));
}

TEST_F(CommandLineTest, ExportAndSvgReportFilesThatDoNotLoad) {
  const std::string missing = path("missing.scr");
  for (const char* cmd : {"--export", "--svg"}) {
    Result r = run({cmd, missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "framewry: cannot open " + missing + "\n");

    r = run({cmd, dir});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "framewry: cannot open " + dir + "\n");

    // Opens, but every read fails.
    if (access("/proc/self/mem", R_OK) == 0) {
      r = run({cmd, "/proc/self/mem"});
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "framewry: error reading /proc/self/mem\n");
    }
  }
}

TEST_F(CommandLineTest, ExportReportsAFailedWrite) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  for (const char* cmd : {"--export", "--svg"}) {
    const Result r = run({cmd, FIXTURES + "frame.scr"}, "", full);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "framewry: error writing standard output\n");
    std::clearerr(full);
  }
  std::fclose(full);
}

// ---- import ----------------------------------------------------------------

TEST_F(CommandLineTest, ImportConvertsAndCountsCharactersWithoutAByte) {
  const std::string target = path("pasted.scr");
  const Result r = run({"--import", FIXTURES + "pasted.txt", target});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "framewry: 4 characters without a code page 437 form became \"?\"\n");
  EXPECT_EQ(read_file(target), read_file(FIXTURES + "pasted.scr"));
  EXPECT_EQ(entries(), std::vector<std::string>{"pasted.scr"});
  // A new file gets the permissions of any new file, not those of a temporary.
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(CommandLineTest, ImportFromStandardInput) {
  const Result r = run({"--import", "-", path("in.scr")}, "\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\n");  // ┌─┐
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string blank(20, ' ');
  EXPECT_EQ(read_file(path("in.scr")), "\xDA\xC4\xBF" + std::string(17, ' ') + "\r\n" + blank + "\r\n" + blank + "\r\n");
}

TEST_F(CommandLineTest, ImportCutsToTheLimitsOfAScreen) {
  // 24 lines, the second 100 characters long: rows keep 78 characters, and
  // the last two lines do not fit.
  std::string text, expected;
  for (int i = 0; i < 24; ++i) {
    std::string line = i == 1 ? std::string(100, 'x') : "row " + std::to_string(i);
    text += line + "\n";
    if (i < 22) expected += (i == 1 ? std::string(78, 'x') : line + std::string(78 - line.size(), ' ')) + "\r\n";
  }
  write_file(path("long.txt"), text);
  const Result r = run({"--import", path("long.txt"), path("long.scr")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "framewry: 1 line was cut to 78 characters\n"
            "framewry: 2 lines after the 22nd were left out\n");
  EXPECT_EQ(read_file(path("long.scr")), expected);
}

TEST_F(CommandLineTest, ImportRefusesToOverwriteWithoutForce) {
  const std::string target = path("old.scr");
  write_file(target, "keep me\r\n");
  Result r = run({"--import", FIXTURES + "pasted.txt", target});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "framewry: " + target + " exists (--force replaces it)\n");
  EXPECT_EQ(read_file(target), "keep me\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"old.scr"});

  // A dangling link is a name taken all the same.
  ASSERT_EQ(symlink("nowhere", path("link.scr").c_str()), 0);
  r = run({"--import", FIXTURES + "pasted.txt", path("link.scr")});
  EXPECT_EQ(r.status, 1);

  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  r = run({"--import", "--force", FIXTURES + "pasted.txt", target});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read_file(target), read_file(FIXTURES + "pasted.scr"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"link.scr", "old.scr"}));
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);  // the replaced file's permissions
}

TEST_F(CommandLineTest, ImportFailuresLeaveNothingBehind) {
  const std::string target = path("new.scr");
  Result r = run({"--import", path("missing.txt"), target});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "framewry: cannot open " + path("missing.txt") + "\n");

  r = run({"--import", dir, target});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "framewry: cannot open " + dir + "\n");

  if (access("/proc/self/mem", R_OK) == 0) {
    r = run({"--import", "/proc/self/mem", target});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "framewry: error reading /proc/self/mem\n");
  }
  EXPECT_TRUE(entries().empty());

  const std::string nowhere = path("no/such/dir/x.scr");
  r = run({"--import", FIXTURES + "pasted.txt", nowhere});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "framewry: cannot write " + nowhere + "\n");

  // A directory under the name, even with --force.
  ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
  r = run({"--import", "--force", FIXTURES + "pasted.txt", path("sub")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "framewry: error writing " + path("sub") + "\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"sub"});
}

// Every code a screen can hold except LF, one row ending in 13 (which the
// line end must not swallow) and 26 and 255 inside the rows, goes out as text
// and comes back as the same file.
TEST_F(CommandLineTest, ExportThenImportGivesTheSameFileBack) {
  std::string codes;
  for (int b = 1; b <= 254; ++b)
    if (b != 10 && b != 13) codes += static_cast<char>(b);
  // 252 codes: rows of 78, the first ending in 13, the last padded.
  std::vector<std::string> rows = {codes.substr(0, 77) + "\r", codes.substr(77, 78), codes.substr(155, 78),
                                   codes.substr(233) + "\xFF"};
  rows.back() += std::string(78 - rows.back().size(), ' ');
  rows.push_back(std::string(60, ' ') + "\x1A" + std::string(17, ' '));
  std::string original;
  for (const auto& row : rows) original += row + "\r\n";
  write_file(path("all.scr"), original);

  const Result exported = run({"--export", path("all.scr")});
  ASSERT_EQ(exported.status, 0) << exported.err;
  write_file(path("all.txt"), exported.out);
  const Result imported = run({"--import", path("all.txt"), path("back.scr")});
  EXPECT_EQ(imported.status, 0);
  EXPECT_EQ(imported.err, "");
  EXPECT_EQ(read_file(path("back.scr")), original);
}

}  // namespace

namespace {
// The stand-ins keep a frame a frame: every one of the 40 box-drawing codes
// is a line or a joint, shades and blocks stay solid, and only printable
// ASCII comes out.
TEST(AsciiStandIn, BoxDrawingCodesKeepTheirShape) {
  for (int b = 179; b <= 218; ++b) {
    char expected = '+';
    if (b == 196) expected = '-';
    if (b == 205) expected = '=';
    if (b == 179 || b == 186) expected = '|';
    EXPECT_EQ(ascii_stand_in(static_cast<uint8_t>(b)), expected) << b;
  }
  const std::pair<int, char> others[] = {{176, '.'}, {177, ':'}, {178, '#'}, {219, '#'}, {220, '#'}, {221, '#'},
                                         {222, '#'}, {223, '#'}, {254, '#'}, {0, ' '},   {255, ' '}, {'A', 'A'},
                                         {'~', '~'}, {130, 'e'}, {128, 'C'}};
  for (const auto& [b, c] : others) EXPECT_EQ(ascii_stand_in(static_cast<uint8_t>(b)), c) << b;
}
}  // namespace
