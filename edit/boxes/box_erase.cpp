// Erasing a line piece with its joints repaired: the neighbours that were
// joined to the erased cell lose their arm towards it, so no joint is left
// pointing at nothing.
#include "edit/boxes/box_erase.h"

#include "edit/grid/box_cells.h"

bool box_erase(int c, int r) {
  if (!box_inside(c, r) || !is_box_drawing(screen.rows[r][c])) return false;
  screen.rows[r][c] = BOX_BLANK;
  for (const BoxSide& side : BOX_SIDES) {
    const int nc = c + side.dc, nr = r + side.dr;
    const Arms toward = arm_opposite(side.arm);
    const Arms a = box_cell_arms(nc, nr);
    if (a & toward) box_cell_set(nc, nr, arms_remove(a, toward));
  }
  return true;
}
