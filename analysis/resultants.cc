/*
 * Forms the load totals about the pile centroid. The footing's weight seeds the dead-load totals,
 * and add_totals then accumulates the columns of each load set. The plan area comes first, since
 * weight_parts reads it.
 */
#include "analysis/resultants.h"

#include "analysis/real.h"

#include <algorithm>

namespace pilefoot {

void add_totals(const Problem& p, const PileGroup& g, const ColumnLoads& set, Totals& t) {
  for (int k = 1; k <= p.NCOL; ++k) {
    // From zero, MX 10, P 100 at YCOL 2, HY 5 and HARM 3 give 10 + 200 + 15 = 225.
    t.TMX = r4(((d(t.TMX) + d(set.MX[k])) + d(set.P[k]) * d(g.YCOL[k])) + d(set.HY[k]) * d(p.HARM));
    t.TMY = r4(((d(t.TMY) + d(set.MY[k])) - d(set.P[k]) * d(g.XCOL[k])) + d(set.HX[k]) * d(p.HARM));
    t.TP = r4(d(t.TP) + d(set.P[k]));
  }
}

FootingWeight deck_footing_weight(const Problem& p) {
  const float RNCOL = static_cast<float>(p.NCOL);
  return {150.0, 10.0 * d(RNCOL)};
}

FootingWeight footing_weight(const ProblemInput& in) {
  double fill = 0;
  // A column count below 1 leaves the fill at 0.
  for (int j = 1; j <= std::min(in.problem.NCOL, kMaxCols); ++j) fill += d(in.FILL[j]);
  return {d(in.GAMC), fill};
}

WeightParts weight_parts(const Problem& p, const Resultants& r, const FootingWeight& w) {
  return {(d(r.AREA) * d(p.FTHK)) * (w.GAMC - d(p.GAMW)),
          ((d(r.AREA) - w.FILL) * d(p.SGAM)) * d(p.SDEP)};
}

void load_resultants(const Problem& p, const PileGroup& g, Resultants& r) {
  load_resultants(p, g, deck_footing_weight(p), r);
}

void load_resultants(const Problem& p, const PileGroup& g, const FootingWeight& w, Resultants& r) {
  r.AREA = r4(d(p.FLEN) * d(p.FWID));
  // The footing, less the water's buoyancy, and the surcharge on the plan
  // area less what the columns take off it.
  const WeightParts parts = weight_parts(p, r, w);
  r.WFTG = r4(parts.WF + parts.WS);
  r.WPL = r4(d(r.WFTG) / d(p.FLEN));

  // The weight acts at the centre of the footing.
  r.DLT.TMX = r4(((d(p.FWID) * 0.5 - d(g.YBAR)) - d(p.YOFF)) * d(r.WFTG));
  // The centre's x from the centroid, negated, so the weight takes the sign add_totals gives P
  // times XCOL.
  r.DLT.TMY = r4(((d(g.XBAR) + d(p.XOFF)) - d(p.FLEN) * 0.5) * d(r.WFTG));
  r.DLT.TP = r.WFTG;
  add_totals(p, g, p.DL, r.DLT);

  for (int c = 1; c <= p.NG2; ++c) {
    // add_totals only accumulates, so a reused `r` would otherwise keep its old totals.
    r.G2T[c] = Totals{};
    add_totals(p, g, p.G2[c], r.G2T[c]);
  }
  for (int c = 1; c <= p.NG3; ++c) {
    r.G3T[c] = Totals{};
    add_totals(p, g, p.G3[c], r.G3T[c]);
  }
}

}  // namespace pilefoot
