#ifndef PILEFOOT_ANALYSIS_CAP_WALK_H_
#define PILEFOOT_ANALYSIS_CAP_WALK_H_

// The cap's checks in a problem file's run: the design its [problem.cap]
// gives, turned into the program's units, and a walk beside the engine that
// tells the checks of every case, each as the piles took it.

#include "analysis/cap_checks.h"
#include "analysis/design_sections.h"
#include "analysis/geometry.h"
#include "model/problem_input.h"

namespace pilefoot {

/// What one thread keeps for the cap's checks, from problem to problem.
struct CapRun {
  CapDesign design;
  CapWork work;
  /// The last problem's checks are in work.results (it asked for them and
  /// ran to its end).
  bool checked = false;
};

/// The design problem `in` asks for, in the program's units (lb/ft² for
/// stresses, ft²/ft for steel a unit width); false where it asks for none.
bool cap_design_of(const ProblemInput& in, CapDesign& out);

/// The CapLimitState bits of a combination's limit state: none for a
/// combination without one (and for the groups), which counts as strength
/// and service both.
unsigned cap_states(LimitState s);

/// Problem `in`'s design into `run` and its plan started; false (and
/// nothing to check) where it asks for none or its design is faulty.
/// `each_pile`: the cases will give each pile's reaction (CapPlan's).
bool start_cap(const ProblemInput& in, CapRun& run, bool each_pile = false);
/// The cases told, checked.
void finish_cap(CapRun& run);

/// The cap's and the surcharge's weight over plan `l`, unfactored: what
/// a case's weight factor takes up.
double plan_weight(const CapLayout& l);

/// Case `c` of problem `in` as the checks take it: into `set` (a group or
/// a combination, whose limit state it takes) with `code`; its column
/// loads factored, MY with HX and MX with HY times the lever arm, the
/// weight's factor the one the piles took (`r`'s weight over
/// `weight`, from plan_weight()), and the rigid cap's plane of `g`.
CapCase cap_case(const ProblemInput& in, const PileGroup& g, const LoadCase& c, const Resultants& r,
                 int set, int code, double weight);

/// Tells every case to the cap's checks: its factored column loads with
/// the moments of the horizontal forces, its weight's factor and the
/// rigid cap's reactions, as the piles took them.
class CapWalk : public CaseWalk {
 public:
  /// For problem `in`, started in `run`; `g` is the problem's pile group,
  /// formed before the first case.  With `source`, each case's pile
  /// reactions are its (a walk told of the case before this one), not the
  /// rigid cap's.
  CapWalk(const ProblemInput& in, const PileGroup& g, CapRun& run,
          const PileReactions* source = nullptr);
  void add(const LoadCase& c, const Resultants& r, int set, int code, bool first) override;

 private:
  const ProblemInput& in_;
  const PileGroup& g_;
  CapRun& run_;
  const PileReactions* source_;
  double weight_ = 0;  ///< the cap's and the surcharge's weight in the checks' plan, unfactored
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_CAP_WALK_H_
