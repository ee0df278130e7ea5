#include "analysis/piles.h"

#include "analysis/real.h"

namespace pilefoot {

void init_pile_envelope(Model& m) {
  for (int i = 1; i <= m.NROW; ++i) {
    for (int j = 1; j <= m.NPILE[i]; ++j) {
      m.PMAX[i][j] = -999999.0f;
      m.PMIN[i][j] = 999999.0f;
      m.KMAX[i][j] = 0;
      m.KMIN[i][j] = 0;
    }
  }
}

void pile_reactions(Model& m) {
  const float MXF = r4((d(m.TMX) + d(m.DLTMX)) * d(m.FACT));
  const float MYF = r4((d(m.TMY) + d(m.DLTMY)) * d(m.FACT));
  const float COEFY = r4((d(MXF) * d(m.SXX) + d(MYF) * d(m.SXY)) / d(m.DET));
  const float COEFX = r4((d(MYF) * d(m.SYY) + d(MXF) * d(m.SXY)) / d(m.DET));
  const float PAVG = r4(((d(m.TP) + d(m.DLTP)) * d(m.FACT)) / d(m.NPTOT));
  const int code = case_code(m);

  for (int i = 1; i <= m.NROW; ++i) {
    m.PROW[i] = 0;
    for (int j = 1; j <= m.NPILE[i]; ++j) {
      const float PLOAD = r4((d(COEFY) * d(m.YPILE[i][j]) + d(PAVG)) - d(COEFX) * d(m.XROW[i]));
      m.PLOAD[i][j] = PLOAD;
      m.PROW[i] = r4(d(m.PROW[i]) + d(PLOAD));

      // The tests go through the rounded difference, as the ties depend on it.
      const float DMAX = r4(d(m.PMAX[i][j]) - d(PLOAD));
      if (DMAX < 0 || DMAX != DMAX) {
        m.PMAX[i][j] = PLOAD;
        m.KMAX[i][j] = code;
      }
      const float DMIN = r4(d(m.PMIN[i][j]) - d(PLOAD));
      if (DMIN >= 0) {
        m.PMIN[i][j] = PLOAD;
        m.KMIN[i][j] = code;
      }
    }
  }
}

}  // namespace pilefoot
