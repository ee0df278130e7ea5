#include "analysis/sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "recio/cpu.h"

namespace pilefoot {
namespace {

struct Seen {
  int code;
  float FACT;
  Pass IPASS;
};

class Recorder : public CaseObserver {
 public:
  void case_done(const LoadCase& c) override { seen.push_back({c.code(), c.FACT, c.IPASS}); }
  std::vector<Seen> seen;
};

/// Live-load sets whose P of column 1 is 100 times the set number; the set
/// `wrong` is a card of another type.
class Sets : public LiveLoadSets {
 public:
  explicit Sets(int wrong = 0) : wrong_(wrong) {}
  Outcome read(int LLSET, ColumnLoads& LL) override {
    ++reads;
    LL = ColumnLoads{};
    LL.P[1] = 100.0f * LLSET;
    return LLSET == wrong_ ? Outcome::kOutOfOrder : Outcome::kComplete;
  }
  int reads = 0;

 private:
  int wrong_;
};

/// A one-column footing on two rows of two piles, analysed.
struct Footing {
  std::unique_ptr<Problem> p = std::make_unique<Problem>();
  std::unique_ptr<PileGroup> g = std::make_unique<PileGroup>();
  std::unique_ptr<Resultants> r = std::make_unique<Resultants>();
  SectionPlan plan;
  std::unique_ptr<Envelopes> e = std::make_unique<Envelopes>();
  Recorder recorder;
  EngineKind kind = EngineKind::kPlain;

  Outcome analyse(LiveLoadSets& sets, const Rules& rules = {}) {
    const std::unique_ptr<CaseEngine> engine = make_case_engine(kind);
    pile_group_geometry(*p, *g);
    load_resultants(*p, *g, *r);
    plan_sections(*p, *g, rules, plan);
    return analyse_cases(*p, *g, *r, plan, rules, sets, *engine, *e, &recorder);
  }
};

Footing footing(int NG2, int NLL, int NG3, EngineKind kind) {
  Footing f;
  f.kind = kind;
  Problem& p = *f.p;
  p.FLEN = 10;
  p.FWID = 4;
  p.NROW = 2;
  p.NCOL = 1;
  p.NG2 = NG2;
  p.NLL = NLL;
  p.NG3 = NG3;
  p.XROW[1] = 1;
  p.XROW[2] = 9;
  p.NPILE[1] = p.NPILE[2] = 2;
  p.YPILE[1][1] = p.YPILE[2][1] = -1;
  p.YPILE[1][2] = p.YPILE[2][2] = 1;
  for (float& x : p.XCOL) x = kEndMarker;
  p.XCOL[1] = 5;
  for (int c = 1; c <= NG3; ++c) p.G3[c].P[1] = 1000.0f * c;
  return f;
}

/// Every engine, each with its own kernels; the batched one skipped where
/// the processor cannot run it (it would be the plain one again).
class Sequencer : public testing::TestWithParam<EngineKind> {
 protected:
  void SetUp() override {
    if (GetParam() == EngineKind::kBatched && !processor().avx2)
      GTEST_SKIP() << "the batched engine needs AVX2, which this processor lacks";
  }
};

std::string engine_name(const testing::TestParamInfo<EngineKind>& info) {
  return info.param == EngineKind::kPlain ? "Plain" : "Batched";
}

INSTANTIATE_TEST_SUITE_P(Engines, Sequencer,
                         testing::Values(EngineKind::kPlain, EngineKind::kBatched), engine_name);

TEST_P(Sequencer, CaseOrderCodesFactorsAndPasses) {
  const struct {
    int NG2, NLL, NG3;
    std::vector<Seen> expected;
  } cases[] = {
      {2,
       2,
       1,
       {{201, 0.8f, Pass::kFirst},
        {202, 0.8f, Pass::kLater},
        {1100, 1.0f, Pass::kFirst},
        {1301, 0.8f, Pass::kFirst},
        {2100, 1.0f, Pass::kLater},
        {2301, 0.8f, Pass::kLater}}},
      // Group III case 2 of set 1 is a later case of its group.
      {1,
       2,
       2,
       {{201, 0.8f, Pass::kFirst},
        {1100, 1.0f, Pass::kFirst},
        {1301, 0.8f, Pass::kFirst},
        {1302, 0.8f, Pass::kLater},
        {2100, 1.0f, Pass::kLater},
        {2301, 0.8f, Pass::kLater},
        {2302, 0.8f, Pass::kLater}}},
  };
  for (const auto& c : cases) {
    Footing f = footing(c.NG2, c.NLL, c.NG3, GetParam());
    Sets sets;
    ASSERT_EQ(f.analyse(sets), Outcome::kComplete);
    EXPECT_EQ(sets.reads, c.NLL);
    const auto& seen = f.recorder.seen;
    ASSERT_EQ(seen.size(), c.expected.size());
    for (size_t k = 0; k < seen.size(); ++k) {
      EXPECT_EQ(seen[k].code, c.expected[k].code) << k;
      EXPECT_EQ(seen[k].FACT, c.expected[k].FACT) << k;
      EXPECT_EQ(seen[k].IPASS, c.expected[k].IPASS) << k;
    }
  }
}

// The Group III envelope holds the extremes of all its cases, not only the
// last one's: the cases after the first compare.
TEST_P(Sequencer, LaterGroupThreeCasesCompareWithTheFirst) {
  const auto group3 = [kind = GetParam()](std::vector<float> loads) {
    Footing f = footing(0, 1, static_cast<int>(loads.size()), kind);
    for (size_t c = 0; c < loads.size(); ++c) f.p->G3[c + 1].P[1] = loads[c];
    Sets sets;
    EXPECT_EQ(f.analyse(sets), Outcome::kComplete);
    return f;
  };
  const Footing both = group3({90000, 1000});
  const Footing first = group3({90000});
  const Footing second = group3({1000});
  const auto larger = [](float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; };
  const auto expect_extremes = [&](const SectionEnvelope& e, const SectionEnvelope& a,
                                   const SectionEnvelope& b) {
    EXPECT_EQ(e.MMAX, std::max(a.MMAX, b.MMAX));
    EXPECT_EQ(e.MMIN, std::min(a.MMIN, b.MMIN));
    EXPECT_EQ(e.VLMAX, larger(a.VLMAX, b.VLMAX));
    EXPECT_EQ(e.VRMAX, larger(a.VRMAX, b.VRMAX));
  };
  const SectionEnvelopes& s = both.e->sections;
  const SectionEnvelopes& s1 = first.e->sections;
  const SectionEnvelopes& s2 = second.e->sections;
  for (int i = 1; i <= 2; ++i) expect_extremes(s.row[3][i], s1.row[3][i], s2.row[3][i]);
  expect_extremes(s.col[3][1], s1.col[3][1], s2.col[3][1]);
  // The first case's column shear governs: the second alone would differ.
  EXPECT_NE(both.e->sections.col[3][1].VRMAX, second.e->sections.col[3][1].VRMAX);
}

// A group with one case names it everywhere; of two live-load sets the
// heavier governs the column's moment and shears.
TEST_P(Sequencer, GoverningCasesOfTheSectionEnvelopes) {
  Footing f = footing(1, 2, 0, GetParam());
  Sets sets;  // set 2 twice as heavy as set 1
  ASSERT_EQ(f.analyse(sets), Outcome::kComplete);
  const SectionEnvelopes& s = f.e->sections;
  for (const SectionEnvelope* e : {&s.row[2][1], &s.row[2][2], &s.col[2][1]})
    for (int code : {e->KMMAX, e->KMMIN, e->KVLMAX, e->KVRMAX}) EXPECT_EQ(code, 201);
  EXPECT_EQ(s.col[1][1].KMMAX, 2100);
  EXPECT_EQ(s.col[1][1].KVRMAX, 2100);
  EXPECT_EQ(s.col[1][1].KVLMAX, 2100);
  for (int code : {s.col[3][1].KMMAX, s.row[3][1].KVLMAX}) EXPECT_EQ(code, 0);  // no case
}

TEST_P(Sequencer, NoCaseLeavesTheStartingValues) {
  Footing f = footing(0, 0, 3, GetParam());
  f.e->sections.row[2][1].MMAX = 77;  // from an earlier problem
  Sets sets;
  ASSERT_EQ(f.analyse(sets), Outcome::kComplete);
  EXPECT_TRUE(f.recorder.seen.empty());
  EXPECT_EQ(f.e->piles.PMAX[1][1], -999999.0f);
  EXPECT_EQ(f.e->piles.PMIN[2][2], 999999.0f);
  EXPECT_EQ(f.e->piles.KMAX[1][1], 0);
  EXPECT_EQ(f.e->sections.row[2][1].MMAX, 0.0f);
}

TEST_P(Sequencer, TheFirstCaseSetsThePileEnvelopeUnlessLegacy) {
  Footing f = footing(1, 0, 0, GetParam());
  f.p->G2[1].P[1] = 1.0e8f;  // every pile beyond 999999
  Sets sets;
  ASSERT_EQ(f.analyse(sets), Outcome::kComplete);
  EXPECT_EQ(f.e->piles.KMIN[1][1], 201);
  EXPECT_GT(f.e->piles.PMIN[1][1], 999999.0f);

  Footing legacy = footing(1, 0, 0, GetParam());
  legacy.p->G2[1].P[1] = 1.0e8f;
  ASSERT_EQ(legacy.analyse(sets, Rules{true, {}}), Outcome::kComplete);
  EXPECT_EQ(legacy.e->piles.KMIN[1][1], 0);
  EXPECT_EQ(legacy.e->piles.PMIN[1][1], 999999.0f);
}

TEST_P(Sequencer, WrongCardForALiveLoadSetAbandonsAfterTheCasesBeforeIt) {
  Footing f = footing(1, 3, 0, GetParam());
  Sets sets(2);
  EXPECT_EQ(f.analyse(sets), Outcome::kOutOfOrder);
  EXPECT_EQ(f.recorder.seen.size(), 2u);  // Group II case 1 and set 1
  EXPECT_EQ(sets.reads, 2);
}

TEST_P(Sequencer, NoPileRowAbandonsAtTheFirstCase) {
  Footing f = footing(1, 0, 0, GetParam());
  f.p->NROW = 0;
  Sets sets;
  EXPECT_EQ(f.analyse(sets), Outcome::kOutOfOrder);
}

}  // namespace
}  // namespace pilefoot
