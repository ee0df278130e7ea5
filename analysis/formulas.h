#ifndef PILEFOOT_ANALYSIS_FORMULAS_H_
#define PILEFOOT_ANALYSIS_FORMULAS_H_

// The formulas of a load case that both engines evaluate (formulas.inc),
// for one case: floats widened by d() to doubles, rounded by r4() where
// they are stored.  The batched engine reads the same text for its lanes,
// so that the two cannot drift apart.

#include "analysis/geometry.h"
#include "analysis/real.h"
#include "analysis/resultants.h"

namespace pilefoot::formulas {

#define PILEFOOT_FORMULA [[gnu::always_inline]] inline
#include "analysis/formulas.inc"
#undef PILEFOOT_FORMULA

}  // namespace pilefoot::formulas

#endif  // PILEFOOT_ANALYSIS_FORMULAS_H_
