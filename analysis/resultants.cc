#include "analysis/resultants.h"

#include "analysis/real.h"

namespace pilefoot {

void add_totals(const Problem& p, const PileGroup& g, const ColumnLoads& set, Totals& t) {
  for (int k = 1; k <= p.NCOL; ++k) {
    t.TMX = r4(((d(t.TMX) + d(set.MX[k])) + d(set.P[k]) * d(g.YCOL[k])) + d(set.HY[k]) * d(p.HARM));
    t.TMY = r4(((d(t.TMY) + d(set.MY[k])) - d(set.P[k]) * d(g.XCOL[k])) + d(set.HX[k]) * d(p.HARM));
    t.TP = r4(d(t.TP) + d(set.P[k]));
  }
}

void load_resultants(const Problem& p, const PileGroup& g, Resultants& r) {
  const float RNCOL = static_cast<float>(p.NCOL);
  r.AREA = r4(d(p.FLEN) * d(p.FWID));
  // The footing, less the water's buoyancy, and the surcharge on the plan
  // area less 10 square feet a column.
  r.WFTG = r4(((d(r.AREA) * d(p.FTHK)) * (150.0 - d(p.GAMW))) +
              (((d(r.AREA) - 10.0 * d(RNCOL)) * d(p.SGAM)) * d(p.SDEP)));
  r.WPL = r4(d(r.WFTG) / d(p.FLEN));

  // The weight acts at the centre of the footing.
  r.DLT.TMX = r4(((d(p.FWID) * 0.5 - d(g.YBAR)) - d(p.YOFF)) * d(r.WFTG));
  r.DLT.TMY = r4(((d(g.XBAR) + d(p.XOFF)) - d(p.FLEN) * 0.5) * d(r.WFTG));
  r.DLT.TP = r.WFTG;
  add_totals(p, g, p.DL, r.DLT);

  for (int c = 1; c <= p.NG2; ++c) {
    r.G2T[c] = Totals{};
    add_totals(p, g, p.G2[c], r.G2T[c]);
  }
  for (int c = 1; c <= p.NG3; ++c) {
    r.G3T[c] = Totals{};
    add_totals(p, g, p.G3[c], r.G3T[c]);
  }
}

}  // namespace pilefoot
