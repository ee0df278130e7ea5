#include "analysis/design_sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "analysis/walk.h"

namespace pilefoot {
namespace {

/// A footing 20 ft long on rows at `rows`, one or two columns, one case of
/// the dead load and a live load (factor 1), analysed.
struct Layout {
  std::unique_ptr<Problem> p = std::make_unique<Problem>();
  std::unique_ptr<PileGroup> g = std::make_unique<PileGroup>();
  std::unique_ptr<Resultants> r = std::make_unique<Resultants>();
  std::unique_ptr<PileLoads> loads = std::make_unique<PileLoads>();
  std::unique_ptr<PileEnvelope> piles = std::make_unique<PileEnvelope>();
  std::unique_ptr<SectionEnvelopes> sections = std::make_unique<SectionEnvelopes>();
  SectionPlan plan;
  LoadCase c;

  Layout(std::initializer_list<float> rows, std::initializer_list<float> columns) {
    Problem& q = *p;
    std::fill(std::begin(q.XCOL), std::end(q.XCOL), kEndMarker);
    q.FLEN = 20, q.FWID = 6, q.FTHK = 3, q.YOFF = 3, q.XOFF = 0, q.HARM = 2;
    for (float x : rows) {
      ++q.NROW;
      q.XROW[q.NROW] = x, q.NPILE[q.NROW] = 2;
      q.YPILE[q.NROW][1] = -2, q.YPILE[q.NROW][2] = 2;
    }
    for (float x : columns) {
      ++q.NCOL;
      q.XCOL[q.NCOL] = x;
      q.DL.P[q.NCOL] = 150000, q.DL.MY[q.NCOL] = 20000.0f * q.NCOL, q.DL.HX[q.NCOL] = 2500;
    }
    pile_group_geometry(q, *g);
    load_resultants(q, *g, *r);
    plan_sections(q, *g, Rules{}, plan);
    c.IGRP = 1, c.FACT = 1, c.LLSET = 1;
    c.T = Totals{};
    for (int j = 1; j <= q.NCOL; ++j) {
      c.CP[j] = q.DL.P[j] + 40000, c.CMY[j] = q.DL.MY[j], c.CHX[j] = q.DL.HX[j];
      ColumnLoads live;
      live.P[j] = 40000;
      add_totals(q, *g, live, c.T);
    }
    pile_reactions(q, *g, *r, c, true, *loads, *piles);
    walk_case(q, *r, plan, c, *loads, *sections);
  }
  FreeBody at(float X) const { return free_body(*p, *g, *r, c, *loads, X); }
};

constexpr double kTolerance = 2e-6;  // of the loads' scale, for single roundings

// At every row and column the free body gives the walk's shears and
// moments, on layouts the walk takes in every order.
TEST(DesignSections, FreeBodyIsTheWalkAtRowsAndColumns) {
  const Layout layouts[] = {Layout({3, 17}, {10}),         // a column between two rows
                            Layout({3, 10.5f, 17}, {10}),  // a column near a row
                            Layout({3, 11}, {16}),         // a column beyond the last row
                            Layout({5, 15}, {2, 12})};     // a column before the first row
  for (const Layout& l : layouts) {
    const double scale = std::fabs(l.r->DLT.TP) * l.p->FLEN;
    for (int i = 1; i <= l.p->NROW; ++i) {
      const FreeBody f = l.at(l.p->XROW[i]);
      const SectionEnvelope& s = l.sections->row[1][i];
      EXPECT_NEAR(f.VL, s.VLMAX, kTolerance * scale) << "row " << i;
      EXPECT_NEAR(f.VR, s.VRMAX, kTolerance * scale) << "row " << i;
      EXPECT_NEAR(f.ML, s.MMAX, kTolerance * scale) << "row " << i;
    }
    for (int j = 1; j <= l.p->NCOL; ++j) {
      const FreeBody f = l.at(l.p->XCOL[j]);
      const SectionEnvelope& s = l.sections->col[1][j];
      EXPECT_NEAR(f.VL, s.VLMAX, kTolerance * scale) << "column " << j;
      EXPECT_NEAR(f.VR, s.VRMAX, kTolerance * scale) << "column " << j;
      EXPECT_NEAR(std::max(f.ML, f.MR), s.MMAX, kTolerance * scale) << "column " << j;
      EXPECT_NEAR(std::min(f.ML, f.MR), s.MMIN, kTolerance * scale) << "column " << j;
    }
    // Beyond either end the whole footing is in equilibrium.
    for (float X : {-1.0f, 0.0f, 20.0f, 23.0f}) {
      if (X <= 0 && l.p->XROW[1] <= 0) continue;
      const FreeBody f = l.at(X);
      EXPECT_NEAR(f.VR, 0, kTolerance * scale) << "at " << X;
      EXPECT_NEAR(f.MR, 0, kTolerance * scale) << "at " << X;
    }
  }
}

// By hand: rows at 3 and 17 ft, a column at 10 ft with 190,000 lb and
// 20,000 lb-ft (HX 2,500 lb x 2 ft adds 5,000), the footing 20 x 6 x 3 ft
// (54,000 lb, 2,700 lb/ft).  The rows carry 122,000 lb each, +/- 25,000 x 7 /
// 196 (the four piles' x squared) = 892.86 a pile: row 1 123,785.71 lb.  At
// x = 6 ft (the left face of a 3 ft column less an effective depth of
// 2.5 ft): V = 123,785.71 - 2,700 x 6, M = 123,785.71 x 3 - 2,700 x 36 / 2.
TEST(DesignSections, ByHand) {
  const Layout l({3, 17}, {10});
  const FreeBody f = l.at(6);
  EXPECT_NEAR(f.VL, 123785.714 - 16200, 0.05);
  EXPECT_NEAR(f.ML, 123785.714 * 3 - 48600, 0.2);
  DesignInput in;
  in.BX[1] = 3, in.DEPTH = 2.5f;
  const auto at = design_sections(*l.p, in);
  ASSERT_EQ(at.size(), 4u);
  EXPECT_EQ(at[0].label, "C1-left-d");
  EXPECT_EQ(at[0].X, 6.0f);
  EXPECT_EQ(at[1].label, "C1-left-face");
  EXPECT_EQ(at[1].X, 8.5f);
  EXPECT_EQ(at[3].label, "C1-right-d");
  EXPECT_EQ(at[3].X, 14.0f);
}

}  // namespace
}  // namespace pilefoot
