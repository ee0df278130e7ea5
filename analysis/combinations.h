#ifndef PILEFOOT_ANALYSIS_COMBINATIONS_H_
#define PILEFOOT_ANALYSIS_COMBINATIONS_H_

// Load combinations: each kind of load (the dead column loads, the footing's
// weight, the surcharge, a live-load set, a Group II case, a Group III case)
// times its own factor, summed, in place of the three groups.  Each
// combination runs through the same case engine as the groups, as a group
// of its own whose factor is 1 and whose loads are already factored.

#include <array>
#include <vector>

#include "analysis/combination_cases.h"
#include "analysis/design_sections.h"
#include "analysis/diagrams.h"
#include "analysis/engine.h"
#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/lateral.h"
#include "analysis/resultants.h"
#include "analysis/rules.h"
#include "analysis/walk.h"
#include "model/combination.h"
#include "model/outcome.h"
#include "model/problem.h"
#include "model/problem_input.h"

namespace pilefoot {

/// One case of a combination: its live-load set, Group II case and Group
/// III case, each 0 where the combination has no factor on that kind.
struct CombinationCase {
  int LLSET = 0;
  int K2 = 0;
  int K3 = 0;
};

/// The cases of a combination: every live-load set when `live` is not 0,
/// times every Group II case when `group2` is not 0, times every Group III
/// case when `group3` is not 0 (sets outermost); with none of these, one
/// case of the permanent loads alone.  No case where a family it needs is
/// empty.
int case_count(const Problem& p, const Combination& c);
/// Case `seq` (1-based) of combination `c`, in that order.
CombinationCase case_of(const Problem& p, const Combination& c, int seq);

/// A case code of a combination's results: combination k (1-based) and the
/// case's place in its order.
constexpr int kCaseCodeStride = 1000000;
inline int combination_code(int k, int seq) { return k * kCaseCodeStride + seq; }
inline int combination_of(int code) { return code / kCaseCodeStride; }
inline int sequence_of(int code) { return code % kCaseCodeStride; }

/// The results of a problem under its combinations.
struct CombinationEnvelopes {
  /// Over all combinations; codes by combination_code(), 0 where no case ran.
  PileEnvelope piles;
  /// Combination k at [k - 1]: the envelope of pile row i and column j over
  /// the combination's cases, codes by combination_code().
  std::vector<std::array<SectionEnvelope, kMaxRows + 1>> row;
  std::vector<std::array<SectionEnvelope, kMaxCols + 1>> col;
  /// Combination k's own pile and lateral envelopes at [k - 1].
  std::vector<PileEnvelope> set_piles;
  std::vector<LateralEnvelope> set_lateral;
  /// Those of the combinations of each limit state, and whether any ran.
  PileEnvelope state_piles[kLimitStates];
  LateralEnvelope state_lateral[kLimitStates];
  bool state_ran[kLimitStates]{};
  LateralEnvelope lateral;                   ///< over all combinations, codes by combination_code()
  Capacities capacities;                     ///< the piles' allowable loads, where given
  DesignEnvelopes design;                    ///< the cap's design sections, by combination
  std::shared_ptr<const Diagrams> diagrams;  ///< the page's diagrams, by combination
};

/// One term of a combination's case: a set of column loads times its factor.
struct CaseTerm {
  double F = 0;
  const ColumnLoads* loads = nullptr;
  const Totals* totals = nullptr;  ///< its totals (the totals rule, unfactored)
  const Horizontal* h = nullptr;   ///< its horizontal totals
};

/// A case of the terms `terms` (in the order they are summed) on the
/// factored permanent column loads `dead`, whose horizontal totals are
/// `dh`: the totals of the terms times their factors, summed in double,
/// rounded once; the column loads likewise with `dead`'s; its factor 1.
/// The moments about x and the forces across (CMX, CHY), which only the
/// walks read, where `across`.
void combination_case(const Problem& p, const CaseTerm* terms, int n, const ColumnLoads& dead,
                      const Horizontal& dh, LoadCase& lc, bool across = true);

/// Runs every case of every combination of `in` (as `cases` forms them)
/// through `engine`, into `out`.  `scratch` holds one block of cases at a
/// time (a block shares its permanent loads); `walk`, if given, is told of
/// every case, its set the combination's number.  kOutOfOrder where there
/// is no pile row to walk and a case to run, as for the groups.
Outcome analyse_combinations(const ProblemInput& in, const CombinationCases& cases,
                             const PileGroup& g, const Resultants& r, const SectionPlan& plan,
                             const Rules& rules, CaseEngine& engine, Envelopes& scratch,
                             CombinationEnvelopes& out, CaseWalk* walk = nullptr);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_COMBINATIONS_H_
