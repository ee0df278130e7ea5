#ifndef PILEFOOT_ANALYSIS_PILE_USE_H_
#define PILEFOOT_ANALYSIS_PILE_USE_H_

// How much of its allowable loads a pile takes: its largest compression,
// tension and horizontal load over the cases, each over its capacity, with
// the case that governs.

#include "analysis/envelopes.h"
#include "analysis/problem_results.h"
#include "model/capacity.h"

namespace pilefoot {

struct PileUse {
  PileCapacity capacity;       ///< the pile's own: its row's where given, else the problem's
  float compression = 0;       ///< the largest load, where downward (else 0)
  float tension = 0;           ///< the largest pull, -PMIN where the smallest load is upward
  float lateral = 0;           ///< the largest horizontal share
  int KC = 0, KT = 0, KL = 0;  ///< the case codes of the three
  /// The three over their capacities, r4(d(load) / d(capacity)), where given.
  float UC = 0, UT = 0, UL = 0;
  /// Over a capacity: strictly more than it (a pile exactly at capacity is not).
  bool over_compression = false, over_tension = false, over_lateral = false;
  /// In tension with no tension capacity given.
  bool tension_without_capacity = false;
  /// The limit state whose resistances each ratio is against (kNone: the
  /// resistances of every limit state).
  LimitState SC = LimitState::kNone, ST = LimitState::kNone, SL = LimitState::kNone;

  bool over() const { return over_compression || over_tension || over_lateral; }
};

/// Pile j of row i, from the envelopes of a problem and its capacities at
/// limit state `s`.
PileUse pile_use(const PileEnvelope& piles, const LateralEnvelope& lateral,
                 const Capacities& capacities, int i, int j, LimitState s = LimitState::kNone);

/// Pile j of row i over a problem's results: where its combinations are
/// checked at limit states, each limit state's envelope against that limit
/// state's resistances, and of each kind the largest ratio (or, without a
/// capacity, the largest load); else the envelope over every case.
PileUse pile_use(const ProblemResults& r, int i, int j);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_PILE_USE_H_
