// The exports for programs: one row of rules per format (what goes before,
// around and after the rows, which characters a literal must escape, which
// names the language keeps for itself) and one writer that follows them.
// Rows come from the screen as loaded by the screen file reader; glyphs from
// the code page 437 table, so the control codes 1 to 31 and 127 go out as
// the PC glyphs (☺ ☻ ♥ ...), never as control characters.
#include "app/export_source.h"

#include <cstring>
#include <span>
#include <string>

#include "console/ascii_fallback.h"
#include "console/cp437.h"
#include "screen/screen.h"
#include "screen/screen_file.h"

namespace {

enum class Glyphs {
  utf8,   // each byte as its glyph in UTF-8
  ascii,  // each byte as its ASCII stand-in
};

// A character a literal cannot hold as it is. With `after` set, only when it
// follows that character in the source: C reads "??=" as a trigraph, and an
// HTML page ends its script at "</" (for "<!--" and "<script", see
// opens_script_markup).
struct Escape {
  char ch;
  char after;  // 0: always
  const char* as;
};

constexpr Escape QUOTED[] = {{'\\', 0, "\\\\"}, {'"', 0, "\\\""}};
constexpr Escape C_QUOTED[] = {{'\\', 0, "\\\\"}, {'"', 0, "\\\""}, {'?', '?', "\\?"}};
constexpr Escape JS_QUOTED[] = {{'\\', 0, "\\\\"}, {'"', 0, "\\\""}, {'/', '<', "\\/"}};

// Names an identifier cannot take. C's list holds C++'s too: the array is
// meant for either.
// clang-format off
constexpr const char* C_KEYWORDS[] = {
    "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool", "_Complex", "_Decimal128", "_Decimal32", "_Decimal64",
    "_Generic", "_Imaginary", "_Noreturn", "_Static_assert", "_Thread_local", "alignas", "alignof", "and", "and_eq",
    "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch", "char", "char16_t", "char32_t", "char8_t",
    "class", "co_await", "co_return", "co_yield", "compl", "concept", "const", "const_cast", "consteval",
    "constexpr", "constinit", "continue", "decltype", "default", "delete", "do", "double", "dynamic_cast", "else",
    "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private",
    "protected", "public", "register", "reinterpret_cast", "requires", "restrict", "return", "short", "signed",
    "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
    "throw", "true", "try", "typedef", "typeid", "typename", "typeof", "typeof_unqual", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq"};
constexpr const char* PYTHON_KEYWORDS[] = {
    "False", "None", "True", "and", "as", "assert", "async", "await", "break", "class", "continue", "def", "del",
    "elif", "else", "except", "finally", "for", "from", "global", "if", "import", "in", "is", "lambda", "nonlocal",
    "not", "or", "pass", "raise", "return", "try", "while", "with", "yield"};
constexpr const char* RUST_KEYWORDS[] = {
    "_", "Self", "abstract", "as", "async", "await", "become", "box", "break", "const", "continue", "crate", "do",
    "dyn", "else", "enum", "extern", "false", "final", "fn", "for", "gen", "if", "impl", "in", "let", "loop", "macro",
    "match", "mod", "move", "mut", "override", "priv", "pub", "ref", "return", "self", "static", "struct", "super",
    "trait", "true", "try", "type", "typeof", "unsafe", "unsized", "use", "virtual", "where", "while", "yield"};
constexpr const char* GO_KEYWORDS[] = {
    "_", "break", "case", "chan", "const", "continue", "default", "defer", "else", "fallthrough", "for", "func", "go",
    "goto", "if", "import", "interface", "map", "package", "range", "return", "select", "struct", "switch", "type",
    "var"};
constexpr const char* JS_KEYWORDS[] = {
    "arguments", "await", "break", "case", "catch", "class", "const", "continue", "debugger", "default", "delete",
    "do", "else", "enum", "eval", "export", "extends", "false", "finally", "for", "function", "if", "implements",
    "import", "in", "instanceof", "interface", "let", "new", "null", "package", "private", "protected", "public",
    "return", "static", "super", "switch", "this", "throw", "true", "try", "typeof", "var", "void", "while", "with",
    "yield"};
// clang-format on

// Identifiers a script cannot declare again, which make `const NAME` a
// SyntaxError: the language's own non-writable globals and a browser page's
// non-configurable ones; `owner` says who has the name, for the message.
struct TakenName {
  const char* name;
  const char* owner;
};
constexpr TakenName JS_TAKEN[] = {
    {"Infinity", "JavaScript"}, {"NaN", "JavaScript"}, {"undefined", "JavaScript"}, {"document", "a web page"},
    {"location", "a web page"}, {"top", "a web page"}, {"window", "a web page"},
};

// How one format lays out the screen. The texts may hold @I (the
// identifier), @U (the identifier in upper case), @N (the number of rows),
// @L (Rust's lint permission for a constant not in upper case, when needed),
// @F (a Markdown fence longer than any run of backticks in the rows) and
// @P (the comment prefix).
struct Format {
  ExportFormat format;
  const char* name;      // as given to --format
  const char* language;  // for messages; nullptr: the format declares no identifier
  Glyphs glyphs;
  bool quoted;  // rows are string literals, so trailing blanks inside them are safe
  std::span<const Escape> escapes;
  std::span<const char* const> keywords;
  const char* head;
  const char* row_start;
  const char* row_end;
  const char* tail;
};

// clang-format off
constexpr Format FORMATS[] = {
  {ExportFormat::text,       "text",       nullptr,      Glyphs::utf8,  false, {},        {},
   "",                                           "",     "\n",    ""},
  {ExportFormat::ascii,      "ascii",      nullptr,      Glyphs::ascii, false, {},        {},
   "",                                           "",     "\n",    ""},
  {ExportFormat::c,          "c",          "C",          Glyphs::utf8,  true,  C_QUOTED,  C_KEYWORDS,
   "#define @U_ROWS @N\nstatic const char *const @I[@U_ROWS] = {\n", "    \"", "\",\n", "};\n"},
  {ExportFormat::python,     "python",     "Python",     Glyphs::utf8,  true,  QUOTED,    PYTHON_KEYWORDS,
   "@I = [\n",                                   "    \"", "\",\n", "]\n"},
  {ExportFormat::rust,       "rust",       "Rust",       Glyphs::utf8,  true,  QUOTED,    RUST_KEYWORDS,
   "@Lpub const @I: [&str; @N] = [\n",           "    \"", "\",\n", "];\n"},
  {ExportFormat::go,         "go",         "Go",         Glyphs::utf8,  true,  QUOTED,    GO_KEYWORDS,
   "var @I = [@N]string{\n",                     "\t\"",   "\",\n", "}\n"},
  {ExportFormat::javascript, "javascript", "JavaScript", Glyphs::utf8,  true,  JS_QUOTED, JS_KEYWORDS,
   "const @I = [\n",                             "  \"",   "\",\n", "];\n"},
  {ExportFormat::markdown,   "markdown",   nullptr,      Glyphs::utf8,  false, {},        {},
   "@Ftext\n",                                   "",     "\n",    "@F\n"},
  {ExportFormat::comment,    "comment",    nullptr,      Glyphs::utf8,  false, {},        {},
   "",                                           "@P",   "\n",    ""},
};
// clang-format on

constexpr bool formats_in_order() {
  for (size_t i = 0; i < std::size(FORMATS); ++i)
    if (static_cast<size_t>(FORMATS[i].format) != i) return false;
  return true;
}
static_assert(formats_in_order(), "FORMATS row i describes ExportFormat i");
static_assert(std::size(FORMATS) == static_cast<size_t>(ExportFormat::comment) + 1);

const Format& format_of(ExportFormat f) { return FORMATS[static_cast<size_t>(f)]; }

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Who already has the identifier in the format's language, or nullptr.
const char* taken_by(const Format& f, const char* ident) {
  if (f.format != ExportFormat::javascript) return nullptr;
  for (const TakenName& t : JS_TAKEN)
    if (std::strcmp(t.name, ident) == 0) return t.owner;
  return nullptr;
}

// Whether the language keeps the identifier for itself or already has it.
bool is_keyword(const Format& f, const char* ident) {
  for (const char* k : f.keywords)
    if (std::strcmp(k, ident) == 0) return true;
  return taken_by(f, ident) != nullptr;
}

// The byte as the screen shows it: a 0 (never in a loaded row) is a blank.
uint8_t cell(int r, int c) {
  const uint8_t b = screen.rows[r][c];
  return b == 0 ? ' ' : b;
}

// True when the cell goes out as a plain blank, which --trim drops at a row's end.
bool is_blank(Glyphs glyphs, uint8_t b) { return glyphs == Glyphs::ascii ? ascii_stand_in(b) == ' ' : b == ' '; }

// The columns of row r to export.
int row_length(const ExportOptions& options, Glyphs glyphs, int r) {
  int n = screen.width;
  if (options.trim)
    while (n > 0 && is_blank(glyphs, cell(r, n - 1))) --n;
  return n;
}

// Writes one row's characters, escaping as the format says. `last` is the
// last character written to the source, which decides the escapes that
// depend on what comes before.
class RowWriter {
 public:
  RowWriter(std::FILE* out, const Format& f, bool cp437) : out_(out), f_(f), cp437_(cp437) {}

  void put(uint8_t b) {
    if (f_.glyphs == Glyphs::ascii) {
      put_ascii(ascii_stand_in(b));
    } else if (b >= 32 && b < 127) {
      put_ascii(static_cast<char>(b));
    } else if (cp437_) {
      std::fprintf(out_, "\\x%02X", b);
      last_ = 'x';
      last_visible_ = 0;
      after_hex_ = true;
    } else {
      char glyph[4];
      std::fwrite(glyph, 1, static_cast<size_t>(cp437_to_utf8(b, glyph)), out_);
      last_ = 0;
      last_visible_ = 0;
    }
  }

  // Writes a backslash of its own, which the literal reads as nothing.
  void break_up() {
    std::fputc('\\', out_);
    last_ = '\\';
  }

  // The last character written other than a blank (0 for a glyph beyond ASCII).
  char last_visible() const { return last_visible_; }

 private:
  void put_ascii(char ch) {
    // C reads every hex digit after \x into the escape: a digit that follows
    // one starts a new literal, which the compiler joins to the last.
    if (after_hex_ && is_hex_digit(ch)) std::fputs("\" \"", out_);
    after_hex_ = false;
    for (const Escape& e : f_.escapes) {
      if (e.ch == ch && (e.after == 0 || e.after == last_)) {
        std::fputs(e.as, out_);
        last_ = e.as[std::strlen(e.as) - 1];
        return;
      }
    }
    std::fputc(ch, out_);
    last_ = ch;
    if (ch != ' ') last_visible_ = ch;
  }

  std::FILE* out_;
  const Format& f_;
  bool cp437_;
  char last_ = 0;
  bool after_hex_ = false;
  char last_visible_ = 0;
};

// Whether row r from column c (of n) starts with "!--" or "script" (in any
// case): after a "<", an HTML page would take them for a comment or a
// script inside its script, and the rest of the page with it. A backslash
// between the two, which a JavaScript string reads as nothing, breaks them up.
bool opens_script_markup(int r, int c, int n) {
  const auto starts_with = [&](const char* word) {
    for (int i = 0; word[i] != '\0'; ++i) {
      if (c + i >= n) return false;
      const uint8_t b = cell(r, c + i);
      const uint8_t lower = b >= 'A' && b <= 'Z' ? static_cast<uint8_t>(b - 'A' + 'a') : b;
      if (lower != static_cast<uint8_t>(word[i])) return false;
    }
    return true;
  };
  return starts_with("!--") || starts_with("script");
}

// The longest run of backticks in any row.
int longest_backtick_run() {
  int longest = 0;
  for (int r = 0; r < screen.height; ++r) {
    int run = 0;
    for (int c = 0; c < screen.width; ++c) {
      run = cell(r, c) == '`' ? run + 1 : 0;
      if (run > longest) longest = run;
    }
  }
  return longest;
}

bool has_lower_case(const char* s) {
  for (; *s != '\0'; ++s)
    if (*s >= 'a' && *s <= 'z') return true;
  return false;
}

// Writes a head, row start or tail with its @ markers filled in; `rows` is
// the number of rows written.
void expand(std::FILE* out, const char* text, const ExportOptions& options, int rows) {
  for (int i = 0; text[i] != '\0'; ++i) {
    if (text[i] != '@' || text[i + 1] == '\0') {
      std::fputc(text[i], out);
      continue;
    }
    switch (text[++i]) {
      case 'I': std::fputs(options.name, out); break;
      case 'U':
        for (const char* p = options.name; *p != '\0'; ++p) std::fputc(upper(*p), out);
        break;
      case 'N': std::fprintf(out, "%d", rows); break;
      case 'L':
        if (has_lower_case(options.name)) std::fputs("#[allow(non_upper_case_globals)]\n", out);
        break;
      case 'F': {
        const int run = longest_backtick_run();
        for (int n = 0; n < (run < 3 ? 3 : run + 1); ++n) std::fputc('`', out);
        break;
      }
      case 'P': std::fputs(options.prefix, out); break;
      default: std::fputc('@', out), std::fputc(text[i], out); break;
    }
  }
}

// The row start of an empty trimmed row without its trailing blanks, so that
// no output line ends in a blank.
void expand_trimmed(std::FILE* out, const char* text, const ExportOptions& options, int rows) {
  if (std::strcmp(text, "@P") != 0) {
    expand(out, text, options, rows);
    return;
  }
  size_t n = std::strlen(options.prefix);
  while (n > 0 && options.prefix[n - 1] == ' ') --n;
  std::fwrite(options.prefix, 1, n, out);
}
}  // namespace

bool export_format_from_name(const char* name, ExportFormat* format) {
  for (const Format& f : FORMATS) {
    if (std::strcmp(f.name, name) == 0) {
      *format = f.format;
      return true;
    }
  }
  return false;
}

namespace {
// "text, ascii, c, ...": the names of FORMATS in their order, joined at compile time.
constexpr size_t names_length() {
  size_t n = 0;
  for (const Format& f : FORMATS) n += std::char_traits<char>::length(f.name) + 2;
  return n - 1;  // the last name has no ", " after it, and the text ends in a 0
}
struct FormatNames {
  char text[names_length()] = {};
};
constexpr FormatNames join_names() {
  FormatNames names;
  size_t n = 0;
  for (const Format& f : FORMATS) {
    if (n > 0) {
      names.text[n++] = ',';
      names.text[n++] = ' ';
    }
    for (const char* p = f.name; *p; ++p) names.text[n++] = *p;
  }
  return names;
}
constexpr FormatNames FORMAT_NAMES = join_names();
}  // namespace

const char* export_format_names() { return FORMAT_NAMES.text; }

const char* export_language(ExportFormat format) { return format_of(format).language; }

bool export_identifier_valid(ExportFormat format, const char* ident) {
  if (!is_alpha(ident[0])) return false;
  for (const char* p = ident; *p != '\0'; ++p)
    if (!is_alpha(*p) && !is_digit(*p)) return false;
  return !is_keyword(format_of(format), ident);
}

const char* export_name_taken_by(ExportFormat format, const char* ident) { return taken_by(format_of(format), ident); }

void export_default_identifier(ExportFormat format, const char* file_name, char* out, size_t size) {
  const bool rust = format == ExportFormat::rust;
  const char* base = std::strrchr(file_name, '/');
  base = base == nullptr ? file_name : base + 1;
  const char* dot = std::strrchr(base, '.');
  const char* end = dot == nullptr || dot == base ? base + std::strlen(base) : dot;

  // A name that would start with a digit, or have none, starts with "screen".
  size_t n = 0;
  const size_t room = size - 1;
  const bool lead = base == end || is_digit(*base);
  for (const char* p = lead ? (rust ? "SCREEN" : "screen") : ""; *p != '\0' && n < room; ++p) out[n++] = *p;
  bool gap = lead && base != end;
  for (const char* p = base; p < end && n < room; ++p) {
    if (!is_alpha(*p) && !is_digit(*p)) {
      gap = n > 0;
      continue;
    }
    if (gap) out[n++] = '_';
    if (n < room) out[n++] = rust ? upper(*p) : *p;
    gap = false;
  }
  if (n == 0) {
    // Nothing but other characters ("---.scr").
    for (const char* p = rust ? "SCREEN" : "screen"; *p != '\0' && n < room; ++p) out[n++] = *p;
  }
  out[n] = '\0';
  if (is_keyword(format_of(format), out) && n < room) {
    out[n++] = '_';
    out[n] = '\0';
  }
}

int export_screen_source(std::FILE* out, const ExportOptions& options, ExportNotes* notes) {
  const Format& f = format_of(options.format);
  const bool cp437 = options.cp437 && options.format == ExportFormat::c;
  // JavaScript may stand in an HTML page's script element.
  const bool in_html = options.format == ExportFormat::javascript;
  ExportNotes found;
  // --trim drops the blank rows at the end too: a blank design has none
  // left, and nothing goes out, not even a declaration or a fence.
  int rows = screen.height;
  if (options.trim)
    while (rows > 0 && row_length(options, f.glyphs, rows - 1) == 0) --rows;
  if (rows > 0) expand(out, f.head, options, rows);
  for (int r = 0; r < rows; ++r) {
    const int n = row_length(options, f.glyphs, r);
    if (n == 0 && !f.quoted) {
      expand_trimmed(out, f.row_start, options, rows);
    } else {
      expand(out, f.row_start, options, rows);
    }
    RowWriter row(out, f, cp437);
    for (int c = 0; c < n; ++c) {
      row.put(cell(r, c));
      if (in_html && cell(r, c) == '<' && opens_script_markup(r, c + 1, n)) row.break_up();
    }
    // A backslash at the end of a line, blanks after it or not, joins the
    // next line to a C or C++ comment.
    if (options.format == ExportFormat::comment && std::strncmp(options.prefix, "//", 2) == 0 &&
        row.last_visible() == '\\')
      ++found.rows_ending_in_backslash;
    expand(out, f.row_end, options, rows);
  }
  if (rows > 0) expand(out, f.tail, options, rows);
  if (notes != nullptr) *notes = found;
  // A full disk or a closed pipe shows only once the buffer goes out.
  if (std::fflush(out) != 0 || std::ferror(out)) return FILE_IO_ERROR;
  return FILE_OK;
}
