// UTF-8 text made or pasted elsewhere, turned into a screen file. Used by
// `framewry --import`.
#pragma once
#include <cstdio>

constexpr int IMPORT_OK = 0;
constexpr int IMPORT_READ_ERROR = 2;   // reading the text failed
constexpr int IMPORT_WRITE_ERROR = 3;  // writing the converted lines failed

// What the conversion had to change, for the report to the user.
struct ImportCounts {
  int unmapped = 0;   // characters with no code page 437 byte, and bytes that are not UTF-8: each became '?'
  int cut_lines = 0;  // lines of the first 22 longer than a screen row, cut to 78 characters
  int lines = 0;      // lines in the text; those after the 22nd do not reach the screen
};

// Reads UTF-8 text from `in` and writes it to `out` in code page 437, as the
// lines of a screen file that the reader takes back unchanged: LF or CR LF
// ends a line, each line is cut to 78 characters and written with CR LF (so a
// last character 13 survives), a leading byte order mark is dropped, and every
// character without a code page 437 byte becomes '?'. Returns IMPORT_OK,
// IMPORT_READ_ERROR or IMPORT_WRITE_ERROR (after a flush of `out`).
int import_convert(std::FILE* in, std::FILE* out, ImportCounts* counts);
