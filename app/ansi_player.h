// The page an imported text is played on: the ANSI player of `--import`.
// A pure function over bytes into one fixed record: no allocation, no file,
// the same page whatever pieces the bytes come in, and memory bounded
// whatever they hold. app/import_text.cpp feeds it and cuts the window the
// user asked for out of it; the unit tests and the fuzz target call it
// directly.
//
// Two ways of playing, chosen by the caller:
// - an ANSI screen (`terminal`): as a terminal shows it, on a page `width`
//   columns wide. The wrap is deferred as in xterm; LF starts a new line at
//   column 0; the cursor moves, saves and erases of the usual escape
//   sequences act, and the DEC line-drawing set draws box glyphs; every other
//   escape or control sequence (colours among them) is dropped whole.
// - a plain text: no escapes, no wrap; BS, TAB and CR move the cursor within
//   the line as they do on a terminal, and a line goes on past any width.
// In both a SUB (1Ah) ends the text.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int PAGE_COLS = 256;   // the widest page; a plain line's columns beyond are counted, not kept
constexpr int PAGE_ROWS = 1000;  // the rows kept; a text that runs on below them is counted, not kept

// How the bytes are characters. Code page 437 is read as a DOS console
// (ANSI.SYS) shows it: every byte but BS, TAB, LF, CR, SUB and ESC is its
// glyph. UTF-8 is read as a terminal shows it: the other control characters
// do nothing (dropped and counted in an ANSI screen, "?" in a plain text).
enum class PageEncoding : uint8_t { utf8, cp437 };

struct PageOptions {
  PageEncoding encoding = PageEncoding::utf8;
  bool terminal = false;  // an ANSI screen; false: a plain text
  int width = 80;         // an ANSI screen's columns, 1..PAGE_COLS (clamped)
  // A plain text stops before the next byte once the cursor has gone down
  // to this row: lines further down can only be counted.
  int64_t stop_row = INT64_MAX;
};

// Where the parser stands between two bytes.
enum class PageParse : uint8_t {
  ground,
  escape,         // after ESC
  escape_more,    // ESC and intermediate bytes (ESC ( ...)
  csi,            // ESC [ and parameters
  csi_more,       // ... and intermediate bytes
  csi_ignore,     // a malformed control sequence, dropped at its final byte
  string,         // OSC, DCS, SOS, PM, APC: up to BEL or ST (ESC \)
  string_escape,  // ESC inside a string
};

// The cursor with what ESC 7 and CSI s save.
struct PageCursor {
  int64_t row = 0;
  int64_t col = 0;
  bool wrap_pending = false;        // the last column was written: the next character starts a new line
  uint8_t charset[2] = {'B', 'B'};  // G0 and G1: 'B' ASCII, '0' DEC line drawing
  uint8_t shift = 0;                // 0: G0 in use, 1: G1 (SO)
};

constexpr int PAGE_PARAMS = 16;

struct Page {
  PageOptions options;
  // Row r's cells: a code page 437 byte each, 0 for an empty cell. Only the
  // first row_len[r] cells of a row are ever read; those past it are empty,
  // whatever memory holds, so a new page costs no clearing of the cells.
  uint8_t cells[PAGE_ROWS][PAGE_COLS];
  int16_t row_len[PAGE_ROWS];
  bool row_beyond[PAGE_ROWS];  // a plain line with characters past PAGE_COLS
  int64_t last_row_beyond;     // the lowest row past PAGE_ROWS that took a character, -1 for none

  PageCursor cursor;
  PageCursor saved;
  bool line_started;  // something came since the last LF (a plain text's last line without one counts)

  // The parser.
  PageParse parse;
  uint16_t params[PAGE_PARAMS];
  int param_count;
  uint8_t marker;          // a private marker (< = > ?) before the parameters, or 0
  uint8_t intermediate;    // the first intermediate byte, or 0
  bool colon;              // a sub-parameter (':') was seen
  int64_t sequence_start;  // where the sequence being read began, counted as `taken`

  // UTF-8 bytes of a character not yet complete.
  uint8_t pending[4];
  int pending_len;

  // What playing found.
  int64_t unmapped;          // characters without a code page 437 form, and bytes that are no UTF-8: each became '?'
  int64_t look_alikes;       // characters without a code page 437 form that became an ASCII look-alike (’ as ')
  int64_t dropped;           // escape and control sequences dropped, each counted once
  int64_t unfinished_bytes;  // the bytes of a sequence the text ended inside (page_finish), dropped
  int64_t taken;             // bytes played
  bool ended;                // a SUB ended the text
  bool stopped;              // a plain text reached stop_row with more to come
};

// Starts a blank page, the cursor at its top left.
void page_start(Page* page, const PageOptions& options);

// Plays `len` more bytes of the text; the pieces may split a character or a
// sequence anywhere. Returns the bytes taken: fewer than `len` once a SUB has
// ended the text (the SUB is taken) or a plain text has reached stop_row.
size_t page_play(Page* page, const uint8_t* bytes, size_t len);

// Ends the text: a character cut off by the end becomes '?', a sequence left
// open is dropped and its bytes counted in unfinished_bytes.
void page_finish(Page* page);

// The length of row r (0 <= r < PAGE_ROWS) up to its last non-empty cell.
int page_row_length(const Page& page, int r);

// The byte in row r, column c of the page: 0 for an empty cell, also for any
// cell outside the kept rows and columns.
uint8_t page_cell(const Page& page, int64_t r, int64_t c);

// How many rows the text fills: a plain text's lines (a last line without a
// line end counts); an ANSI screen's rows down to its lowest one holding a
// character.
int64_t page_height(const Page& page);
