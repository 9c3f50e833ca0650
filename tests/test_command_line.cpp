// The command line: help, version, usage errors, the file name for the
// editor, and the commands that need no terminal (text and source code
// exports, text import, SVG), each checked byte for byte against hand-made
// fixtures.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/export_source.h"
#include "app/import_text.h"
#include "console/ascii_fallback.h"
#include "edit/boxes/box_frame.h"
#include "screen/screen_file.h"
#include "system/atomic_file.h"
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

  // Runs the command line `framewry args...` with `input` on standard input
  // (or the stream `in`).
  Result run(std::vector<std::string> args, const std::string& input = "", std::FILE* out = nullptr,
             std::FILE* stdin_stream = nullptr) {
    args.insert(args.begin(), "framewry");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::FILE* in = stdin_stream != nullptr ? stdin_stream : std::tmpfile();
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

// What --help must name, and what --keys must.
// clang-format off
constexpr const char* HELP_WORDS[] = {
    "--export", "--ascii", "--import", "--force", "--boxes", "--svg", "--light", "--version", "-V", "--", "--format",
    "--name", "--prefix", "--trim", "--cp437", "python", "javascript", "markdown", "comment", "--glyphs=WHICH",
    "unicode", "ascii", "auto", "--no-mouse", "--no-clipboard", "--keys", "F10 quits", "man framewry"};
constexpr const char* KEYS_WORDS[] = {
    "Alt-H", "Alt-Z", "Alt-Backspace", "Alt-Y", "Alt-B", "Alt-C", "Alt-X", "Del", "Alt-F", "Alt-L", "Alt-U",
    "Alt-M", "Alt-P", "Alt-T", "Alt-G", "left drag", "right drag", "paste", "only F10 acts", "man framewry",
    "Alt-W", "Alt-E", "Alt-I", "Alt-D", "Alt-K", "double click", "Alt-S", "Alt-A", "Alt-R", "Alt-J", "Alt-N", "gotoxy"};
// clang-format on

// The lines of `text` that pass `columns`, and how many lines it has.
int lines_of(const std::string& text, size_t columns, std::string* too_wide) {
  int lines = 0;
  for (size_t start = 0; start < text.size(); ++lines) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (line.size() > columns) *too_wide += line + "\n";
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST_F(CommandLineTest, HelpFitsOneScreenAndNamesEveryOption) {
  for (const char* opt : {"--help", "-h"}) {
    const Result r = run({opt});
    EXPECT_EQ(r.status, 0) << opt;
    EXPECT_EQ(r.err, "") << opt;
    EXPECT_EQ(r.out.rfind("Usage: framewry [", 0), 0u) << opt;
    for (const char* word : HELP_WORDS) EXPECT_NE(r.out.find(word), std::string::npos) << opt << " lacks " << word;
    EXPECT_EQ(r.out.back(), '\n');
    std::string too_wide;
    EXPECT_LE(lines_of(r.out, 80, &too_wide), 24) << r.out;
    EXPECT_EQ(too_wide, "");
  }
  // Help wins over whatever else is asked.
  EXPECT_EQ(run({"--export", "--help"}).status, 0);
}

// --import --help: the import's rules (the encoding's, the window's) and an
// example for each kind of file, in one screen too.
TEST_F(CommandLineTest, ImportHelpFitsOneScreenAndShowsEachKind) {
  const Result r = run({"--import", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("Usage: framewry --import [", 0), 0u);
  for (const char* word : {"--encoding", "auto", "utf-8", "cp437", "byte order mark", "--crop", "COLSxROWS+X+Y",
                           "--force", "--boxes", "SAUCE", ".ASC", ".ANS", "script", "capture-pane", "man ls", "TAB"})
    EXPECT_NE(r.out.find(word), std::string::npos) << "--import --help lacks " << word;
  std::string too_wide;
  EXPECT_LE(lines_of(r.out, 80, &too_wide), 24) << r.out;
  EXPECT_EQ(too_wide, "");
}

TEST_F(CommandLineTest, KeysListsTheKeysBeyondTheF1Help) {
  const Result r = run({"--keys"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  for (const char* word : KEYS_WORDS) EXPECT_NE(r.out.find(word), std::string::npos) << "--keys lacks " << word;
  std::string too_wide;
  lines_of(r.out, 80, &too_wide);
  EXPECT_EQ(too_wide, "");
  EXPECT_EQ(run({"--svg", "--keys"}).status, 0);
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
      {{"--import", "a"},
       "framewry: --import takes a text file name and a screen file name (framewry --help shows how)\n"},
      {{"--import", "--encoding", "utf-16", "a", "b"},
       "framewry: --encoding takes auto, utf-8 or cp437, as in --encoding cp437\n"},
      {{"--import", "--crop", "78x22+1", "a", "b"},
       "framewry: --crop takes a window COLSxROWS+X+Y, as in --crop 78x22+1+2\n"},
      {{"--import", "--crop=0x5", "a", "b"}, "framewry: --crop takes a window COLSxROWS+X+Y, as in --crop 78x22+1+2\n"},
      {{"--import", "--crop", "1234567890x5", "a", "b"},
       "framewry: --crop takes a window COLSxROWS+X+Y, as in --crop 78x22+1+2\n"},
      {{"--encoding", "cp437", "--export", "a"},
       "framewry: --encoding goes with --import (framewry --help shows how)\n"},
      {{"--crop", "10x10", "--svg", "a"}, "framewry: --crop goes with --import (framewry --help shows how)\n"},
      {{"--import", "a", "b", "--crop"}, "framewry: --crop takes a value (framewry --help shows how)\n"},
      {{"--export", "--svg", "a"},
       "framewry: --export, --import and --svg cannot be combined (framewry --help shows how)\n"},
      {{"--ascii", "a"}, "framewry: --ascii goes with --export (framewry --help shows how)\n"},
      {{"--svg", "--ascii", "a"}, "framewry: --ascii goes with --export (framewry --help shows how)\n"},
      {{"--force", "--export", "a"}, "framewry: --force goes with --import (framewry --help shows how)\n"},
      {{"--boxes", "--svg", "a"}, "framewry: --boxes goes with --import (framewry --help shows how)\n"},
      {{"--light", "a"}, "framewry: --light goes with --svg (framewry --help shows how)\n"},
      {{"--format", "c", "a"}, "framewry: --format goes with --export (framewry --help shows how)\n"},
      {{"--svg", "--name", "x", "a"}, "framewry: --name goes with --export (framewry --help shows how)\n"},
      {{"--import", "--prefix", "#", "a", "b"}, "framewry: --prefix goes with --export (framewry --help shows how)\n"},
      {{"--svg", "--trim", "a"}, "framewry: --trim goes with --export (framewry --help shows how)\n"},
      {{"--cp437", "a"}, "framewry: --cp437 goes with --export (framewry --help shows how)\n"},
      {{"--export", "a", "--format"}, "framewry: --format takes a value (framewry --help shows how)\n"},
      {{"--export", "a", "--name"}, "framewry: --name takes a value (framewry --help shows how)\n"},
      {{"--export", "--format", "cobol", "a"},
       "framewry: unknown export format cobol (one of text, ascii, c, python, rust, go, javascript, markdown, "
       "comment)\n"},
      {{"--export", "--format=C", "a"},
       "framewry: unknown export format C (one of text, ascii, c, python, rust, go, javascript, markdown, "
       "comment)\n"},
      {{"--export", "--ascii", "--format", "c", "a"},
       "framewry: --ascii and --format c cannot be combined (framewry --help shows how)\n"},
      {{"--export", "--format", "markdown", "--name", "x", "a"},
       "framewry: --name goes with --format c, python, rust, go or javascript (framewry --help shows how)\n"},
      {{"--export", "--name", "x", "a"},
       "framewry: --name goes with --format c, python, rust, go or javascript (framewry --help shows how)\n"},
      {{"--export", "--format", "c", "--prefix", "#", "a"},
       "framewry: --prefix goes with --format comment (framewry --help shows how)\n"},
      {{"--export", "--format", "python", "--cp437", "a"},
       "framewry: --cp437 goes with --format c (framewry --help shows how)\n"},
      // What a line of its own cannot show stays out of the message.
      {{"--export", "--format", "x\ny", "a"},
       "framewry: unknown export format (one of text, ascii, c, python, rust, go, javascript, markdown, comment)\n"},
      {{"--export", "--format", "c", "--name", "a\nb", "a"},
       "framewry: --name is not a C identifier (framewry --help shows how)\n"},
      {{"--export", "--format", "comment", "--prefix", "#\n", "a"},
       "framewry: --prefix cannot hold a line end or other control character (framewry --help shows how)\n"},
      {{"--glyphs=wide"}, "framewry: --glyphs takes auto, unicode or ascii, as in --glyphs=ascii\n"},
      {{"--glyphs", "ascii"}, "framewry: --glyphs takes auto, unicode or ascii, as in --glyphs=ascii\n"},
      {{"--no-mouse", "--export", "a"},
       "framewry: --no-mouse goes with the editor, not with a command (framewry --help shows how)\n"},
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

TEST_F(CommandLineTest, GlyphsOptionChoosesHowTheEditorDraws) {
  struct Case {
    std::vector<std::string> args;
    GlyphChoice glyphs;
  };
  const Case cases[] = {
      {{"design.scr"}, GlyphChoice::automatic},
      {{"--glyphs=ascii", "design.scr"}, GlyphChoice::ascii},
      {{"design.scr", "--glyphs=unicode"}, GlyphChoice::unicode},
      {{"--glyphs=ascii", "--glyphs=auto"}, GlyphChoice::automatic},  // the last one counts
  };
  for (const Case& c : cases) {
    run({"--glyphs=unicode"});  // a choice of an earlier command line is not kept
    const Result r = run(c.args);
    EXPECT_EQ(r.status, -1) << c.args[0];
    EXPECT_EQ(command_line_glyphs(), c.glyphs) << c.args[0];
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

// The converters hold no terminal, so a pipe is read as a file:
// `framewry --export <(...)` works. The writer runs in a child process.
TEST_F(CommandLineTest, ExportReadsAPipe) {
  const std::string fifo = path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::FILE* f = std::fopen(fifo.c_str(), "wb");
    std::fputs("ab\r\n", f);
    std::fclose(f);
    _exit(0);
  }
  const Result r = run({"--export", "--trim", fifo});
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ab\n");  // the blank rows a short file gets are trimmed too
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

// A name holding escape sequences is shown with them escaped: it cannot
// retitle the terminal or turn the text red.
TEST_F(CommandLineTest, NamesInMessagesShowTheirControlCharactersEscaped) {
  const std::string evil = path("evil\x1b]2;PWNED\a\x1b[31mred.scr");
  const std::string shown = path("evil\\e]2;PWNED\\a\\e[31mred.scr");
  EXPECT_EQ(run({"--export", evil}).err, "framewry: cannot open " + shown + "\n");
  EXPECT_EQ(run({"--svg", evil}).err, "framewry: cannot open " + shown + "\n");
  EXPECT_EQ(run({"--import", evil, path("x.scr")}).err, "framewry: cannot open " + shown + "\n");
  write_file(evil, "x\r\n");
  EXPECT_EQ(run({"--import", FIXTURES + "pasted.txt", evil}).err,
            "framewry: " + shown + " exists (--force replaces it)\n");
}

TEST_F(CommandLineTest, ExportReportsAFailedWrite) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  for (const char* cmd : {"--export", "--svg", "--format=c", "--help", "--keys", "--version"}) {
    SCOPED_TRACE(cmd);
    std::vector<std::string> args = {cmd, FIXTURES + "frame.scr"};
    if (args[0] == "--format=c") args.insert(args.begin(), "--export");
    if (args[0] == "--help" || args[0] == "--keys" || args[0] == "--version") args.pop_back();
    const Result r = run(args, "", full);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "framewry: error writing standard output\n");
    std::clearerr(full);
  }
  std::fclose(full);
}

// ---- exports for programs ------------------------------------------------

// The design in escapes.scr holds a backslash, both quotes, "??=", "%", "{}",
// "</", a run of three backticks, the glyphs of codes 1 to 9, 11 to 31 and
// 127, a 255, a hex digit after a box character, and a row ending in blanks.
TEST_F(CommandLineTest, ExportFormatsMatchHandMadeFiles) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const std::string design = FIXTURES + "escapes.scr";
  const Case cases[] = {
      {{"--format", "text", design}, "escapes.txt"},
      {{design}, "escapes.txt"},
      {{"--format", "c", design}, "escapes.c"},
      {{"--format", "c", "--cp437", design}, "escapes-cp437.c"},
      {{"--format", "python", design}, "escapes.py"},
      {{"--format", "rust", design}, "escapes.rs"},
      {{"--format", "go", design}, "escapes.go"},
      {{"--format", "javascript", design}, "escapes.js"},
      {{"--format", "markdown", design}, "escapes.md"},
      {{"--format", "comment", design}, "escapes-comment.txt"},
      {{"--format", "comment", "--prefix", "# ", "--trim", design}, "escapes-comment-trim.txt"},
      {{"--format=ascii", FIXTURES + "frame.scr"}, "frame-ascii.txt"},
      {{"--ascii", "--format", "ascii", FIXTURES + "frame.scr"}, "frame-ascii.txt"},
  };
  for (Case c : cases) {
    c.args.insert(c.args.begin(), "--export");
    const Result r = run(c.args);
    EXPECT_EQ(r.status, 0) << c.expected;
    EXPECT_EQ(r.err, "") << c.expected;
    EXPECT_EQ(r.out, read_file(FIXTURES + c.expected)) << c.expected;
  }
}

// Writes the screen as loaded: `rows` (each filled with blanks to `width`)
// and blank rows up to three, in `options`' format.
std::string export_rows(const std::vector<std::string>& rows, ExportOptions options, int width = 20) {
  screen_reset();
  screen.width = static_cast<int16_t>(width);
  screen.height = static_cast<int16_t>(std::max<size_t>(rows.size(), 3));
  for (int r = 0; r < screen.height; ++r) {
    const std::string row = r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : "";
    for (int c = 0; c < width; ++c)
      screen.rows[r][c] = c < static_cast<int>(row.size()) ? static_cast<uint8_t>(row[static_cast<size_t>(c)]) : ' ';
    screen.rows[r][width] = 0;
  }
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(export_screen_source(out, options, nullptr), 0);
  std::string s = slurp(out);
  std::fclose(out);
  return s;
}

// Each language's own escapes, one row a case, trimmed; the literal as it
// must stand in the source.
TEST_F(CommandLineTest, LiteralsAreEscapedForTheirLanguage) {
  struct Case {
    ExportFormat format;
    bool cp437;
    std::string row;
    std::string line;  // the row's line of the output
  };
  using F = ExportFormat;
  const Case cases[] = {
      {F::c, false, R"(a\b"c'd)", R"(    "a\\b\"c'd",)"},
      // Every trigraph, and a run of question marks: no two in a row.
      {F::c, false, "?\?=?\?(?\?/?\?)?\?'?\?<?\?!?\?>?\?-", R"(    "?\?=?\?(?\?/?\?)?\?'?\?<?\?!?\?>?\?-",)"},
      {F::c, false, "?\?\?\?", R"(    "?\?\?\?",)"},
      {F::c, false, "%s %% {} </", R"(    "%s %% {} </",)"},
      // A hex digit after a \x escape would join it: the literal is split.
      {F::c, true,
       "\xB3"
       "F\xB3g\xB3"
       "9\xB3\\",
       R"(    "\xB3" "F\xB3g\xB3" "9\xB3\\",)"},
      {F::c, true,
       "\xDA"
       "a\xC4?\xC4?\?",
       R"(    "\xDA" "a\xC4?\xC4?\?",)"},
      {F::c, true, "\x0D\x1A\x7F\xFF", R"(    "\x0D\x1A\x7F\xFF",)"},
      {F::python, false, R"(a\b"c'd??={x}%d)", R"(    "a\\b\"c'd??={x}%d",)"},
      {F::rust, false, R"({}\"{0})", R"(    "{}\\\"{0}",)"},
      {F::go, false, R"(a\"`%v)", "\t\"a\\\\\\\"`%v\","},
      {F::javascript, false, R"(</script> ${x} `)", R"(  "<\/script> ${x} `",)"},
      {F::javascript, false, R"(a/b <<// \")", R"(  "a/b <<\// \\\"",)"},
      // Box characters and the no-break space of 255 as UTF-8, unescaped.
      {F::python, false, "\xC9\xCD\xBB\xFF", "    \"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xC2\xA0\","},
  };
  for (const Case& c : cases) {
    ExportOptions options;
    options.format = c.format;
    options.cp437 = c.cp437;
    options.trim = true;
    const std::string out = export_rows({c.row}, options, 40);
    EXPECT_NE(out.find("\n" + c.line + "\n"), std::string::npos) << c.row << "\n" << out;
  }
}

// Codes 1 to 31 and 127 are glyphs on a PC screen; 10, which no screen file
// can hold, too.
TEST_F(CommandLineTest, ControlCodesGoOutAsThePcGlyphs) {
  std::string codes;
  for (int b = 1; b < 32; ++b) codes += static_cast<char>(b);
  codes += '\x7F';
  const std::string glyphs = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂";
  ExportOptions options;
  EXPECT_EQ(export_rows({codes}, options, 32),
            glyphs + "\n" + std::string(32, ' ') + "\n" + std::string(32, ' ') + "\n");
  options.format = ExportFormat::javascript;
  options.trim = true;
  EXPECT_NE(export_rows({codes}, options, 32).find("  \"" + glyphs + "\",\n"), std::string::npos);
  options.format = ExportFormat::c;
  options.cp437 = true;
  EXPECT_NE(export_rows({codes}, options, 32)
                .find(R"(    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10)"
                      R"(\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x7F",)"),
            std::string::npos);
}

// Rows keep all `width` characters unless --trim; --trim drops only blanks,
// at the ends of the rows and in the rows at the end, which the declarations
// then do not count; it leaves no blank at a line's end, and the Markdown
// fence outgrows the rows' backticks.
TEST_F(CommandLineTest, TrailingBlanksAndFences) {
  struct Case {
    ExportFormat format;
    bool trim;
    std::vector<std::string> rows;
    std::string expected;
  };
  using F = ExportFormat;
  const std::string blank20(20, ' ');
  const Case cases[] = {
      {F::c,
       false,
       {"ab"},
       "#define SCREEN_ROWS 3\nstatic const char *const screen[SCREEN_ROWS] = {\n    \"ab                  \",\n"
       "    \"" +
           blank20 + "\",\n    \"" + blank20 + "\",\n};\n"},
      {F::c,
       true,
       {"ab", "", "c", " "},
       "#define SCREEN_ROWS 3\nstatic const char *const screen[SCREEN_ROWS] = {\n    \"ab\",\n    \"\",\n    "
       "\"c\",\n};\n"},
      {F::go, true, {"ab  "}, "var screen = [1]string{\n\t\"ab\",\n}\n"},
      {F::rust,
       true,
       {"", "ab"},
       "#[allow(non_upper_case_globals)]\npub const screen: [&str; 2] = [\n    \"\",\n    \"ab\",\n];\n"},
      {F::python, true, {"ab"}, "screen = [\n    \"ab\",\n]\n"},
      {F::javascript, true, {"ab"}, "const screen = [\n  \"ab\",\n];\n"},
      // 255 is a no-break space in UTF-8, not a blank; in ASCII it is one.
      {F::text, true, {"a\xFF", " b "}, "a\xC2\xA0\n b\n"},
      {F::ascii, true, {"a\xFF", " b "}, "a\n b\n"},
      {F::text, true, {"", "\xFF"}, "\n\xC2\xA0\n"},
      {F::ascii, true, {"", "\xFF"}, ""},
      {F::comment, true, {"x"}, "// x\n"},
      {F::comment, true, {"x", "", "y"}, "// x\n//\n// y\n"},
      {F::comment, false, {"x"}, "// x" + std::string(19, ' ') + "\n// " + blank20 + "\n// " + blank20 + "\n"},
      {F::markdown, true, {"x"}, "```text\nx\n```\n"},
      {F::markdown, true, {"`````", "a ``` b"}, "``````text\n`````\na ``` b\n``````\n"},
  };
  for (const Case& c : cases) {
    ExportOptions options;
    options.format = c.format;
    options.trim = c.trim;
    EXPECT_EQ(export_rows(c.rows, options), c.expected) << c.rows[0];
  }
  // A blank design trimmed has no rows left: nothing goes out, in any format.
  for (F format : {F::text, F::ascii, F::c, F::python, F::rust, F::go, F::javascript, F::markdown, F::comment}) {
    ExportOptions options;
    options.format = format;
    options.trim = true;
    EXPECT_EQ(export_rows({}, options), "") << "format " << static_cast<int>(format);
  }
}

TEST_F(CommandLineTest, IdentifierIsMadeFromTheFileName) {
  struct Case {
    ExportFormat format;
    std::string file;
    const char* ident;
  };
  using F = ExportFormat;
  const Case cases[] = {
      {F::c, "menu.scr", "menu"},
      {F::c, "/home/me/designs/help-box.scr", "help_box"},
      {F::python, "dir.v1/Help  Box.scr", "Help_Box"},
      {F::rust, "help box.v2.scr", "HELP_BOX_V2"},
      {F::c, "2box.scr", "screen_2box"},
      {F::rust, "2box.scr", "SCREEN_2BOX"},
      {F::javascript, "---.scr", "screen"},
      {F::go,
       "\xC3\xBC"
       "ber.scr",
       "ber"},
      {F::c, ".hidden", "hidden"},
      {F::c, "int.scr", "int_"},
      {F::python, "class.scr", "class_"},
      {F::go, "func", "func_"},
      {F::javascript, "let.scr", "let_"},
      {F::javascript, "window.scr", "window_"},
      {F::rust, "self.scr", "SELF"},  // upper case is no keyword
      {F::c, std::string(100, 'a') + ".scr", nullptr},
  };
  for (const Case& c : cases) {
    char ident[64];
    export_default_identifier(c.format, c.file.c_str(), ident, sizeof ident);
    const std::string expected = c.ident != nullptr ? c.ident : std::string(63, 'a');
    EXPECT_EQ(std::string(ident), expected) << c.file;
    EXPECT_TRUE(export_identifier_valid(c.format, ident)) << ident;
  }
  // Through the command line, the name lands in the declaration.
  write_file(path("help-box.scr"), read_file(FIXTURES + "frame.scr"));
  const Result r = run({"--export", "--format", "javascript", path("help-box.scr")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("const help_box = [\n", 0), 0u) << r.out;
}

TEST_F(CommandLineTest, NameThatIsNoIdentifierIsRefused) {
  struct Case {
    const char* format;
    std::string name;
    const char* language;
  };
  const Case cases[] = {
      {"c", "2box", "C"},
      {"c", "my-box", "C"},
      {"c", "", "C"},
      {"c", "int", "C"},
      {"c", "class", "C"},
      {"c", "na me", "C"},
      {"python", "class", "Python"},
      {"python", "None", "Python"},
      {"rust", "fn", "Rust"},
      {"rust", "_", "Rust"},
      {"go", "func", "Go"},
      {"go", "_", "Go"},
      {"javascript", "let", "JavaScript"},
      {"javascript", "b\xC3\xA4r", "JavaScript"},
  };
  for (const Case& c : cases) {
    const Result r = run({"--export", "--format", c.format, "--name", c.name, FIXTURES + "frame.scr"});
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err,
              "framewry: --name " + c.name + " is not a " + c.language + " identifier (framewry --help shows how)\n");
  }
  // Identifiers a script cannot declare again: the message says who has them.
  const std::pair<const char*, const char*> taken[] = {
      {"window", "a web page"},    {"document", "a web page"}, {"location", "a web page"}, {"top", "a web page"},
      {"undefined", "JavaScript"}, {"NaN", "JavaScript"},      {"Infinity", "JavaScript"}};
  for (const auto& [name, owner] : taken) {
    const Result r = run({"--export", "--format", "javascript", "--name", name, FIXTURES + "frame.scr"});
    EXPECT_EQ(r.status, 2) << name;
    EXPECT_EQ(r.out, "") << name;
    EXPECT_EQ(r.err, std::string("framewry: --name ") + name + " is refused: " + owner + " already has a global " +
                         name + " (framewry --help shows how)\n");
  }
  // Names that only look like keywords are fine.
  const std::pair<const char*, const char*> fine[] = {{"python", "match"}, {"c", "_x1"},         {"rust", "rows"},
                                                      {"go", "string"},    {"javascript", "of"}, {"c", "window"}};
  for (const auto& [format, name] : fine) {
    const Result r = run({"--export", "--format", format, "--name", name, FIXTURES + "frame.scr"});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_NE(r.out.find(name), std::string::npos) << name;
  }
}

// A JavaScript row that would open a comment or a script inside an HTML
// page's script ("<!--", "<script" in any case) is broken up by a backslash
// the string reads as nothing; "</" was already "<\/".
TEST_F(CommandLineTest, JavaScriptRowsCannotBreakAnHtmlPage) {
  write_file(path("page.scr"), "<!--<script>x</script>\r\n<SCRIPT <ScRiPt <! <!- <s\r\n");
  const Result r = run({"--export", "--format", "javascript", "--trim", path("page.scr")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "const page = [\n"
            "  \"<\\!--<\\script>x<\\/script>\",\n"
            "  \"<\\SCRIPT <\\ScRiPt <! <!- <s\",\n"
            "];\n");
}

// Values are taken as they are, even when they start with "-"; a Rust
// constant not in upper case is allowed so that the program builds cleanly.
TEST_F(CommandLineTest, OptionValuesAndRustsConstantName) {
  Result r = run({"--export", "--format=comment", "--prefix", "-- ", "--trim", FIXTURES + "frame.scr"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("-- \xE2\x95\x94", 0), 0u) << r.out;  // -- ╔
  r = run({"--export", "--format", "rust", "--name=rows", FIXTURES + "frame.scr"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("#[allow(non_upper_case_globals)]\npub const rows: [&str; ", 0), 0u) << r.out;
}

// A backslash ending a row of a // comment makes C and C++ take the next
// line into the comment, blanks after it or not: the export warns.
TEST_F(CommandLineTest, CommentRowsEndingInABackslashAreReported) {
  const std::string blank(20, ' ');
  write_file(path("slash.scr"),
             "/\\" + std::string(18, ' ') + "\r\n" + std::string(19, ' ') + "\\\r\n" + blank + "\r\n");
  Result r = run({"--export", "--format", "comment", path("slash.scr")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "framewry: 2 rows end in a backslash, which C and C++ join to the next line\n");
  EXPECT_EQ(r.out, "// /\\" + std::string(18, ' ') + "\n// " + std::string(19, ' ') + "\\\n// " + blank + "\n");
  r = run({"--export", "--format", "comment", "--prefix", "# ", path("slash.scr")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  r = run({"--export", "--format", "c", path("slash.scr")});
  EXPECT_EQ(r.err, "");
}

// An export only reads the screen file, in every format.
TEST_F(CommandLineTest, ExportLeavesTheScreenFileAlone) {
  const std::string design = path("escapes.scr");
  const std::string original = read_file(FIXTURES + "escapes.scr");
  write_file(design, original);
  for (const char* format : {"text", "ascii", "c", "python", "rust", "go", "javascript", "markdown", "comment"}) {
    const Result r = run({"--export", "--format", format, "--trim", design});
    EXPECT_EQ(r.status, 0) << format;
  }
  EXPECT_EQ(run({"--export", "--format", "c", "--cp437", design}).status, 0);
  EXPECT_EQ(read_file(design), original);
  EXPECT_EQ(entries(), std::vector<std::string>{"escapes.scr"});
}

// ---- import ----------------------------------------------------------------

// The tab goes to column 8, the emoji takes two cells, as in a terminal;
// the euro sign, the emoji and the byte FF that is no UTF-8 become "?".
TEST_F(CommandLineTest, ImportConvertsAndCountsCharactersWithoutAByte) {
  const std::string target = path("pasted.scr");
  const Result r = run({"--import", FIXTURES + "pasted.txt", target});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "framewry: 3 characters without a code page 437 form became \"?\"\n");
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
  EXPECT_EQ(read_file(path("in.scr")),
            "\xDA\xC4\xBF" + std::string(17, ' ') + "\r\n" + blank + "\r\n" + blank + "\r\n");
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

// Of 30 lines of 100 characters, the 22 that make rows are cut and the other
// 8 left out: each line is counted once, for what happened to it.
TEST_F(CommandLineTest, ImportCountsEachLineOnce) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += std::string(100, 'x') + "\n";
  write_file(path("wide.txt"), text);
  const Result r = run({"--import", path("wide.txt"), path("wide.scr")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "framewry: 22 lines were cut to 78 characters\n"
            "framewry: 8 lines after the 22nd were left out\n");
}

// A text made as it is read, never held anywhere: `pattern` again and again
// for `length` bytes (-1: without end), then `tail`. `given` counts the
// bytes handed out.
struct Generated {
  std::string pattern;
  int64_t length;
  std::string tail;
  int64_t given = 0;
};

ssize_t generate(void* cookie, char* buf, size_t size) {
  auto* g = static_cast<Generated*>(cookie);
  size_t n = 0;
  for (; n < size; ++n, ++g->given) {
    if (g->length >= 0 && g->given >= g->length) {
      const int64_t t = g->given - g->length;
      if (t >= static_cast<int64_t>(g->tail.size())) break;
      buf[n] = g->tail[static_cast<size_t>(t)];
    } else {
      buf[n] = g->pattern[static_cast<size_t>(g->given % static_cast<int64_t>(g->pattern.size()))];
    }
  }
  return static_cast<ssize_t>(n);
}

std::FILE* generated(Generated* g) {
  cookie_io_functions_t io = {generate, nullptr, nullptr, nullptr};
  return fopencookie(g, "r", io);
}

// `yes | framewry --import -`, /dev/zero and a line of more than 2 GiB: the
// import ends at once, keeps what a screen keeps and says what it left out.
// The line once overflowed its length counter and wrote past the row.
TEST_F(CommandLineTest, ImportOfAnEndlessOrHugeTextEnds) {
  const std::string rows22 = [] {
    std::string s;
    for (int i = 0; i < 22; ++i) s += "y" + std::string(19, ' ') + "\r\n";
    return s;
  }();
  const std::string cut = "framewry: 1 line was cut to 78 characters\n";
  const std::string read_up_to = "framewry: the text was read up to its first 16777216 bytes; the rest was left out\n";
  struct Case {
    const char* what;
    Generated text;
    std::string err;
    std::string file;
  };
  Case cases[] = {
      {"yes", {"y\n", -1, ""}, "framewry: more than 10000 lines after the 22nd were left out\n", rows22},
      {"/dev/zero",
       {std::string(1, '\0'), -1, ""},
       "framewry: 16777216 characters without a code page 437 form became \"?\"\n" + cut + read_up_to,
       std::string(78, '?') + "\r\n" + std::string(78, ' ') + "\r\n" + std::string(78, ' ') + "\r\n"},
      {"a line of 2 GiB and 300 bytes",
       {"A", (int64_t{1} << 31) + 300, "\nB\n"},
       cut + read_up_to,
       std::string(78, 'A') + "\r\n" + std::string(78, ' ') + "\r\n" + std::string(78, ' ') + "\r\n"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::FILE* in = generated(&c.text);
    ASSERT_NE(in, nullptr);
    std::remove(path("out.scr").c_str());
    const Result r = run({"--import", "-", path("out.scr")}, "", nullptr, in);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(read_file(path("out.scr")), c.file);
    EXPECT_LE(c.text.given, int64_t{17} * 1024 * 1024);  // what was read: the limits, not the text
    EXPECT_EQ(entries(), std::vector<std::string>{"out.scr"});
  }
}

// The limits, small: lines after the 22nd counted up to the bound, and the
// bytes read up to theirs, the line then read so far kept.
TEST_F(CommandLineTest, ImportLimitsStopTheReading) {
  Generated lines{"line\n", -1, ""};
  std::FILE* in = generated(&lines);
  static ImportText text;
  ImportCounts counts;
  ImportLimits limits;
  limits.left_out_lines = 5;
  ASSERT_EQ(import_convert(in, &text, &counts, limits), IMPORT_OK);
  std::fclose(in);
  EXPECT_TRUE(counts.more_lines);
  EXPECT_FALSE(counts.read_limit);
  EXPECT_EQ(counts.lines, 27);
  EXPECT_EQ(text.len, 22u * 6u);

  Generated wide{"ab", 1000, "\n"};
  in = generated(&wide);
  limits = ImportLimits{};
  limits.read_bytes = 100;
  ASSERT_EQ(import_convert(in, &text, &counts, limits), IMPORT_OK);
  std::fclose(in);
  EXPECT_TRUE(counts.read_limit);
  EXPECT_EQ(counts.lines, 1);
  EXPECT_EQ(counts.cut_lines, 1);
  std::string abab;
  for (int i = 0; i < 39; ++i) abab += "ab";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.bytes), text.len), abab + "\r\n");
}

// A signal while the import writes ends the program with 128 + the signal
// and takes the temporary file with it; no file is left under the name.
TEST_F(CommandLineTest, ImportEndedByASignalLeavesNothingBehind) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      AtomicFaults faults;
      faults.signal_after_temp = sig;
      atomic_file_inject(faults);
      run({"--import", FIXTURES + "pasted.txt", path("new.scr")});
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    EXPECT_TRUE(entries().empty());
  }
}

// --force onto a symbolic link replaces the file the link leads to and
// leaves the link a link; a dangling link gets its file made.
TEST_F(CommandLineTest, ImportForcedOntoALinkWritesTheLinksTarget) {
  ASSERT_EQ(mkdir(path("real").c_str(), 0755), 0);
  write_file(path("real/old.scr"), "keep me\r\n");
  ASSERT_EQ(symlink("real/old.scr", path("link.scr").c_str()), 0);
  ASSERT_EQ(symlink("link.scr", path("chain.scr").c_str()), 0);
  ASSERT_EQ(symlink(path("real/new.scr").c_str(), path("dangling.scr").c_str()), 0);
  for (const char* link : {"link.scr", "chain.scr", "dangling.scr"}) {
    SCOPED_TRACE(link);
    const Result r = run({"--import", "--force", FIXTURES + "pasted.txt", path(link)});
    EXPECT_EQ(r.status, 0);
    struct stat info;
    ASSERT_EQ(lstat(path(link).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
  }
  EXPECT_EQ(read_file(path("real/old.scr")), read_file(FIXTURES + "pasted.scr"));
  EXPECT_EQ(read_file(path("real/new.scr")), read_file(FIXTURES + "pasted.scr"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"chain.scr", "dangling.scr", "link.scr", "real"}));
  std::vector<std::string> real;
  for (const auto& e : std::filesystem::directory_iterator(path("real"))) real.push_back(e.path().filename().string());
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<std::string>{"new.scr", "old.scr"}));  // no temporary left beside them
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

  // A directory under the name, with or without --force, is named as what
  // it is, once: neither "exists (--force replaces it)" nor a writing error.
  ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
  for (const bool force : {false, true}) {
    std::vector<std::string> args = {"--import", FIXTURES + "pasted.txt", path("sub")};
    if (force) args.insert(args.begin() + 1, "--force");
    r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "framewry: " + path("sub") + " is a directory\n");
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"sub"});
  EXPECT_TRUE(std::filesystem::is_empty(path("sub")));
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

// ASCII diagrams with text in and around them: the art becomes box lines,
// the text stays as it was.
TEST_F(CommandLineTest, ImportWithBoxesJoinsTheArt) {
  const Result r = run({"--import", "--boxes", FIXTURES + "diagrams.txt", path("diagrams.scr")});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const Result shown = run({"--export", "--trim", path("diagrams.scr")});
  EXPECT_EQ(shown.out, read_file(FIXTURES + "diagrams-boxes.txt"));
  // Without --boxes the art stays ASCII.
  run({"--import", FIXTURES + "diagrams.txt", path("plain.scr")});
  EXPECT_EQ(run({"--export", "--trim", path("plain.scr")}).out, read_file(FIXTURES + "diagrams.txt"));
}

// ---- import of DOS texts, ANSI screens, captures --------------------------

const std::string IMPORT_FIXTURES = std::filesystem::path(__FILE__).parent_path().string() + "/fixtures/import/";

// The width and height of the screen file `name` (code page 437: a byte a cell).
std::pair<size_t, int> design_size(const std::string& name) {
  const std::string bytes = read_file(name);
  const size_t first = bytes.find("\r\n");
  int rows = 0;
  for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++rows;
  return {first == std::string::npos ? 0 : first, rows};
}

// `n` copies of the glyph `g`.
std::string times(const std::string& g, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += g;
  return s;
}

struct KindCase {
  const char* what;
  std::vector<std::string> args;  // before the two file names
  const char* fixture;
  std::vector<std::string> rows;  // the design as --export --trim shows it
  size_t width;
  int height;
  std::string err;
};

// One hand-made file of each kind, each design and report written by hand.
TEST_F(CommandLineTest, ImportReadsEachKindOfFile) {
  std::vector<std::string> frame78(22, "║");
  frame78[0] = "╔" + times("═", 77);
  frame78[2] = "║ File";
  frame78[11] = "║" + std::string(33, ' ') + "CENTRE";
  const std::string dropped2 = "framewry: 2 escape and control sequences were dropped\n";
  const KindCase cases[] = {
      {"code page 437 text with boxes, shading and a SUB",
       {},
       "menu.asc",
       {"╔" + times("═", 18) + "╗", "║  MAIN MENU  ░▒▓█ ║", "╟" + times("─", 18) + "╢", "║ 1. Files         ║",
        "║ 2. Quit ►        ║", "╚" + times("═", 18) + "╝"},
       20,
       6,
       ""},
      {"ANSI screen: colours, CUF runs, CUP, a full row, SAUCE of 80 columns",
       {},
       "hello.ans",
       {"╔══════════╗", "║  HELLO   ║", "╚══════════╝", "", times("░", 78), "END", std::string(74, ' ') + "X"},
       78,
       7,
       "framewry: 11 escape and control sequences were dropped\n"
       "framewry: 1 line was cut to 78 characters\n"},
      {"UTF-8 capture: title, colours, tree's lines, erase in line",
       {},
       "tree.log",
       {"Script started on 2027-01-05 10:00:00+00:00 [TERM=\"xterm\"]", "ann@box:~/art$ tree --charset=utf-8", ".",
        "├── docs", "│   └── notes.txt", "└── build.sh", "", "1 directory, 2 files", "done", "",
        "Script done on 2027-01-05 10:00:05+00:00 [COMMAND_EXIT_CODE=\"0\"]"},
       64,
       11,
       "framewry: 15 escape and control sequences were dropped\n"},
      {"plain text with tabs and an overstrike",
       {},
       "tabs.txt",
       {"Name    Size    Kind", "a.txt   12      text", "photo.png       1024    image", "        indented",
        "Bold plain"},
       29,
       5,
       ""},
      {"a window of a plain text",
       {"--crop", "10x2+8+1"},
       "tabs.txt",
       {"12      te", "g       10"},
       20,
       3,
       "framewry: 2 lines were cut to the window 10x2+8+1\n"
       "framewry: 2 lines after the window 10x2+8+1 were left out\n"},
      {"the bottom right of an 80x25 screen",
       {"--crop", "30x5+50+20"},
       "frame80x25.ans",
       {std::string(29, ' ') + "║", std::string(29, ' ') + "║", std::string(29, ' ') + "║",
        std::string(19, ' ') + "bottom    ║", times("═", 29) + "╝"},
       30,
       5,
       dropped2 + "framewry: 5 lines were cut to the window 30x5+50+20\n"},
      {"the whole 80x25 screen asked for",
       {"--crop", "80x25+0+0"},
       "frame80x25.ans",
       frame78,
       78,
       22,
       "framewry: the window 80x25+0+0 was cut to 78x22+0+0\n" + dropped2 +
           "framewry: 22 lines were cut to the window 78x22+0+0\n"
           "framewry: 3 lines after the window 78x22+0+0 were left out\n"},
      {"a window reaching past the page",
       {"--crop=20x3+70+23"},
       "frame80x25.ans",
       {"ottom    ║", times("═", 9) + "╝"},
       20,
       3,
       "framewry: the window 20x3+70+23 was cut to 10x2+70+23\n" + dropped2 +
           "framewry: 2 lines were cut to the window 10x2+70+23\n"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--import", "--force"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(IMPORT_FIXTURES + c.fixture);
    args.push_back(path("out.scr"));
    const Result r = run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
    std::string expected;  // --trim leaves out the blank rows at the end
    for (const std::string& row : c.rows) expected += row + "\n";
    EXPECT_EQ(run({"--export", "--trim", path("out.scr")}).out, expected);
    EXPECT_EQ(design_size(path("out.scr")), std::make_pair(c.width, c.height));
  }
}

// A window wholly outside the page writes nothing and says where the page is.
TEST_F(CommandLineTest, ImportOfAWindowOutsideThePageFails) {
  const Result r = run({"--import", "--crop", "10x2+80+0", IMPORT_FIXTURES + "frame80x25.ans", path("out.scr")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "framewry: the window 10x2+80+0 lies outside the page of 80x25; nothing was written\n");
  EXPECT_TRUE(entries().empty());
}

struct TextCase {
  const char* what;
  std::vector<std::string> args;
  std::string text;
  std::string design;  // --export --trim of the result
  std::string err;
};

// Texts given on standard input: the encoding chosen or forced, the SAUCE
// record's width, what a SUB and an unfinished sequence leave out, --boxes on
// an ANSI screen's glyphs.
TEST_F(CommandLineTest, ImportReadsTheTextAsItsEncodingAndRecordsSay) {
  const auto sauce = [](int width) {
    std::string record = "SAUCE00" + std::string(121, '\0');
    record[94] = 1;  // a character screen
    record[95] = 1;  // ANSI
    record[96] = static_cast<char>(width & 0xFF);
    record[97] = static_cast<char>(width >> 8);
    return "\x1a" + record;
  };
  const TextCase cases[] = {
      {"UTF-8 forced to code page 437", {"--encoding", "cp437"}, "café\n", "caf├⌐\n", ""},
      {"code page 437 shading forced to UTF-8",
       {"--encoding=utf-8"},
       "\xb0\xb1\xb2\r\n",
       "???\n",
       "framewry: 3 characters without a code page 437 form became \"?\"\n"},
      {"UTF-8 with one bad byte, read as code page 437",
       {},
       "┌─┐\nx\xff\n",
       "ΓöîΓöÇΓöÉ\nx\u00a0\n",
       "framewry: the text is not UTF-8 throughout (byte 11 is not), so it was read as code page 437; --encoding "
       "utf-8 reads it as UTF-8\n"},
      {"after a byte order mark UTF-8 whatever follows",
       {},
       "\xef\xbb\xbf"
       "a\xff"
       "b",
       "a?b\n",
       "framewry: 1 character without a code page 437 form became \"?\"\n"},
      {"ASCII with control glyphs and a SAUCE record: code page 437", {}, "\x01 hi" + sauce(0), "☺ hi\n", ""},
      {"... and without the record: UTF-8",
       {},
       "\x01 hi",
       "? hi\n",
       "framewry: 1 character without a code page 437 form became \"?\"\n"},
      {"a SAUCE record of 40 columns wraps there",
       {},
       std::string(50, 'a') + sauce(40),
       std::string(40, 'a') + "\n" + std::string(10, 'a') + "\n",
       ""},
      {"a SUB with text after it",
       {},
       "ab\x1a"
       "cd ef",
       "ab\n",
       "framewry: a SUB (1Ah) at byte 2 ended the text; the 5 bytes after it were left out\n"},
      {"a text ending inside a title",
       {},
       "x\x1b]0;title",
       "x\n",
       "framewry: 1 escape or control sequence was dropped\n"
       "framewry: the text ended inside an escape sequence, which took its last 9 bytes\n"},
      {"--boxes joins ASCII art to an ANSI screen's line drawing",
       {"--boxes"},
       "\x1b(0lqqk\x1b(B\r\n\x1b(0x\x1b(B  \x1b(0x\x1b(B-----\r\n\x1b(0mqqj\x1b(B",
       "┌──┐\n│  ├─────\n└──┘\n",
       ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--import", "--force"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("-");
    args.push_back(path("out.scr"));
    const Result r = run(args, c.text);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(run({"--export", "--trim", path("out.scr")}).out, c.design);
  }
}

// Frames drawn as Alt-W draws them in mode 3, around text and one joined to
// another, go out as ASCII and come back as the same frames. A double frame
// (mode 4) comes back with single sides, its corners joining a single side
// to the double edge: '|' stands for both styles.
TEST_F(CommandLineTest, AnAltWFrameExportedAsAsciiComesBackWithBoxes) {
  BlockRect framed;
  ASSERT_TRUE(box_frame(screen_grid(), {2, 1, 12, 5}, false, &framed));
  ASSERT_TRUE(box_frame(screen_grid(), {12, 1, 20, 3}, false, &framed));
  ASSERT_TRUE(box_frame(screen_grid(), {25, 2, 25 + 5, 4}, true, &framed));
  std::memcpy(screen.rows[3] + 4, "Hi there", 8);
  ASSERT_EQ(write_screen_file(path("frame.scr").c_str()), FILE_OK);
  const std::string drawn = read_file(path("frame.scr"));

  const Result ascii = run({"--export", "--format", "ascii", path("frame.scr")});
  ASSERT_EQ(ascii.status, 0);
  write_file(path("frame.txt"), ascii.out);
  ASSERT_EQ(run({"--import", "--boxes", path("frame.txt"), path("back.scr")}).status, 0);
  const std::string back = read_file(path("back.scr"));
  // Everything but the double frame's sides and corners is byte for byte the same.
  std::string expected = drawn;
  auto at = [&](int col, int row) -> char& { return expected[static_cast<size_t>(row * (40 + 2) + col)]; };
  EXPECT_EQ(at(25, 2), '\xC9');    // ╔
  at(25, 2) = '\xD5';              // ╒
  at(30, 2) = '\xB8';              // ╕
  at(25, 3) = at(30, 3) = '\xB3';  // │
  at(25, 4) = '\xD4';              // ╘
  at(30, 4) = '\xBE';              // ╛
  EXPECT_EQ(back, expected);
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
  const std::pair<int, char> others[] = {{176, '.'}, {177, ':'}, {178, '#'}, {219, '#'}, {220, '#'},
                                         {221, '#'}, {222, '#'}, {223, '#'}, {254, '#'}, {0, ' '},
                                         {255, ' '}, {'A', 'A'}, {'~', '~'}, {130, 'e'}, {128, 'C'}};
  for (const auto& [b, c] : others) EXPECT_EQ(ascii_stand_in(static_cast<uint8_t>(b)), c) << b;
}
}  // namespace
