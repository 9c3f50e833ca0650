// The screen for other programs: plain text, or source code that holds the
// rows as string literals escaped for one language, or a Markdown block or a
// comment. Used by `framewry --export --format FORMAT`.
#pragma once
#include <cstddef>
#include <cstdio>

enum class ExportFormat { text, ascii, c, python, rust, go, javascript, markdown, comment };

struct ExportOptions {
  ExportFormat format = ExportFormat::text;
  const char* name = "screen";  // the identifier, for the formats that declare one
  const char* prefix = "// ";   // the comment format's line start
  bool trim = false;            // drop the blanks at the end of each row, and the blank rows at the end
  bool cp437 = false;           // c only: the screen's own bytes as \x escapes
};

// What an export found worth telling the user.
struct ExportNotes {
  int rows_ending_in_backslash = 0;  // comment rows a C or C++ compiler would join to the next line
};

// The format called `name` ("c", "python", ...) into *format; false when
// there is none of that name.
bool export_format_from_name(const char* name, ExportFormat* format);

// The names of all formats, for messages: "text, ascii, c, ...".
const char* export_format_names();

// The language's own name ("C", "Python", ...), or nullptr for the formats
// that declare no identifier (text, ascii, markdown, comment).
const char* export_language(ExportFormat format);

// True when `ident` can name the array in the format's language: ASCII
// letters, digits and "_", not starting with a digit, none of the language's
// keywords and no name a script already has (export_name_taken_by).
bool export_identifier_valid(ExportFormat format, const char* ident);

// For an identifier a script cannot declare again, who already has it: "a
// web page" (window, document, location, top) or "JavaScript" (undefined,
// NaN, Infinity); nullptr for any other name and format.
const char* export_name_taken_by(ExportFormat format, const char* ident);

// An identifier for the format made from the screen file's name: its last
// part without the extension, every run of other characters as one "_", a
// leading digit or keyword made safe; upper case for Rust's constants.
// Written 0-terminated into `out` (at least 2 bytes), cut to fit.
void export_default_identifier(ExportFormat format, const char* file_name, char* out, size_t size);

// Writes the visible rows of the screen to `out` in the chosen format, each
// row exactly `width` characters, unless `trim`: then without the blanks at
// the end of each row and without the blank rows at the end of the screen
// (the declarations count only the rows kept), so that a blank screen writes
// nothing at all. Returns 0, or 2 when the stream reported a failed write;
// *notes (may be nullptr) says what the caller should warn about.
int export_screen_source(std::FILE* out, const ExportOptions& options, ExportNotes* notes);
