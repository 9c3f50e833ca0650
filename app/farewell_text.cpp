/*
 * Writes the cells of each console row above the cursor straight into the caller's buffer, then
 * cuts the row back to its last visible character.
 */
#include "app/farewell_text.h"

#include "console/ascii_fallback.h"
#include "console/console_state.h"
#include "console/cp437.h"

// Code page 437 glyphs take at most 3 bytes in UTF-8; the 2 is for CR LF.
static_assert(FAREWELL_TEXT_MAX >= CONSOLE_ROWS * (CONSOLE_COLS * 3 + 2), "room for every row");

size_t farewell_text(char* out, bool utf8, bool crlf) {
  size_t len = 0;
  for (int r = 0; r < console.cursor_row && r < CONSOLE_ROWS; ++r) {
    size_t kept = len;  // up to the last non-blank character of the row
    for (int c = 0; c < CONSOLE_COLS; ++c) {
      const uint8_t b = console.cells[r][c].ch;
      const bool blank = cp437_shows_blank(b);
      if (blank)
        out[len++] = ' ';
      else if (utf8)
        len += static_cast<size_t>(cp437_to_utf8(b, out + len));
      else
        out[len++] = ascii_stand_in(b);
      if (!blank) kept = len;
    }
    // An all-blank row falls back to its start and leaves just the line end.
    len = kept;
    if (crlf) out[len++] = '\r';
    out[len++] = '\n';
  }
  // No 0 is written after the text.
  return len;
}
