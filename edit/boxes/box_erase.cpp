// Erasing a line piece with its joints repaired: the neighbours that were
// joined to the erased cell lose their arm towards it, so no joint is left
// pointing at nothing.
#include "edit/boxes/box_erase.h"

#include "edit/grid/cells.h"

bool box_erase(const Grid& g, int c, int r) {
  if (!g.inside(c, r) || !is_box_drawing(g.at(c, r))) return false;
  g.at(c, r) = BLANK;
  for (const Side side : SIDES) {
    const int nc = c + side_dc(side), nr = r + side_dr(side);
    const Arms toward = arm_opposite(side);
    const Arms a = cell_arms(g, nc, nr);
    if (a & toward) cell_set_arms(g, nc, nr, arms_remove(a, toward));
  }
  return true;
}
