#include "analysis/lateral.h"

#include <cmath>

#include "analysis/real.h"

namespace pilefoot {

float lateral_share(const Problem& p, const PileGroup& g, const LoadCase& c) {
  double HX = 0, HY = 0;
  for (int j = 1; j <= p.NCOL && j <= kMaxCols; ++j) {
    HX += d(c.CHX[j]);
    HY += d(c.CHY[j]);
  }
  const double HXT = d(r4(HX)), HYT = d(r4(HY));
  return r4((std::sqrt(HXT * HXT + HYT * HYT) * d(c.FACT)) / d(g.NPTOT));
}

}  // namespace pilefoot
