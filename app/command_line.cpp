// The command line: a plain first argument is the screen file the editor
// loads; the options print help or the version, or run one of the commands
// that need no terminal (text export, text import, SVG) and exit. Nothing
// here touches the terminal. Exit statuses: 0 done, 1 a command failed,
// 2 the command line itself was wrong.
#include "app/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/editor_state.h"
#include "app/export_svg.h"
#include "app/export_text.h"
#include "app/import_text.h"
#include "screen/screen.h"
#include "screen/screen_file.h"
#include "terminal/os_services.h"

namespace {
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int MAX_OPERANDS = 3;  // one more than any command takes, to tell "too many"
constexpr size_t NAME_MAX_LEN = 4096;

enum class Command { none, export_text, import_text, svg };

const char USAGE[] =
    "Usage: framewry [FILE]\n"
    "       framewry [--no-mouse] [--no-clipboard] [FILE]\n"
    "       framewry --export [--ascii] FILE\n"
    "       framewry --import [--force] TEXT FILE\n"
    "       framewry --svg [--light] FILE\n"
    "       framewry --help | --version\n"
    "\n"
    "Framewry is a full-screen, keyboard-driven designer of text-mode screens\n"
    "built from the code page 437 characters: single and double box-drawing\n"
    "lines that join themselves, shading blocks and text. Started with a screen\n"
    "file FILE it opens that screen, otherwise a blank one. Inside, F1 shows the\n"
    "command keys and F10 quits.\n"
    "\n"
    "Options of the editor:\n"
    "  --no-mouse          leave the mouse to the terminal\n"
    "  --no-clipboard      copy and cut (Alt-C, Alt-X) keep the block to the\n"
    "                      program instead of handing it to the terminal's\n"
    "                      clipboard too (OSC 52)\n"
    "\n"
    "Commands that need no terminal:\n"
    "  --export FILE       write the screen file FILE to standard output as UTF-8\n"
    "                      text, one line per row\n"
    "    --ascii           ... with plain ASCII stand-ins (+ - = | #) instead\n"
    "  --import TEXT FILE  make the screen file FILE from the UTF-8 text TEXT\n"
    "                      (\"-\" reads standard input); characters without a code\n"
    "                      page 437 form become \"?\"\n"
    "    --force           ... replacing FILE if it exists\n"
    "  --svg FILE          write the screen file FILE to standard output as an SVG\n"
    "                      picture, light text on black\n"
    "    --light           ... black text on white instead\n"
    "  --help, -h          show this text\n"
    "  --version, -V       show the version\n"
    "  --                  end of options: a file name may then start with \"-\"\n"
    "\n"
    "Keys beyond the F1 help (Alt-H lists them inside the program):\n"
    "  Alt-H               the extension keys of every mode\n"
    "  Alt-Z, Alt-Backspace  undo (modes 2, 3 and 4)\n"
    "  Alt-Y               redo (modes 2, 3 and 4)\n"
    "  Alt-B               mark a block at the cursor; the cursor keys stretch it\n"
    "                      (modes 3 and 4); Alt-B or Escape ends the marking\n"
    "  Alt-C, Alt-X, Del   copy, cut, blank the marked block\n"
    "  Alt-F then a key    fill the marked block with that character\n"
    "  Alt-L, Alt-U        flip the marked block left-right, upside down\n"
    "  Alt-M               move the marked block with the cursor keys; Enter\n"
    "                      drops it, Escape puts it back\n"
    "  Alt-P, Alt-T        paste the block at the cursor, opaque, transparent\n"
    "  Alt-G               pick any code page 437 character from a table (modes 3\n"
    "                      and 4)\n"
    "  mouse               click: the cursor there; left drag: a line; right drag\n"
    "                      or Alt + left drag: a block (modes 3 and 4); dragging\n"
    "                      the frame's right or bottom border: the size (mode 2);\n"
    "                      Shift-drag selects terminal text in most terminals\n"
    "\n"
    "Every key of every mode is listed in the manual page (man framewry) and in\n"
    "the README.\n";

// What the command line asks for.
struct Request {
  Command command = Command::none;
  int commands = 0;  // how many of --export, --import, --svg were given
  bool help = false;
  bool version = false;
  bool ascii = false;
  bool force = false;
  bool light = false;
  bool no_mouse = false;
  bool no_clipboard = false;
  const char* operands[MAX_OPERANDS] = {};
  int operand_count = 0;  // all operands, also those beyond MAX_OPERANDS
};

// Sorts argv into options and operands; an unknown option is reported and
// gives false.
bool parse(int argc, char** argv, Request* req, std::FILE* err) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (options && a[0] == '-' && a[1] != '\0') {
      if (std::strcmp(a, "--") == 0) {
        options = false;
      } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
        req->help = true;
      } else if (std::strcmp(a, "--version") == 0 || std::strcmp(a, "-V") == 0) {
        req->version = true;
      } else if (std::strcmp(a, "--export") == 0) {
        req->command = Command::export_text, ++req->commands;
      } else if (std::strcmp(a, "--import") == 0) {
        req->command = Command::import_text, ++req->commands;
      } else if (std::strcmp(a, "--svg") == 0) {
        req->command = Command::svg, ++req->commands;
      } else if (std::strcmp(a, "--ascii") == 0) {
        req->ascii = true;
      } else if (std::strcmp(a, "--force") == 0) {
        req->force = true;
      } else if (std::strcmp(a, "--light") == 0) {
        req->light = true;
      } else if (std::strcmp(a, "--no-mouse") == 0) {
        req->no_mouse = true;
      } else if (std::strcmp(a, "--no-clipboard") == 0) {
        req->no_clipboard = true;
      } else {
        std::fprintf(err, "framewry: unknown option %s (framewry --help lists the options)\n", a);
        return false;
      }
      continue;
    }
    if (req->operand_count < MAX_OPERANDS) req->operands[req->operand_count] = a;
    ++req->operand_count;
  }
  return true;
}

// Checks that the options fit together and the command has its file names;
// reports the first misfit and gives false.
bool check(const Request& req, std::FILE* err) {
  const char* problem = nullptr;
  if (req.commands > 1) {
    problem = "--export, --import and --svg cannot be combined";
  } else if (req.ascii && req.command != Command::export_text) {
    problem = "--ascii goes with --export";
  } else if (req.force && req.command != Command::import_text) {
    problem = "--force goes with --import";
  } else if (req.light && req.command != Command::svg) {
    problem = "--light goes with --svg";
  } else if (req.no_mouse && req.command != Command::none) {
    problem = "--no-mouse goes with the editor, not with a command";
  } else if (req.command == Command::export_text && req.operand_count != 1) {
    problem = "--export takes one screen file name";
  } else if (req.command == Command::svg && req.operand_count != 1) {
    problem = "--svg takes one screen file name";
  } else if (req.command == Command::import_text && req.operand_count != 2) {
    problem = "--import takes a text file name and a screen file name";
  }
  if (problem == nullptr) return true;
  std::fprintf(err, "framewry: %s (framewry --help shows how)\n", problem);
  return false;
}

// Loads the screen file `name` for a command, reporting a failure.
bool load_for_command(const char* name, std::FILE* err) {
  switch (load_screen_file(name)) {
    case FILE_OK: return true;
    case FILE_OPEN_ERROR: std::fprintf(err, "framewry: cannot open %s\n", name); return false;
    default: std::fprintf(err, "framewry: error reading %s\n", name); return false;
  }
}

// --export and --svg: the screen file to standard output.
int run_export(const Request& req, std::FILE* out, std::FILE* err) {
  const char* name = req.operands[0];
  if (!load_for_command(name, err)) return EXIT_FAILED;
  const int result = req.command == Command::svg ? export_screen_svg(out, req.light)
                                                 : export_screen_text(out, req.ascii);
  if (result != FILE_OK) {
    std::fprintf(err, "framewry: error writing standard output\n");
    return EXIT_FAILED;
  }
  return EXIT_DONE;
}

// The directory part of `name` ("." when it has none) into `dir`.
bool directory_of(const char* name, char* dir, size_t size) {
  const char* slash = std::strrchr(name, '/');
  int len;
  if (slash == nullptr) {
    len = std::snprintf(dir, size, ".");
  } else if (slash == name) {
    len = std::snprintf(dir, size, "/");
  } else {
    len = std::snprintf(dir, size, "%.*s", static_cast<int>(slash - name), name);
  }
  return len > 0 && static_cast<size_t>(len) < size;
}

// Gives the new file the permissions a file created under `target` would
// get: those of the file it replaces, or the usual ones under the umask.
void set_mode(int fd, const char* target) {
  struct stat info;
  if (stat(target, &info) == 0 && S_ISREG(info.st_mode)) {
    fchmod(fd, info.st_mode & 07777);
    return;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

// Puts the finished temporary file under `target`: replacing it with
// `force`, otherwise only while the name is free, which link() tests and
// claims in one step. False with errno set when it could not be done.
bool place(const char* temp, const char* target, bool force) {
  if (force) return rename(temp, target) == 0;
  if (link(temp, target) == 0) {
    unlink(temp);
    return true;
  }
  // File systems without hard links: test, then rename.
  if (errno == EEXIST) return false;
  if (os_name_exists(target)) {
    errno = EEXIST;
    return false;
  }
  return rename(temp, target) == 0;
}

// Prints a count of what the import had to change, as one line.
void report_count(std::FILE* err, int n, const char* one, const char* many) {
  if (n > 0) std::fprintf(err, "framewry: %d %s\n", n, n == 1 ? one : many);
}

// --import TEXT FILE: the text converted to code page 437, shaped by the
// screen file reader, written to a temporary file beside FILE and renamed
// into place, so FILE is never left half-written.
int run_import(const Request& req, std::FILE* in, std::FILE* err) {
  const char* text = req.operands[0];
  const char* target = req.operands[1];
  if (!req.force && os_name_exists(target)) {
    std::fprintf(err, "framewry: %s exists (--force replaces it)\n", target);
    return EXIT_FAILED;
  }

  std::FILE* source = in;
  if (std::strcmp(text, "-") != 0) {
    source = std::fopen(text, "rb");
    struct stat info;
    if (source != nullptr && (fstat(fileno(source), &info) != 0 || S_ISDIR(info.st_mode))) {
      std::fclose(source);
      source = nullptr;
    }
    if (source == nullptr) {
      std::fprintf(err, "framewry: cannot open %s\n", text);
      return EXIT_FAILED;
    }
  }

  char dir[NAME_MAX_LEN];
  char temp[NAME_MAX_LEN];
  int fd = -1;
  if (directory_of(target, dir, sizeof dir)) {
    const int len = std::snprintf(temp, sizeof temp, "%s/.framewry-import-XXXXXX", dir);
    if (len > 0 && static_cast<size_t>(len) < sizeof temp) fd = mkstemp(temp);
  }
  std::FILE* converted = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (converted == nullptr) {
    if (fd >= 0) {
      close(fd);
      unlink(temp);
    }
    if (source != in) std::fclose(source);
    std::fprintf(err, "framewry: cannot write %s\n", target);
    return EXIT_FAILED;
  }
  set_mode(fd, target);

  ImportCounts counts;
  const int result = import_convert(source, converted, &counts);
  if (source != in) std::fclose(source);
  const bool closed = std::fclose(converted) == 0;
  bool done = false;
  if (result == IMPORT_READ_ERROR) {
    std::fprintf(err, "framewry: error reading %s\n", text);
  } else if (result != IMPORT_OK || !closed || load_screen_file(temp) != FILE_OK ||
             write_screen_file(temp) != FILE_OK) {
    std::fprintf(err, "framewry: error writing %s\n", target);
  } else if (!place(temp, target, req.force)) {
    if (errno == EEXIST) {
      std::fprintf(err, "framewry: %s exists (--force replaces it)\n", target);
    } else {
      std::fprintf(err, "framewry: error writing %s\n", target);
    }
  } else {
    done = true;
  }
  if (!done) {
    unlink(temp);
    return EXIT_FAILED;
  }

  report_count(err, counts.unmapped, "character without a code page 437 form became \"?\"",
               "characters without a code page 437 form became \"?\"");
  report_count(err, counts.cut_lines, "line was cut to 78 characters", "lines were cut to 78 characters");
  report_count(err, counts.lines - MAX_HEIGHT, "line after the 22nd was left out",
               "lines after the 22nd were left out");
  return EXIT_DONE;
}

bool mouse_on = true;
}  // namespace

bool command_line_mouse() { return mouse_on; }

int command_line_run_io(int argc, char** argv, const char** file, std::FILE* in, std::FILE* out, std::FILE* err) {
  *file = nullptr;
  Request req;
  if (!parse(argc, argv, &req, err)) return EXIT_USAGE;
  if (req.help) {
    std::fputs(USAGE, out);
    return std::fflush(out) == 0 ? EXIT_DONE : EXIT_FAILED;
  }
  if (req.version) {
    std::fputs("framewry " FRAMEWRY_VERSION "\n", out);
    return std::fflush(out) == 0 ? EXIT_DONE : EXIT_FAILED;
  }
  if (!check(req, err)) return EXIT_USAGE;
  switch (req.command) {
    case Command::export_text:
    case Command::svg: return run_export(req, out, err);
    case Command::import_text: return run_import(req, in, err);
    case Command::none: break;
  }
  *file = req.operand_count > 0 ? req.operands[0] : nullptr;
  mouse_on = !req.no_mouse;
  if (req.no_clipboard) editor.clipboard_on = 0;
  return -1;
}

int command_line_run(int argc, char** argv, const char** file) {
  return command_line_run_io(argc, argv, file, stdin, stdout, stderr);
}
