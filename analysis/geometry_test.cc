/*
 * Checks the centroid, second moments and shifted positions on small groups that can be worked by
 * hand. A helper turns a list of rows into a problem, and each test runs the geometry on it into a
 * fresh group. The cases include rows without piles and a problem with no pile at all.
 */
#include "analysis/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace pilefoot {
namespace {

struct Row {
  float x;
  std::vector<float> y;
};

// Fills the 1-based arrays of the problem from 0-based vectors. NCOL is not set here, so a test
// that needs columns sets it afterwards.
std::unique_ptr<Problem> problem(const std::vector<Row>& rows) {
  auto p = std::make_unique<Problem>();
  p->NROW = static_cast<int>(rows.size());
  for (int i = 1; i <= p->NROW; ++i) {
    p->XROW[i] = rows[i - 1].x;
    p->NPILE[i] = static_cast<int>(rows[i - 1].y.size());
    for (int j = 1; j <= p->NPILE[i]; ++j) p->YPILE[i][j] = rows[i - 1].y[j - 1];
  }
  for (float& x : p->XCOL) x = kEndMarker;
  return p;
}

TEST(Geometry, Examples) {
  const struct {
    // In the second case x = (0 + 3*10)/4 = 7.5, and SXX = 7.5^2 + 3*2.5^2 = 75.
    std::vector<Row> rows;
    float NPTOT, XBAR, YBAR, SXX, SYY, SXY, DET;
  } cases[] = {
      {{{0, {-1, 0, 1}}, {4, {-1, 0, 1}}}, 6, 2, 0, 24, 4, 0, 96},
      {{{0, {0}}, {10, {-2, 0, 2}}}, 4, 7.5f, 0, 75, 8, 0, 600},
      // Not symmetric about the x axis: a product of inertia.
      {{{0, {0, 2}}, {3, {0, 2, 4}}}, 5, 1.8f, 1.6f, 10.8f, 11.2f, 3.6f, 108},
      // A row declared without piles adds nothing.
      {{{0, {-1, 1}}, {50, {}}, {4, {-1, 1}}}, 4, 2, 0, 16, 4, 0, 64},
  };
  for (const auto& c : cases) {
    auto g = std::make_unique<PileGroup>();
    pile_group_geometry(*problem(c.rows), *g);
    EXPECT_EQ(g->NPTOT, c.NPTOT);
    EXPECT_FLOAT_EQ(g->XBAR, c.XBAR);
    EXPECT_FLOAT_EQ(g->YBAR, c.YBAR);
    EXPECT_NEAR(g->SXX, c.SXX, 1e-5 * c.SXX);
    EXPECT_NEAR(g->SYY, c.SYY, 1e-5 * c.SYY);
    // An absolute tolerance, since a relative one would be zero where SXY is expected to be 0.
    EXPECT_NEAR(g->SXY, c.SXY, 1e-5);
    EXPECT_NEAR(g->DET, c.DET, 1e-5 * c.DET);
  }
}

TEST(Geometry, ShiftsEveryPositionAndKeepsTheEndMarkers) {
  // The empty row at 50 has no weight in the centroid, which stays at x = (3*0 + 3*4)/6 = 2.
  auto p = problem({{0, {-1, 0, 1}}, {50, {}}, {4, {-1, 0, 1}}});
  p->NCOL = 2;
  p->XCOL[1] = 1;
  p->YCOL[1] = 0.5f;
  p->XCOL[2] = 3;
  auto g = std::make_unique<PileGroup>();
  pile_group_geometry(*p, *g);
  EXPECT_EQ(g->XROW[1], -2.0f);
  EXPECT_EQ(g->XROW[2], 48.0f);  // shifted though it has no pile
  EXPECT_EQ(g->XROW[3], 2.0f);
  EXPECT_EQ(g->YPILE[3][1], -1.0f);
  EXPECT_EQ(g->YPILE_WIDE[3][3], 1.0);
  EXPECT_EQ(g->XCOL[1], -1.0f);
  EXPECT_EQ(g->YCOL[1], 0.5f);
  for (int k = 3; k <= 5; ++k) EXPECT_EQ(g->XCOL[k], kEndMarker);
  EXPECT_EQ(p->XROW[1], 0.0f);  // the problem stays as read
}

TEST(Geometry, NoPilesGivesNoFiniteCentroid) {
  auto g = std::make_unique<PileGroup>();
  pile_group_geometry(*problem({{0, {}}}), *g);  // no trap: the run goes on
  EXPECT_TRUE(std::isnan(g->XBAR));
  EXPECT_TRUE(std::isnan(g->XROW[1]));
}

}  // namespace
}  // namespace pilefoot
