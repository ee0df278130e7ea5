#ifndef PILEFOOT_CHECK_CAPACITY_UNITS_H_
#define PILEFOOT_CHECK_CAPACITY_UNITS_H_

// --check on the piles' capacities beside their loads: a capacity a
// thousand times off the loads it is compared with (pounds in a kip file,
// kips on a command line that takes pounds) is named once, before the
// piles over it.

#include "analysis/problem_results.h"
#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

/// The fields a capacity finding is about.
extern const About kCapacityFields;

/// Each kind of capacity (compression, tension, lateral) that is more than
/// 200 times the largest load of its kind, or less than 1/200 of it.
void check_capacity_units(const CheckContext& c, const ProblemResults& r, Findings& out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_CAPACITY_UNITS_H_
