#ifndef PILEFOOT_ANALYSIS_SEQUENCER_H_
#define PILEFOOT_ANALYSIS_SEQUENCER_H_

#include "analysis/engine.h"
#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/load_case.h"
#include "analysis/resultants.h"
#include "analysis/rules.h"
#include "analysis/walk.h"
#include "model/outcome.h"
#include "model/problem.h"

namespace pilefoot {

/// Where the live-load sets come from: the deck, each set read when the
/// sequence reaches it, between the cases of the sets before and after it.
class LiveLoadSets {
 public:
  virtual ~LiveLoadSets() = default;
  /// Set `LLSET` into `LL`; kOutOfOrder abandons the problem.
  virtual Outcome read(int LLSET, ColumnLoads& LL) = 0;
};

/// Told of every case as the sequence hands it to the engine.
class CaseObserver {
 public:
  virtual ~CaseObserver() = default;
  virtual void case_done(const LoadCase& c) = 0;
};

/// The one definition of the case sequence: the Group II cases, then for
/// each live-load set its Group I case and its Group III cases, each handed
/// to `engine`, which folds them into `e`.  Unless `rules.legacy_sections`,
/// the first case sets the pile envelope.  Anything but kComplete abandons
/// the problem, and `e` is then left as it happens to be.
Outcome analyse_cases(const Problem& p, const PileGroup& g, const Resultants& r,
                      const SectionPlan& plan, const Rules& rules, LiveLoadSets& sets,
                      CaseEngine& engine, Envelopes& e, CaseObserver* observer = nullptr);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_SEQUENCER_H_
