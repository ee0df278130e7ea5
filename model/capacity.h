#ifndef PILEFOOT_MODEL_CAPACITY_H_
#define PILEFOOT_MODEL_CAPACITY_H_

// The allowable loads (resistances) of the piles, where the engineer gives
// them: for every pile of a problem and for the piles of a row where they
// differ, for every limit state or for one.  In pounds, as the tables hold
// every force.

#include "model/combination.h"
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
  PileCapacity piles;              ///< every pile of the problem, every limit state
  PileCapacity row[kMaxRows + 1];  ///< the piles of row i, where they differ
  /// Those of one limit state, at [static_cast<int>(state)] ([0] unused).
  PileCapacity state_piles[kLimitStates];
  PileCapacity state_row[kLimitStates][kMaxRows + 1];

  /// The capacities of the piles of row i at limit state `s`: the row's
  /// own for the limit state, else the row's own, else the problem's for
  /// the limit state, else the problem's; each value on its own.
  PileCapacity of_row(int i, LimitState s = LimitState::kNone) const {
    const int k = static_cast<int>(s);
    PileCapacity c = piles;
    if (k) c = state_piles[k].over(c);
    c = row[i].over(c);
    if (k) c = state_row[k][i].over(c);
    return c;
  }
  bool any(int NROW) const {
    for (int k = 0; k < kLimitStates; ++k) {
      if ((k ? state_piles[k] : piles).any()) return true;
      for (int i = 1; i <= NROW && i <= kMaxRows; ++i)
        if ((k ? state_row[k][i] : row[i]).any()) return true;
    }
    return false;
  }
  /// Whether any capacity is given for one limit state.
  bool by_state() const {
    for (int k = 1; k < kLimitStates; ++k) {
      if (state_piles[k].any()) return true;
      for (const PileCapacity& c : state_row[k])
        if (c.any()) return true;
    }
    return false;
  }
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_CAPACITY_H_
