/*
 * Finds the centroid in a first pass over the piles, then shifts rows and piles to it in a second
 * pass that also sums the second moments. That order is needed because the moments use the
 * shifted, already rounded positions.
 */
#include "analysis/geometry.h"

#include <algorithm>

#include "analysis/real.h"

namespace pilefoot {

void pile_group_geometry(const Problem& p, PileGroup& g) {
  g.NPTOT = 0;
  float SUMX = 0;
  float SUMY = 0;
  for (int i = 1; i <= p.NROW; ++i) {
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      SUMX = r4(d(SUMX) + d(p.XROW[i]));  // a row weighs by its pile count
      SUMY = r4(d(SUMY) + d(p.YPILE[i][j]));
      g.NPTOT = r4(d(g.NPTOT) + 1.0);
    }
  }
  // With no pile at all both quotients are 0/0, and the NaN passes into the shifted positions.
  g.XBAR = r4(d(SUMX) / d(g.NPTOT));
  g.YBAR = r4(d(SUMY) / d(g.NPTOT));

  g.SXX = 0;
  g.SYY = 0;
  g.SXY = 0;
  for (int i = 1; i <= p.NROW; ++i) {
    g.XROW[i] = r4(d(p.XROW[i]) - d(g.XBAR));
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      g.YPILE[i][j] = r4(d(p.YPILE[i][j]) - d(g.YBAR));
      g.YPILE_WIDE[i][j] = d(g.YPILE[i][j]);
      g.SYY = r4(d(g.SYY) + d(g.YPILE[i][j]) * d(g.YPILE[i][j]));
      g.SXY = r4(d(g.SXY) + d(g.XROW[i]) * d(g.YPILE[i][j]));
      // Summed inside the pile loop, so three piles at x = -2 and three at 2 give 24.
      g.SXX = r4(d(g.SXX) + d(g.XROW[i]) * d(g.XROW[i]));
    }
  }
  g.DET = r4(d(g.SYY) * d(g.SXX) - d(g.SXY) * d(g.SXY));

  std::copy(std::begin(p.XCOL), std::end(p.XCOL), std::begin(g.XCOL));
  std::copy(std::begin(p.YCOL), std::end(p.YCOL), std::begin(g.YCOL));
  for (int k = 1; k <= p.NCOL; ++k) {  // the end markers beyond NCOL stay
    g.XCOL[k] = r4(d(p.XCOL[k]) - d(g.XBAR));
    g.YCOL[k] = r4(d(p.YCOL[k]) - d(g.YBAR));
  }
}

}  // namespace pilefoot
