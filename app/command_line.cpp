// The command line: a plain first argument is the screen file the editor
// loads; the options print help, the keys or the version, or run one of the
// commands that need no terminal (exports as text or source code, text
// import, SVG) and exit. Nothing here touches the terminal. Exit statuses: 0 done, 1 a
// command failed, 2 the command line itself was wrong.
#include "app/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/export_source.h"
#include "app/export_svg.h"
#include "app/import_text.h"
#include "edit/boxes/ascii_join.h"
#include "records/editor_state.h"
#include "screen/grid.h"
#include "screen/screen.h"
#include "screen/screen_file.h"
#include "system/atomic_file.h"
#include "system/os_services.h"
#include "system/shown_name.h"

namespace {
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int MAX_OPERANDS = 3;       // one more than any command takes, to tell "too many"
constexpr size_t IDENT_MAX_LEN = 64;  // a default identifier made from a file name is cut to this

enum class Command { none, export_text, import_text, svg };

// --help: the usage and every option in one screen of 80x24.
const char USAGE[] =
    "Usage: framewry [--glyphs=WHICH] [--no-mouse] [--no-clipboard] [--] [FILE]\n"
    "       framewry --export [--format FORMAT] [--name IDENT] [--prefix TEXT]\n"
    "                [--trim] [--cp437] [--ascii] FILE\n"
    "       framewry --import [--encoding E] [--crop W] [--force] [--boxes] TEXT FILE\n"
    "       framewry --svg [--light] FILE\n"
    "Edits FILE (or a blank screen); inside, F1 and Alt-H show the keys, F10 quits.\n"
    "  --glyphs=WHICH    auto: UTF-8 glyphs unless the locale or the terminal cannot\n"
    "                    show them (the default); unicode: always; ascii: + - = | #\n"
    "  --no-mouse        leave the mouse to the terminal\n"
    "  --no-clipboard    copy and cut leave the terminal's clipboard (OSC 52) alone\n"
    "  --export FILE     write the screen file to standard output as UTF-8 text\n"
    "    --format FORMAT ... text ascii c python rust go javascript markdown comment\n"
    "    --ascii         ... the same as --format ascii\n"
    "    --name IDENT    ... the array's name (c, python, rust, go, javascript)\n"
    "    --prefix TEXT   ... before each row (comment)\n"
    "    --trim          ... without the blanks at the ends of rows and screen\n"
    "    --cp437         ... the code page 437 bytes as \\x escapes (c)\n"
    "  --import TEXT FILE  make FILE of a text, ANSI screen or capture (\"-\": stdin)\n"
    "    --encoding E    ... auto, utf-8 or cp437; --crop W: the part COLSxROWS+X+Y\n"
    "    --force         ... replacing FILE; --boxes: its ASCII art joined, as Alt-J\n"
    "  --svg FILE        write the screen file as an SVG picture; --light: on white\n"
    "  --keys            list the keys beyond the F1 help (every key: man framewry)\n"
    "  --help, -h        show this text (with --import: the import's); -V, --version\n"
    "  --                end of the options: FILE may then start with \"-\"\n";

// --import --help: what the import reads and how, with an example for each
// kind of file, in one screen of 80x24.
const char IMPORT_USAGE[] =
    "Usage: framewry --import [--encoding E] [--crop WINDOW] [--force] [--boxes]\n"
    "                TEXT FILE\n"
    "Makes the screen file FILE from TEXT (\"-\": standard input): a text, a DOS text\n"
    "(.ASC .NFO .DIZ), an ANSI screen (.ANS) or a terminal capture, as shown on a\n"
    "page. A text holding an escape sequence or a SAUCE record is an ANSI screen:\n"
    "80 columns (or the SAUCE width), wrapped, colours and other sequences dropped;\n"
    "other text is not wrapped. TAB, BS (overstrike) and CR move as on a terminal.\n"
    "  --encoding E    auto (the default): UTF-8 after a byte order mark or when\n"
    "                  valid UTF-8 beyond ASCII, code page 437 when not valid UTF-8;\n"
    "                  utf-8, cp437: read as that\n"
    "  --crop WINDOW   COLSxROWS+X+Y: the part of the page kept, X and Y from 0, cut\n"
    "                  to 78x22 and to the page (default: the top left, up to 78x22)\n"
    "  --force         replace FILE if it exists\n"
    "  --boxes         join ASCII art (+--+, |, =) into box lines, as Alt-J\n"
    "Examples:\n"
    "  framewry --import --boxes notes.txt notes.scr      UTF-8 with +--+ diagrams\n"
    "  framewry --import MENU.ASC menu.scr                code page 437, boxes, SUB\n"
    "  framewry --import --crop 78x22+1+2 LOGO.ANS logo.scr  ANSI with SAUCE, a part\n"
    "  script -q -c 'ls --color=always' ls.log; framewry --import ls.log ls.scr\n"
    "  tmux capture-pane -e -p | framewry --import - pane.scr   a pane with colours\n"
    "  MAN_KEEP_FORMATTING=1 man ls | framewry --import - ls.scr  man's overstrike\n"
    "  framewry --import --crop 60x20+0+40 listing.txt part.scr   rows 41 to 60\n";

// --keys: the keys beyond those the F1 help shows, as Alt-H lists them.
const char KEYS[] =
    "Keys beyond the F1 help (Alt-H lists them inside the program):\n"
    "  Alt-H               the extension keys of every mode\n"
    "  Alt-Z, Alt-Backspace\n"
    "                      undo (modes 2, 3 and 4)\n"
    "  Alt-Y               redo (modes 2, 3 and 4)\n"
    "  Alt-B               mark a block at the cursor; the cursor keys stretch it\n"
    "                      (modes 3 and 4); Alt-B or Escape ends the marking\n"
    "  Alt-C, Alt-X, Del   copy, cut, blank the marked block\n"
    "  Alt-F then a key    fill the marked block with that character\n"
    "  Alt-L, Alt-U        flip the marked block left-right, upside down\n"
    "  Alt-M               move the marked block with the cursor keys; Enter\n"
    "                      drops it, Escape puts it back\n"
    "  Alt-P, Alt-T        paste the block at the cursor, opaque, transparent\n"
    "  Alt-W               frame the marked block, single in mode 3, double in\n"
    "                      mode 4, joined with the lines it meets; a block with\n"
    "                      text on its outline is framed one cell further out\n"
    "                      (a title set into a frame's edge is part of it)\n"
    "  Alt-E               erase mode on or off (modes 3 and 4; F3, F4 and a load\n"
    "                      end it): Alt-arrows and left drags take line pieces\n"
    "                      away and mend the joints beside them; text stays\n"
    "  Alt-I               arrows draw on or off (modes 3 and 4), where the\n"
    "                      terminal keeps the Alt-arrows: the arrows draw (or\n"
    "                      erase) as the Alt-arrows do; Escape, Alt-I, F2, F3,\n"
    "                      F4, F8 and a load end it\n"
    "  Alt-D               make the lines of the marked block single (mode 3) or\n"
    "                      double (mode 4); a line from outside keeps its style\n"
    "                      where it meets the block\n"
    "  Alt-K               mark the box the cursor is in (modes 3 and 4); again,\n"
    "                      the next box out\n"
    "  Alt-G               pick any code page 437 character from a table (modes 3\n"
    "                      and 4): arrows or a click move, Enter or a second\n"
    "                      click places\n"
    "  Alt-S               move the marked block as Alt-M does, the lines that\n"
    "                      meet it following (at most two bends, an arrowhead at\n"
    "                      the block staying at its line's end; a line that\n"
    "                      cannot follow stays, and the top border says so)\n"
    "  Alt-A               align the text of the cursor's row between its walls:\n"
    "                      centred, again right, again left; a title set into a\n"
    "                      frame's edge is centred on it; with a block, its rows\n"
    "  Alt-R               replace a glyph: then the glyph to find and the one to\n"
    "                      put in its place, in the block or the whole screen\n"
    "  Alt-F then a key    with no block marked: fill the region at the cursor\n"
    "  Alt-J               join ASCII art (+--+, |, =) into box lines, in the\n"
    "                      block or the whole screen, and take off arms that\n"
    "                      reach nothing where two stay (the T strokes leave at\n"
    "                      a frame's first corner becomes a corner)\n"
    "  Alt-N               show the cursor's column,row from 1 (gotoxy(col, row),\n"
    "                      mvaddstr(row - 1, col - 1, ...)) and the block's size\n"
    "  mouse               click: the cursor there; left drag: a line to the\n"
    "                      pointer; double click: the box there, as Alt-K;\n"
    "                      right drag or Alt + left drag: a block (modes 3 and\n"
    "                      4); dragging the frame's right or bottom border: the\n"
    "                      size (mode 2); Shift-drag selects terminal text in\n"
    "                      most terminals\n"
    "\n"
    "After Alt-C, Alt-X, Del, Alt-F, Alt-L, Alt-U, Alt-W, Alt-D, Alt-A, Alt-J,\n"
    "Alt-R and Alt-K the block stays marked for the next block key; Escape ends\n"
    "it, a cursor key ends it and moves, any other key ends it and then does\n"
    "what it does.\n"
    "\n"
    "A bracketed paste is taken literally: characters, tabs and line breaks. In\n"
    "modes 3 and 4 each pasted line starts at the paste's first column, one row\n"
    "further down; what passes the screen's edges is cut. On the command screens\n"
    "a paste is typed into a name up to its first line break and answers no\n"
    "question. While the terminal is too small only F10 acts.\n"
    "\n"
    "Every key of every mode is listed in the manual page (man framewry) and in\n"
    "the README.\n";

// What the command line asks for.
struct Request {
  Command command = Command::none;
  int commands = 0;  // how many of --export, --import, --svg were given
  bool help = false;
  bool keys = false;
  bool version = false;
  bool ascii = false;
  bool force = false;
  bool boxes = false;              // --import --boxes: ASCII art joined into box lines
  const char* encoding = nullptr;  // --encoding, as given
  const char* crop = nullptr;      // --crop, as given
  bool light = false;
  bool trim = false;
  bool cp437 = false;
  const char* format = nullptr;  // --format, as given
  const char* name = nullptr;    // --name
  const char* prefix = nullptr;  // --prefix
  GlyphChoice glyphs = GlyphChoice::automatic;
  bool no_mouse = false;
  bool no_clipboard = false;
  const char* operands[MAX_OPERANDS] = {};
  int operand_count = 0;  // all operands, also those beyond MAX_OPERANDS
};

// The value of an option that takes one, as "--opt VALUE" or "--opt=VALUE":
// true with *value set when argv[*i] is that option, and *i moved past the
// value. The value is taken as it is, even when it starts with "-".
bool option_value(const char* opt, int argc, char** argv, int* i, const char** value, bool* missing) {
  const size_t len = std::strlen(opt);
  const char* a = argv[*i];
  if (std::strncmp(a, opt, len) != 0) return false;
  if (a[len] == '=') {
    *value = a + len + 1;
    return true;
  }
  if (a[len] != '\0') return false;
  if (*i + 1 >= argc) {
    *missing = true;
    return true;
  }
  *value = argv[++*i];
  return true;
}

// Sorts argv into options and operands; an unknown option, or one without
// its value, is reported and gives false.
bool parse(int argc, char** argv, Request* req, std::FILE* err) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (options && a[0] == '-' && a[1] != '\0') {
      bool missing = false;
      if (option_value("--format", argc, argv, &i, &req->format, &missing) ||
          option_value("--name", argc, argv, &i, &req->name, &missing) ||
          option_value("--prefix", argc, argv, &i, &req->prefix, &missing) ||
          option_value("--encoding", argc, argv, &i, &req->encoding, &missing) ||
          option_value("--crop", argc, argv, &i, &req->crop, &missing)) {
        if (missing) {
          print_shown(err, "framewry: %s takes a value (framewry --help shows how)\n", a);
          return false;
        }
      } else if (std::strcmp(a, "--") == 0) {
        options = false;
      } else if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
        req->help = true;
      } else if (std::strcmp(a, "--keys") == 0) {
        req->keys = true;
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
      } else if (std::strcmp(a, "--boxes") == 0) {
        req->boxes = true;
      } else if (std::strcmp(a, "--light") == 0) {
        req->light = true;
      } else if (std::strcmp(a, "--trim") == 0) {
        req->trim = true;
      } else if (std::strcmp(a, "--cp437") == 0) {
        req->cp437 = true;
      } else if (std::strcmp(a, "--glyphs=auto") == 0) {
        req->glyphs = GlyphChoice::automatic;
      } else if (std::strcmp(a, "--glyphs=unicode") == 0) {
        req->glyphs = GlyphChoice::unicode;
      } else if (std::strcmp(a, "--glyphs=ascii") == 0) {
        req->glyphs = GlyphChoice::ascii;
      } else if (std::strncmp(a, "--glyphs", 8) == 0 && (a[8] == '\0' || a[8] == '=')) {
        std::fprintf(err, "framewry: --glyphs takes auto, unicode or ascii, as in --glyphs=ascii\n");
        return false;
      } else if (std::strcmp(a, "--no-mouse") == 0) {
        req->no_mouse = true;
      } else if (std::strcmp(a, "--no-clipboard") == 0) {
        req->no_clipboard = true;
      } else {
        print_shown(err, "framewry: unknown option %s (framewry --help lists the options)\n", a);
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
  const bool exporting = req.command == Command::export_text;
  if (req.commands > 1) {
    problem = "--export, --import and --svg cannot be combined";
  } else if (req.ascii && !exporting) {
    problem = "--ascii goes with --export";
  } else if (req.format != nullptr && !exporting) {
    problem = "--format goes with --export";
  } else if (req.name != nullptr && !exporting) {
    problem = "--name goes with --export";
  } else if (req.prefix != nullptr && !exporting) {
    problem = "--prefix goes with --export";
  } else if (req.trim && !exporting) {
    problem = "--trim goes with --export";
  } else if (req.cp437 && !exporting) {
    problem = "--cp437 goes with --export";
  } else if (req.force && req.command != Command::import_text) {
    problem = "--force goes with --import";
  } else if (req.boxes && req.command != Command::import_text) {
    problem = "--boxes goes with --import";
  } else if (req.encoding != nullptr && req.command != Command::import_text) {
    problem = "--encoding goes with --import";
  } else if (req.crop != nullptr && req.command != Command::import_text) {
    problem = "--crop goes with --import";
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

// Prints a count of what a command had to change or warns of, as one line.
void report_count(std::FILE* err, int64_t n, const char* one, const char* many) {
  if (n > 0) std::fprintf(err, "framewry: %lld %s\n", static_cast<long long>(n), n == 1 ? one : many);
}

// True when `s` holds no control character, so that it can stand in a
// message of one line.
bool printable(const char* s) {
  for (; *s != '\0'; ++s)
    if (static_cast<unsigned char>(*s) < 32 || *s == 127) return false;
  return true;
}

// The export's options from the command line, checked against the format;
// reports the first misfit and gives false. `ident` holds a default name.
bool export_options(const Request& req, ExportOptions* options, char* ident, size_t size, std::FILE* err) {
  const char* format_name = req.format != nullptr ? req.format : req.ascii ? "ascii" : "text";
  if (!export_format_from_name(format_name, &options->format)) {
    std::fprintf(err, "framewry: unknown export format %s%s(one of %s)\n", printable(format_name) ? format_name : "",
                 printable(format_name) ? " " : "", export_format_names());
    return false;
  }
  const ExportFormat f = options->format;
  const char* language = export_language(f);
  const char* problem = nullptr;
  if (req.ascii && f != ExportFormat::ascii) {
    // A known format's name: one of the table's, printable.
    std::fprintf(err, "framewry: --ascii and --format %s cannot be combined (framewry --help shows how)\n",
                 format_name);
    return false;
  }
  if (req.name != nullptr && language == nullptr) {
    problem = "--name goes with --format c, python, rust, go or javascript";
  } else if (req.prefix != nullptr && f != ExportFormat::comment) {
    problem = "--prefix goes with --format comment";
  } else if (req.cp437 && f != ExportFormat::c) {
    problem = "--cp437 goes with --format c";
  } else if (req.prefix != nullptr && !printable(req.prefix)) {
    problem = "--prefix cannot hold a line end or other control character";
  } else if (req.name != nullptr && !export_identifier_valid(f, req.name)) {
    if (const char* owner = export_name_taken_by(f, req.name)) {
      std::fprintf(err, "framewry: --name %s is refused: %s already has a global %s (framewry --help shows how)\n",
                   req.name, owner, req.name);
    } else if (printable(req.name)) {
      std::fprintf(err, "framewry: --name %s is not a %s identifier (framewry --help shows how)\n", req.name, language);
    } else {
      std::fprintf(err, "framewry: --name is not a %s identifier (framewry --help shows how)\n", language);
    }
    return false;
  }
  if (problem != nullptr) {
    std::fprintf(err, "framewry: %s (framewry --help shows how)\n", problem);
    return false;
  }
  options->trim = req.trim;
  options->cp437 = req.cp437;
  if (req.prefix != nullptr) options->prefix = req.prefix;
  if (req.name != nullptr) {
    options->name = req.name;
  } else if (language != nullptr) {
    export_default_identifier(f, req.operands[0], ident, size);
    options->name = ident;
  }
  return true;
}

// Loads the screen file `name` for a command, reporting a failure.
bool load_for_command(const char* name, std::FILE* err) {
  switch (load_screen_file(name, nullptr, ReadAs::detect, true)) {
    case FILE_OK: return true;
    case FILE_OPEN_ERROR: print_shown(err, "framewry: cannot open %s\n", name); return false;
    default: print_shown(err, "framewry: error reading %s\n", name); return false;
  }
}

// --export and --svg: the screen file to standard output. The file is only
// read.
int run_export(const Request& req, std::FILE* out, std::FILE* err) {
  ExportOptions options;
  char ident[IDENT_MAX_LEN];
  if (req.command == Command::export_text && !export_options(req, &options, ident, sizeof ident, err))
    return EXIT_USAGE;
  const char* name = req.operands[0];
  if (!load_for_command(name, err)) return EXIT_FAILED;
  ExportNotes notes;
  const int result =
      req.command == Command::svg ? export_screen_svg(out, req.light) : export_screen_source(out, options, &notes);
  if (result != FILE_OK) {
    std::fprintf(err, "framewry: error writing standard output\n");
    return EXIT_FAILED;
  }
  report_count(err, notes.rows_ending_in_backslash, "row ends in a backslash, which C and C++ join to the next line",
               "rows end in a backslash, which C and C++ join to the next line");
  return EXIT_DONE;
}

// A number of at most nine digits at *s, moved past; false when there is none.
bool window_number(const char** s, int64_t* value) {
  int digits = 0;
  *value = 0;
  for (; **s >= '0' && **s <= '9'; ++*s) {
    if (++digits > 9) return false;
    *value = *value * 10 + (**s - '0');
  }
  return digits > 0;
}

// --crop's window, COLSxROWS+X+Y (+X+Y may be left out): false when the text is none.
bool parse_window(const char* s, ImportWindow* w) {
  *w = ImportWindow{};
  if (!window_number(&s, &w->cols) || (*s != 'x' && *s != 'X')) return false;
  ++s;
  if (!window_number(&s, &w->rows) || w->cols == 0 || w->rows == 0) return false;
  if (*s == '\0') return true;
  if (*s++ != '+' || !window_number(&s, &w->x) || *s++ != '+' || !window_number(&s, &w->y)) return false;
  return *s == '\0';
}

// The import's options from the command line; reports the first misfit and gives false.
bool import_options(const Request& req, ImportOptions* options, std::FILE* err) {
  if (req.encoding != nullptr) {
    const char* e = req.encoding;
    if (std::strcmp(e, "auto") == 0) {
      options->encoding = ImportEncoding::automatic;
    } else if (std::strcmp(e, "utf-8") == 0 || std::strcmp(e, "utf8") == 0) {
      options->encoding = ImportEncoding::utf8;
    } else if (std::strcmp(e, "cp437") == 0) {
      options->encoding = ImportEncoding::cp437;
    } else {
      std::fprintf(err, "framewry: --encoding takes auto, utf-8 or cp437, as in --encoding cp437\n");
      return false;
    }
  }
  if (req.crop != nullptr) {
    if (!parse_window(req.crop, &options->window)) {
      std::fprintf(err, "framewry: --crop takes a window COLSxROWS+X+Y, as in --crop 78x22+1+2\n");
      return false;
    }
    options->crop = true;
  }
  return true;
}

// A window as the user writes it, COLSxROWS+X+Y.
struct WindowText {
  char text[64];
  explicit WindowText(const ImportWindow& w) {
    std::snprintf(text, sizeof text, "%lldx%lld+%lld+%lld", static_cast<long long>(w.cols),
                  static_cast<long long>(w.rows), static_cast<long long>(w.x), static_cast<long long>(w.y));
  }
};

// What the import had to change or leave out, one line each: the texts of a
// plain import without --crop, then those that only an ANSI screen, a
// window or a DOS file can bring.
void report_import(const ImportCounts& c, const ImportOptions& options, std::FILE* err) {
  const WindowText asked(options.window), kept(c.kept);
  if (c.not_utf8_at >= 0)
    std::fprintf(err,
                 "framewry: the text is not UTF-8 throughout (byte %lld is not), so it was read as code page 437;"
                 " --encoding utf-8 reads it as UTF-8\n",
                 static_cast<long long>(c.not_utf8_at));
  if (options.crop && c.window_cut) std::fprintf(err, "framewry: the window %s was cut to %s\n", asked.text, kept.text);
  report_count(err, c.unmapped, "character without a code page 437 form became \"?\"",
               "characters without a code page 437 form became \"?\"");
  report_count(err, c.look_alikes, "character without a code page 437 form became its ASCII look-alike (\u2019 as ')",
               "characters without a code page 437 form became their ASCII look-alikes (\u2019 as ', \u2010 as -)");
  report_count(err, c.dropped, "escape or control sequence was dropped", "escape and control sequences were dropped");
  if (c.unfinished_bytes > 0)
    std::fprintf(err, "framewry: the text ended inside an escape sequence, which took its last %lld bytes\n",
                 static_cast<long long>(c.unfinished_bytes));
  const int64_t after = c.lines - (c.kept.y + c.kept.rows);
  if (options.crop) {
    if (c.cut_lines > 0)
      std::fprintf(err, "framewry: %lld %s %s\n", static_cast<long long>(c.cut_lines),
                   c.cut_lines == 1 ? "line was cut to the window" : "lines were cut to the window", kept.text);
    if (c.more_lines) {
      std::fprintf(err, "framewry: more than %lld lines after the window %s were left out\n",
                   static_cast<long long>(after), kept.text);
    } else if (after > 0) {
      std::fprintf(err, "framewry: %lld %s %s %s\n", static_cast<long long>(after),
                   after == 1 ? "line after the window" : "lines after the window", kept.text,
                   after == 1 ? "was left out" : "were left out");
    }
  } else {
    report_count(err, c.cut_lines, "line was cut to 78 characters", "lines were cut to 78 characters");
    if (c.more_lines) {
      std::fprintf(err, "framewry: more than %lld lines after the 22nd were left out\n", static_cast<long long>(after));
    } else {
      report_count(err, after, "line after the 22nd was left out", "lines after the 22nd were left out");
    }
  }
  if (c.after_sub > 0)
    std::fprintf(err, "framewry: a SUB (1Ah) at byte %lld ended the text; the %lld %s after it %s left out\n",
                 static_cast<long long>(c.sub_at), static_cast<long long>(c.after_sub),
                 c.after_sub == 1 ? "byte" : "bytes", c.after_sub == 1 ? "was" : "were");
  if (c.read_limit)
    std::fprintf(err, "framewry: the text was read up to its first %lld bytes; the rest was left out\n",
                 static_cast<long long>(ImportLimits{}.read_bytes));
  if (c.sauce_width > PAGE_COLS)
    std::fprintf(err, "framewry: the SAUCE record gives the page %d columns; it was played on %d\n", c.sauce_width,
                 PAGE_COLS);
}

// While --import writes, a signal that ends the program takes the
// temporary file with it: the editor's terminal handlers are not installed
// on the command line, so these are the only ones.
void end_import_on_signal(int sig) {
  atomic_file_remove_pending();
  _exit(128 + sig);
}

constexpr int IMPORT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// Installs end_import_on_signal for the time of one import, and puts the
// handlers that were there back when it ends.
struct ImportSignals {
  struct sigaction before[std::size(IMPORT_SIGNALS)];
  ImportSignals() {
    struct sigaction sa = {};
    sa.sa_handler = end_import_on_signal;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < std::size(IMPORT_SIGNALS); ++i) sigaction(IMPORT_SIGNALS[i], &sa, &before[i]);
  }
  ~ImportSignals() {
    for (size_t i = 0; i < std::size(IMPORT_SIGNALS); ++i) sigaction(IMPORT_SIGNALS[i], &before[i], nullptr);
  }
};

// --import TEXT FILE: the text converted to code page 437 and shaped by the
// screen file reader, then written whole beside FILE and renamed into place
// (system/atomic_file.h), so FILE is never left half-written; without
// --force only while no file has the name. A link stays a link: the file it
// leads to is the one written.
int run_import(const Request& req, std::FILE* in, std::FILE* err) {
  ImportOptions import;
  if (!import_options(req, &import, err)) return EXIT_USAGE;
  const char* text = req.operands[0];
  const char* name = req.operands[1];  // as the user wrote it, for the messages
  struct stat named;
  if (stat(name, &named) == 0 && S_ISDIR(named.st_mode)) {
    print_shown(err, "framewry: %s is a directory\n", name);
    return EXIT_FAILED;
  }
  if (!req.force && os_name_exists(name)) {
    print_shown(err, "framewry: %s exists (--force replaces it)\n", name);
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
      print_shown(err, "framewry: cannot open %s\n", text);
      return EXIT_FAILED;
    }
  }

  const ImportSignals signals;
  static ImportText converted;
  ImportCounts counts;
  const int result = import_convert(source, &converted, &counts, ImportLimits{}, import);
  if (source != in) std::fclose(source);
  if (result == IMPORT_READ_ERROR) {
    print_shown(err, "framewry: error reading %s\n", text);
    return EXIT_FAILED;
  }
  if (result == IMPORT_OUTSIDE) {
    const int64_t rows = std::min<int64_t>(counts.lines, PAGE_ROWS);
    static_assert(PAGE_ROWS == 1000, "the message names the rows a page keeps");
    std::fprintf(err, "framewry: the window %s lies outside the page of %lldx%lld%s; nothing was written\n",
                 WindowText(import.window).text, static_cast<long long>(counts.page_cols), static_cast<long long>(rows),
                 counts.lines > PAGE_ROWS ? " (a page keeps its first 1000 rows)" : "");
    return EXIT_FAILED;
  }
  load_screen_bytes(converted.bytes, converted.len);
  // --boxes: the screen's ASCII line art joined into box lines, as Alt-J joins it.
  if (req.boxes) ascii_join(screen_grid(), block_whole_screen());
  static char bytes[SCREEN_FILE_BYTES_MAX];
  const size_t len = screen_file_bytes(ENCODING_CP437, bytes);
  AtomicOptions options;
  options.replace = req.force ? Replace::any : Replace::none;
  switch (atomic_write_file(name, bytes, len, options)) {
    case ATOMIC_OK: break;
    case ATOMIC_EXISTS: print_shown(err, "framewry: %s exists (--force replaces it)\n", name); return EXIT_FAILED;
    case ATOMIC_OPEN_ERROR: print_shown(err, "framewry: cannot write %s\n", name); return EXIT_FAILED;
    default: print_shown(err, "framewry: error writing %s\n", name); return EXIT_FAILED;
  }

  report_import(counts, import, err);
  return EXIT_DONE;
}

// Flushes what a command printed: EXIT_DONE, or EXIT_FAILED with one line
// when a write failed (a full disk, a closed pipe), on the way or at the
// flush; a stream that lost text on the way may still flush without error.
int finish_output(std::FILE* out, std::FILE* err) {
  if (std::fflush(out) == 0 && !std::ferror(out)) return EXIT_DONE;
  std::fprintf(err, "framewry: error writing standard output\n");
  return EXIT_FAILED;
}

// What the last command line asked of the editor; the defaults after one
// that does not start it.
struct EditorAsked {
  GlyphChoice glyphs = GlyphChoice::automatic;
  bool mouse = true;
};
EditorAsked asked;
}  // namespace

bool command_line_mouse() { return asked.mouse; }

int command_line_run_io(int argc, char** argv, const char** file, std::FILE* in, std::FILE* out, std::FILE* err) {
  *file = nullptr;
  asked = EditorAsked{};
  Request req;
  if (!parse(argc, argv, &req, err)) return EXIT_USAGE;
  if (req.help) {
    std::fputs(req.command == Command::import_text ? IMPORT_USAGE : USAGE, out);
    return finish_output(out, err);
  }
  if (req.keys) {
    std::fputs(KEYS, out);
    return finish_output(out, err);
  }
  if (req.version) {
    std::fputs("framewry " FRAMEWRY_VERSION "\n", out);
    return finish_output(out, err);
  }
  if (!check(req, err)) return EXIT_USAGE;
  switch (req.command) {
    case Command::export_text:
    case Command::svg: return run_export(req, out, err);
    case Command::import_text: return run_import(req, in, err);
    case Command::none: break;
  }
  *file = req.operand_count > 0 ? req.operands[0] : nullptr;
  asked = EditorAsked{req.glyphs, !req.no_mouse};
  if (req.no_clipboard) editor.clipboard_on = 0;
  return -1;
}

GlyphChoice command_line_glyphs() { return asked.glyphs; }

int command_line_run(int argc, char** argv, const char** file) {
  return command_line_run_io(argc, argv, file, stdin, stdout, stderr);
}
