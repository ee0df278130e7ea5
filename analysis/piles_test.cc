/*
 * Runs pile_reactions on small pile groups and checks the pile loads, row totals and envelopes
 * against hand-worked values and equilibrium. A group is laid out first, then its geometry is
 * formed and its envelope initialised, and only then are cases set and run. The envelope persists
 * between runs of one group, which is how the tests fold one case into another.
 */
#include "analysis/piles.h"

#include <gtest/gtest.h>

#include <memory>

#include "analysis/geometry.h"

namespace pilefoot {
namespace {

/// A pile group and one case on it.
struct Group {
  std::unique_ptr<Problem> p = std::make_unique<Problem>();
  std::unique_ptr<PileGroup> g = std::make_unique<PileGroup>();
  Resultants r;
  LoadCase c;
  std::unique_ptr<PileLoads> loads = std::make_unique<PileLoads>();
  std::unique_ptr<PileEnvelope> e = std::make_unique<PileEnvelope>();

  // By default a case is compared with the stored envelope, so init_pile_envelope must have run
  // first.
  void run(bool sets_envelope = false) { pile_reactions(*p, *g, r, c, sets_envelope, *loads, *e); }
  void set_case(float TMX, float TMY, float TP, float FACT, int LLSET, int IGRP, int KCASE) {
    c.T = {TMX, TMY, TP};
    c.FACT = FACT;
    c.LLSET = LLSET;
    c.IGRP = IGRP;
    c.KCASE = KCASE;
  }
};

/// Rows at x = -2 and 2 (after the shift) with piles at y = -1, 0 and 1.
Group six_piles() {
  Group s;
  s.p->NROW = 2;
  // Row 1 stays at x = 0, so the centroid is at x = 2 and the rows shift to -2 and 2.
  s.p->XROW[2] = 4;
  for (int i = 1; i <= 2; ++i) {
    s.p->NPILE[i] = 3;
    for (int j = 1; j <= 3; ++j) s.p->YPILE[i][j] = static_cast<float>(j - 2);
  }
  pile_group_geometry(*s.p, *s.g);
  // Needs NROW and NPILE already set, as it visits just the piles they count.
  init_pile_envelope(*s.p, *s.e);
  return s;
}

TEST(PileReactions, RigidCapExample) {
  Group m = six_piles();
  // By hand, with S the sum of squared distances: MX = 10 + 30 = 40 over S = 4 gives 10 per foot
  // of y, MY = 8 + 40 = 48 over S = 24 gives 2 per foot of x, and the average is (100 + 500)/6 =
  // 100. The pile at (-2, -1) then carries -10 + 100 + 4 = 94.
  m.r.DLT = {30, 40, 500};
  m.set_case(10, 8, 100, 1.0f, 2, 1, 0);
  m.run();
  const float expected[3][4] = {{}, {0, 94, 104, 114}, {0, 86, 96, 106}};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(m.loads->PLOAD[i][j], expected[i][j]) << i << j;
      EXPECT_EQ(m.e->PMAX[i][j], expected[i][j]);
      // The code packs the case as 1000*LLSET + 100*IGRP + KCASE: set 2, group 1, case 0 is 2100.
      EXPECT_EQ(m.e->KMAX[i][j], 2100);
      EXPECT_EQ(m.e->KMIN[i][j], 2100);
    }
  EXPECT_EQ(m.loads->PROW[1], 312.0f);
  EXPECT_EQ(m.loads->PROW[2], 288.0f);
}

TEST(PileReactions, NoMomentOnASymmetricGroupGivesEveryPileTheAverage) {
  Group m = six_piles();
  // 600 over six piles is 100 each, and the factor 0.8 makes it 80.
  m.set_case(0, 0, 600, 0.8f, 0, 2, 1);
  m.run();
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.loads->PLOAD[i][j], 80.0f);
}

TEST(PileReactions, EqualLoadsKeepTheEarlierMaximumAndTakeTheLaterMinimum) {
  Group m = six_piles();
  m.set_case(0, 0, 600, 1.0f, 0, 2, 1);
  m.run();
  // Same loads, new case number: both differences are zero, so only the codes show which case was
  // kept.
  m.set_case(0, 0, 600, 1.0f, 0, 2, 2);
  m.run();
  EXPECT_EQ(m.e->KMAX[1][1], 201);
  EXPECT_EQ(m.e->KMIN[1][1], 202);
}

// The first case of a problem sets the envelope whatever the load: a load
// beyond the starting values is still a result.  The legacy rules keep the
// starting values (and case 0 0 0) for such a pile.
TEST(PileReactions, FirstCaseSetsTheEnvelopeBeyondTheStartingValues) {
  const struct {
    float TP;  // 6 piles: TP / 6 on each
    bool first;
    float PMAX, PMIN;
    int KMAX, KMIN;
  } cases[] = {
      {6.0e7f, true, 1.0e7f, 1.0e7f, 201, 201},
      {-6.0e7f, true, -1.0e7f, -1.0e7f, 201, 201},
      {6.0e7f, false, 1.0e7f, 999999.0f, 201, 0},
      {-6.0e7f, false, -999999.0f, -1.0e7f, 0, 201},
  };
  // A load of 1.0e7 lies above the starting minimum 999999, so a compared case raises the maximum
  // but leaves the minimum and its code 0 alone; -1.0e7 does the reverse.
  for (const auto& c : cases) {
    Group m = six_piles();
    m.set_case(0, 0, c.TP, 1.0f, 0, 2, 1);
    m.run(c.first);
    EXPECT_EQ(m.e->PMAX[1][1], c.PMAX) << c.TP << c.first;
    EXPECT_EQ(m.e->PMIN[1][1], c.PMIN) << c.TP << c.first;
    EXPECT_EQ(m.e->KMAX[1][1], c.KMAX) << c.TP << c.first;
    EXPECT_EQ(m.e->KMIN[1][1], c.KMIN) << c.TP << c.first;
  }
}

TEST(PileReactions, LaterCasesCompareWithTheFirst) {
  Group m = six_piles();
  m.set_case(0, 0, 6.0e7f, 1.0f, 0, 2, 1);
  // Setting both ends to 1.0e7 here lets the next case, 2.0e7 a pile, move the maximum alone.
  m.run(true);
  m.set_case(0, 0, 1.2e8f, 1.0f, 0, 2, 2);
  m.run();
  EXPECT_EQ(m.e->PMAX[2][3], 2.0e7f);
  EXPECT_EQ(m.e->KMAX[2][3], 202);
  EXPECT_EQ(m.e->PMIN[2][3], 1.0e7f);
  EXPECT_EQ(m.e->KMIN[2][3], 201);
}

TEST(PileReactions, NotANumberReplacesTheMaximumButNotTheMinimum) {
  Group m = six_piles();
  m.g->DET = 0;  // piles in a line
  m.set_case(0, 0, 600, 1.0f, 0, 2, 1);
  m.run();
  // Zero moments over a zero determinant give NaN, which is unequal to itself. Its difference
  // fails the >= 0 test, which replaces the maximum but keeps the minimum.
  EXPECT_NE(m.e->PMAX[1][1], m.e->PMAX[1][1]);
  EXPECT_EQ(m.e->KMAX[1][1], 201);
  EXPECT_EQ(m.e->PMIN[1][1], 999999.0f);
  EXPECT_EQ(m.e->KMIN[1][1], 0);
  // As the first case of a problem it is both.
  init_pile_envelope(*m.p, *m.e);
  m.run(true);
  EXPECT_NE(m.e->PMIN[1][1], m.e->PMIN[1][1]);
  EXPECT_EQ(m.e->KMIN[1][1], 201);
}

TEST(PileReactions, UnsymmetricGroupIsInEquilibrium) {
  Group m;
  // Each row holds x, then its piles' y; counts keeps the zero padding of shorter rows from being
  // read as piles. The uneven layout has a nonzero product of inertia, so each moment affects both
  // coefficients.
  const float rows[3][5] = {{-4.5f, 0.5f, 2, 3.5f}, {0, -1, 1.5f, 2.25f, 4}, {6, 0, 3}};
  const int counts[3] = {3, 4, 2};
  m.p->NROW = 3;
  for (int i = 1; i <= 3; ++i) {
    m.p->XROW[i] = rows[i - 1][0];
    m.p->NPILE[i] = counts[i - 1];
    for (int j = 1; j <= counts[i - 1]; ++j) m.p->YPILE[i][j] = rows[i - 1][j];
  }
  pile_group_geometry(*m.p, *m.g);
  init_pile_envelope(*m.p, *m.e);
  m.r.DLT = {1234, -5678, 9000};
  m.set_case(321, 765, 4000, 0.8f, 3, 3, 2);
  m.run();
  double sum = 0;
  double sum_y = 0;
  double sum_x = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= m.p->NPILE[i]; ++j) {
      const double P = m.loads->PLOAD[i][j];
      sum += P;
      sum_y += P * m.g->YPILE[i][j];
      sum_x += P * m.g->XROW[i];
    }
  // The factored totals must come back: 13000 * 0.8 = 10400 for the load, and the moments from
  // distances to the centroid. The x sum is negated because a pile's load falls as x grows under a
  // positive MY.
  EXPECT_NEAR(sum, 13000 * 0.8, 1e-2);
  EXPECT_NEAR(sum_y, (321 + 1234) * 0.8, 1e-2);
  EXPECT_NEAR(sum_x, -(765 - 5678) * 0.8, 1e-2);
  EXPECT_EQ(m.e->KMAX[1][1], 3302);
}

}  // namespace
}  // namespace pilefoot
