// UTF-8 text made or pasted elsewhere, turned into a screen file. Used by
// `framewry --import`.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "records/screen.h"

constexpr int IMPORT_OK = 0;
constexpr int IMPORT_READ_ERROR = 2;  // reading the text failed

// How much of a text is read at most: what lies beyond cannot reach the
// screen, so an endless text (`yes |`, /dev/zero) or a line of gigabytes
// still ends at once. Lines after the 22nd are counted for the report only,
// up to `left_out_lines`; the text is read up to `read_bytes` in all.
struct ImportLimits {
  int64_t read_bytes = 16 * 1024 * 1024;
  int64_t left_out_lines = 10000;
};

// What the conversion had to change, for the report to the user.
struct ImportCounts {
  int64_t unmapped = 0;     // characters with no code page 437 byte, and bytes that are not UTF-8: each became '?'
  int64_t cut_lines = 0;    // lines of the first 22 longer than a screen row, cut to 78 characters
  int64_t lines = 0;        // lines in the text read; those after the 22nd do not reach the screen
  bool more_lines = false;  // reading stopped after left_out_lines lines after the 22nd: there are more
  bool read_limit = false;  // reading stopped after read_bytes bytes: the rest was not looked at
};

// The lines a screen keeps, converted: at most 22 of 78 bytes, each with CR LF.
struct ImportText {
  uint8_t bytes[MAX_HEIGHT * (MAX_WIDTH + 2)];
  size_t len = 0;
};

// Reads UTF-8 text from `in` and keeps in `out` what a screen keeps, in code
// page 437, as the lines of a screen file that the reader takes back
// unchanged: LF or CR LF ends a line, each line is cut to 78 characters and
// written with CR LF (so a last character 13 survives), a leading byte order
// mark is dropped, and every character without a code page 437 byte becomes
// '?'. Stops reading at the limits. Returns IMPORT_OK or IMPORT_READ_ERROR.
int import_convert(std::FILE* in, ImportText* out, ImportCounts* counts, const ImportLimits& limits = {});
