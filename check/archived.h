#ifndef PILEFOOT_CHECK_ARCHIVED_H_
#define PILEFOOT_CHECK_ARCHIVED_H_

// --check's notes on where a deck's report differs from an archived one:
// the sections the original stepping would have walked, and piles whose
// loads all lie beyond the archived start values.

#include <string>

#include "analysis/problem_results.h"
#include "analysis/walk.h"
#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

void check_archived(const CheckContext& c, const ProblemResults& r, Findings& out);

/// The sections of a plan, as "R1 C1 R2+C2".
std::string sections_text(const SectionPlan& plan);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_ARCHIVED_H_
