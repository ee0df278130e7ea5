#ifndef PILEFOOT_CHECK_GROUP3D_H_
#define PILEFOOT_CHECK_GROUP3D_H_

// --check on a problem analysed on the three-dimensional pile group: the
// piles dropped for tension in each case that governs an envelope, the
// passes the cases took, the motions the whole group does not resist, and
// a group that cannot carry a case (the stiffness it lacks named).  The
// capacities' warnings (check/capacities.h) read the piles' axial forces
// and their own lateral resultants on this path.

#include "analysis/problem_results.h"
#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

/// A problem that ran: its notes.
void check_group3d(const CheckContext& c, const ProblemResults& r, Findings& out);
/// A problem the group could not carry: why, as a warning.
void check_group3d_refused(const CheckContext& c, Findings& out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_GROUP3D_H_
