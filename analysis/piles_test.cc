#include "analysis/piles.h"

#include <gtest/gtest.h>

#include <memory>

#include "analysis/geometry.h"

namespace pilefoot {
namespace {

/// Rows at x = -2 and 2 with piles at y = -1, 0 and 1, already shifted.
std::unique_ptr<Model> six_piles() {
  auto m = std::make_unique<Model>();
  m->NROW = 2;
  m->XROW[1] = 0, m->XROW[2] = 4;
  for (int i = 1; i <= 2; ++i) {
    m->NPILE[i] = 3;
    for (int j = 1; j <= 3; ++j) m->YPILE[i][j] = static_cast<float>(j - 2);
  }
  pile_group_geometry(*m);
  init_pile_envelope(*m);
  return m;
}

void set_case(Model& m, float TMX, float TMY, float TP, float FACT, int LLSET, int IGRP,
              int KCASE) {
  m.TMX = TMX, m.TMY = TMY, m.TP = TP, m.FACT = FACT;
  m.LLSET = LLSET, m.IGRP = IGRP, m.KCASE = KCASE;
}

TEST(PileReactions, RigidCapExample) {
  auto m = six_piles();
  m->DLTMX = 30, m->DLTMY = 40, m->DLTP = 500;
  set_case(*m, 10, 8, 100, 1.0f, 2, 1, 0);
  pile_reactions(*m);
  const float expected[3][4] = {{}, {0, 94, 104, 114}, {0, 86, 96, 106}};
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(m->PLOAD[i][j], expected[i][j]) << i << j;
      EXPECT_EQ(m->PMAX[i][j], expected[i][j]);
      EXPECT_EQ(m->KMAX[i][j], 210);
      EXPECT_EQ(m->KMIN[i][j], 210);
    }
  EXPECT_EQ(m->PROW[1], 312.0f);
  EXPECT_EQ(m->PROW[2], 288.0f);
}

TEST(PileReactions, NoMomentOnASymmetricGroupGivesEveryPileTheAverage) {
  auto m = six_piles();
  set_case(*m, 0, 0, 600, 0.8f, 0, 2, 1);
  pile_reactions(*m);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m->PLOAD[i][j], 80.0f);
}

TEST(PileReactions, EqualLoadsKeepTheEarlierMaximumAndTakeTheLaterMinimum) {
  auto m = six_piles();
  set_case(*m, 0, 0, 600, 1.0f, 0, 2, 1);
  pile_reactions(*m);
  set_case(*m, 0, 0, 600, 1.0f, 0, 2, 2);
  pile_reactions(*m);
  EXPECT_EQ(m->KMAX[1][1], 21);
  EXPECT_EQ(m->KMIN[1][1], 22);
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
      {6.0e7f, true, 1.0e7f, 1.0e7f, 21, 21},
      {-6.0e7f, true, -1.0e7f, -1.0e7f, 21, 21},
      {6.0e7f, false, 1.0e7f, 999999.0f, 21, 0},
      {-6.0e7f, false, -999999.0f, -1.0e7f, 0, 21},
  };
  for (const auto& c : cases) {
    auto m = six_piles();
    set_case(*m, 0, 0, c.TP, 1.0f, 0, 2, 1);
    pile_reactions(*m, c.first);
    EXPECT_EQ(m->PMAX[1][1], c.PMAX) << c.TP << c.first;
    EXPECT_EQ(m->PMIN[1][1], c.PMIN) << c.TP << c.first;
    EXPECT_EQ(m->KMAX[1][1], c.KMAX) << c.TP << c.first;
    EXPECT_EQ(m->KMIN[1][1], c.KMIN) << c.TP << c.first;
  }
}

TEST(PileReactions, LaterCasesCompareWithTheFirst) {
  auto m = six_piles();
  set_case(*m, 0, 0, 6.0e7f, 1.0f, 0, 2, 1);
  pile_reactions(*m, true);
  set_case(*m, 0, 0, 1.2e8f, 1.0f, 0, 2, 2);
  pile_reactions(*m);
  EXPECT_EQ(m->PMAX[2][3], 2.0e7f);
  EXPECT_EQ(m->KMAX[2][3], 22);
  EXPECT_EQ(m->PMIN[2][3], 1.0e7f);
  EXPECT_EQ(m->KMIN[2][3], 21);
}

TEST(PileReactions, NotANumberReplacesTheMaximumButNotTheMinimum) {
  auto m = six_piles();
  m->DET = 0;  // piles in a line
  set_case(*m, 0, 0, 600, 1.0f, 0, 2, 1);
  pile_reactions(*m);
  EXPECT_NE(m->PMAX[1][1], m->PMAX[1][1]);
  EXPECT_EQ(m->KMAX[1][1], 21);
  EXPECT_EQ(m->PMIN[1][1], 999999.0f);
  EXPECT_EQ(m->KMIN[1][1], 0);
  // As the first case of a problem it is both.
  init_pile_envelope(*m);
  pile_reactions(*m, true);
  EXPECT_NE(m->PMIN[1][1], m->PMIN[1][1]);
  EXPECT_EQ(m->KMIN[1][1], 21);
}

TEST(PileReactions, UnsymmetricGroupIsInEquilibrium) {
  auto m = std::make_unique<Model>();
  const float rows[3][5] = {{-4.5f, 0.5f, 2, 3.5f}, {0, -1, 1.5f, 2.25f, 4}, {6, 0, 3}};
  const int counts[3] = {3, 4, 2};
  m->NROW = 3;
  for (int i = 1; i <= 3; ++i) {
    m->XROW[i] = rows[i - 1][0];
    m->NPILE[i] = counts[i - 1];
    for (int j = 1; j <= counts[i - 1]; ++j) m->YPILE[i][j] = rows[i - 1][j];
  }
  pile_group_geometry(*m);
  init_pile_envelope(*m);
  m->DLTMX = 1234, m->DLTMY = -5678, m->DLTP = 9000;
  set_case(*m, 321, 765, 4000, 0.8f, 3, 3, 2);
  pile_reactions(*m);
  double sum = 0, sum_y = 0, sum_x = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= m->NPILE[i]; ++j) {
      sum += m->PLOAD[i][j];
      sum_y += m->PLOAD[i][j] * m->YPILE[i][j];
      sum_x += m->PLOAD[i][j] * m->XROW[i];
    }
  EXPECT_NEAR(sum, 13000 * 0.8, 1e-2);
  EXPECT_NEAR(sum_y, (321 + 1234) * 0.8, 1e-2);
  EXPECT_NEAR(sum_x, -(765 - 5678) * 0.8, 1e-2);
  EXPECT_EQ(m->KMAX[1][1], 332);
}

}  // namespace
}  // namespace pilefoot
