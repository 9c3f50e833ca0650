// Alt-J and `framewry --import --boxes`: ASCII line art turned into joined
// box-drawing lines.
#pragma once

#include "screen/grid.h"

// Joins the ASCII art inside `r` of `g`: a '-' or '=' with a
// line beside it (left or right) becomes ─ or ═, a '|' with a line above or
// below becomes │, and a '+' with lines on at least two sides becomes the glyph
// with arms toward them (single toward '-' and '|', double toward '='); a
// line beside one is a '-', '=' or '|' that is joined itself, a '+' that is,
// or a box-drawing glyph with an arm toward it. The box-drawing glyphs already
// there gain the arms toward the new lines beside them, by the junction rule.
// Everything else is text and stays: "co-op", "a | b", "x+y", "C++-like".
// Only cells inside `r` are read or written. Answers the cells changed.
int ascii_join(const Grid& g, const BlockRect& r);
