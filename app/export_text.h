// The screen as plain text for other programs: UTF-8 glyphs, or ASCII
// stand-ins where UTF-8 cannot be shown. Used by `framewry --export`.
#pragma once
#include <cstdio>

// Writes the visible rows of the screen to `out`, one line per row with all
// `width` characters (trailing blanks included) and an LF after each: every
// byte as its code page 437 glyph in UTF-8, or with `ascii` as its ASCII
// stand-in. Returns 0, or 2 when the stream reported a failed write.
int export_screen_text(std::FILE* out, bool ascii);
