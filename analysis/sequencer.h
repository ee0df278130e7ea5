#ifndef PILEFOOT_ANALYSIS_SEQUENCER_H_
#define PILEFOOT_ANALYSIS_SEQUENCER_H_

#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/load_case.h"
#include "analysis/piles.h"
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

/// Told of every case once its pile loads and its walk are done.
class CaseObserver {
 public:
  virtual ~CaseObserver() = default;
  virtual void case_done(const LoadCase& c, const PileLoads& loads) = 0;
};

/// Runs every load case of the problem: the Group II cases, then for each
/// live-load set its Group I case and its Group III cases, into `e`;
/// `loads` holds the pile loads of the case running.
/// Unless `rules.legacy_sections`, the first case run sets the pile
/// envelope.  Anything but kComplete abandons the problem.
Outcome analyse_cases(const Problem& p, const PileGroup& g, const Resultants& r,
                      const SectionPlan& plan, const Rules& rules, LiveLoadSets& sets,
                      PileLoads& loads, Envelopes& e, CaseObserver* observer = nullptr);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_SEQUENCER_H_
