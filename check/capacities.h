#ifndef PILEFOOT_CHECK_CAPACITIES_H_
#define PILEFOOT_CHECK_CAPACITIES_H_

// --check on the piles against their allowable loads: every pile over a
// capacity, and every pile in tension without a tension capacity, with the
// case that governs.

#include "analysis/problem_results.h"
#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

void check_capacities(const CheckContext& c, const ProblemResults& r, Findings& out);

/// A ratio as a percent, whole but never "100 %" for a pile over its
/// capacity: as many decimals as show that it is over.
std::string over_percent(float ratio);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_CAPACITIES_H_
