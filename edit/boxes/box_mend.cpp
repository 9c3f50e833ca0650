// Mending loose arms, a cell at a time in place: taking off an arm that
// reaches nothing never changes what another cell's arm reaches, so the
// order of the cells does not matter.
#include "edit/boxes/box_mend.h"

#include "edit/boxes/box_edge.h"
#include "edit/grid/cells.h"

int box_mend(const Grid& g, const BlockRect& r) {
  int changed = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int c = r.left; c <= r.right; ++c) {
      const Arms a = cell_arms(g, c, row);
      if (a == 0) continue;
      Arms loose = 0;
      for (const Side side : SIDES)
        if ((a & side) && !edge_arm_meets(g, c, row, side)) loose |= side;
      if (loose == 0 || arms_count(a & ~loose) < 2) continue;
      cell_set_arms(g, c, row, arms_remove(a, loose));
      ++changed;
    }
  return changed;
}
