// Alt-R: one glyph replaced by another in a block or on the whole screen.
#pragma once
#include <cstdint>

#include "edit/grid/block_rect.h"

// Puts `put` in every cell of `r` that holds `find`; answers the cells changed.
int glyph_replace(const BlockRect& r, uint8_t find, uint8_t put);
