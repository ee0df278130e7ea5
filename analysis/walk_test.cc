#include "analysis/walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace pilefoot {
namespace {

/// A footing with rows and columns at shifted positions, and one case.
struct Footing {
  std::unique_ptr<Problem> p = std::make_unique<Problem>();
  std::unique_ptr<PileGroup> g = std::make_unique<PileGroup>();
  Resultants r;
  LoadCase c;
  std::unique_ptr<PileLoads> loads = std::make_unique<PileLoads>();
  std::unique_ptr<SectionEnvelopes> e = std::make_unique<SectionEnvelopes>();

  SectionPlan plan(const Rules& rules = {}) const {
    SectionPlan plan;
    plan_sections(*p, *g, rules, plan);
    return plan;
  }
  void walk(const Rules& rules = {}) { walk_case(*p, r, plan(rules), c, *loads, *e); }
};

Footing footing(std::vector<float> rows, std::vector<float> cols) {
  Footing m;
  m.p->NROW = static_cast<int>(rows.size());
  m.p->NCOL = static_cast<int>(cols.size());
  for (int i = 1; i <= m.p->NROW; ++i) m.g->XROW[i] = rows[i - 1];
  for (float& x : m.g->XCOL) x = kEndMarker;
  for (int j = 1; j <= m.p->NCOL; ++j) m.g->XCOL[j] = cols[j - 1];
  m.c.IGRP = 1;
  m.c.IPASS = Pass::kFirst;
  m.c.FACT = 1.0f;
  return m;
}

/// The four entries of row i or column j of group g.
std::vector<float> row(const Footing& m, int i, int g = 1) {
  const SectionEnvelope& e = m.e->row[g][i];
  return {e.MMAX, e.MMIN, e.VLMAX, e.VRMAX};
}
std::vector<float> col(const Footing& m, int j, int g = 1) {
  const SectionEnvelope& e = m.e->col[g][j];
  return {e.MMAX, e.MMIN, e.VLMAX, e.VRMAX};
}
using V = std::vector<float>;

Footing worked_case() {
  Footing m = footing({-3, 3}, {0});
  m.g->XBAR = 5;
  m.p->XOFF = 0;
  m.r.WPL = 10;
  m.loads->PROW[1] = m.loads->PROW[2] = 60;
  m.c.CP[1] = 20;
  return m;
}

TEST(Walk, WorkedCase) {
  Footing m = worked_case();
  m.walk();
  EXPECT_EQ(row(m, 1), (V{-20, -20, -20, 40}));
  EXPECT_EQ(col(m, 1), (V{55, 55, 10, -10}));
  EXPECT_EQ(row(m, 2), (V{-20, -20, -40, 20}));
}

TEST(Walk, ColumnMomentLowersTheMomentAtItsSection) {
  Footing m = worked_case();
  m.c.CHX[1] = 2;  // MC = 2*5 + 10 = 20
  m.p->HARM = 5;
  m.c.CMY[1] = 10;
  m.walk();
  EXPECT_EQ(col(m, 1), (V{55, 35, 10, -10}));
  EXPECT_EQ(row(m, 2)[0], -40.0f);
  EXPECT_EQ(row(m, 2)[1], -40.0f);
}

TEST(Walk, OneRowTakesItsColumnsInOrder) {
  Footing m = footing({0}, {0});
  m.g->XBAR = 2;
  m.r.WPL = 1;
  m.loads->PROW[1] = 5;
  m.c.CP[1] = 100;
  m.walk();
  EXPECT_EQ(row(m, 1), (V{-2, -2, -2, -97}));
  EXPECT_EQ(col(m, 1), (V{-2, -2, -2, -97}));
}

/// Rows at 0 and 4 loaded 10 and 30, a column of 25 with a moment of 6 at x.
Footing column_at_a_row(float x) {
  Footing m = footing({0, 4}, {x});
  m.loads->PROW[1] = 10;
  m.loads->PROW[2] = 30;
  m.c.CP[1] = 25;
  m.c.CMY[1] = 6;
  return m;
}

TEST(Walk, ColumnAtTheLastRowIsMergedIntoIt) {
  Footing m = column_at_a_row(4);
  m.walk();
  // Row 2 and column 1 together: VL = 10, VR = 10 + 30 - 25, ML = 40, MR = 34.
  EXPECT_EQ(row(m, 2), (V{40, 34, 10, 15}));
  EXPECT_EQ(col(m, 1), (V{40, 34, 10, 15}));
}

TEST(Walk, ColumnAtTheFirstRowIsMergedIntoIt) {
  Footing m = column_at_a_row(0);
  m.walk();
  EXPECT_EQ(row(m, 1), (V{0, -6, 0, -15}));
  EXPECT_EQ(col(m, 1), (V{0, -6, 0, -15}));
  EXPECT_EQ(row(m, 2), (V{-66, -66, -15, 15}));
}

// Archived reports took row 1 alone and the column after it, with DX = 0.
TEST(Walk, LegacyStepsTakeTheColumnAtTheFirstRowAfterIt) {
  Footing m = column_at_a_row(0);
  m.walk(Rules{true, {}});
  EXPECT_EQ(row(m, 1), (V{0, 0, 0, 10}));
  EXPECT_EQ(col(m, 1), (V{0, -6, 10, -15}));  // DX = 0: VL and ML from row 1
  EXPECT_EQ(row(m, 2), (V{-66, -66, -15, 15}));
}

TEST(Walk, ColumnBetweenRowsTwoAndThree) {
  Footing m = footing({0, 2, 6}, {3});
  m.r.WPL = 1;
  m.loads->PROW[1] = m.loads->PROW[2] = m.loads->PROW[3] = 10;
  m.c.CP[1] = 4;
  m.walk();
  // Row 2: VL = 10 - 2 = 8; column: VL = 18 - 1 = 17 (DX from row 2);
  // row 3: VL = 13 - 3 = 10 (DX from the column).
  EXPECT_EQ(row(m, 2)[2], 8.0f);
  EXPECT_EQ(col(m, 1)[2], 17.0f);
  EXPECT_EQ(row(m, 3)[2], 10.0f);
}

TEST(Walk, ShearOfLargestMagnitudeWithItsSignAndItsCase) {
  Footing m = footing({0}, {});
  m.c.IGRP = 2;
  m.c.KCASE = 1;
  m.loads->PROW[1] = -50;
  m.walk();
  m.c.IPASS = Pass::kLater;
  const SectionEnvelope& e = m.e->row[2][1];
  const struct {
    float PROW;
    float VRMAX;
    int KVRMAX;
  } cases[] = {
      {40, -50, 201},                       // smaller: the entry stays
      {50, -50, 201},                       // equal magnitude: the earlier case stays
      {-50, -50, 201},                      // equal: the earlier case stays
      {60, 60, 205},                        // larger
      {std::nanf(""), std::nanf(""), 206},  // unordered replaces
  };
  for (const auto& c : cases) {
    ++m.c.KCASE;
    m.loads->PROW[1] = c.PROW;
    m.walk();
    if (std::isnan(c.VRMAX))
      EXPECT_TRUE(std::isnan(e.VRMAX));
    else
      EXPECT_EQ(e.VRMAX, c.VRMAX) << c.PROW;
    EXPECT_EQ(e.KVRMAX, c.KVRMAX) << c.PROW;
  }
  EXPECT_EQ(e.KVLMAX, 201);  // VL is 0 in every case: the first stays
}

// Each entry keeps the case that produced it, and the first case of a group
// names all four.
TEST(Walk, EachEntryNamesItsCase) {
  Footing m = worked_case();
  m.c.LLSET = 1;
  m.c.IGRP = 3;
  m.c.KCASE = 1;
  m.walk();
  const SectionEnvelope& col = m.e->col[3][1];
  EXPECT_EQ(col.KMMAX, 1301);
  EXPECT_EQ(col.KVRMAX, 1301);
  m.c.IPASS = Pass::kLater;
  m.c.KCASE = 2;
  m.c.CP[1] = 40;  // a heavier column: larger shears at it, a smaller moment
  m.walk();
  EXPECT_EQ(col.KVRMAX, 1302);
  EXPECT_EQ(col.KMMAX, 1301);
  EXPECT_EQ(col.KMMIN, 1301);
}

TEST(Walk, OnlyTheRunningGroupIsTouched) {
  Footing m = worked_case();
  m.c.IGRP = 3;
  m.walk();
  EXPECT_EQ(row(m, 1, 3), (V{-20, -20, -20, 40}));
  EXPECT_EQ(row(m, 1, 1), (V{0, 0, 0, 0}));
  EXPECT_EQ(row(m, 1, 2), (V{0, 0, 0, 0}));
}

TEST(Walk, PositionsThatAreNotNumbersStayInsideTheTables) {
  const float nan = std::nanf("");
  Footing m = footing(std::vector<float>(99, nan), {nan, nan, nan, nan});
  for (const Rules rules : {Rules{false, {}}, Rules{true, {}}}) {
    m.walk(rules);
    EXPECT_EQ(check_section_order(m.plan(rules)), Outcome::kComplete);
    // Rows at or beyond the end marker never reach a fifth column.
    Footing far = footing({0, 999999, 1e7f, 2e7f}, {1});
    far.walk(rules);
  }
}

// A moment that is not a number is unordered with the other: the right one
// goes to the maximum, the left one to the minimum.
TEST(Walk, UnorderedMomentsGoRightToMaximumLeftToMinimum) {
  Footing m = footing({0, 4}, {2});
  m.loads->PROW[1] = 10;
  m.loads->PROW[2] = 10;
  m.c.CP[1] = 20;
  m.c.CMY[1] = std::nanf("");
  m.walk();
  EXPECT_TRUE(std::isnan(m.e->col[1][1].MMAX));
  EXPECT_EQ(m.e->col[1][1].MMIN, 20.0f);  // ML: 10 over a segment of 2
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
    Footing m = footing(c.rows, c.cols);
    EXPECT_EQ(check_section_order(m.plan(Rules{false, {}})), c.by_position)
        << c.rows.size() << c.cols.size();
    EXPECT_EQ(check_section_order(m.plan(Rules{true, {}})), c.legacy)
        << c.rows.size() << c.cols.size();
  }
}

TEST(SectionOrder, ColumnsBeyondNcolAreNeverSections) {
  Footing m = footing({0, 10}, {5});
  m.g->XCOL[2] = 3;  // a slot beyond NCOL, whatever it holds
  const SectionPlan plan = m.plan();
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
      if (rows[i] < x) {
        VL += PROW[i];
        ML += PROW[i] * (x - rows[i]);
      }
      if (rows[i] == x) VR += PROW[i];
    }
    for (size_t j = 0; j < cols.size(); ++j) {
      if (cols[j] < x) {
        VL -= FACT * CP[j];
        ML -= FACT * (CP[j] * (x - cols[j]) + MC(j));
      }
      if (cols[j] == x) {
        VR -= FACT * CP[j];
        MR -= FACT * MC(j);
      }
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
    b.rows = l.rows;
    b.cols = l.cols;
    for (size_t i = 0; i < l.rows.size(); ++i) b.PROW.push_back(41000.0f + 5250.0f * i);
    for (size_t j = 0; j < l.cols.size(); ++j) {
      b.CP.push_back(52000.0f - 3100.0f * j);
      b.CMY.push_back(j % 2 ? -8000.0f : 12500.0f);
      b.CHX.push_back(900.0f * (j + 1));
    }
    Footing m = footing(l.rows, l.cols);
    m.g->XBAR = b.XBAR;
    m.p->XOFF = b.XOFF;
    m.r.WPL = b.WPL;
    m.c.FACT = b.FACT;
    m.p->HARM = b.HARM;
    for (size_t i = 0; i < l.rows.size(); ++i) m.loads->PROW[i + 1] = b.PROW[i];
    for (size_t j = 0; j < l.cols.size(); ++j) {
      m.c.CP[j + 1] = b.CP[j];
      m.c.CMY[j + 1] = b.CMY[j];
      m.c.CHX[j + 1] = b.CHX[j];
    }
    m.walk();
    const auto expect = [&](const std::vector<float>& got, double x, const char* what) {
      const auto v = b.at(x);
      const double expected[4] = {std::max(v[2], v[3]), std::min(v[2], v[3]), v[0], v[1]};
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], expected[k], 1.0)
            << l.layout << ", " << what << " at " << x << ", entry " << k;
    };
    for (size_t i = 0; i < l.rows.size(); ++i) expect(row(m, i + 1), l.rows[i], "row");
    for (size_t j = 0; j < l.cols.size(); ++j) expect(col(m, j + 1), l.cols[j], "column");
  }
}

}  // namespace
}  // namespace pilefoot
