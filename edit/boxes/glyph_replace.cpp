// Glyph replacement over a rectangle of the row store.
#include "edit/boxes/glyph_replace.h"

int glyph_replace(const Grid& g, const BlockRect& r, uint8_t find, uint8_t put) {
  int changed = 0;
  if (find == put) return 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int c = r.left; c <= r.right; ++c)
      if (g.at(c, row) == find) {
        g.at(c, row) = put;
        ++changed;
      }
  return changed;
}
