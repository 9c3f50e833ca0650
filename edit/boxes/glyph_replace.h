// Alt-R: one glyph replaced by another in a rectangle of a grid.
#pragma once
#include <cstdint>

#include "screen/grid.h"

// Puts `put` in every cell of `r` that holds `find`; answers the cells changed.
int glyph_replace(const Grid& g, const BlockRect& r, uint8_t find, uint8_t put);
