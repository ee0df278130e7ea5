#ifndef PILEFOOT_ANALYSIS_GEOMETRY_H_
#define PILEFOOT_ANALYSIS_GEOMETRY_H_

#include "model/model.h"

namespace pilefoot {

/// Finds the pile centroid (XBAR, YBAR), shifts rows, piles and columns to it
/// in place, and forms the second moments SXX, SYY, SXY and DET.
void pile_group_geometry(Model& m);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_GEOMETRY_H_
