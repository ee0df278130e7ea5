#ifndef PILEFOOT_CHECK_CAP_H_
#define PILEFOOT_CHECK_CAP_H_

// --check on the cap's design: a warning at [problem.cap] for every check
// whose demand passes its resistance (or whose steel no section of that
// depth can carry), a note at a column where the sectional checks may not
// govern (5.8.2) or that has no size to be checked by.

#include "analysis/problem_results.h"
#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

void check_cap(const CheckContext& c, const ProblemResults& r, Findings& out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_CAP_H_
