#include "analysis/combinations.h"

#include <algorithm>
#include <cmath>

#include "analysis/lateral.h"
#include "analysis/real.h"
#include "analysis/resultants.h"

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
  return engine_code ? combination_code(k, engine_code / LoadCase::kCodeSet) : 0;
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

void combination_case(const Problem& p, const CaseTerm* terms, int n, const ColumnLoads& dead,
                      const Horizontal& dh, LoadCase& lc, bool across) {
  // The totals: each term's totals (the totals rule, unfactored) times its
  // factor, summed in double, rounded once: T = r4(F1*d(T1) + F2*d(T2) ...).
  double TMX = 0, TMY = 0, TP = 0;
  for (int k = 0; k < n; ++k) {
    TMX += terms[k].F * d(terms[k].totals->TMX);
    TMY += terms[k].F * d(terms[k].totals->TMY);
    TP += terms[k].F * d(terms[k].totals->TP);
  }
  lc.T = {r4(TMX), r4(TMY), r4(TP)};
  // The column loads: the factored permanent loads (rounded once, per
  // block of cases), plus each term times its factor, rounded once:
  // CP = r4(d(DEAD.P) + F1*d(L1.P) + F2*d(L2.P) ...), and likewise CMY, CHX.
  for (int j = 1; j <= p.NCOL; ++j) {
    double P = d(dead.P[j]), MY = d(dead.MY[j]), HX = d(dead.HX[j]);
    for (int k = 0; k < n; ++k) {
      P += terms[k].F * d(terms[k].loads->P[j]);
      MY += terms[k].F * d(terms[k].loads->MY[j]);
      HX += terms[k].F * d(terms[k].loads->HX[j]);
    }
    lc.CP[j] = r4(P);
    lc.CMY[j] = r4(MY);
    lc.CHX[j] = r4(HX);
  }
  // The moments about x and the forces across: the walks' (the cap's).
  for (int j = 1; across && j <= p.NCOL; ++j) {
    double MX = d(dead.MX[j]), HY = d(dead.HY[j]);
    for (int k = 0; k < n; ++k) {
      MX += terms[k].F * d(terms[k].loads->MX[j]);
      HY += terms[k].F * d(terms[k].loads->HY[j]);
    }
    lc.CMX[j] = r4(MX);
    lc.CHY[j] = r4(HY);
  }
  // The horizontal totals for the piles' share: the permanent loads', plus
  // each term's times its factor.
  double HXT = dh.HX, HYT = dh.HY;
  for (int k = 0; k < n; ++k) {
    HXT += terms[k].F * terms[k].h->HX;
    HYT += terms[k].F * terms[k].h->HY;
  }
  lc.HXT = r4(HXT);
  lc.HYT = r4(HYT);
  lc.FACT = 1.0f;  // every load already carries its factor
}

namespace {

/// A later block's section envelope folded into the combination's, with the
/// tie rules of the cases: a new maximum or shear must exceed the one held,
/// a new minimum must be below it.
void fold_section(const SectionEnvelope& s, int k, SectionEnvelope& e) {
  if (s.KMMAX && !(s.MMAX <= e.MMAX)) e.MMAX = s.MMAX, e.KMMAX = recode(s.KMMAX, k);
  if (s.KMMIN && !(s.MMIN >= e.MMIN)) e.MMIN = s.MMIN, e.KMMIN = recode(s.KMMIN, k);
  if (s.KVLMAX && !(std::fabs(s.VLMAX) <= std::fabs(e.VLMAX)))
    e.VLMAX = s.VLMAX, e.KVLMAX = recode(s.KVLMAX, k);
  if (s.KVRMAX && !(std::fabs(s.VRMAX) <= std::fabs(e.VRMAX)))
    e.VRMAX = s.VRMAX, e.KVRMAX = recode(s.KVRMAX, k);
}

SectionEnvelope recoded(SectionEnvelope s, int k) {
  s.KMMAX = recode(s.KMMAX, k), s.KMMIN = recode(s.KMMIN, k);
  s.KVLMAX = recode(s.KVLMAX, k), s.KVRMAX = recode(s.KVRMAX, k);
  return s;
}

/// Pile envelope `e` into `all`: the first that runs sets it, every later
/// one folds in.  Its codes are combination codes, or with `k` the engine's
/// codes of combination k's block, recoded as they go.
void fold_piles(const Problem& p, const PileEnvelope& e, bool first, PileEnvelope& all, int k = 0) {
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      const int KMAX = k ? recode(e.KMAX[i][j], k) : e.KMAX[i][j];
      const int KMIN = k ? recode(e.KMIN[i][j], k) : e.KMIN[i][j];
      if (first) {
        all.PMAX[i][j] = e.PMAX[i][j], all.KMAX[i][j] = KMAX;
        all.PMIN[i][j] = e.PMIN[i][j], all.KMIN[i][j] = KMIN;
        continue;
      }
      if (KMAX) fold_pile(e.PMAX[i][j], KMAX, all.PMAX[i][j], all.KMAX[i][j], true);
      if (KMIN) fold_pile(e.PMIN[i][j], KMIN, all.PMIN[i][j], all.KMIN[i][j], false);
    }
}

/// The piles' envelope at its start: no case yet.
void start_piles(const Problem& p, PileEnvelope& e) {
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      e.PMAX[i][j] = kPMAXStart;
      e.PMIN[i][j] = kPMINStart;
      e.KMAX[i][j] = e.KMIN[i][j] = 0;
    }
}

/// Whether any combination names a limit state: the envelopes of each limit
/// state are then the results' (the others' as one of them).
bool named_states(const ProblemInput& in) {
  for (const Combination& c : in.combinations)
    if (c.state != LimitState::kNone) return true;
  return false;
}

/// The runs of a problem's combinations: the loads' totals, once, and each
/// block of cases through the engine.
class CombinationRun {
 public:
  CombinationRun(const ProblemInput& in, const CombinationCases& cases, const PileGroup& g,
                 const Resultants& r, const SectionPlan& plan, const Rules& rules,
                 CaseEngine& engine, Envelopes& scratch, CombinationEnvelopes& out, CaseWalk* walk)
      : in_(in),
        p_(in.problem),
        cases_(cases),
        g_(g),
        r_(r),
        plan_(plan),
        rules_(rules),
        engine_(engine),
        scratch_(scratch),
        out_(out),
        walk_(walk),
        rc_(r),
        states_(named_states(in)) {
    const FootingWeight w = footing_weight(in);
    parts_ = weight_parts(p_, r_, w);
    const std::vector<CaseLoad>& loads = cases.loads();
    totals_.resize(loads.size());
    horizontal_.resize(loads.size());
    for (std::size_t k = 0; k < loads.size(); ++k)
      if (loads[k].loads) {
        add_totals(p_, g_, *loads[k].loads, totals_[k]);
        horizontal_[k] = horizontal_totals(p_, *loads[k].loads);
      }
  }

  /// Combination k's cases, `n` of them.
  void run(int k, std::uint64_t n) {
    const LimitState state = in_.combinations[k - 1].state;
    const int s = static_cast<int>(state);
    bool block_open = false, first_block = true;
    std::uint64_t block = 0;
    for (std::uint64_t seq = 1; seq <= n; ++seq) {
      cases_.form(k, seq, formed_);
      const bool starts = !block_open || formed_.block != block;
      if (starts) {
        if (block_open) end_block(k, first_block), first_block = false;
        start_block();
        block = formed_.block, block_open = true;
      }
      terms_.clear();
      for (const LoadFactor& lf : formed_.transient)
        terms_.push_back(
            {lf.factor, cases_.loads()[lf.load].loads, &totals_[lf.load], &horizontal_[lf.load]});
      combination_case(p_, terms_.data(), static_cast<int>(terms_.size()), dead_, dh_, lc_,
                       walk_ != nullptr);
      lc_.IGRP = 1, lc_.KCASE = 0;
      lc_.LLSET = static_cast<int>(seq);  // the case's place, as the engine codes it
      lc_.IPASS = starts ? Pass::kFirst : Pass::kLater;
      engine_.add(lc_, starts && !rules_.legacy_sections);
      const int code = combination_code(k, static_cast<int>(seq));
      fold_lateral(lateral_share(g_, lc_), code, seq == 1, out_.set_lateral[k - 1]);
      if (walk_) walk_->add(lc_, rc_, k, code, seq == 1);
    }
    if (block_open) end_block(k, first_block);
    // Its largest share into those over all and of its limit state: folded
    // in the cases' order, as if case by case.
    const LateralEnvelope& own = out_.set_lateral[k - 1];
    fold_lateral(own.HPILE, own.KHPILE, first_share_, out_.lateral);
    if (states_) fold_lateral(own.HPILE, own.KHPILE, !out_.state_ran[s], out_.state_lateral[s]);
    first_share_ = false;
    out_.state_ran[s] = true;
    // The combination's piles into the envelope over all, and its limit
    // state's.
    fold_piles(p_, out_.set_piles[k - 1], !piles_reached_, out_.piles);
    if (states_) fold_piles(p_, out_.set_piles[k - 1], !state_reached_[s], out_.state_piles[s]);
    piles_reached_ = state_reached_[s] = true;
  }

 private:
  /// A block's permanent loads: the footing's weight and the surcharge,
  /// each with its factor, and the permanent column loads factored.
  void start_block() {
    // rc_ is r_ but for the weight and the permanent loads' totals.
    const double ff = formed_.footing, fs = formed_.surcharge;
    if (formed_.legacy_weight)  // the old keys: each part rounded, then factored
      rc_.WFTG = r4(ff * d(r4(parts_.WF)) + fs * d(r4(parts_.WS)));
    else
      rc_.WFTG = r4(ff * parts_.WF + fs * parts_.WS);
    rc_.WPL = r4(d(rc_.WFTG) / d(p_.FLEN));
    // The factored weight at the centre of the footing, then the factored
    // permanent loads by the totals rule: DL'(j) = r4(F1*d(L1(j)) + ...).
    rc_.DLT.TMX = r4(((d(p_.FWID) * 0.5 - d(g_.YBAR)) - d(p_.YOFF)) * d(rc_.WFTG));
    rc_.DLT.TMY = r4(((d(g_.XBAR) + d(p_.XOFF)) - d(p_.FLEN) * 0.5) * d(rc_.WFTG));
    rc_.DLT.TP = rc_.WFTG;
    dead_ = ColumnLoads{};
    for (int j = 1; j <= std::min(p_.NCOL, kMaxCols); ++j) {
      double P = 0, MX = 0, MY = 0, HY = 0, HX = 0;
      for (const LoadFactor& lf : formed_.permanent) {
        const ColumnLoads& L = *cases_.loads()[lf.load].loads;
        P += lf.factor * d(L.P[j]), MX += lf.factor * d(L.MX[j]), MY += lf.factor * d(L.MY[j]);
        HY += lf.factor * d(L.HY[j]), HX += lf.factor * d(L.HX[j]);
      }
      dead_.P[j] = r4(P), dead_.MX[j] = r4(MX), dead_.MY[j] = r4(MY);
      dead_.HY[j] = r4(HY), dead_.HX[j] = r4(HX);
    }
    add_totals(p_, g_, dead_, rc_.DLT);
    dh_ = horizontal_totals(p_, dead_);
    engine_.start(p_, g_, rc_, plan_, scratch_);
  }

  /// The block's envelopes into combination k's.
  void end_block(int k, bool first) {
    engine_.finish();
    for (int i = 1; i <= p_.NROW; ++i) {
      const SectionEnvelope& s = scratch_.sections.row[1][i];
      if (first)
        out_.row[k - 1][i] = recoded(s, k);
      else
        fold_section(s, k, out_.row[k - 1][i]);
    }
    for (int j = 1; j <= std::min(p_.NCOL, kMaxCols); ++j) {
      const SectionEnvelope& s = scratch_.sections.col[1][j];
      if (first)
        out_.col[k - 1][j] = recoded(s, k);
      else
        fold_section(s, k, out_.col[k - 1][j]);
    }
    fold_piles(p_, scratch_.piles, first, out_.set_piles[k - 1], k);
  }

  const ProblemInput& in_;
  const Problem& p_;
  const CombinationCases& cases_;
  const PileGroup& g_;
  const Resultants& r_;
  const SectionPlan& plan_;
  const Rules& rules_;
  CaseEngine& engine_;
  Envelopes& scratch_;
  CombinationEnvelopes& out_;
  CaseWalk* walk_;
  WeightParts parts_;
  std::vector<Totals> totals_;
  std::vector<Horizontal> horizontal_;
  FormedLoads formed_;
  std::vector<CaseTerm> terms_;
  Resultants rc_;
  ColumnLoads dead_;
  Horizontal dh_;
  LoadCase lc_;
  bool states_;  ///< some combination names a limit state: each one's envelopes are kept
  bool first_share_ = true, piles_reached_ = false;
  bool state_reached_[kLimitStates]{};
};

}  // namespace

Outcome analyse_combinations(const ProblemInput& in, const CombinationCases& cases,
                             const PileGroup& g, const Resultants& r, const SectionPlan& plan,
                             const Rules& rules, CaseEngine& engine, Envelopes& scratch,
                             CombinationEnvelopes& out, CaseWalk* walk) {
  const Problem& p = in.problem;
  const int n = cases.combinations();
  out.row.assign(n, {});
  out.col.assign(n, {});
  out.set_piles.resize(n);
  out.set_lateral.assign(n, LateralEnvelope{});
  out.lateral = LateralEnvelope{};
  start_piles(p, out.piles);
  for (int s = 0; s < kLimitStates; ++s) {
    if (named_states(in)) start_piles(p, out.state_piles[s]);
    out.state_lateral[s] = LateralEnvelope{};
    out.state_ran[s] = false;
  }
  if (!cases.refusal().empty()) {
    for (PileEnvelope& e : out.set_piles) start_piles(p, e);
    return Outcome::kTooManyCases;
  }
  CombinationRun run(in, cases, g, r, plan, rules, engine, scratch, out, walk);
  for (int k = 1; k <= n; ++k) {
    const std::uint64_t count = cases.cases(k);
    // A combination's first block sets its piles' envelope; one with no
    // case keeps none.
    if (count == 0 || p.NROW < 1) start_piles(p, out.set_piles[k - 1]);
    if (count == 0) continue;
    if (p.NROW < 1) return Outcome::kOutOfOrder;  // nothing to walk
    run.run(k, count);
  }
  return Outcome::kComplete;
}

}  // namespace pilefoot
