#include "analysis/cap_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace pilefoot {
namespace {

// A pile's share beyond a section: all of it from half its size beyond,
// none from half its size inside, in proportion between.
TEST(CapGeometry, ShareBeyondInItsThreeRegions) {
  const struct {
    double beyond, share;
  } cases[] = {{0.9, 1}, {0.5, 1}, {0.25, 0.75}, {0, 0.5}, {-0.3, 0.2}, {-0.5, 0}, {-2, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(share_beyond(c.beyond, 1.0), c.share) << c.beyond;
}

// Inside a perimeter: the rule at the nearest side each way, their product
// at a corner.
TEST(CapGeometry, ShareInside) {
  const CapRect r = {0, 4, 0, 2};
  EXPECT_DOUBLE_EQ(share_inside(r, 2, 1, 1), 1);
  EXPECT_DOUBLE_EQ(share_inside(r, 4.25, 1, 1), 0.25);  // past the right side
  EXPECT_DOUBLE_EQ(share_inside(r, 0.25, 1, 1), 0.75);  // inside the left
  EXPECT_DOUBLE_EQ(share_inside(r, 4, 2, 1), 0.25);     // on a corner
  EXPECT_DOUBLE_EQ(share_inside(r, 5, 1, 1), 0);
}

// A perimeter runs to the cap's edges; only the sides inside count.
TEST(CapGeometry, PerimeterCutByTheEdges) {
  const CapRect cap = {0, 30, -6, 6};
  const struct {
    CapRect r;
    double length;
  } cases[] = {
      {{10, 14, -2, 2}, 16},        // inside
      {{-1, 3, -2, 2}, 4 + 3 + 3},  // past the left end: three sides, two cut
      {{-1, 3, 4, 8}, 3 + 2},       // past a corner: two sides, both cut
      {{0, 4, -2, 2}, 4 + 8},       // a side on the edge is not counted
      {{-2, 32, -8, 8}, 0},         // beyond every edge
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(perimeter_inside(c.r, cap), c.length);
}

TEST(CapGeometry, CircleCutByTheEdges) {
  const CapRect cap = {0, 30, -6, 6};
  const double pi = std::numbers::pi;
  EXPECT_NEAR(circle_inside(10, 0, 2, cap), 4 * pi, 1e-12);
  // Its centre 1 from the left end: the arc beyond is 2*acos(1/2) of it.
  EXPECT_NEAR(circle_inside(1, 0, 2, cap), 2 * (2 * pi - 2 * std::acos(0.5)), 1e-12);
  // At a corner, its centre on both edges: a quarter.
  EXPECT_NEAR(circle_inside(0, 6, 2, cap), pi, 1e-12);
  // Across a strip narrower than it: the arcs within 30 degrees of the axis.
  EXPECT_NEAR(circle_inside(10, 0, 2, {0, 30, -1, 1}), 2 * (2 * pi / 3), 1e-12);
}

TEST(CapGeometry, RoundColumnAsTheSquareOfItsArea) {
  const double side = equivalent_square_side(4);
  EXPECT_NEAR(side * side, std::numbers::pi * 4, 1e-12);
  EXPECT_NEAR(side, 3.5449, 1e-4);
}

// The weights a unit of plan area: the deck's, and as a problem may give
// them (the worked example's cap: 30 x 12 x 4.5 ft, 2 ft of 120 pcf soil,
// three columns).
TEST(CapGeometry, WeightsOfThePlan) {
  Problem p;
  p.FLEN = 30, p.FWID = 12, p.FTHK = 4.5f, p.SDEP = 2, p.SGAM = 120, p.NCOL = 3;
  const CapColumnSize none[kMaxCols + 1] = {};
  CapLayout l = cap_layout(p, none, 1, false);
  EXPECT_DOUBLE_EQ(l.cap_weight, 675);                      // 4.5 x 150
  EXPECT_DOUBLE_EQ(l.surcharge, (360.0 - 30) * 240 / 360);  // 220
  const double fill[kMaxCols + 1] = {0, 12, 12, 12, 99};    // the fourth column is not there
  p.GAMW = 62.4f;
  set_weights(p, 145, fill, l);
  EXPECT_NEAR(l.cap_weight, 4.5 * (145 - 62.4), 1e-4);
  EXPECT_DOUBLE_EQ(l.surcharge, (360.0 - 36) * 240 / 360);
}

TEST(CapGeometry, DistanceToARectangle) {
  const CapRect r = {0, 2, 0, 2};
  EXPECT_EQ(distance_to(r, 1, 1), 0);
  EXPECT_DOUBLE_EQ(distance_to(r, 5, 1), 3);
  EXPECT_DOUBLE_EQ(distance_to(r, 5, 6), 5);
}

}  // namespace
}  // namespace pilefoot
