#ifndef PILEFOOT_CHECK_PILE_GROUP_H_
#define PILEFOOT_CHECK_PILE_GROUP_H_

// --check on the pile group itself: a row with no pile, no pile at all,
// two piles at one place, and piles that all stand on one line or at one
// point, where the rigid-cap formula divides by zero (a deck's report
// prints NaN) or a problem file analyses them as a line.

#include "analysis/problem_results.h"
#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

/// Rows without piles and piles at one place, from what was read.
void check_pile_rows(const CheckContext& c, Findings& out);
/// A group on a line or at a point, with what the run made of it.
void check_pile_line(const CheckContext& c, const ProblemResults& r, Findings& out);
/// A problem file's problem refused for a load that turns its line of
/// piles; false where it was refused for another reason.
bool check_pile_line_refused(const CheckContext& c, Findings& out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_PILE_GROUP_H_
