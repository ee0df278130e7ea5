#include "analysis/resultants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace pilefoot {
namespace {

std::unique_ptr<Model> footing(float SGAM, float SDEP, float GAMW) {
  auto m = std::make_unique<Model>();
  m->FLEN = 8, m->FWID = 2.5f, m->FTHK = 0.5f, m->GAMW = GAMW, m->SDEP = SDEP,
  m->SGAM = SGAM, m->NCOL = 1;
  return m;
}

TEST(Resultants, FootingWeight) {
  const struct {
    float SGAM, SDEP, GAMW, WFTG;
  } cases[] = {{10, 2, 90, 800}, {0, 2, 90, 600}, {10, 0, 90, 600}, {10, 2, 150, 200}};
  for (const auto& c : cases) {
    auto m = footing(c.SGAM, c.SDEP, c.GAMW);
    load_resultants(*m);
    EXPECT_EQ(m->AREA, 20.0f);
    EXPECT_EQ(m->WFTG, c.WFTG);
    EXPECT_EQ(m->WPL, c.WFTG / 8);
  }
}

TEST(Resultants, WeightOverTheCentroidGivesNoMoment) {
  auto m = footing(10, 2, 90);
  m->XOFF = 1, m->YOFF = 0.25f, m->XBAR = 3, m->YBAR = 1;  // centre at (3, 1)
  load_resultants(*m);
  EXPECT_EQ(m->DLTMX, 0.0f);
  EXPECT_EQ(m->DLTMY, 0.0f);
  EXPECT_EQ(m->DLTP, 800.0f);
}

TEST(Resultants, TotalsRule) {
  Model m;
  m.NCOL = 2;
  m.HARM = 4;
  m.XCOL[1] = 2, m.YCOL[1] = -1;
  m.XCOL[2] = 0, m.YCOL[2] = 0;
  m.G2P[1][1] = 100, m.G2MX[1][1] = 10, m.G2MY[1][1] = 20, m.G2HY[1][1] = 5,
  m.G2HX[1][1] = 3;
  m.G2P[1][2] = 100;  // at the centroid: only the vertical total
  m.NG2 = 1;
  m.FLEN = 1;
  load_resultants(m);
  EXPECT_EQ(m.G2TMX[1], -70.0f);
  EXPECT_EQ(m.G2TMY[1], -168.0f);
  EXPECT_EQ(m.G2TP[1], 200.0f);
}

TEST(Resultants, NoColumnsLeavesTheWeightTermsAndZeroCaseTotals) {
  Model m;
  m.FLEN = 10, m.FWID = 4, m.FTHK = 1, m.XOFF = 1, m.YBAR = 0.5f, m.NG2 = 1, m.NG3 = 1;
  m.G2TP[1] = m.G3TP[1] = 99;  // from an earlier problem
  load_resultants(m);
  EXPECT_EQ(m.WFTG, 6000.0f);
  EXPECT_EQ(m.DLTP, m.WFTG);
  EXPECT_EQ(m.DLTMX, (2.0f - 0.5f) * 6000.0f);
  EXPECT_EQ(m.DLTMY, (1.0f - 5.0f) * 6000.0f);
  EXPECT_EQ(m.G2TP[1], 0.0f);
  EXPECT_EQ(m.G3TP[1], 0.0f);
}

TEST(Resultants, ZeroLengthGivesANonFiniteWeightPerLength) {
  Model m;
  m.FWID = 2, m.FTHK = 1;
  load_resultants(m);
  EXPECT_TRUE(std::isnan(m.WPL));  // 0/0
}

}  // namespace
}  // namespace pilefoot
