/*
 * Sums column forces and shares a case's resultant among the piles: totals 3 and 4 at factor 1
 * over 5 piles give 1 each.
 */
#include "analysis/lateral.h"

#include <cmath>

#include "analysis/real.h"

namespace pilefoot {

float lateral_share(const PileGroup& g, const LoadCase& c) {
  const double HXT = d(c.HXT), HYT = d(c.HYT);
  return r4((std::sqrt(HXT * HXT + HYT * HYT) * d(c.FACT)) / d(g.NPTOT));
}

Horizontal horizontal_totals(const Problem& p, const ColumnLoads& set) {
  Horizontal h;
  for (int j = 1; j <= p.NCOL && j <= kMaxCols; ++j) {
    h.HX += d(set.HX[j]);
    h.HY += d(set.HY[j]);
  }
  return h;
}

}  // namespace pilefoot
