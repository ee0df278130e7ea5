#ifndef PILEFOOT_CHECK_DESIGN_H_
#define PILEFOOT_CHECK_DESIGN_H_

// --check on the cap's design sections: a column face, or the section at
// the effective depth beyond it, outside the footing or beyond another
// column.

#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

void check_design(const CheckContext& c, Findings& out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_DESIGN_H_
