#include "analysis/resultants.h"

#include "analysis/real.h"

namespace pilefoot {

void add_totals(const Model& m, const LoadSet& set, float& T1, float& T2, float& T3) {
  for (int k = 1; k <= m.NCOL; ++k) {
    T1 = r4(((d(T1) + d(set.MX[k])) + d(set.P[k]) * d(m.YCOL[k])) + d(set.HY[k]) * d(m.HARM));
    T2 = r4(((d(T2) + d(set.MY[k])) - d(set.P[k]) * d(m.XCOL[k])) + d(set.HX[k]) * d(m.HARM));
    T3 = r4(d(T3) + d(set.P[k]));
  }
}

void load_resultants(Model& m) {
  const float RNCOL = static_cast<float>(m.NCOL);
  m.AREA = r4(d(m.FLEN) * d(m.FWID));
  m.WFTG = r4(((d(m.AREA) * d(m.FTHK)) * (150.0 - d(m.GAMW))) +
              (((d(m.AREA) - 10.0 * d(RNCOL)) * d(m.SGAM)) * d(m.SDEP)));
  m.WPL = r4(d(m.WFTG) / d(m.FLEN));

  // The weight acts at the centre of the footing.
  m.DLTMX = r4(((d(m.FWID) * 0.5 - d(m.YBAR)) - d(m.YOFF)) * d(m.WFTG));
  m.DLTMY = r4(((d(m.XBAR) + d(m.XOFF)) - d(m.FLEN) * 0.5) * d(m.WFTG));
  m.DLTP = m.WFTG;
  add_totals(m, dead_load(m), m.DLTMX, m.DLTMY, m.DLTP);

  for (int c = 1; c <= m.NG2; ++c) {
    m.G2TMX[c] = m.G2TMY[c] = m.G2TP[c] = 0;
    add_totals(m, group2_case(m, c), m.G2TMX[c], m.G2TMY[c], m.G2TP[c]);
  }
  for (int c = 1; c <= m.NG3; ++c) {
    m.G3TMX[c] = m.G3TMY[c] = m.G3TP[c] = 0;
    add_totals(m, group3_case(m, c), m.G3TMX[c], m.G3TMY[c], m.G3TP[c]);
  }
}

}  // namespace pilefoot
