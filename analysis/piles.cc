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

void pile_reactions(Model& m, bool sets_envelope) {
  const float MXF = r4((d(m.TMX) + d(m.DLTMX)) * d(m.FACT));
  const float MYF = r4((d(m.TMY) + d(m.DLTMY)) * d(m.FACT));
  const float COEFY = r4((d(MXF) * d(m.SXX) + d(MYF) * d(m.SXY)) / d(m.DET));
  const float COEFX = r4((d(MYF) * d(m.SYY) + d(MXF) * d(m.SXY)) / d(m.DET));
  const float PAVG = r4(((d(m.TP) + d(m.DLTP)) * d(m.FACT)) / d(m.NPTOT));
  const int code = case_code(m);

  for (int i = 1; i <= m.NROW; ++i) {
    const double* YPILE = m.YPILE_WIDE[i];
    float* PLOAD = m.PLOAD[i];
    float* PMAX = m.PMAX[i];
    float* PMIN = m.PMIN[i];
    // COEFX*XROW is the same double product for every pile of the row.
    const double CX = d(COEFX) * d(m.XROW[i]);
    float PROW = 0;
#pragma GCC unroll 2
    for (int j = 1; j <= m.NPILE[i]; ++j) {
      const float P = r4((d(COEFY) * YPILE[j] + d(PAVG)) - CX);
      PLOAD[j] = P;
      PROW = r4(d(PROW) + d(P));

      if (sets_envelope) {  // the first case: whatever the load, NaN included
        PMAX[j] = PMIN[j] = P;
        m.KMAX[i][j] = m.KMIN[i][j] = code;
        continue;
      }

      // The tests go through the rounded difference, as the ties depend on it:
      // a new maximum must exceed the stored one (a difference that is not a
      // number replaces it too), a new minimum may equal it.  A load strictly
      // inside the envelope gives a difference of the safe sign whatever the
      // rounding, so only the others need it.
      if (!(PMAX[j] > P)) {
        const float DMAX = r4(d(PMAX[j]) - d(P));
        if (!(DMAX >= 0)) {  // negative, or not a number
          PMAX[j] = P;
          m.KMAX[i][j] = code;
        }
      }
      if (!(PMIN[j] < P)) {
        const float DMIN = r4(d(PMIN[j]) - d(P));
        if (DMIN >= 0) {
          PMIN[j] = P;
          m.KMIN[i][j] = code;
        }
      }
    }
    m.PROW[i] = PROW;
  }
}

}  // namespace pilefoot
