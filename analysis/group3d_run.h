#ifndef PILEFOOT_ANALYSIS_GROUP3D_RUN_H_
#define PILEFOOT_ANALYSIS_GROUP3D_RUN_H_

// A problem's cases on the three-dimensional pile group: in place of the
// rigid-cap engine, each case's six resultants at the piles' centroid, the
// piles' head forces (piles that take no tension dropped pass by pass), the
// envelopes every problem has (the axial force in the piles' envelope; the
// walk along the footing from the piles' vertical forces and the fixed
// heads' moments) and the group's own (analysis/group3d_results.h).
//
// It is the engine the groups' sequence or the combinations run (start, add,
// finish) and a walk told of every case after it (its set and code): the
// engine keeps the case, the walk solves it, knowing what it folds into.
// One a workspace: the group keeps its factors per problem.

#include <memory>
#include <vector>

#include "analysis/combination_cases.h"
#include "analysis/design_sections.h"
#include "analysis/engine.h"
#include "analysis/group3d_results.h"
#include "analysis/pile_group_3d.h"
#include "model/problem_input.h"

namespace pilefoot {

/// The piles of problem `in` as the group takes them, in input order (row
/// by row), their positions about the centroid of `g`.
std::vector<GroupPile> group_piles(const ProblemInput& in, const PileGroup& g);

/// The case's six resultants at the centroid: the vertical load, both
/// horizontal forces, both moments (the horizontal forces' lever arm in
/// them, as the totals rule has it) and the horizontal forces' torsion,
/// from each column's forces `HX` and `HY` (the case's, factored as `c`
/// is: by c.FACT).
GroupLoad group_load(const LoadCase& c, const Resultants& r, const PileGroup& g, int NCOL,
                     const double* HX, const double* HY);

class Group3dRun final : public CaseEngine, public CaseWalk, public PileReactions {
 public:
  /// A problem of `sets` load sets (the groups, or its combinations, whose
  /// cases `cases` forms); false where its piles are refused (the reason in
  /// results().error).  `g` must be the problem's geometry and outlive it.
  bool begin(const ProblemInput& in, const PileGroup& g, int sets,
             const CombinationCases* cases = nullptr);

  void start(const Problem& p, const PileGroup& g, const Resultants& r, const SectionPlan& plan,
             Envelopes& e) override;
  void add(const LoadCase& c, bool sets_piles) override;
  void finish() override {}
  void add(const LoadCase& c, const Resultants& r, int set, int code, bool first) override;

  const Group3dResults& results() const { return out_; }
  /// The piles as the group took them, in input order.
  const std::vector<GroupPile>& piles() const { return piles_; }
  /// Some case could not be carried: the problem is then abandoned.
  bool failed() const { return !out_.error.empty(); }
  /// The last case's vertical force of every pile at its head, down the
  /// pile's axis and its shears' parts (the cap's checks take them); null
  /// where it could not be carried.
  const double* reactions() const override {
    return failed() || reactions_.empty() ? nullptr : reactions_.data();
  }
  const RowForces* row_forces() const override {
    return failed() || reactions_.empty() ? nullptr : &rows_;
  }

 private:
  void torsion_forces(const LoadCase& c, int set, int code);
  void fold_case(const GroupSolution& s, int set, int code);
  void walk(const LoadCase& c, const Resultants& r, const GroupSolution& s);

  const ProblemInput* in_ = nullptr;
  const PileGroup* g_ = nullptr;
  const CombinationCases* cases_ = nullptr;
  const SectionPlan* plan_ = nullptr;
  Envelopes* e_ = nullptr;
  std::unique_ptr<PileGroup3d> group_;
  std::vector<GroupPile> piles_;
  /// Each pile's axes' vertical parts and its head moment's part about y.
  struct Vertical {
    double axis = 1, along = 0, across = 0;  ///< of the axes: the force down the pile
    double my_along = 0, my_across = 0;      ///< of `along` and `across` along y
  };
  std::vector<Vertical> vertical_;
  LoadCase pending_;
  bool sets_piles_ = false, has_pending_ = false;
  std::vector<int> set_cases_;
  int state_cases_[kLimitStates]{};
  GroupSolution solution_;
  std::vector<double> reactions_;
  RowForces rows_;
  FormedLoads formed_;
  double HX_[kMaxCols + 1]{}, HY_[kMaxCols + 1]{};
  Group3dResults out_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_GROUP3D_RUN_H_
