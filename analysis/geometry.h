#ifndef PILEFOOT_ANALYSIS_GEOMETRY_H_
#define PILEFOOT_ANALYSIS_GEOMETRY_H_

#include "model/problem.h"

namespace pilefoot {

/// The pile group about its centroid: every position of the problem
/// shifted to it, and the group's second moments.  The counts stay those of
/// the problem.
struct PileGroup {
  float NPTOT = 0;  ///< piles of the group, as a real
  float XBAR = 0;   ///< the centroid along x, in deck coordinates
  float YBAR = 0;   ///< the centroid across, y
  float SXX = 0;    ///< sum of x squared over the piles
  float SYY = 0;    ///< sum of y squared
  float SXY = 0;    ///< sum of x times y
  float DET = 0;    ///< SYY*SXX - SXY*SXY

  // Positions from the centroid.
  float XROW[kMaxRows + 1]{};
  float YPILE[kMaxRows + 1][kMaxPiles + 1]{};
  float XCOL[kMaxCols + 1 + 1]{};  ///< the end markers beyond NCOL stay unshifted
  float YCOL[kMaxCols + 1]{};
  /// YPILE widened to double: the pile loop reads every position once a case.
  double YPILE_WIDE[kMaxRows + 1][kMaxPiles + 1]{};
};

/// Finds the pile centroid, shifts the rows, piles and columns of `p` to it
/// and forms the second moments.
void pile_group_geometry(const Problem& p, PileGroup& g);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_GEOMETRY_H_
