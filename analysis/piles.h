#ifndef PILEFOOT_ANALYSIS_PILES_H_
#define PILEFOOT_ANALYSIS_PILES_H_

#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/load_case.h"
#include "analysis/resultants.h"
#include "model/problem.h"

namespace pilefoot {

/// The pile loads of one case, factored.
struct PileLoads {
  float PLOAD[kMaxRows + 1][kMaxPiles + 1]{};  ///< pile j of row i
  float PROW[kMaxRows + 1]{};                  ///< the sum over row i, read by the walk
};

/// The loads of one case on a rigid cap: the pile at x along and y across,
/// from the centroid, carries r4((COEFY*y + PAVG) - COEFX*x).
struct PileCoefficients {
  float COEFY = 0;
  float COEFX = 0;
  float PAVG = 0;  ///< the share of each pile of the axial load
};

PileCoefficients pile_coefficients(const PileGroup& g, const Resultants& r, const LoadCase& c);

/// PMAX := -999999, PMIN := 999999 and both codes 0 for every pile.
void init_pile_envelope(const Problem& p, PileEnvelope& e);

/// The loads of case `c` on a rigid cap, the row totals, and the pile
/// envelope.  The case that `sets_envelope` (the first of the problem) sets
/// every pile's maximum and minimum; later ones compare: a new maximum must
/// exceed the stored one, a new minimum may equal it.
void pile_reactions(const Problem& p, const PileGroup& g, const Resultants& r, const LoadCase& c,
                    bool sets_envelope, PileLoads& loads, PileEnvelope& e);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_PILES_H_
