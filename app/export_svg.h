// The screen as an SVG picture, for documentation and sharing. Used by
// `framewry --svg`.
#pragma once
#include <cstdio>

// Writes the visible rows of the screen to `out` as an SVG image: one
// monospace <text> element per row on a fixed grid of 11 x 20 pixel cells,
// light grey on black, or with `light` black on white. Returns 0, or 2 when
// the stream reported a failed write.
int export_screen_svg(std::FILE* out, bool light);
