#ifndef PILEFOOT_CHECK_GEOMETRY_H_
#define PILEFOOT_CHECK_GEOMETRY_H_

// --check on the footing's geometry: a length or width no footing has, and
// piles, rows and columns outside the footing or beyond the outermost rows.

#include "check/context.h"
#include "check/findings.h"

namespace pilefoot {

void check_geometry(const CheckContext& c, Findings& out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_GEOMETRY_H_
