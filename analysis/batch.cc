#include "analysis/batch.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "analysis/lanes.h"
#include "analysis/piles.h"
#include "analysis/real.h"
#include "analysis/walk.h"

// Four load cases side by side, each in its lane, with the plain engine's
// bits:
//  - every load, total, shear and moment is the plain formula with the same
//    operands in the same order: lane-wise IEEE operations on doubles,
//    rounded once to single where the formula stores;
//  - a row total adds its piles in pile order, each case in its lane;
//  - the envelopes take the cases in the order they were added: lane 0 of
//    a batch before lane 1, a batch before the next, with the plain tie
//    rules, only with four piles or four sections side by side;
//  - the pile tests take the sign of r4(d(PMAX) - d(P)); the lanes subtract
//    in single precision, and a difference of two singles rounded once to
//    single equals it rounded first to double and then to single (double
//    has more than twice single's bits plus two), so its sign and NaN-ness
//    are the same: "not >= 0, or unordered" and ">= 0, ordered" are the
//    plain tests.
// The pile envelope is kept with the piles of all rows one after the other,
// the section envelopes in walk order; `finish` puts them back in the
// tables.

namespace pilefoot {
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

/// Up to four cases: what the kernels read of each, in its lane.  Lanes
/// beyond `n` hold an earlier case's values; their results are never kept.
struct Batch {
  int n = 0;
  F64 COEFY{};  ///< the cases in lanes
  F64 COEFX{};
  F64 PAVG{};
  F64 FACT{};
  // Each case's in every lane, for the piles side by side.
  F64 COEFY_OF[kWidth]{};
  F64 COEFX_OF[kWidth]{};
  F64 PAVG_OF[kWidth]{};
  I32x8 code_of[kWidth]{};
  bool sets_piles = false;       ///< lane 0 sets every pile's envelope
  I32 code[kWidth]{};            ///< the case code, in every lane
  I32 first_of_group[kWidth]{};  ///< all ones: the case sets its group's sections
  int IGRP[kWidth]{};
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
  const Resultants* r = nullptr;
  const SectionPlan* plan = nullptr;
  Batch batch;
  FlatPiles piles;
  F32 PROW[kMaxRows + 1]{};
  Sections walked;
  PlanEnvelope groups[kGroups + 1];
};

// The kernels compiled twice: for any processor the build targets, and for
// x86-64 processors with AVX2.
namespace baseline {
#define PILEFOOT_KERNEL PILEFOOT_LANES_INLINE
#include "analysis/batch_kernels.inc"
#undef PILEFOOT_KERNEL
void run_batch(Work& w) { run_kernels(w); }
}  // namespace baseline

#if defined(__x86_64__)
namespace avx2 {
#define PILEFOOT_KERNEL [[gnu::target("avx2")]] PILEFOOT_LANES_INLINE
#define PILEFOOT_KERNEL_AVX2 1
#include "analysis/batch_kernels.inc"
#undef PILEFOOT_KERNEL_AVX2
#undef PILEFOOT_KERNEL
[[gnu::target("avx2")]] void run_batch(Work& w) { run_kernels(w); }
}  // namespace avx2
#endif

class BatchEngine final : public CaseEngine {
 public:
  explicit BatchEngine(bool avx2) : run_(baseline::run_batch) {
#if defined(__x86_64__)
    if (avx2) run_ = avx2::run_batch;
#else
    (void)avx2;
#endif
  }

  void start(const Problem& p, const PileGroup& g, const Resultants& r, const SectionPlan& plan,
             Envelopes& e) override {
    g_ = &g;
    e_ = &e;
    w_.p = &p;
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
        f.PMAX[n] = -999999.0f;
        f.PMIN[n] = 999999.0f;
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
    const PileCoefficients k = pile_coefficients(*g_, *w_.r, c);
    b.COEFY[L] = d(k.COEFY);
    b.COEFX[L] = d(k.COEFX);
    b.PAVG[L] = d(k.PAVG);
    b.COEFY_OF[L] = F64{} + d(k.COEFY);
    b.COEFX_OF[L] = F64{} + d(k.COEFX);
    b.PAVG_OF[L] = F64{} + d(k.PAVG);
    b.FACT[L] = d(c.FACT);
    if (L == 0) b.sets_piles = sets_piles;
    b.code[L] = I32{} + c.code();
    b.code_of[L] = I32x8{} + c.code();
    b.first_of_group[L] = I32{} + (c.IPASS == Pass::kFirst ? -1 : 0);
    b.IGRP[L] = c.IGRP;
    for (int j = 1; j <= w_.p->NCOL; ++j) {
      b.PC[j][L] = d(c.CP[j]);
      b.MC[j][L] = d(column_moment(*w_.p, c, j));
    }
    if (++b.n == kWidth) flush();
  }

  void finish() override {
    flush();
    const Problem& p = *w_.p;
    const FlatPiles& f = w_.piles;
    PileEnvelope& piles = e_->piles;
    for (int i = 1; i <= p.NROW; ++i) {
      for (int j = 1; j <= p.NPILE[i]; ++j) {
        const int n = f.start[i] + j - 1;
        piles.PMAX[i][j] = f.PMAX[n];
        piles.PMIN[i][j] = f.PMIN[n];
        piles.KMAX[i][j] = f.KMAX[n];
        piles.KMIN[i][j] = f.KMIN[n];
      }
    }
    // Every row is a section; a column may be none (beyond the rows, or
    // stepped over by the legacy walk) and then stays 0 with no case.
    const SectionPlan& plan = *w_.plan;
    for (int g = 1; g <= kGroups; ++g) {
      for (SectionEnvelope& s : e_->sections.col[g]) s = SectionEnvelope{};
      for (int i = 1; i <= p.NROW; ++i) e_->sections.row[g][i] = SectionEnvelope{};
    }
    for (int g = 1; g <= kGroups; ++g) {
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
    run_(w_);
    w_.batch.n = 0;
  }

  void (*run_)(Work&);
  const PileGroup* g_ = nullptr;
  Envelopes* e_ = nullptr;
  Work w_;
};

}  // namespace

bool batch_avx2_available() {
#if defined(__x86_64__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

std::unique_ptr<CaseEngine> make_batch_engine(bool avx2) {
  return std::make_unique<BatchEngine>(avx2);
}

}  // namespace pilefoot
