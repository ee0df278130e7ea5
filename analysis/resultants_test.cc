/*
 * Checks the footing weight and the load totals formed from it and from the column loads. Centroid
 * and column positions are written straight into the group, without running the geometry, so each
 * expected value follows from the few inputs a test sets. Fields a test leaves alone count as zero
 * in the expected values.
 */
#include "analysis/resultants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace pilefoot {
namespace {

struct Footing {
  std::unique_ptr<Problem> p = std::make_unique<Problem>();
  std::unique_ptr<PileGroup> g = std::make_unique<PileGroup>();
  std::unique_ptr<Resultants> r = std::make_unique<Resultants>();
  void resultants() { load_resultants(*p, *g, *r); }
};

// The plan area is 8 * 2.5 = 20 and the volume 10, so with GAMW 90 the concrete alone weighs 10 *
// (150 - 90) = 600.
Footing footing(float SGAM, float SDEP, float GAMW, int NCOL = 1) {
  Footing f;
  f.p->FLEN = 8;
  f.p->FWID = 2.5f;
  f.p->FTHK = 0.5f;
  f.p->GAMW = GAMW;
  f.p->SDEP = SDEP;
  f.p->SGAM = SGAM;
  f.p->NCOL = NCOL;
  return f;
}

TEST(Resultants, FootingWeight) {
  // The first case adds a surcharge of (20 - 10) * 10 * 2 = 200 to the 600. With four columns the
  // area left is -20, which takes 400 off.
  const struct {
    float SGAM, SDEP, GAMW;
    int NCOL;
    float WFTG;
  } cases[] = {
      {10, 2, 90, 1, 800},
      {0, 2, 90, 1, 600},
      {10, 0, 90, 1, 600},
      {10, 2, 150, 1, 200},
      // The surcharge area loses 10 a column; below zero it still counts.
      {10, 2, 90, 0, 1000},
      {10, 2, 90, 2, 600},
      {10, 2, 90, 3, 400},
      {10, 2, 90, 4, 200},
      {10, 3, 90, 4, 0},
      {10, 3, 150, 4, -600},
  };
  for (const auto& c : cases) {
    Footing f = footing(c.SGAM, c.SDEP, c.GAMW, c.NCOL);
    f.resultants();
    EXPECT_EQ(f.r->AREA, 20.0f);
    EXPECT_EQ(f.r->WFTG, c.WFTG) << c.NCOL;
    EXPECT_EQ(f.r->WPL, c.WFTG / 8) << c.NCOL;
  }
}

TEST(Resultants, WeightOverTheCentroidGivesNoMoment) {
  Footing f = footing(10, 2, 90);
  // The offsets bring the centroid to half the length and width, 3 + 1 = 4 and 1 + 0.25 = 1.25, so
  // both lever arms vanish.
  f.p->XOFF = 1;
  f.p->YOFF = 0.25f;
  f.g->XBAR = 3;  // the centre at (3, 1)
  f.g->YBAR = 1;
  f.resultants();
  EXPECT_EQ(f.r->DLT.TMX, 0.0f);
  EXPECT_EQ(f.r->DLT.TMY, 0.0f);
  EXPECT_EQ(f.r->DLT.TP, 800.0f);
}

TEST(Resultants, TotalsRule) {
  Footing f;
  f.p->NCOL = 2;
  f.p->HARM = 4;
  f.g->XCOL[1] = 2;
  f.g->YCOL[1] = -1;
  // Column 1 gives TMX = 10 - 100*1 + 5*4 = -70 and TMY = 20 - 100*2 + 3*4 = -168.
  ColumnLoads& G2 = f.p->G2[1];
  G2.P[1] = 100;
  G2.MX[1] = 10;
  G2.MY[1] = 20;
  G2.HY[1] = 5;
  G2.HX[1] = 3;
  G2.P[2] = 100;  // at the centroid: only the vertical total
  f.p->NG2 = 1;
  f.p->FLEN = 1;
  f.resultants();
  EXPECT_EQ(f.r->G2T[1].TMX, -70.0f);
  EXPECT_EQ(f.r->G2T[1].TMY, -168.0f);
  EXPECT_EQ(f.r->G2T[1].TP, 200.0f);
}

TEST(Resultants, NoColumnsLeavesTheWeightTermsAndZeroCaseTotals) {
  Footing f;
  f.p->FLEN = 10;
  f.p->FWID = 4;
  f.p->FTHK = 1;
  f.p->XOFF = 1;
  f.g->YBAR = 0.5f;
  f.p->NG2 = 1;
  f.p->NG3 = 1;
  // Case totals are cleared before they are summed; otherwise the 99 would survive, as there is no
  // column to add.
  f.r->G2T[1].TP = 99;  // from an earlier problem
  f.r->G3T[1].TP = 99;
  f.resultants();
  EXPECT_EQ(f.r->WFTG, 6000.0f);
  EXPECT_EQ(f.r->DLT.TP, f.r->WFTG);
  EXPECT_EQ(f.r->DLT.TMX, (2.0f - 0.5f) * 6000.0f);
  EXPECT_EQ(f.r->DLT.TMY, (1.0f - 5.0f) * 6000.0f);
  EXPECT_EQ(f.r->G2T[1].TP, 0.0f);
  EXPECT_EQ(f.r->G3T[1].TP, 0.0f);
}

TEST(Resultants, ZeroLengthGivesANonFiniteWeightPerLength) {
  Footing f;
  // The length stays 0, so area and weight are 0 too.
  f.p->FWID = 2;
  f.p->FTHK = 1;
  f.resultants();
  EXPECT_TRUE(std::isnan(f.r->WPL));  // 0/0
}

}  // namespace
}  // namespace pilefoot
