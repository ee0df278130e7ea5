#ifndef PILEFOOT_REPORT_PAGE_GROUP3D_H_
#define PILEFOOT_REPORT_PAGE_GROUP3D_H_

// The page's section of a problem analysed on the three-dimensional pile
// group: which analysis ran, a plan with each battered pile's direction,
// every pile's head forces, the cap's movement under each load set, and the
// piles dropped for tension in each case that governs.

#include "model/problem_input.h"
#include "model/units.h"
#include "report/markup.h"
#include "report/page_tables.h"

namespace pilefoot {

/// Nothing for a problem on the rigid cap.  `at`'s problem is in the page's
/// units `u`; the group's results are converted here.
void group3d_section(Markup& m, const ProblemInput& in, const PageResults& at, UnitSystem u);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_PAGE_GROUP3D_H_
