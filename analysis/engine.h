#ifndef PILEFOOT_ANALYSIS_ENGINE_H_
#define PILEFOOT_ANALYSIS_ENGINE_H_

// What runs the load cases the sequence hands out: their pile loads, row
// totals and walks, folded into the envelopes in the order handed out.  The
// plain engine runs each case as it comes, the formulas one by one; the
// batched engine runs four cases side by side with the same operations and
// gives the same bits, on x86-64 processors with AVX2.

#include <memory>

#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/load_case.h"
#include "analysis/resultants.h"
#include "analysis/rules.h"
#include "analysis/walk.h"
#include "model/problem.h"

namespace pilefoot {

class CaseEngine {
 public:
  virtual ~CaseEngine() = default;
  /// A new problem whose envelopes start afresh (piles at -999999 and
  /// 999999, sections 0, codes 0) and are in `e` once `finish` returns.
  /// The arguments must outlive `finish`.
  virtual void start(const Problem& p, const PileGroup& g, const Resultants& r,
                     const SectionPlan& plan, Envelopes& e) = 0;
  /// Case `c`, taken as it is now; `sets_piles`: it sets every pile's
  /// envelope instead of comparing with it.
  virtual void add(const LoadCase& c, bool sets_piles) = 0;
  /// Every case added is in the envelopes given to `start`.
  virtual void finish() = 0;
};

/// The engine `kind`; the plain one where the processor cannot run the
/// batched one.
std::unique_ptr<CaseEngine> make_case_engine(EngineKind kind = EngineKind::kBatched);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_ENGINE_H_
