#include "analysis/batch.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "analysis/lanes.h"
#include "analysis/piles.h"
#include "analysis/real.h"
#include "analysis/walk.h"
#include "recio/cpu.h"

// Four load cases side by side, each in its lane, with the plain engine's
// bits:
//  - every load, total, shear and moment is the plain formula with the same
//    operands in the same order: lane-wise IEEE operations on doubles,
//    rounded once to single where the formula stores;
//  - a row total adds its piles in pile order, each case in its lane;
//  - the envelopes take the cases in the order they were added: lane 0 of
//    a batch before lane 1, a batch before the next, with the plain tie
//    rules, only with eight piles or four sections side by side;
//  - a sum or difference of two singles rounded once to single equals it
//    rounded first to double and then to single (double has more than
//    twice single's bits plus two; a NaN keeps its payload through both
//    widths, and x86 returns the first NaN operand in either), so where the
//    plain formula is r4(d(a) + d(b)) the lanes add in single: the row
//    totals and the shear past a row;
//  - the pile tests take the sign of r4(d(PMAX) - d(P)); the lanes subtract
//    in single precision, by the same rule, so its sign and NaN-ness are
//    the same: "not >= 0, or unordered" and ">= 0, ordered" are the plain
//    tests.
// The pile envelope is kept with the piles of all rows one after the other,
// the section envelopes in walk order; `finish` puts them back in the
// tables.

namespace pilefoot {
#if defined(__x86_64__)
namespace {

using lanes::F32;
using lanes::F32x8;
using lanes::F64;
using lanes::I32;
using lanes::I32x8;
using lanes::kWidth;

constexpr int padded(int n, int to = kWidth) { return (n + to - 1) / to * to; }
constexpr int kPileBlock = 8;  ///< piles side by side in the pile envelopes
constexpr int kFlatPiles = padded(kMaxRows * kMaxPiles, kPileBlock);
constexpr int kPlanSections = padded(kMaxRows + kMaxCols);

/// Up to four cases, each in its lane: what add() takes of each, then what
/// prepare() forms of them for the kernels.  Lanes beyond `n` hold an
/// earlier case's values; their results are never kept.
struct Batch {
  int n = 0;
  bool sets_piles = false;  ///< lane 0 sets every pile's envelope
  // As added.
  float TMX[kWidth]{};  ///< the case's totals T
  float TMY[kWidth]{};
  float TP[kWidth]{};
  float FACT[kWidth]{};
  float CP[kMaxCols + 1][kWidth]{};
  float CMY[kMaxCols + 1][kWidth]{};
  float CHX[kMaxCols + 1][kWidth]{};
  int code[kWidth]{};   ///< the case code
  int first[kWidth]{};  ///< -1: the case sets its group's section envelopes
  int IGRP[kWidth]{};
  // Formed: each case's in every lane, for the piles side by side ...
  F64 COEFY_OF[kWidth]{};
  F64 COEFX_OF[kWidth]{};
  F64 PAVG_OF[kWidth]{};
  I32x8 code_of[kWidth]{};
  I32 code_at[kWidth]{};
  I32 first_at[kWidth]{};
  // ... and the cases in lanes, for the walk.
  F64 FACTS{};
  F64 PC[kMaxCols + 1]{};  ///< column axial loads
  F64 MC[kMaxCols + 1]{};  ///< column moments
};

/// The piles of all rows one after the other, padded to whole blocks.
struct FlatPiles {
  int count = 0;
  int start[kMaxRows + 2]{};  ///< row i holds piles start[i] .. start[i+1]-1
  double Y[kFlatPiles]{};     ///< across, from the centroid
  double X[kFlatPiles]{};     ///< along: the row's XROW
  float PMAX[kFlatPiles]{};
  float PMIN[kFlatPiles]{};
  int KMAX[kFlatPiles]{};
  int KMIN[kFlatPiles]{};
  F32 LOADS[kFlatPiles]{};  ///< each pile's loads in the batch's cases, for the row totals
};

/// One group's section envelopes in walk order.
struct PlanEnvelope {
  float MMAX[kPlanSections]{};
  float MMIN[kPlanSections]{};
  float VLMAX[kPlanSections]{};
  float VRMAX[kPlanSections]{};
  int KMMAX[kPlanSections]{};
  int KMMIN[kPlanSections]{};
  int KVLMAX[kPlanSections]{};
  int KVRMAX[kPlanSections]{};
};

/// The first `count` sections of `e` (and the padding after them) to 0,
/// with no case.
void clear(PlanEnvelope& e, int count) {
  for (int k = 0; k < padded(count); ++k) {
    e.MMAX[k] = e.MMIN[k] = e.VLMAX[k] = e.VRMAX[k] = 0;
    e.KMMAX[k] = e.KMMIN[k] = e.KVLMAX[k] = e.KVRMAX[k] = 0;
  }
}

/// A batch's walk: section k in walk order, the cases in lanes.
struct Sections {
  F32 SMAX[kPlanSections]{};
  F32 SMIN[kPlanSections]{};
  F32 VL[kPlanSections]{};
  F32 VR[kPlanSections]{};
};

struct Work {
  const Problem* p = nullptr;
  const PileGroup* g = nullptr;
  const Resultants* r = nullptr;
  const SectionPlan* plan = nullptr;
  Batch batch;
  FlatPiles piles;
  F32 PROW[kMaxRows + 1]{};
  Sections walked;
  PlanEnvelope groups[kGroups + 1];
};

// Every kernel is compiled for AVX2 and inlined into run_batch(), which
// runs only where the processor has it.  (For a processor without it, the
// same kernels on vectors twice its width came out slower than the plain
// engine, which runs there instead.)
#define PILEFOOT_KERNEL [[gnu::target("avx2")]] PILEFOOT_LANES_INLINE

using lanes::d;
using lanes::r4;
using pilefoot::d;
using pilefoot::r4;

/// The formulas of the plain engine, for the lanes.
namespace lane_formulas {
using lanes::d;
using lanes::r4;
using pilefoot::d;
using pilefoot::r4;
#define PILEFOOT_FORMULA PILEFOOT_KERNEL
#include "analysis/formulas.inc"
#undef PILEFOOT_FORMULA
}  // namespace lane_formulas

/// Where `m` is all ones, `a`; elsewhere `b`: one blend.
template <class M, class V>
PILEFOOT_KERNEL V pick(M m, V a, V b) {
  return m ? a : b;
}

template <class V, class T>
PILEFOOT_KERNEL V load(const T* at) {
  V v;
  std::memcpy(&v, at, sizeof v);
  return v;
}
template <class V, class T>
PILEFOOT_KERNEL void store(T* at, const V& v) {
  std::memcpy(at, &v, sizeof v);
}

/// The batch's coefficients and column loads, four cases at a time: the
/// plain engine's pile_coefficients() and column_moment() in every lane.
PILEFOOT_KERNEL void prepare(Batch& b, const Problem& p, const PileGroup& g, const Resultants& r) {
  F32 COEFY, COEFX, PAVG;
  lane_formulas::pile_coefficients(g, r, load<F32>(b.TMX), load<F32>(b.TMY), load<F32>(b.TP),
                                   load<F32>(b.FACT), COEFY, COEFX, PAVG);
  const F64 CY = d(COEFY), CX = d(COEFX), PA = d(PAVG);
  for (int L = 0; L < kWidth; ++L) {
    b.COEFY_OF[L] = F64{} + CY[L];
    b.COEFX_OF[L] = F64{} + CX[L];
    b.PAVG_OF[L] = F64{} + PA[L];
    b.code_of[L] = I32x8{} + b.code[L];
    b.code_at[L] = I32{} + b.code[L];
    b.first_at[L] = I32{} + b.first[L];
  }
  b.FACTS = d(load<F32>(b.FACT));
  for (int j = 1; j <= p.NCOL; ++j) {
    b.PC[j] = d(load<F32>(b.CP[j]));
    b.MC[j] = d(lane_formulas::column_moment(load<F32>(b.CHX[j]), p.HARM, load<F32>(b.CMY[j])));
  }
}

/// The pile loads, eight piles at a time, folded into their envelopes case
/// after case; `N` cases, the first of them setting the envelopes if
/// `kSets`.  An entry stays where the rounded difference keeps it: the
/// maximum where PMAX - P >= 0, the minimum where it is not.  The loads are
/// kept too, turned to each pile's cases side by side, for the row totals.
template <int N, bool kSets>
PILEFOOT_KERNEL void fold_piles(const Batch& b, FlatPiles& f) {
  const F32x8 zero{};
  for (int v = 0; v < f.count; v += kPileBlock) {
    const F64 y0 = load<F64>(f.Y + v);
    const F64 y1 = load<F64>(f.Y + v + 4);
    const F64 x0 = load<F64>(f.X + v);
    const F64 x1 = load<F64>(f.X + v + 4);
    F32x8 PMAX = load<F32x8>(f.PMAX + v);
    F32x8 PMIN = load<F32x8>(f.PMIN + v);
    I32x8 KMAX = load<I32x8>(f.KMAX + v);
    I32x8 KMIN = load<I32x8>(f.KMIN + v);
    F32 low[kWidth]{};   // case L: piles v .. v+3
    F32 high[kWidth]{};  // case L: piles v+4 .. v+7
#pragma GCC unroll 4
    for (int L = 0; L < N; ++L) {
      low[L] = lane_formulas::pile_load(b.COEFY_OF[L], b.PAVG_OF[L], y0, b.COEFX_OF[L] * x0);
      high[L] = lane_formulas::pile_load(b.COEFY_OF[L], b.PAVG_OF[L], y1, b.COEFX_OF[L] * x1);
      const F32x8 P = __builtin_shufflevector(low[L], high[L], 0, 1, 2, 3, 4, 5, 6, 7);
      if (kSets && L == 0) {  // whatever the load, NaN included
        PMAX = PMIN = P;
        KMAX = KMIN = b.code_of[0];
        continue;
      }
      const I32x8 keep = PMAX - P >= zero;  // a difference that is not a number replaces
      PMAX = pick(keep, PMAX, P);
      KMAX = pick(keep, KMAX, b.code_of[L]);
      const I32x8 lower = PMIN - P >= zero;
      PMIN = pick(lower, P, PMIN);
      KMIN = pick(lower, b.code_of[L], KMIN);
    }
    store(f.PMAX + v, PMAX);
    store(f.PMIN + v, PMIN);
    store(f.KMAX + v, KMAX);
    store(f.KMIN + v, KMIN);
    lanes::transpose(low, f.LOADS + v);
    lanes::transpose(high, f.LOADS + v + 4);
  }
}

template <bool kSets>
PILEFOOT_KERNEL void fold_piles(const Batch& b, FlatPiles& f) {
  switch (b.n) {
    case 1: return fold_piles<1, kSets>(b, f);
    case 2: return fold_piles<2, kSets>(b, f);
    case 3: return fold_piles<3, kSets>(b, f);
    default: return fold_piles<4, kSets>(b, f);
  }
}

/// Each row's total, its piles in order, the cases in lanes.  Each add is
/// r4(d(total) + d(load)), which is the single-precision sum (see the top).
/// Four rows go side by side as far as the shortest of them reaches, so
/// that each row's adds do not wait on each other's latency alone.
PILEFOOT_KERNEL void row_totals(const FlatPiles& f, int NROW, F32* PROW) {
  int i = 1;
  for (; i + kWidth - 1 <= NROW; i += kWidth) {
    const F32* at[kWidth];
    int count[kWidth];
    for (int r = 0; r < kWidth; ++r) {
      at[r] = f.LOADS + f.start[i + r];
      count[r] = f.start[i + r + 1] - f.start[i + r];
    }
    const int common = std::min(std::min(count[0], count[1]), std::min(count[2], count[3]));
    F32 total[kWidth]{};
    for (int j = 0; j < common; ++j) {
#pragma GCC unroll 4
      for (int r = 0; r < kWidth; ++r) total[r] += at[r][j];
    }
    for (int r = 0; r < kWidth; ++r) {
      for (int j = common; j < count[r]; ++j) total[r] += at[r][j];
      PROW[i + r] = total[r];
    }
  }
  for (; i <= NROW; ++i) {
    F32 total{};
    for (int n = f.start[i]; n < f.start[i + 1]; ++n) total += f.LOADS[n];
    PROW[i] = total;
  }
}

/// The walk of the plain engine, the cases in lanes.
PILEFOOT_KERNEL void walk(const Batch& b, const Resultants& r, const SectionPlan& plan,
                          const F32* PROW, Sections& out) {
  const F64 FACT = b.FACTS;
  const double WPL = d(r.WPL);
  F64 VRUN{};
  F64 MRUN{};
  for (int k = 0; k < plan.count; ++k) {
    const Section& s = plan.at[k];
    const double DX = d(s.DX);
    const F32 VL = lane_formulas::left_shear(VRUN, WPL, DX, FACT);
    const F32 ML = lane_formulas::moment_at(VRUN, VL, DX, MRUN);
    out.VL[k] = VL;
    if (s.KIND == kRow) {
      const F32 VR = VL + PROW[s.IROW];  // r4(d(VL) + d(PROW)), see the top
      VRUN = d(VR);
      MRUN = d(ML);
      out.SMAX[k] = ML;
      out.SMIN[k] = ML;
      out.VR[k] = VR;
      continue;
    }
    const F64 PR = s.KIND == kRowAndColumn ? d(PROW[s.IROW]) : F64{};
    const F32 VR = lane_formulas::right_shear(VL, PR, b.PC[s.JCOL], FACT);
    const F32 MR = lane_formulas::right_moment(ML, b.MC[s.JCOL], FACT);
    VRUN = d(VR);
    MRUN = d(MR);
    const I32 right_larger = ~(MR <= ML);  // greater, or unordered
    out.SMAX[k] = pick(right_larger, MR, ML);
    out.SMIN[k] = pick(right_larger, ML, MR);
    out.VR[k] = VR;
  }
}

/// Four sections of one group's envelopes, held while the batch's cases of
/// that group fold into them.
struct Held {
  F32 MMAX, MMIN, VLMAX, VRMAX;
  I32 KMMAX, KMMIN, KVLMAX, KVRMAX;
};

PILEFOOT_KERNEL Held hold(const PlanEnvelope& e, int k) {
  return {load<F32>(e.MMAX + k),   load<F32>(e.MMIN + k),  load<F32>(e.VLMAX + k),
          load<F32>(e.VRMAX + k),  load<I32>(e.KMMAX + k), load<I32>(e.KMMIN + k),
          load<I32>(e.KVLMAX + k), load<I32>(e.KVRMAX + k)};
}

PILEFOOT_KERNEL void put_back(const Held& h, PlanEnvelope& e, int k) {
  store(e.MMAX + k, h.MMAX);
  store(e.MMIN + k, h.MMIN);
  store(e.VLMAX + k, h.VLMAX);
  store(e.VRMAX + k, h.VRMAX);
  store(e.KMMAX + k, h.KMMAX);
  store(e.KMMIN + k, h.KMMIN);
  store(e.KVLMAX + k, h.KVLMAX);
  store(e.KVRMAX + k, h.KVRMAX);
}

/// The walk folded into each case's group, case after case, four sections
/// at a time: "not at most" is "greater, or unordered".  The sections stay
/// in registers while consecutive cases share a group, as they mostly do;
/// whether a case replaces an entry is a blend, not a branch, for it is
/// seldom the same from case to case.
PILEFOOT_KERNEL void fold_sections(const Batch& b, int count, const Sections& walked,
                                   PlanEnvelope* groups) {
  using lanes::magnitude;
  for (int k = 0; k < count; k += kWidth) {
    F32 SMAX[kWidth], SMIN[kWidth], VL[kWidth], VR[kWidth];  // case L: sections k..k+3
    lanes::transpose(walked.SMAX + k, SMAX);
    lanes::transpose(walked.SMIN + k, SMIN);
    lanes::transpose(walked.VL + k, VL);
    lanes::transpose(walked.VR + k, VR);
    int group = b.IGRP[0];
    Held h = hold(groups[group], k);
    for (int L = 0; L < b.n; ++L) {
      if (b.IGRP[L] != group) {
        put_back(h, groups[group], k);
        group = b.IGRP[L];
        h = hold(groups[group], k);
      }
      const I32 first = b.first_at[L];
      const I32 code = b.code_at[L];
      const I32 mmax = first | ~(SMAX[L] <= h.MMAX);
      const I32 mmin = first | ~(SMIN[L] >= h.MMIN);
      const I32 vl = first | ~(magnitude(VL[L]) <= magnitude(h.VLMAX));
      const I32 vr = first | ~(magnitude(VR[L]) <= magnitude(h.VRMAX));
      h.MMAX = pick(mmax, SMAX[L], h.MMAX);
      h.KMMAX = pick(mmax, code, h.KMMAX);
      h.MMIN = pick(mmin, SMIN[L], h.MMIN);
      h.KMMIN = pick(mmin, code, h.KMMIN);
      h.VLMAX = pick(vl, VL[L], h.VLMAX);
      h.KVLMAX = pick(vl, code, h.KVLMAX);
      h.VRMAX = pick(vr, VR[L], h.VRMAX);
      h.KVRMAX = pick(vr, code, h.KVRMAX);
    }
    put_back(h, groups[group], k);
  }
}

PILEFOOT_KERNEL void run_kernels(Work& w) {
  prepare(w.batch, *w.p, *w.g, *w.r);
  if (w.batch.sets_piles)
    fold_piles<true>(w.batch, w.piles);
  else
    fold_piles<false>(w.batch, w.piles);
  row_totals(w.piles, w.p->NROW, w.PROW);
  walk(w.batch, *w.r, *w.plan, w.PROW, w.walked);
  fold_sections(w.batch, w.plan->count, w.walked, w.groups);
}

[[gnu::target("avx2")]] void run_batch(Work& w) { run_kernels(w); }

class BatchEngine final : public CaseEngine {
 public:
  void start(const Problem& p, const PileGroup& g, const Resultants& r, const SectionPlan& plan,
             Envelopes& e) override {
    e_ = &e;
    w_.p = &p;
    w_.g = &g;
    w_.r = &r;
    w_.plan = &plan;
    w_.batch.n = 0;
    FlatPiles& f = w_.piles;
    int n = 0;
    for (int i = 1; i <= p.NROW; ++i) {
      f.start[i] = n;
      for (int j = 1; j <= p.NPILE[i]; ++j, ++n) {
        f.Y[n] = g.YPILE_WIDE[i][j];
        f.X[n] = d(g.XROW[i]);
        f.PMAX[n] = kPMAXStart;
        f.PMIN[n] = kPMINStart;
        f.KMAX[n] = 0;
        f.KMIN[n] = 0;
      }
    }
    f.start[p.NROW < 1 ? 1 : p.NROW + 1] = n;
    f.count = n;
    for (; n % kPileBlock != 0; ++n) f.Y[n] = f.X[n] = 0;  // loads never kept
    for (int g = 1; g <= kGroups; ++g) clear(w_.groups[g], plan.count);
  }

  void add(const LoadCase& c, bool sets_piles) override {
    Batch& b = w_.batch;
    if (sets_piles) flush();  // only lane 0 may set
    const int L = b.n;
    b.TMX[L] = c.T.TMX;
    b.TMY[L] = c.T.TMY;
    b.TP[L] = c.T.TP;
    b.FACT[L] = c.FACT;
    if (L == 0) b.sets_piles = sets_piles;
    b.code[L] = c.code();
    b.first[L] = c.IPASS == Pass::kFirst ? -1 : 0;
    b.IGRP[L] = c.IGRP;
    for (int j = 1; j <= w_.p->NCOL; ++j) {
      b.CP[j][L] = c.CP[j];
      b.CMY[j][L] = c.CMY[j];
      b.CHX[j][L] = c.CHX[j];
    }
    if (++b.n == kWidth) flush();
  }

  void finish() override {
    flush();
    const Problem& p = *w_.p;
    const FlatPiles& f = w_.piles;
    PileEnvelope& piles = e_->piles;
    for (int i = 1; i <= p.NROW; ++i) {  // row i: piles 1..NPILE from start[i] on
      const int n = f.start[i];
      const int count = f.start[i + 1] - n;
      std::copy_n(f.PMAX + n, count, piles.PMAX[i] + 1);
      std::copy_n(f.PMIN + n, count, piles.PMIN[i] + 1);
      std::copy_n(f.KMAX + n, count, piles.KMAX[i] + 1);
      std::copy_n(f.KMIN + n, count, piles.KMIN[i] + 1);
    }
    // Every row is a section; a column may be none (beyond the rows, or
    // stepped over by the legacy walk) and then stays 0 with no case.
    const SectionPlan& plan = *w_.plan;
    for (int g = 1; g <= kGroups; ++g) {
      for (SectionEnvelope& s : e_->sections.col[g]) s = SectionEnvelope{};
      const PlanEnvelope& from = w_.groups[g];
      for (int k = 0; k < plan.count; ++k) {
        const SectionEnvelope s{from.MMAX[k],  from.MMIN[k],  from.VLMAX[k],  from.VRMAX[k],
                                from.KMMAX[k], from.KMMIN[k], from.KVLMAX[k], from.KVRMAX[k]};
        const Section& at = plan.at[k];
        if (at.KIND != kColumn) e_->sections.row[g][at.IROW] = s;
        if (at.KIND != kRow) e_->sections.col[g][at.JCOL] = s;
      }
    }
  }

 private:
  void flush() {
    if (w_.batch.n == 0) return;
    run_batch(w_);
    w_.batch.n = 0;
  }

  Envelopes* e_ = nullptr;
  Work w_;
};

}  // namespace

bool batch_engine_available() { return avx2_in_use(); }

std::unique_ptr<CaseEngine> make_batch_engine() { return std::make_unique<BatchEngine>(); }

#else  // no kernels for this processor: the plain engine runs

bool batch_engine_available() { return false; }

std::unique_ptr<CaseEngine> make_batch_engine() { return nullptr; }

#endif

}  // namespace pilefoot
