// A text made elsewhere turned into a screen file, for `framewry --import`:
// a plain text in UTF-8 or code page 437 (DOS art and screens), an ANSI
// screen, a terminal capture. The text is read twice, once to look at it
// (app/import_scan.h) and once to play it on a page (app/ansi_player.h);
// the window asked for is then cut out of the page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "app/ansi_player.h"
#include "records/screen.h"

constexpr int IMPORT_OK = 0;
constexpr int IMPORT_READ_ERROR = 2;  // reading the text failed
constexpr int IMPORT_OUTSIDE = 3;     // the window asked for lies wholly outside the page: nothing to keep

// How much of a text is read at most: what lies beyond cannot reach the
// screen, so an endless text (`yes |`, /dev/zero) or a line of gigabytes
// still ends at once. Lines of a plain text after the window are counted for
// the report only, up to `left_out_lines`; the text is read up to
// `read_bytes` in all (a text that cannot be read twice, a pipe, is held in
// memory, and never more of it than IMPORT_HELD_MAX).
struct ImportLimits {
  int64_t read_bytes = 16 * 1024 * 1024;
  int64_t left_out_lines = 10000;
};
constexpr int64_t IMPORT_HELD_MAX = 16 * 1024 * 1024;

enum class ImportEncoding : uint8_t { automatic, utf8, cp437 };

// A window of the page: COLSxROWS+X+Y, X and Y counted from 0.
struct ImportWindow {
  int64_t cols = MAX_WIDTH;
  int64_t rows = MAX_HEIGHT;
  int64_t x = 0;
  int64_t y = 0;
};

// What the user asked of the import.
struct ImportOptions {
  ImportEncoding encoding = ImportEncoding::automatic;
  // --crop: the design is `window` of the page, cut to what a screen holds
  // and to the page, its rows filled with blanks to the window's width.
  // Without it the design is the page's top left, as wide as its longest
  // row there (at most 78) and as high as its rows (at most 22).
  bool crop = false;
  ImportWindow window;
};

// What the conversion found and had to change, for the report to the user.
struct ImportCounts {
  int64_t unmapped = 0;     // characters with no code page 437 byte, and bytes that are not UTF-8: each became '?'
  int64_t look_alikes = 0;  // characters with no code page 437 byte that became an ASCII look-alike
  int64_t cut_lines = 0;    // rows of the window with characters outside its columns
  int64_t lines = 0;        // the page's rows: a plain text's lines, an ANSI screen's rows down to its last character
  bool more_lines = false;  // reading stopped after left_out_lines lines after the window: there are more
  bool read_limit = false;  // reading stopped after read_bytes bytes: the rest was not looked at
  bool ansi = false;        // played as an ANSI screen
  PageEncoding encoding = PageEncoding::utf8;  // how its bytes were read
  int64_t dropped = 0;                         // escape and control sequences dropped
  int64_t unfinished_bytes = 0;                // the bytes of a sequence the text ended inside
  int64_t not_utf8_at = -1;  // read as code page 437 although it began as UTF-8: where it stopped being so
  int64_t sub_at = -1;       // the SUB that ended the text ...
  int64_t after_sub = 0;     // ... and the bytes after it that were left out (a SAUCE record not counted)
  int sauce_width = 0;       // the width a SAUCE record gave, or 0
  ImportWindow kept;         // the window kept: --crop's, cut to a screen and to the page
  bool window_cut = false;   // --crop's window was larger than a screen or reached past the page
  int64_t page_cols = 0;     // the page's width: its longest row
};

// The lines a screen keeps, converted: at most 22 of 78 bytes, each with CR LF.
struct ImportText {
  uint8_t bytes[MAX_HEIGHT * (MAX_WIDTH + 2)];
  size_t len = 0;
};

// Reads the text from `in` and keeps in `out` the window of its page, in
// code page 437, as the lines of a screen file that the reader takes back
// unchanged: each row written with CR LF (so a last character 13 survives),
// a leading byte order mark dropped, every character without a code page
// 437 byte a '?'. Stops reading at the limits. Returns IMPORT_OK,
// IMPORT_READ_ERROR or IMPORT_OUTSIDE (`out` empty).
int import_convert(std::FILE* in, ImportText* out, ImportCounts* counts, const ImportLimits& limits = {},
                   const ImportOptions& options = {});
