#include "analysis/geometry.h"

#include "analysis/real.h"

namespace pilefoot {

void pile_group_geometry(Model& m) {
  m.NPTOT = 0;
  float SUMX = 0, SUMY = 0;
  for (int i = 1; i <= m.NROW; ++i) {
    for (int j = 1; j <= m.NPILE[i]; ++j) {
      SUMX = r4(d(SUMX) + d(m.XROW[i]));  // a row weighs by its pile count
      SUMY = r4(d(SUMY) + d(m.YPILE[i][j]));
      m.NPTOT = r4(d(m.NPTOT) + 1.0);
    }
  }
  m.XBAR = r4(d(SUMX) / d(m.NPTOT));
  m.YBAR = r4(d(SUMY) / d(m.NPTOT));

  m.SXX = m.SYY = m.SXY = 0;
  for (int i = 1; i <= m.NROW; ++i) {
    m.XROW[i] = r4(d(m.XROW[i]) - d(m.XBAR));
    for (int j = 1; j <= m.NPILE[i]; ++j) {
      m.YPILE[i][j] = r4(d(m.YPILE[i][j]) - d(m.YBAR));
      m.YPILE_WIDE[i][j] = d(m.YPILE[i][j]);
      m.SYY = r4(d(m.SYY) + d(m.YPILE[i][j]) * d(m.YPILE[i][j]));
      m.SXY = r4(d(m.SXY) + d(m.XROW[i]) * d(m.YPILE[i][j]));
      m.SXX = r4(d(m.SXX) + d(m.XROW[i]) * d(m.XROW[i]));
    }
  }
  m.DET = r4(d(m.SYY) * d(m.SXX) - d(m.SXY) * d(m.SXY));

  for (int k = 1; k <= m.NCOL; ++k) {  // the end markers beyond NCOL stay
    m.XCOL[k] = r4(d(m.XCOL[k]) - d(m.XBAR));
    m.YCOL[k] = r4(d(m.YCOL[k]) - d(m.YBAR));
  }
}

}  // namespace pilefoot
