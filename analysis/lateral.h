#ifndef PILEFOOT_ANALYSIS_LATERAL_H_
#define PILEFOOT_ANALYSIS_LATERAL_H_

// The horizontal load of a pile: the case's resultant horizontal force (the
// columns' HX and HY, dead load included, times the case's factor) shared
// equally by the piles, as vertical piles under a rigid cap share it.

#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/load_case.h"
#include "model/problem.h"

namespace pilefoot {

/// HPILE = r4((sqrt(d(HXT)^2 + d(HYT)^2) * d(FACT)) / d(NPTOT)).
float lateral_share(const PileGroup& g, const LoadCase& c);

/// The horizontal totals of a set of column loads, HX and HY of columns
/// 1..NCOL summed in double in column order (not rounded).
struct Horizontal {
  double HX = 0, HY = 0;
};
Horizontal horizontal_totals(const Problem& p, const ColumnLoads& set);

/// Folds a case's share into the envelope: the first case sets it, a later
/// one replaces it only when larger, so that the earliest case keeps a tie.
inline void fold_lateral(float HPILE, int code, bool first, LateralEnvelope& e) {
  if (first || HPILE > e.HPILE) {
    e.HPILE = HPILE;
    e.KHPILE = code;
  }
}

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_LATERAL_H_
