#ifndef PILEFOOT_CHECK_FOOTING_H_
#define PILEFOOT_CHECK_FOOTING_H_

// --check on the footing's own values: a thickness, a unit weight or a
// surcharge below zero, and a weight that acts as an uplift; an effective
// depth that is not within the thickness; a problem in which no load case
// runs.

#include "analysis/problem_results.h"
#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

/// Values of the footing below zero, and a weight below zero.
void check_footing_values(const CheckContext& c, Findings& out);
/// An effective depth not less than the thickness.
void check_effective_depth(const CheckContext& c, Findings& out);
/// No case reached the piles: the report prints its start values.
void check_cases_run(const CheckContext& c, const ProblemResults& r, Findings& out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_FOOTING_H_
