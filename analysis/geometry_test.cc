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

std::unique_ptr<Model> group(const std::vector<Row>& rows) {
  auto m = std::make_unique<Model>();
  m->NROW = static_cast<int>(rows.size());
  for (int i = 1; i <= m->NROW; ++i) {
    m->XROW[i] = rows[i - 1].x;
    m->NPILE[i] = static_cast<int>(rows[i - 1].y.size());
    for (int j = 1; j <= m->NPILE[i]; ++j) m->YPILE[i][j] = rows[i - 1].y[j - 1];
  }
  for (float& x : m->XCOL) x = kEndMarker;
  return m;
}

TEST(Geometry, Examples) {
  const struct {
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
    auto m = group(c.rows);
    pile_group_geometry(*m);
    EXPECT_EQ(m->NPTOT, c.NPTOT);
    EXPECT_FLOAT_EQ(m->XBAR, c.XBAR);
    EXPECT_FLOAT_EQ(m->YBAR, c.YBAR);
    EXPECT_NEAR(m->SXX, c.SXX, 1e-5 * c.SXX);
    EXPECT_NEAR(m->SYY, c.SYY, 1e-5 * c.SYY);
    EXPECT_NEAR(m->SXY, c.SXY, 1e-5);
    EXPECT_NEAR(m->DET, c.DET, 1e-5 * c.DET);
  }
}

TEST(Geometry, ShiftsInPlaceAndKeepsTheEndMarkers) {
  auto m = group({{0, {-1, 0, 1}}, {50, {}}, {4, {-1, 0, 1}}});
  m->NCOL = 2;
  m->XCOL[1] = 1, m->YCOL[1] = 0.5f;
  m->XCOL[2] = 3, m->YCOL[2] = 0;
  pile_group_geometry(*m);
  EXPECT_EQ(m->XROW[1], -2.0f);
  EXPECT_EQ(m->XROW[2], 48.0f);  // shifted though it has no pile
  EXPECT_EQ(m->XROW[3], 2.0f);
  EXPECT_EQ(m->XCOL[1], -1.0f);
  EXPECT_EQ(m->YCOL[1], 0.5f);
  for (int k = 3; k <= 5; ++k) EXPECT_EQ(m->XCOL[k], kEndMarker);
}

TEST(Geometry, NoPilesGivesNoFiniteCentroid) {
  auto m = group({{0, {}}});
  pile_group_geometry(*m);  // no trap: the run goes on
  EXPECT_TRUE(std::isnan(m->XBAR));
  EXPECT_TRUE(std::isnan(m->XROW[1]));
}

}  // namespace
}  // namespace pilefoot
