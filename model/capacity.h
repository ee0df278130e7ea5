#ifndef PILEFOOT_MODEL_CAPACITY_H_
#define PILEFOOT_MODEL_CAPACITY_H_

// The allowable loads of the piles, where the engineer gives them: for every
// pile of a problem, and for the piles of a row where they differ.  In
// pounds, as the tables hold every force.

#include "model/problem.h"

namespace pilefoot {

struct PileCapacity {
  float compression = 0;  ///< the largest downward load a pile may carry
  float tension = 0;      ///< the largest upward load (pull-out), positive
  float lateral = 0;      ///< the largest horizontal load
  bool has_compression = false, has_tension = false, has_lateral = false;

  bool any() const { return has_compression || has_tension || has_lateral; }
  /// This one's values where given, `base`'s where not.
  PileCapacity over(const PileCapacity& base) const {
    PileCapacity c = base;
    if (has_compression) c.compression = compression, c.has_compression = true;
    if (has_tension) c.tension = tension, c.has_tension = true;
    if (has_lateral) c.lateral = lateral, c.has_lateral = true;
    return c;
  }
};

struct Capacities {
  PileCapacity piles;              ///< every pile of the problem
  PileCapacity row[kMaxRows + 1];  ///< the piles of row i, where they differ

  PileCapacity of_row(int i) const { return row[i].over(piles); }
  bool any(int NROW) const {
    if (piles.any()) return true;
    for (int i = 1; i <= NROW && i <= kMaxRows; ++i)
      if (row[i].any()) return true;
    return false;
  }
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_CAPACITY_H_
