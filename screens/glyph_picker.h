// Alt-G in the drawing modes: a table of the code page 437 characters to pick
// one from, for the characters a terminal keyboard cannot type.
#pragma once
#include <cstdint>

// Shows the picker until Enter (answers the highlighted code) or Escape
// (answers 0); the editor view is redrawn before it returns. The highlight
// starts on the code chosen last time.
int glyph_picker();

// Whether the picker offers `code`: 0 is never stored, 255 is ignored as
// typed, and 10 would split the row in two when the screen is saved.
constexpr bool glyph_offered(int code) { return code >= 1 && code <= 254 && code != 10; }

// Where the picker's highlight goes from `code` with an arrow key (dx, dy one
// of -1, 0, 1): through the 16 x 16 table, wrapping round each row and
// column, passing over the codes not offered.
int glyph_picker_move(int code, int dx, int dy);

// The console cell (0-based column, row) of code's glyph in the picker.
constexpr int GLYPH_PICKER_TOP = 3;    // row of codes 0 to 15
constexpr int GLYPH_PICKER_LEFT = 12;  // column of the codes 0, 16, 32 ...
constexpr int GLYPH_PICKER_PITCH = 4;  // columns from one code to the next
