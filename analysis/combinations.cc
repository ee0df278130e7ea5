#include "analysis/combinations.h"

#include <algorithm>

#include "analysis/lateral.h"
#include "analysis/real.h"

namespace pilefoot {
namespace {

int family(bool factored, int count) { return factored ? std::max(count, 0) : 1; }

/// A later combination's extreme folded into the envelope over all
/// combinations, with the tie rules of the cases: a new maximum must exceed
/// the one held (by the rounded difference), a new minimum may equal it.
void fold_pile(float P, int code, float& PMAX, int& KMAX, bool maximum) {
  const float D = r4(d(PMAX) - d(P));
  if (maximum ? !(D >= 0) : D >= 0) {
    PMAX = P;
    KMAX = code;
  }
}

/// The codes of one combination's envelopes, from the engine's (set = the
/// case's place, group 1) to combination_code().
int recode(int engine_code, int k) {
  return engine_code ? combination_code(k, group_case(engine_code).set) : 0;
}

}  // namespace

int case_count(const Problem& p, const Combination& c) {
  if (c.live == 0 && c.group2 == 0 && c.group3 == 0) return 1;
  return family(c.live != 0, p.NLL) * family(c.group2 != 0, p.NG2) * family(c.group3 != 0, p.NG3);
}

CombinationCase case_of(const Problem& p, const Combination& c, int seq) {
  const int n2 = family(c.group2 != 0, p.NG2), n3 = family(c.group3 != 0, p.NG3);
  const int k = seq - 1;
  CombinationCase cc;
  if (c.live != 0) cc.LLSET = k / (n2 * n3) + 1;
  if (c.group2 != 0) cc.K2 = (k / n3) % n2 + 1;
  if (c.group3 != 0) cc.K3 = k % n3 + 1;
  return cc;
}

void combination_resultants(const Problem& p, const PileGroup& g, const Resultants& r,
                            const Combination& c, Resultants& rc, ColumnLoads& dead) {
  rc = r;
  const float RNCOL = static_cast<float>(p.NCOL);
  // The footing, less the water's buoyancy, and the surcharge, each rounded,
  // then each times its factor: W = r4(d(FF)*d(WF) + d(FS)*d(WS)).
  const float WF = r4((d(r.AREA) * d(p.FTHK)) * (150.0 - d(p.GAMW)));
  const float WS = r4(((d(r.AREA) - 10.0 * d(RNCOL)) * d(p.SGAM)) * d(p.SDEP));
  rc.WFTG = r4(d(c.footing) * d(WF) + d(c.surcharge) * d(WS));
  rc.WPL = r4(d(rc.WFTG) / d(p.FLEN));
  // The factored weight at the centre of the footing, then the factored dead
  // loads by the totals rule: DL'(j) = r4(d(FD)*d(DL(j))).
  rc.DLT.TMX = r4(((d(p.FWID) * 0.5 - d(g.YBAR)) - d(p.YOFF)) * d(rc.WFTG));
  rc.DLT.TMY = r4(((d(g.XBAR) + d(p.XOFF)) - d(p.FLEN) * 0.5) * d(rc.WFTG));
  rc.DLT.TP = rc.WFTG;
  for (int j = 1; j <= p.NCOL; ++j) {
    dead.P[j] = r4(d(c.dead) * d(p.DL.P[j]));
    dead.MX[j] = r4(d(c.dead) * d(p.DL.MX[j]));
    dead.MY[j] = r4(d(c.dead) * d(p.DL.MY[j]));
    dead.HY[j] = r4(d(c.dead) * d(p.DL.HY[j]));
    dead.HX[j] = r4(d(c.dead) * d(p.DL.HX[j]));
  }
  add_totals(p, g, dead, rc.DLT);
}

void combination_case(const Problem& p, const Resultants& r, const std::vector<ColumnLoads>& LL,
                      const std::vector<Totals>& LLT, const Combination& c, const ColumnLoads& dead,
                      const CombinationCase& cc, LoadCase& lc) {
  // The kinds of the case, each with its factor: the live-load set, the
  // Group II case, the Group III case, in that order (a kind the
  // combination does not factor is no term at all).
  struct Kind {
    double F;
    const ColumnLoads* loads;
    const Totals* totals;
  } kinds[3];
  int n = 0;
  if (cc.LLSET) kinds[n++] = {d(c.live), &LL[cc.LLSET - 1], &LLT[cc.LLSET - 1]};
  if (cc.K2) kinds[n++] = {d(c.group2), &p.G2[cc.K2], &r.G2T[cc.K2]};
  if (cc.K3) kinds[n++] = {d(c.group3), &p.G3[cc.K3], &r.G3T[cc.K3]};
  // The totals: each kind's totals (the totals rule, unfactored) times its
  // factor, summed in double, rounded once: T = r4(F1*d(T1) + F2*d(T2) ...).
  double TMX = 0, TMY = 0, TP = 0;
  for (int k = 0; k < n; ++k) {
    TMX += kinds[k].F * d(kinds[k].totals->TMX);
    TMY += kinds[k].F * d(kinds[k].totals->TMY);
    TP += kinds[k].F * d(kinds[k].totals->TP);
  }
  lc.T = {r4(TMX), r4(TMY), r4(TP)};
  // The column loads: the factored dead load (rounded once, per
  // combination), plus each kind times its factor, rounded once:
  // CP = r4(d(DEAD.P) + F1*d(L1.P) + F2*d(L2.P) ...), and likewise CMY, CHX.
  for (int j = 1; j <= p.NCOL; ++j) {
    double P = d(dead.P[j]), MY = d(dead.MY[j]), HX = d(dead.HX[j]);
    for (int k = 0; k < n; ++k) {
      P += kinds[k].F * d(kinds[k].loads->P[j]);
      MY += kinds[k].F * d(kinds[k].loads->MY[j]);
      HX += kinds[k].F * d(kinds[k].loads->HX[j]);
    }
    lc.CP[j] = r4(P);
    lc.CMY[j] = r4(MY);
    lc.CHX[j] = r4(HX);
  }
  // The horizontal totals for the piles' share: the factored dead load's,
  // plus each kind's times its factor.
  const Horizontal dh = horizontal_totals(p, dead);
  double HXT = dh.HX, HYT = dh.HY;
  for (int k = 0; k < n; ++k) {
    const Horizontal h = horizontal_totals(p, *kinds[k].loads);
    HXT += kinds[k].F * h.HX;
    HYT += kinds[k].F * h.HY;
  }
  lc.HXT = r4(HXT);
  lc.HYT = r4(HYT);
  lc.FACT = 1.0f;  // every load already carries its factor
}

Outcome analyse_combinations(const Problem& p, const std::vector<ColumnLoads>& LL,
                             const std::vector<Combination>& combinations, const PileGroup& g,
                             const Resultants& r, const SectionPlan& plan, const Rules& rules,
                             CaseEngine& engine, Envelopes& scratch, CombinationEnvelopes& out,
                             CaseWalk* walk) {
  const int n = static_cast<int>(combinations.size());
  out.row.assign(n, {});
  out.col.assign(n, {});
  PileEnvelope& all = out.piles;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      all.PMAX[i][j] = kPMAXStart;
      all.PMIN[i][j] = kPMINStart;
      all.KMAX[i][j] = all.KMIN[i][j] = 0;
    }
  bool first_reached = false;  // a combination has set the piles' envelope
  out.lateral = LateralEnvelope{};
  bool first_share = true;
  Resultants rc;
  ColumnLoads dead;  // the combination's factored dead load
  LoadCase lc;
  // The totals of every live-load set, by the totals rule, once.
  std::vector<Totals> LLT(LL.size());
  for (std::size_t s = 0; s < LL.size(); ++s) add_totals(p, g, LL[s], LLT[s]);
  for (int k = 1; k <= n; ++k) {
    const Combination& c = combinations[k - 1];
    const int cases = case_count(p, c);
    if (cases == 0) continue;
    if (p.NROW < 1) return Outcome::kOutOfOrder;  // nothing to walk
    combination_resultants(p, g, r, c, rc, dead);
    engine.start(p, g, rc, plan, scratch);
    lc.IGRP = 1;
    lc.KCASE = 0;
    for (int seq = 1; seq <= cases; ++seq) {
      combination_case(p, r, LL, LLT, c, dead, case_of(p, c, seq), lc);
      lc.LLSET = seq;  // the case's place, as the engine codes it
      lc.IPASS = seq == 1 ? Pass::kFirst : Pass::kLater;
      engine.add(lc, seq == 1 && !rules.legacy_sections);
      fold_lateral(lateral_share(g, lc), combination_code(k, seq), first_share, out.lateral);
      if (walk) walk->add(lc, rc, k, combination_code(k, seq), seq == 1);
      first_share = false;
    }
    engine.finish();
    for (int i = 1; i <= p.NROW; ++i) {
      SectionEnvelope s = scratch.sections.row[1][i];
      s.KMMAX = recode(s.KMMAX, k), s.KMMIN = recode(s.KMMIN, k);
      s.KVLMAX = recode(s.KVLMAX, k), s.KVRMAX = recode(s.KVRMAX, k);
      out.row[k - 1][i] = s;
    }
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) {
      SectionEnvelope s = scratch.sections.col[1][j];
      s.KMMAX = recode(s.KMMAX, k), s.KMMIN = recode(s.KMMIN, k);
      s.KVLMAX = recode(s.KVLMAX, k), s.KVRMAX = recode(s.KVRMAX, k);
      out.col[k - 1][j] = s;
    }
    // The piles: the first combination that runs sets the envelope over all,
    // every later one folds in with the cases' tie rules.
    const PileEnvelope& e = scratch.piles;
    for (int i = 1; i <= p.NROW; ++i)
      for (int j = 1; j <= p.NPILE[i]; ++j) {
        const int hi = recode(e.KMAX[i][j], k), lo = recode(e.KMIN[i][j], k);
        if (!first_reached) {
          all.PMAX[i][j] = e.PMAX[i][j];
          all.PMIN[i][j] = e.PMIN[i][j];
          all.KMAX[i][j] = hi;
          all.KMIN[i][j] = lo;
          continue;
        }
        if (hi) fold_pile(e.PMAX[i][j], hi, all.PMAX[i][j], all.KMAX[i][j], true);
        if (lo) fold_pile(e.PMIN[i][j], lo, all.PMIN[i][j], all.KMIN[i][j], false);
      }
    first_reached = true;
  }
  return Outcome::kComplete;
}

}  // namespace pilefoot
