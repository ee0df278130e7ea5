#include "analysis/sequencer.h"

#include "analysis/lateral.h"
#include "analysis/real.h"

namespace pilefoot {
namespace {

void load_group2_case(const Problem& p, const Resultants& r, int k, LoadCase& c) {
  const ColumnLoads& G2 = p.G2[k];
  const ColumnLoads& DL = p.DL;
  c.T = r.G2T[k];
  for (int j = 1; j <= p.NCOL; ++j) {
    c.CMY[j] = r4(d(G2.MY[j]) + d(DL.MY[j]));
    c.CP[j] = r4(d(G2.P[j]) + d(DL.P[j]));
    c.CHX[j] = r4(d(G2.HX[j]) + d(DL.HX[j]));
  }
}

/// The live and dead loads of each column summed in double, not yet rounded:
/// the Group I case of a live-load set, and the first sum of its Group III
/// cases.
struct LiveAndDead {
  double P[kMaxCols + 1]{};
  double MY[kMaxCols + 1]{};
  double HX[kMaxCols + 1]{};
};

void add_live_and_dead(const Problem& p, const ColumnLoads& LL, LiveAndDead& LD) {
  const ColumnLoads& DL = p.DL;
  for (int j = 1; j <= p.NCOL; ++j) {
    LD.MY[j] = d(LL.MY[j]) + d(DL.MY[j]);
    LD.P[j] = d(LL.P[j]) + d(DL.P[j]);
    LD.HX[j] = d(LL.HX[j]) + d(DL.HX[j]);
  }
}

/// The Group I case: CMY = r4(d(LL.MY) + d(DL.MY)), and so on.
void load_group1_case(const Problem& p, const LiveAndDead& LD, const Totals& LLT, LoadCase& c) {
  c.T = LLT;
  for (int j = 1; j <= p.NCOL; ++j) {
    c.CMY[j] = r4(LD.MY[j]);
    c.CP[j] = r4(LD.P[j]);
    c.CHX[j] = r4(LD.HX[j]);
  }
}

/// Group III case k with the live-load set whose sums with the dead load
/// are `LD`: CMY = r4((d(LL.MY) + d(DL.MY)) + d(G3.MY)), and so on.
void load_group3_case(const Problem& p, const Resultants& r, const LiveAndDead& LD,
                      const Totals& LLT, int k, LoadCase& c) {
  const ColumnLoads& G3 = p.G3[k];
  c.T.TMX = r4(d(LLT.TMX) + d(r.G3T[k].TMX));
  c.T.TMY = r4(d(LLT.TMY) + d(r.G3T[k].TMY));
  c.T.TP = r4(d(LLT.TP) + d(r.G3T[k].TP));
  for (int j = 1; j <= p.NCOL; ++j) {
    c.CMY[j] = r4(LD.MY[j] + d(G3.MY[j]));
    c.CP[j] = r4(LD.P[j] + d(G3.P[j]));
    c.CHX[j] = r4(LD.HX[j] + d(G3.HX[j]));
  }
}

}  // namespace

Outcome analyse_cases(const Problem& p, const PileGroup& g, const Resultants& r,
                      const SectionPlan& plan, const Rules& rules, LiveLoadSets& sets,
                      CaseEngine& engine, Envelopes& e, CaseObserver* observer) {
  LoadCase c;
  ColumnLoads LL;  // the live-load set being analysed
  bool first_case = !rules.legacy_sections;
  bool first_share = true;
  const auto run_case = [&] {
    if (p.NROW < 1) return Outcome::kOutOfOrder;  // nothing to walk
    engine.add(c, first_case);
    fold_lateral(lateral_share(g, c), c.code(), first_share, e.lateral);
    first_case = first_share = false;
    if (observer) observer->case_done(c);
    return Outcome::kComplete;
  };

  // Start: every envelope afresh.
  engine.start(p, g, r, plan, e);
  e.lateral = LateralEnvelope{};
  c.LLSET = 0;
  c.FACT = kReducedFactor;
  c.IGRP = 2;
  c.IPASS = Pass::kFirst;
  c.KCASE = 1;

  // The horizontal totals of every kind of load, once: HXT of a case is
  // r4(dead + its own), summed in double.
  const Horizontal DH = horizontal_totals(p, p.DL);
  const auto horizontal = [&](const Horizontal& a, const Horizontal* b) {
    c.HXT = r4(DH.HX + a.HX + (b ? b->HX : 0.0));
    c.HYT = r4(DH.HY + a.HY + (b ? b->HY : 0.0));
  };
  Horizontal G3H[kMaxCases + 1];
  for (int k = 1; k <= p.NG3 && k <= kMaxCases; ++k) G3H[k] = horizontal_totals(p, p.G3[k]);

  // Group II cases.
  while (c.KCASE <= p.NG2) {
    load_group2_case(p, r, c.KCASE, c);
    horizontal(horizontal_totals(p, p.G2[c.KCASE]), nullptr);
    if (run_case() != Outcome::kComplete) return Outcome::kOutOfOrder;
    c.IPASS = Pass::kLater;
    ++c.KCASE;
  }

  // Live-load sets, each with its Group I case and its Group III cases.
  c.IPASS = Pass::kFirst;
  for (c.LLSET = 1; c.LLSET <= p.NLL; ++c.LLSET) {
    if (sets.read(c.LLSET, LL) != Outcome::kComplete) return Outcome::kOutOfOrder;
    Totals LLT;
    add_totals(p, g, LL, LLT);
    LiveAndDead LD;
    add_live_and_dead(p, LL, LD);
    c.FACT = 1.0f;
    c.IGRP = 1;
    c.KCASE = 0;
    load_group1_case(p, LD, LLT, c);
    const Horizontal LH = horizontal_totals(p, LL);
    horizontal(LH, nullptr);
    if (run_case() != Outcome::kComplete) return Outcome::kOutOfOrder;
    c.FACT = kReducedFactor;
    c.IGRP = 3;
    for (c.KCASE = 1; c.KCASE <= p.NG3; ++c.KCASE) {
      load_group3_case(p, r, LD, LLT, c.KCASE, c);
      horizontal(LH, &G3H[c.KCASE]);
      // Group III case 1 of set 1 is the first of its group, whatever ran before.
      if (c.KCASE != 1) c.IPASS = Pass::kLater;
      if (run_case() != Outcome::kComplete) return Outcome::kOutOfOrder;
    }
    c.IPASS = Pass::kLater;  // end of set
  }
  engine.finish();
  return Outcome::kComplete;
}

}  // namespace pilefoot
