#include "analysis/combinations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "analysis/batch.h"
#include "analysis/sequencer.h"

namespace pilefoot {
namespace {

class Held : public LiveLoadSets {
 public:
  explicit Held(const std::vector<ColumnLoads>& v) : v_(v) {}
  Outcome read(int s, ColumnLoads& LL) override {
    LL = v_[s - 1];
    return Outcome::kComplete;
  }

 private:
  const std::vector<ColumnLoads>& v_;
};

/// A problem of one to four columns over two to six rows, loads of every
/// kind, drawn from `seed`.
struct Generated {
  std::unique_ptr<ProblemInput> in = std::make_unique<ProblemInput>();
  Problem* p = &in->problem;
  std::vector<ColumnLoads>& LL = in->LL;
  std::unique_ptr<PileGroup> g = std::make_unique<PileGroup>();
  std::unique_ptr<Resultants> r = std::make_unique<Resultants>();
  SectionPlan plan;

  explicit Generated(unsigned seed) {
    std::mt19937 rng(seed);
    const auto u = [&](double a, double b) {
      return static_cast<float>(std::uniform_real_distribution<double>(a, b)(rng));
    };
    const auto n = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    Problem& q = *p;
    std::fill(std::begin(q.XCOL), std::end(q.XCOL), kEndMarker);
    q.FLEN = u(20, 60), q.FWID = u(8, 20), q.FTHK = u(2, 6), q.XOFF = u(0, 2);
    q.YOFF = q.FWID / 2, q.HARM = u(0, 6), q.GAMW = n(0, 1) ? 62.4f : 0.0f;
    q.SDEP = u(0, 4), q.SGAM = u(100, 130);
    q.NROW = n(2, 6);
    for (int i = 1; i <= q.NROW; ++i) {
      q.XROW[i] = (q.FLEN - 2 * q.XOFF) * (i - 0.5f) / q.NROW;
      q.NPILE[i] = n(2, 9);
      for (int j = 1; j <= q.NPILE[i]; ++j)
        q.YPILE[i][j] = (q.FWID - 2) * (j - 0.5f) / q.NPILE[i] - (q.FWID - 2) / 2;
    }
    q.NCOL = n(1, 4);
    for (int j = 1; j <= q.NCOL; ++j)
      q.XCOL[j] = q.XROW[1] + (q.XROW[q.NROW] - q.XROW[1]) * j / (q.NCOL + 1), q.YCOL[j] = u(-1, 1);
    const auto loads = [&](ColumnLoads& c, double scale) {
      for (int j = 1; j <= q.NCOL; ++j) {
        c.P[j] = u(-0.2, 1) * scale, c.MX[j] = u(-1, 1) * scale / 10,
        c.MY[j] = u(-1, 1) * scale / 10;
        c.HY[j] = u(-1, 1) * scale / 50, c.HX[j] = u(-1, 1) * scale / 50;
      }
    };
    loads(q.DL, 400000);
    q.NG2 = n(1, 3), q.NG3 = n(1, 3), q.NLL = n(1, 3);
    for (int c = 1; c <= q.NG2; ++c) loads(q.G2[c], 50000);
    for (int c = 1; c <= q.NG3; ++c) loads(q.G3[c], 50000);
    LL.resize(q.NLL);
    for (ColumnLoads& s : LL) loads(s, 100000);
    pile_group_geometry(q, *g);
    load_resultants(q, *g, *r);
    plan_sections(q, *g, Rules{}, plan);
  }

  /// The problem under `combos`, through `engine`, into `out`.
  Outcome combine(const std::vector<Combination>& combos, CaseEngine& engine,
                  CombinationEnvelopes& out, CaseWalk* walk = nullptr) {
    in->combinations = combos;
    const CombinationCases cases(*in);
    auto scratch = std::make_unique<Envelopes>();
    return analyse_combinations(*in, cases, *g, *r, plan, Rules{}, engine, *scratch, out, walk);
  }
};

/// Within one unit in the sixth significant figure of the larger, or of a
/// hundredth of the problem's scale for values near zero (where the groups'
/// single factor and the combinations' factor on each kind round
/// differently, and the walk's sums cancel).
void expect_close(float a, float b, double scale, const char* what) {
  const double tolerance = 1e-5 * std::max({std::fabs(static_cast<double>(a)),
                                            std::fabs(static_cast<double>(b)), scale * 1e-2});
  EXPECT_LE(std::fabs(static_cast<double>(a) - b), tolerance) << what << ": " << a << " " << b;
}

// Combinations with the factors of the three groups give the groups' values.
TEST(Combinations, EqualToTheGroupsOnGeneratedProblems) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Generated x(seed);
    const Problem& p = *x.p;
    auto groups = std::make_unique<Envelopes>();
    const auto engine = make_case_engine(EngineKind::kPlain);
    Held sets(x.LL);
    ASSERT_EQ(analyse_cases(p, *x.g, *x.r, x.plan, Rules{}, sets, *engine, *groups),
              Outcome::kComplete);
    const std::vector<Combination> combos = {
        {"I", LimitState::kNone, 1, 1, 1, 1, 0, 0},
        {"II", LimitState::kNone, 0.8f, 0.8f, 0.8f, 0, 0.8f, 0},
        {"III", LimitState::kNone, 0.8f, 0.8f, 0.8f, 0.8f, 0, 0.8f}};
    auto out = std::make_unique<CombinationEnvelopes>();
    ASSERT_EQ(x.combine(combos, *engine, *out), Outcome::kComplete);
    const double scale = std::fabs(x.r->DLT.TP) / std::max(1.0f, x.g->NPTOT);
    for (int i = 1; i <= p.NROW; ++i)
      for (int j = 1; j <= p.NPILE[i]; ++j) {
        expect_close(out->piles.PMAX[i][j], groups->piles.PMAX[i][j], scale, "PMAX");
        expect_close(out->piles.PMIN[i][j], groups->piles.PMIN[i][j], scale, "PMIN");
      }
    // Near zero a moment is the difference of sums of the whole load times
    // lengths: single-precision noise is relative to those.
    const double moment = std::fabs(x.r->DLT.TP) * p.FLEN;
    for (int k = 0; k < 3; ++k) {
      const int group = k + 1;
      for (int i = 1; i <= p.NROW; ++i) {
        const SectionEnvelope& a = out->row[k][i];
        const SectionEnvelope& b = groups->sections.row[group][i];
        expect_close(a.MMAX, b.MMAX, moment, "MMAX");
        expect_close(a.MMIN, b.MMIN, moment, "MMIN");
        expect_close(a.VLMAX, b.VLMAX, moment / p.FLEN, "VLMAX");
        expect_close(a.VRMAX, b.VRMAX, moment / p.FLEN, "VRMAX");
      }
    }
    if (HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      return;
    }
  }
}

// Dead load alone, by statics: a column over the centre of four piles in a
// square carries its factored load and the factored weight equally.
TEST(Combinations, DeadLoadOnlyAgainstStatics) {
  Generated x(7);
  Problem& p = *x.p;
  p = Problem{};
  std::fill(std::begin(p.XCOL), std::end(p.XCOL), kEndMarker);
  p.FLEN = 10, p.FWID = 10, p.FTHK = 2, p.YOFF = 5, p.SDEP = 1, p.SGAM = 100;
  p.NROW = 2;
  p.XROW[1] = 2, p.XROW[2] = 8;
  for (int i = 1; i <= 2; ++i) p.NPILE[i] = 2, p.YPILE[i][1] = -3, p.YPILE[i][2] = 3;
  p.NCOL = 1, p.XCOL[1] = 5, p.DL.P[1] = 100000;
  pile_group_geometry(p, *x.g);
  load_resultants(p, *x.g, *x.r);
  plan_sections(p, *x.g, Rules{}, x.plan);
  const std::vector<Combination> combos = {{"DEAD", LimitState::kNone, 1.25f, 0.9f, 1.5f, 0, 0, 0}};
  x.LL.clear();
  auto out = std::make_unique<CombinationEnvelopes>();
  const auto engine = make_case_engine(EngineKind::kPlain);
  ASSERT_EQ(x.combine(combos, *engine, *out), Outcome::kComplete);
  // Footing 10 x 10 x 2 x 150 = 30,000 lb; surcharge (100 - 10) x 100 x 1 = 9,000 lb.
  const double pile = (1.25 * 100000 + 0.9 * 30000 + 1.5 * 9000) / 4;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) {
      EXPECT_FLOAT_EQ(out->piles.PMAX[i][j], pile);
      EXPECT_EQ(out->piles.KMAX[i][j], combination_code(1, 1));
    }
  // The moment under the column: the row's reaction 2 x pile at 3 ft, less
  // the factored weight over 5 ft at 2.5 ft.
  const double w = (0.9 * 30000 + 1.5 * 9000) / 10;
  EXPECT_NEAR(out->col[0][1].MMAX, 2 * pile * 3 - w * 5 * 2.5, 0.5);
  EXPECT_NEAR(out->col[0][1].VLMAX, 2 * pile - w * 5, 0.05);
}

// Live-load sets times Group III cases: the count, the order, the case that
// governs.
TEST(Combinations, TwoFamiliesOfCases) {
  Generated x(3);
  Problem& p = *x.p;
  p.NLL = 3;
  p.NG3 = 2;
  p.NG2 = 4;
  x.LL.assign(3, ColumnLoads{});
  const Combination c{"LIVE AND III", LimitState::kNone, 1, 1, 1, 1.5f, 0, 0.5f};
  EXPECT_EQ(case_count(p, c), 6);
  EXPECT_EQ(case_of(p, c, 1).LLSET, 1);
  EXPECT_EQ(case_of(p, c, 2).K3, 2);
  EXPECT_EQ(case_of(p, c, 3).LLSET, 2);
  EXPECT_EQ(case_of(p, c, 6).LLSET, 3);
  EXPECT_EQ(case_of(p, c, 6).K3, 2);
  EXPECT_EQ(case_of(p, c, 6).K2, 0);
  EXPECT_EQ(case_count(p, Combination{"PERMANENT", LimitState::kNone, 1, 1, 1, 0, 0, 0}), 1);
  EXPECT_EQ(case_count(p, Combination{"ALL", LimitState::kNone, 1, 1, 1, 1, 1, 1}), 3 * 4 * 2);
  p.NG3 = 0;
  EXPECT_EQ(case_count(p, c), 0);  // a family it needs is empty

  // The heaviest live set with the heaviest Group III case governs the
  // largest pile load.
  p.NG3 = 2;
  for (int j = 1; j <= p.NCOL; ++j) {
    x.LL[0].P[j] = 1000, x.LL[1].P[j] = 90000, x.LL[2].P[j] = 5000;
    p.G3[1].P[j] = 100, p.G3[2].P[j] = 70000;
    p.G3[1].MX[j] = p.G3[2].MX[j] = p.G3[1].MY[j] = p.G3[2].MY[j] = 0;
    p.G3[1].HX[j] = p.G3[2].HX[j] = p.G3[1].HY[j] = p.G3[2].HY[j] = 0;
    x.LL[1].MX[j] = x.LL[1].MY[j] = 0;
  }
  load_resultants(p, *x.g, *x.r);
  auto out = std::make_unique<CombinationEnvelopes>();
  const auto engine = make_case_engine(EngineKind::kPlain);
  ASSERT_EQ(x.combine({c}, *engine, *out), Outcome::kComplete);
  const CombinationCase governing = case_of(p, c, sequence_of(out->piles.KMAX[1][1]));
  EXPECT_EQ(governing.LLSET, 2);
  EXPECT_EQ(governing.K3, 2);
}

// Both engines give the same bits under combinations.
TEST(Combinations, BothEnginesAlike) {
  if (!batch_engine_available())
    GTEST_SKIP() << "the batched engine needs AVX2, which this processor lacks";
  for (unsigned seed = 1; seed <= 20; ++seed) {
    Generated x(seed);
    const std::vector<Combination> combos = {
        {"A", LimitState::kNone, 1.25f, 1.1f, 1.5f, 1.75f, 0, 0},
        {"B", LimitState::kNone, 0.9f, 0.9f, 0, 0, 1.4f, 0},
        {"C", LimitState::kNone, 1.2f, 1.2f, 1.2f, 1, 0.5f, 1.3f}};
    std::unique_ptr<CombinationEnvelopes> results[2] = {std::make_unique<CombinationEnvelopes>(),
                                                        std::make_unique<CombinationEnvelopes>()};
    for (EngineKind kind : {EngineKind::kPlain, EngineKind::kBatched}) {
      const auto engine = make_case_engine(kind);
      x.combine(combos, *engine, *results[kind == EngineKind::kBatched]);
    }
    EXPECT_EQ(std::memcmp(&results[0]->piles, &results[1]->piles, sizeof(PileEnvelope)), 0);
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(std::memcmp(&results[0]->row[k], &results[1]->row[k], sizeof results[0]->row[k]),
                0);
  }
}

}  // namespace
}  // namespace pilefoot

namespace pilefoot {
namespace {

/// Every case a walk is told of, with the resultants it runs with.
struct Recorded : CaseWalk, CaseObserver {
  struct Case {
    LoadCase c;
    Resultants r;
  };
  std::vector<Case> cases;
  const Resultants* r = nullptr;  ///< the groups' resultants
  void add(const LoadCase& c, const Resultants& rc, int, int, bool) override {
    cases.push_back({c, rc});
  }
  void case_done(const LoadCase& c) override { cases.push_back({c, *r}); }
};

bool same(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

// A combination by kind with factors of 1 on the dead load, the footing,
// the surcharge and the live load forms, for each live-load set, the very
// case Group I runs: the same loads and resultants, bit for bit (and one
// case more, of the permanent loads alone).
TEST(Combinations, ByKindWithFactorsOfOneIsGroupOneBitForBit) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    Generated x(seed);
    const auto engine = make_case_engine(EngineKind::kPlain);
    Recorded groups;
    groups.r = x.r.get();
    auto ge = std::make_unique<Envelopes>();
    Held sets(x.LL);
    ASSERT_EQ(analyse_cases(*x.p, *x.g, *x.r, x.plan, Rules{}, sets, *engine, *ge, &groups),
              Outcome::kComplete);
    Combination c{"ONES"};
    c[Kind::DC] = KindFactor::one(1), c[Kind::EV] = KindFactor::one(1);
    c[Kind::LL] = KindFactor::one(1);
    Recorded kinds;
    auto out = std::make_unique<CombinationEnvelopes>();
    ASSERT_EQ(x.combine({c}, *engine, *out, &kinds), Outcome::kComplete);
    ASSERT_EQ(kinds.cases.size(), x.LL.size() + 1);  // none, then each set
    std::size_t matched = 0;
    for (const Recorded::Case& g : groups.cases) {
      if (g.c.IGRP != 1) continue;
      const Recorded::Case& k = kinds.cases[g.c.LLSET];
      EXPECT_TRUE(same(&k.c.T, &g.c.T, sizeof g.c.T)) << seed;
      EXPECT_TRUE(same(k.c.CP, g.c.CP, sizeof g.c.CP)) << seed;
      EXPECT_TRUE(same(k.c.CMY, g.c.CMY, sizeof g.c.CMY)) << seed;
      EXPECT_TRUE(same(k.c.CHX, g.c.CHX, sizeof g.c.CHX)) << seed;
      EXPECT_EQ(k.c.HXT, g.c.HXT) << seed;
      EXPECT_EQ(k.c.HYT, g.c.HYT) << seed;
      EXPECT_EQ(k.c.FACT, g.c.FACT) << seed;
      EXPECT_EQ(k.r.WFTG, g.r.WFTG) << seed;
      EXPECT_EQ(k.r.WPL, g.r.WPL) << seed;
      EXPECT_TRUE(same(&k.r.DLT, &g.r.DLT, sizeof g.r.DLT)) << seed;
      ++matched;
    }
    EXPECT_EQ(matched, x.LL.size());
  }
}

// The maximum and the minimum of a permanent kind form a block each; the
// envelope over the blocks is the envelope of the cases one by one.
TEST(Combinations, BlocksOfPermanentChoicesFoldAsTheirCases) {
  Generated x(11);
  const auto engine = make_case_engine(EngineKind::kPlain);
  Combination both{"BOTH"};
  both[Kind::DC] = KindFactor::pair(1.25, 0.9);
  both[Kind::LL] = KindFactor::one(1.75);
  auto out = std::make_unique<CombinationEnvelopes>();
  ASSERT_EQ(x.combine({both}, *engine, *out), Outcome::kComplete);
  // The two blocks as two combinations of one factor each.
  Combination hi{"HI"}, lo{"LO"};
  hi[Kind::DC] = KindFactor::one(1.25), lo[Kind::DC] = KindFactor::one(0.9);
  hi[Kind::LL] = lo[Kind::LL] = KindFactor::one(1.75);
  auto apart = std::make_unique<CombinationEnvelopes>();
  ASSERT_EQ(x.combine({hi, lo}, *engine, *apart), Outcome::kComplete);
  const Problem& p = *x.p;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      EXPECT_EQ(out->piles.PMAX[i][j], apart->piles.PMAX[i][j]);
      EXPECT_EQ(out->piles.PMIN[i][j], apart->piles.PMIN[i][j]);
    }
  for (int i = 1; i <= p.NROW; ++i) {
    const SectionEnvelope& a = out->row[0][i];
    const SectionEnvelope& h = apart->row[0][i];
    const SectionEnvelope& l = apart->row[1][i];
    EXPECT_EQ(a.MMAX, std::max(h.MMAX, l.MMAX));
    EXPECT_EQ(a.MMIN, std::min(h.MMIN, l.MMIN));
  }
}

// One limit on the cases of every combination, whichever keys it takes:
// the old keys' alone past it, and the old keys' with those by kind.
TEST(Combinations, OneLimitOverEveryCombination) {
  ProblemInput in;
  in.problem.NG2 = 50, in.problem.NG3 = 41;
  in.LL.resize(50);
  in.problem.NLL = 50;
  Combination old{"OLD", LimitState::kNone, 1, 1, 1, 1, 1, 1};  // 50 x 50 x 41 = 102,500
  in.combinations = {old};
  EXPECT_NE(CombinationCases(in).refusal().find("102500 of them the old keys'"), std::string::npos);

  in.problem.NG3 = 20;  // 50,000 of the old keys
  in.combinations = {old};
  Combination kinds{"BY KIND"};
  kinds[Kind::LL] = KindFactor::one(1.75);
  kinds[Kind::WS] = KindFactor::one(1.0);
  for (int k = 0; k < 150; ++k)
    in.loads.push_back({"lane", Kind::LL, "", {}}), in.loads.push_back({"wind", Kind::WS, "", {}});
  in.combinations.push_back(kinds);
  // The live-load sets and Group II cases are LL and WS loads too: 200 each.
  EXPECT_EQ(CombinationCases(in).refusal(), "");  // 50,000 + 201 x 201 = 90,401
  in.combinations.push_back(kinds);
  in.combinations.push_back(kinds);
  const std::string why = CombinationCases(in).refusal();
  EXPECT_NE(why.find("the combinations form 171,203 cases, more than the 100,000"),
            std::string::npos)
      << why;
}

}  // namespace
}  // namespace pilefoot
