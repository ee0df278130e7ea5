#include "analysis/walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace pilefoot {
namespace {

/// A footing with rows and columns at shifted positions, loads of one case.
std::unique_ptr<Model> footing(std::vector<float> rows, std::vector<float> cols) {
  auto m = std::make_unique<Model>();
  m->NROW = static_cast<int>(rows.size());
  m->NCOL = static_cast<int>(cols.size());
  for (int i = 1; i <= m->NROW; ++i) m->XROW[i] = rows[i - 1];
  for (float& x : m->XCOL) x = kEndMarker;
  for (int j = 1; j <= m->NCOL; ++j) m->XCOL[j] = cols[j - 1];
  m->IGRP = 1, m->IPASS = 1, m->FACT = 1.0f;
  return m;
}

/// The four entries of row i or column j of group g.
std::vector<float> row(const Model& m, int i, int g = 1) {
  return {m.RMMAX[g][i], m.RMMIN[g][i], m.RVLMAX[g][i], m.RVRMAX[g][i]};
}
std::vector<float> col(const Model& m, int j, int g = 1) {
  return {m.CMMAX[g][j], m.CMMIN[g][j], m.CVLMAX[g][j], m.CVRMAX[g][j]};
}
using V = std::vector<float>;

SectionPlan plan_of(const Model& m) {
  SectionPlan plan;
  plan_sections(m, plan);
  return plan;
}

std::unique_ptr<Model> worked_case() {
  auto m = footing({-3, 3}, {0});
  m->XBAR = 5, m->XOFF = 0, m->WPL = 10;
  m->PROW[1] = m->PROW[2] = 60;
  m->CP[1] = 20;
  return m;
}

TEST(Walk, WorkedCase) {
  auto m = worked_case();
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  EXPECT_EQ(row(*m, 1), (V{-20, -20, -20, 40}));
  EXPECT_EQ(col(*m, 1), (V{55, 55, 10, -10}));
  EXPECT_EQ(row(*m, 2), (V{-20, -20, -40, 20}));
}

TEST(Walk, ColumnMomentLowersTheMomentAtItsSection) {
  auto m = worked_case();
  m->CHX[1] = 2, m->HARM = 5, m->CMY[1] = 10;  // MC = 20
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  EXPECT_EQ(col(*m, 1), (V{55, 35, 10, -10}));
  EXPECT_EQ(row(*m, 2)[0], -40.0f);
  EXPECT_EQ(row(*m, 2)[1], -40.0f);
}

TEST(Walk, OneRowVisitsNoColumn) {
  auto m = footing({0}, {0});
  m->XBAR = 2, m->WPL = 1, m->PROW[1] = 5, m->CP[1] = 100;
  m->CMMAX[1][1] = 123;
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  EXPECT_EQ(row(*m, 1), (V{-2, -2, -2, 3}));
  EXPECT_EQ(m->CMMAX[1][1], 123.0f);  // untouched
}

TEST(Walk, ColumnAtTheLastRowIsMergedIntoIt) {
  auto m = footing({0, 4}, {4});
  m->PROW[1] = 10, m->PROW[2] = 30, m->CP[1] = 25, m->CMY[1] = 6;
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  // Row 2 and column 1 together: VL = 10, VR = 10 + 30 - 25, ML = 40, MR = 34.
  EXPECT_EQ(row(*m, 2), (V{40, 34, 10, 15}));
  EXPECT_EQ(col(*m, 1), (V{40, 34, 10, 15}));
}

TEST(Walk, ColumnAtTheFirstRowFollowsItAlone) {
  auto m = footing({0, 4}, {0});
  m->PROW[1] = 10, m->PROW[2] = 30, m->CP[1] = 25, m->CMY[1] = 6;
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  EXPECT_EQ(row(*m, 1), (V{0, 0, 0, 10}));
  EXPECT_EQ(col(*m, 1), (V{0, -6, 10, -15}));  // DX = 0: VL and ML from row 1
  EXPECT_EQ(row(*m, 2), (V{-66, -66, -15, 15}));
}

TEST(Walk, ColumnBetweenRowsTwoAndThree) {
  auto m = footing({0, 2, 6}, {3});
  m->WPL = 1;
  m->PROW[1] = m->PROW[2] = m->PROW[3] = 10;
  m->CP[1] = 4;
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  // Row 2: VL = 10 - 2 = 8; column: VL = 18 - 1 = 17 (DX from row 2);
  // row 3: VL = 13 - 3 = 10 (DX from the column).
  EXPECT_EQ(row(*m, 2)[2], 8.0f);
  EXPECT_EQ(col(*m, 1)[2], 17.0f);
  EXPECT_EQ(row(*m, 3)[2], 10.0f);
}

TEST(Walk, ShearOfLargestMagnitudeWithItsSign) {
  auto m = footing({0}, {});
  m->PROW[1] = -50;
  walk_case(*m);
  m->IPASS = 2;
  for (float p : {40.0f, 50.0f}) {
    m->PROW[1] = p;
    walk_case(*m);
    EXPECT_EQ(m->RVRMAX[1][1], -50.0f) << p;  // equal magnitude: the earlier stays
  }
  m->PROW[1] = 60;
  walk_case(*m);
  EXPECT_EQ(m->RVRMAX[1][1], 60.0f);
  m->PROW[1] = std::nanf("");
  walk_case(*m);
  EXPECT_TRUE(std::isnan(m->RVRMAX[1][1]));  // unordered replaces
}

TEST(Walk, OnlyTheRunningGroupIsTouched) {
  auto m = worked_case();
  m->IGRP = 3;
  walk_case(*m);
  EXPECT_EQ(row(*m, 1, 3), (V{-20, -20, -20, 40}));
  EXPECT_EQ(row(*m, 1, 1), (V{0, 0, 0, 0}));
  EXPECT_EQ(row(*m, 1, 2), (V{0, 0, 0, 0}));
}

TEST(Walk, NoPileRowIsOutOfOrder) {
  auto m = footing({}, {0});
  EXPECT_EQ(walk_case(*m), Outcome::kOutOfOrder);
}

TEST(Walk, PositionsThatAreNotNumbersStayInsideTheTables) {
  const float nan = std::nanf("");
  auto m = footing(std::vector<float>(99, nan), {nan, nan, nan, nan});
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  EXPECT_EQ(check_section_order(plan_of(*m)), Outcome::kComplete);
  // Rows at or beyond the end marker never reach a fifth column.
  auto far = footing({0, 999999, 1e7f, 2e7f}, {1});
  ASSERT_EQ(walk_case(*far), Outcome::kComplete);
}

TEST(SectionOrder, RefusesSegmentsOfNegativeLength) {
  const struct {
    std::vector<float> rows, cols;
    Outcome r;
  } cases[] = {
      {{0, 10}, {5}, Outcome::kComplete},
      {{0, 10}, {0}, Outcome::kComplete},                   // DX = 0 is fine
      {{0, 10}, {-5}, Outcome::kRowsColumnsOutOfOrder},     // column before row 1
      {{0, 10, 20}, {3, 5}, Outcome::kRowsColumnsOutOfOrder},  // two columns, one gap
      {{10, 0}, {}, Outcome::kRowsColumnsOutOfOrder},       // rows out of order
      {{0, 10}, {5, 2}, Outcome::kComplete},  // the second column is never reached
      {{-30, 10}, {}, Outcome::kComplete},    // the first segment may be anything
      {{}, {5, 1}, Outcome::kComplete},
  };
  for (const auto& c : cases) {
    auto m = footing(c.rows, c.cols);
    EXPECT_EQ(check_section_order(plan_of(*m)), c.r);
  }
}

}  // namespace
}  // namespace pilefoot
