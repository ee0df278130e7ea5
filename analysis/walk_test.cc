#include "analysis/walk.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  plan_sections(m, Rules{}, plan);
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

TEST(Walk, OneRowTakesItsColumnsInOrder) {
  auto m = footing({0}, {0});
  m->XBAR = 2, m->WPL = 1, m->PROW[1] = 5, m->CP[1] = 100;
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  EXPECT_EQ(row(*m, 1), (V{-2, -2, -2, -97}));
  EXPECT_EQ(col(*m, 1), (V{-2, -2, -2, -97}));
}

TEST(Walk, ColumnAtTheLastRowIsMergedIntoIt) {
  auto m = footing({0, 4}, {4});
  m->PROW[1] = 10, m->PROW[2] = 30, m->CP[1] = 25, m->CMY[1] = 6;
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  // Row 2 and column 1 together: VL = 10, VR = 10 + 30 - 25, ML = 40, MR = 34.
  EXPECT_EQ(row(*m, 2), (V{40, 34, 10, 15}));
  EXPECT_EQ(col(*m, 1), (V{40, 34, 10, 15}));
}

TEST(Walk, ColumnAtTheFirstRowIsMergedIntoIt) {
  auto m = footing({0, 4}, {0});
  m->PROW[1] = 10, m->PROW[2] = 30, m->CP[1] = 25, m->CMY[1] = 6;
  ASSERT_EQ(walk_case(*m), Outcome::kComplete);
  EXPECT_EQ(row(*m, 1), (V{0, -6, 0, -15}));
  EXPECT_EQ(col(*m, 1), (V{0, -6, 0, -15}));
  EXPECT_EQ(row(*m, 2), (V{-66, -66, -15, 15}));
}

// Archived reports took row 1 alone and the column after it, with DX = 0.
TEST(Walk, LegacyStepsTakeTheColumnAtTheFirstRowAfterIt) {
  auto m = footing({0, 4}, {0});
  m->PROW[1] = 10, m->PROW[2] = 30, m->CP[1] = 25, m->CMY[1] = 6;
  SectionPlan plan;
  plan_sections(*m, Rules{true}, plan);
  ASSERT_EQ(walk_case(*m, plan), Outcome::kComplete);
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

TEST(SectionOrder, RefusesRowsOrColumnsGivenOutOfOrder) {
  const struct {
    std::vector<float> rows, cols;
    Outcome by_position, legacy;
  } cases[] = {
      {{0, 10}, {5}, Outcome::kComplete, Outcome::kComplete},
      {{0, 10}, {0}, Outcome::kComplete, Outcome::kComplete},  // DX = 0 is fine
      // A column before row 1, two columns in one span: ordinary layouts that
      // the original stepping refused.
      {{0, 10}, {-5}, Outcome::kComplete, Outcome::kRowsColumnsOutOfOrder},
      {{0, 10, 20}, {3, 5}, Outcome::kComplete, Outcome::kRowsColumnsOutOfOrder},
      {{10, 0}, {}, Outcome::kRowsColumnsOutOfOrder, Outcome::kRowsColumnsOutOfOrder},
      {{0, 10}, {5, 2}, Outcome::kRowsColumnsOutOfOrder, Outcome::kComplete},
      {{0, 10}, {12, 11}, Outcome::kRowsColumnsOutOfOrder, Outcome::kComplete},
      {{-30, 10}, {}, Outcome::kComplete, Outcome::kComplete},  // the first segment may be anything
      {{}, {5, 1}, Outcome::kComplete, Outcome::kComplete},     // no row: the walk's own rule
  };
  for (const auto& c : cases) {
    auto m = footing(c.rows, c.cols);
    SectionPlan plan;
    plan_sections(*m, Rules{false}, plan);
    EXPECT_EQ(check_section_order(plan), c.by_position) << c.rows.size() << c.cols.size();
    plan_sections(*m, Rules{true}, plan);
    EXPECT_EQ(check_section_order(plan), c.legacy) << c.rows.size() << c.cols.size();
  }
}

TEST(SectionOrder, ColumnsBeyondNcolAreNeverSections) {
  auto m = footing({0, 10}, {5});
  m->XCOL[2] = 3;  // a slot beyond NCOL, whatever it holds
  const SectionPlan plan = plan_of(*m);
  ASSERT_EQ(plan.count, 3);
  EXPECT_EQ(plan.at[1].KIND, kColumn);
  EXPECT_EQ(plan.at[1].JCOL, 1);
}

/// The footing as a free body: the shear and moment just left and right of
/// position x from every force on its left (pile row reactions up, the
/// weight and the column loads down, the column moments), independent of the
/// walk's stepping.
struct FreeBody {
  float XBAR = 5, XOFF = 3, WPL = 1200, FACT = 0.8f, HARM = 2.5f;
  std::vector<float> rows, PROW, cols, CP, CMY, CHX;

  double MC(int j) const { return double(CHX[j]) * HARM + CMY[j]; }
  /// VL, VR, ML, MR at x.
  std::vector<double> at(double x) const {
    const double left_end = -(double(XBAR) + XOFF);
    double VL = -FACT * WPL * (x - left_end);
    double ML = -FACT * WPL * (x - left_end) * (x - left_end) / 2;
    double VR = 0, MR = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i] < x) VL += PROW[i], ML += PROW[i] * (x - rows[i]);
      if (rows[i] == x) VR += PROW[i];
    }
    for (size_t j = 0; j < cols.size(); ++j) {
      if (cols[j] < x) VL -= FACT * CP[j], ML -= FACT * (CP[j] * (x - cols[j]) + MC(j));
      if (cols[j] == x) VR -= FACT * CP[j], MR -= FACT * MC(j);
    }
    return {VL, VL + VR, ML, ML + MR};
  }
};

// Every layout an engineer may draw, one case each: every row and every
// column gets the values of statics, whichever stands where.
TEST(Walk, EverySectionAgreesWithTheStaticsOfTheFreeBody) {
  const struct {
    const char* layout;
    std::vector<float> rows, cols;
  } layouts[] = {
      {"columns between rows", {-6, 0, 6}, {-3, 3}},
      {"column over row 1", {-6, 0, 6}, {-6, 3}},
      {"column over a row reached after a column", {-6, 0, 6}, {-3, 0}},
      {"two columns between two rows", {-6, 6}, {-2, 2}},
      {"column before the first row", {-4, 4}, {-7, 0}},
      {"column over the last row after a column", {-6, 0, 6}, {3, 6}},
      {"column beyond the last row", {-6, 0, 6}, {0, 7.5f}},
      {"four columns, one row", {0}, {-6, -2, 2, 6}},
  };
  for (const auto& l : layouts) {
    FreeBody b;
    b.rows = l.rows, b.cols = l.cols;
    for (size_t i = 0; i < l.rows.size(); ++i) b.PROW.push_back(41000.0f + 5250.0f * i);
    for (size_t j = 0; j < l.cols.size(); ++j) {
      b.CP.push_back(52000.0f - 3100.0f * j);
      b.CMY.push_back(j % 2 ? -8000.0f : 12500.0f);
      b.CHX.push_back(900.0f * (j + 1));
    }
    auto m = footing(l.rows, l.cols);
    m->XBAR = b.XBAR, m->XOFF = b.XOFF, m->WPL = b.WPL, m->FACT = b.FACT, m->HARM = b.HARM;
    for (size_t i = 0; i < l.rows.size(); ++i) m->PROW[i + 1] = b.PROW[i];
    for (size_t j = 0; j < l.cols.size(); ++j)
      m->CP[j + 1] = b.CP[j], m->CMY[j + 1] = b.CMY[j], m->CHX[j + 1] = b.CHX[j];
    ASSERT_EQ(walk_case(*m), Outcome::kComplete) << l.layout;
    const auto expect = [&](const std::vector<float>& got, double x, const char* what) {
      const auto v = b.at(x);
      const double expected[4] = {std::max(v[2], v[3]), std::min(v[2], v[3]), v[0], v[1]};
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], expected[k], 1.0) << l.layout << ", " << what << " at " << x
                                               << ", entry " << k;
    };
    for (size_t i = 0; i < l.rows.size(); ++i) expect(row(*m, i + 1), l.rows[i], "row");
    for (size_t j = 0; j < l.cols.size(); ++j) expect(col(*m, j + 1), l.cols[j], "column");
  }
}

}  // namespace
}  // namespace pilefoot
