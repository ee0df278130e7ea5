#ifndef PILEFOOT_REPORT_PAGE_CAP_H_
#define PILEFOOT_REPORT_PAGE_CAP_H_

// The page's "cap design" section, where a problem asks for the cap's
// checks: its critical sections and perimeters drawn on the plan, the
// governing check of each kind, and a table of every check with its ratio,
// whether it passes and the case that governs.

#include "analysis/problem_results.h"
#include "model/units.h"
#include "report/markup.h"

namespace pilefoot {

/// The section for results `r` in units `u`; nothing where `r` has no cap.
void cap_section(Markup& m, const ProblemResults& r, UnitSystem u);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_PAGE_CAP_H_
