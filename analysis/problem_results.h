#ifndef PILEFOOT_ANALYSIS_PROBLEM_RESULTS_H_
#define PILEFOOT_ANALYSIS_PROBLEM_RESULTS_H_

// The results of an analysed problem in one shape, whether it ran under the
// three groups or under load combinations: the piles' envelopes over every
// case, and for each load set (a group or a combination) by name the
// envelopes of its sections; the cases named by what made them.  The CSV,
// the page and --check each read this one shape.

#include <string>
#include <vector>

#include "analysis/envelopes.h"
#include "analysis/group3d_results.h"
#include "model/capacity.h"
#include "model/combination.h"

namespace pilefoot {

struct Diagrams;
struct SectionPlan;
struct CapRun;

/// A group or a combination: its name and the envelopes of its sections.
struct LoadSet {
  std::string name;                      ///< "Group I", "1 STRENGTH"
  const SectionEnvelope* row;            ///< row[i] for pile row i
  const SectionEnvelope* col;            ///< col[j] for column j
  LimitState state = LimitState::kNone;  ///< a combination's; the groups have none
  /// A combination's own pile and lateral envelopes; none for a group.
  const PileEnvelope* piles = nullptr;
  const LateralEnvelope* lateral = nullptr;
};

/// The envelopes of the piles under the combinations of one limit state.
struct StateEnvelope {
  LimitState state = LimitState::kNone;
  const PileEnvelope* piles = nullptr;
  const LateralEnvelope* lateral = nullptr;
};

/// A case code as the tables of the report give it: LOAD GROUP (or the
/// combination's number), LL CASE and WL CASE.
struct CaseFields {
  int group = 0, set = 0, kase = 0;
};

/// How the cases of a problem are named.
class CaseNames {
 public:
  virtual ~CaseNames() = default;
  /// The report's three fields of a case; all 0 for no case.
  virtual CaseFields fields(int code) const = 0;
  /// The case in words: "Group I, live-load set 3"; "no case" for 0.
  virtual std::string words(int code) const = 0;
  /// The name of a case's combination; "" for the groups.
  virtual std::string combination(int code) const = 0;
  /// The case as the tables write it, "group/set/case"; "-" for none.
  std::string text(int code) const;
};

struct ProblemResults {
  const PileEnvelope* piles = nullptr;
  const LateralEnvelope* lateral = nullptr;
  const Capacities* capacities = nullptr;
  const DesignEnvelopes* design = nullptr;
  const Diagrams* diagrams = nullptr;  ///< the page's, where computed
  std::vector<LoadSet> sets;           ///< set k at sets[k - 1]
  /// The limit states the combinations are checked at, in their order,
  /// where any combination names one.
  std::vector<StateEnvelope> states;
  const CaseNames* cases = nullptr;
  const SectionPlan* plan = nullptr;  ///< the sections walked, where known (their labels)
  bool combinations = false;          ///< the sets are load combinations, not the groups
  /// The three-dimensional pile group's own results, where the problem ran
  /// on it (its piles' envelope is then of the axial force, `lateral` the
  /// piles' own lateral resultants).
  const Group3dResults* group3d = nullptr;
  /// The cap's checks (analysis/cap_walk.h), where the problem asked for them.
  const CapRun* cap = nullptr;
};

/// The results of a problem under the three groups.
ProblemResults group_results(const Envelopes& e);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_PROBLEM_RESULTS_H_
