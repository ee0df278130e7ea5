#ifndef PILEFOOT_CHECK_LOADS_H_
#define PILEFOOT_CHECK_LOADS_H_

// --check on the loads and their units: dead loads too small beside the
// footing's own weight (loads typed in kips into pounds), combinations
// whose factors name loads the problem does not have or repeat another's,
// and values too wide for their report fields.

#include "analysis/problem_results.h"
#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

/// Dead column loads less than a twentieth of the footing's own weight.
void check_units(const CheckContext& c, Findings& out);
/// Every combination echoed with its factors and cases, and what is wrong
/// with it.
void check_combinations(const CheckContext& c, Findings& out);
/// What the combinations do with the loads: a load no combination takes, a
/// combination that leaves the footing's weight out (no DC factor), a
/// factor no combination of its limit state usually gives (a note), and a
/// problem whose combinations form more cases than it may have.
void check_case_formation(const CheckContext& c, Findings& out);
/// Horizontal forces given with no lever arm: their moment about the pile
/// heads is left out.
void check_lever_arm(const CheckContext& c, Findings& out);
/// The values of every table of the report that print as asterisks.
void check_wide_values(const CheckContext& c, const ProblemResults& r, Findings& out);
/// Values the report prints as NaN or Inf, where nothing said before
/// explains them.
void check_not_numbers(const CheckContext& c, const ProblemResults& r, Findings& out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_LOADS_H_
