#include "analysis/cap_demand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "analysis/resultants.h"

namespace pilefoot {
namespace {

/// A generated footing under one case of its dead load and weight, factor
/// FACT, its piles loaded by the program's rigid cap.
struct Footing {
  std::unique_ptr<Problem> p = std::make_unique<Problem>();
  std::unique_ptr<PileGroup> g = std::make_unique<PileGroup>();
  std::unique_ptr<Resultants> r = std::make_unique<Resultants>();
  std::unique_ptr<PileLoads> loads = std::make_unique<PileLoads>();
  CapColumnSize size[kMaxCols + 1];
  LoadCase c;
  CapCase cap;
  std::vector<double> reactions;

  explicit Footing(unsigned seed) {
    std::mt19937 rng(seed);
    const auto uniform = [&](double a, double b) {
      return float(std::uniform_real_distribution<double>(a, b)(rng));
    };
    Problem& q = *p;
    std::fill(std::begin(q.XCOL), std::end(q.XCOL), kEndMarker);
    q.FLEN = uniform(18, 40), q.FWID = uniform(8, 18), q.FTHK = uniform(3, 5);
    q.XOFF = uniform(1, 3), q.YOFF = q.FWID / 2 + uniform(-1, 1);
    q.HARM = uniform(0, 5), q.GAMW = uniform(0, 62.4), q.SDEP = uniform(0, 3);
    q.SGAM = uniform(100, 130);
    const double x0 = -q.XOFF + 1, x1 = q.FLEN - q.XOFF - 1;
    const double y0 = -q.YOFF + 1, y1 = q.FWID - q.YOFF - 1;
    q.NROW = 2 + int(rng() % 5);
    for (int i = 1; i <= q.NROW; ++i) {
      q.XROW[i] = float(x0 + (x1 - x0) * (i - 1) / (q.NROW - 1)) + uniform(-0.2, 0.2);
      q.NPILE[i] = 2 + int(rng() % 4);
      for (int j = 1; j <= q.NPILE[i]; ++j) q.YPILE[i][j] = uniform(y0, y1);
    }
    q.NCOL = 1 + int(rng() % 4);
    for (int j = 1; j <= q.NCOL; ++j) {
      q.XCOL[j] = float(x0 + (x1 - x0) * (j - 0.5) / q.NCOL) + uniform(-0.5, 0.5);
      // Every other footing has its columns in a line, sharing their
      // sections across.
      q.YCOL[j] = seed % 2 ? uniform(-1.5, 1.5) : 0;
      q.DL.P[j] = uniform(100000, 600000), q.DL.MX[j] = uniform(-2e5, 2e5);
      q.DL.MY[j] = uniform(-2e5, 2e5), q.DL.HX[j] = uniform(-2e4, 2e4);
      q.DL.HY[j] = uniform(-2e4, 2e4);
      size[j].along = uniform(2, 4), size[j].across = seed % 2 ? uniform(2, 4) : 3;
    }
    pile_group_geometry(q, *g);
    load_resultants(q, *g, *r);
    c.IGRP = 1, c.FACT = uniform(1, 1.5);
    for (int j = 1; j <= q.NCOL; ++j) {
      c.CP[j] = q.DL.P[j], c.CMY[j] = q.DL.MY[j], c.CHX[j] = q.DL.HX[j];
      cap.P[j] = double(c.FACT) * q.DL.P[j];
      cap.MY[j] = double(c.FACT) * (double(q.DL.MY[j]) + double(q.DL.HX[j]) * q.HARM);
      cap.MX[j] = double(c.FACT) * (double(q.DL.MX[j]) + double(q.DL.HY[j]) * q.HARM);
    }
    cap.cap_factor = cap.surcharge_factor = c.FACT;
    auto scratch = std::make_unique<PileEnvelope>();
    pile_reactions(q, *g, *r, c, true, *loads, *scratch);
    for (int i = 1; i <= q.NROW; ++i)
      for (int j = 1; j <= q.NPILE[i]; ++j) reactions.push_back(loads->PLOAD[i][j]);
  }
  CapLayout layout(double pile_size = 1.2) const { return cap_layout(*p, size, pile_size, false); }
  /// The loads' scale: all of them times the footing's length.
  double scale() const { return std::fabs(double(c.FACT) * r->DLT.TP) * p->FLEN; }
};

/// The free body on the side of a line section opposite to the plan's,
/// written out: its moment (+: tension at the bottom) or its shear.
double other_side(const Footing& f, const CapLayout& l, const CapSection& s, double pile_size) {
  const bool along = s.dir == CapDirection::kAlong, face = s.kind == CapSectionKind::kFace;
  const double at = along ? s.x : s.y, side = -s.side;
  double v = 0;
  for (std::size_t k = 0; k < l.piles.size(); ++k) {
    const double t = side * ((along ? l.piles[k].x : l.piles[k].y) - at);
    v += f.reactions[k] * (face ? std::max(t, 0.0) : share_beyond(t, pile_size));
  }
  for (int j = 1; j <= f.p->NCOL; ++j) {
    const double t = side * ((along ? l.column_x[j] : l.column_y[j]) - at);
    if (t <= 0) continue;
    v -= f.cap.P[j] * (face ? t : 1);
    if (face) v += along ? side * f.cap.MY[j] : -side * f.cap.MX[j];
  }
  // The program's own weight, footing and surcharge, spread over the plan.
  const double w = double(f.c.FACT) * f.r->WFTG / f.r->AREA;
  const double lo = along ? l.cap.x0 : l.cap.y0, hi = along ? l.cap.x1 : l.cap.y1;
  const double reach = side > 0 ? hi - at : at - lo, area = reach * s.length;
  v -= w * area * (face ? reach / 2 : 1);
  return v;
}

// Both sides of every section, in both directions, on generated footings:
// the plan's free body beyond and the one written out here for the other
// side are the same moment, and shears of opposite sign, if the piles'
// reactions balance the loads.
TEST(CapDemand, FreeBodiesOfBothSidesBalance) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const Footing f(seed);
    const CapLayout l = f.layout();
    const CapPlan plan(l, 3.1, 3.0, true);
    CapCase c = f.cap;
    c.reactions = f.reactions.data();
    const std::vector<CapExtreme> out = plan.section_demands(c);
    int lines = 0;
    for (std::size_t k = 0; k < plan.sections().size(); ++k) {
      const CapSection& s = plan.sections()[k];
      if (s.kind != CapSectionKind::kFace && s.kind != CapSectionKind::kShear) continue;
      ++lines;
      const double other = other_side(f, l, s, l.pile_size);
      const double expected = s.kind == CapSectionKind::kFace ? other : -other;
      EXPECT_NEAR(out[k].max, expected, 2e-6 * f.scale())
          << "seed " << seed << " " << s.name.view();
    }
    EXPECT_GT(lines, 0) << "seed " << seed;
  }
}

// The rigid cap's plane gives every demand the piles' own reactions give,
// the extremes around the piles from their hulls alone.
TEST(CapDemand, PlaneIsThePilesReactions) {
  for (unsigned seed = 100; seed < 120; ++seed) {
    const Footing f(seed);
    const CapPlan plan(f.layout(), 3.1, 3.0, true);
    CapCase each = f.cap, plane = f.cap;
    each.reactions = f.reactions.data();
    set_plane(*f.g, pile_coefficients(*f.g, *f.r, f.c), plane);
    const std::vector<CapExtreme> a = plan.section_demands(each), b = plan.section_demands(plane);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
      EXPECT_NEAR(a[k].max, b[k].max, 2e-6 * f.scale()) << plan.sections()[k].name.view();
      EXPECT_NEAR(a[k].min, b[k].min, 2e-6 * f.scale()) << plan.sections()[k].name.view();
    }
  }
}

// The sections along and across each sized column, named, at their places;
// a section beyond the cap's end is left out.
TEST(CapDemand, SectionsOfAColumn) {
  Footing f(7);
  Problem& q = *f.p;
  q.NCOL = 2, q.XOFF = 0, q.YOFF = 6, q.FLEN = 30, q.FWID = 12;
  q.XCOL[1] = 2, q.XCOL[2] = 20, q.YCOL[1] = q.YCOL[2] = 0;
  f.size[1] = {3, 3, 0}, f.size[2] = {0, 0, 4};
  const CapPlan plan(f.layout(), 2.0, 2.5);
  std::vector<std::string> names;
  for (const CapSection& s : plan.sections())
    if (s.kind != CapSectionKind::kPilePunch) names.emplace_back(s.name.view());
  const std::vector<std::string> expected = {"C1-left-face",
                                             "C1-right-face",
                                             "C1-right-d",
                                             "C1-across-minus-d",
                                             "C1-across-minus-face",
                                             "C1-across-plus-face",
                                             "C1-across-plus-d",
                                             "C2-left-d",
                                             "C2-left-face",
                                             "C2-right-face",
                                             "C2-right-d",
                                             "C2-across-minus-d",
                                             "C2-across-minus-face",
                                             "C2-across-plus-face",
                                             "C2-across-plus-d",
                                             "C1-punch",
                                             "C2-punch"};
  EXPECT_EQ(names, expected);
  const CapSection& right_d = plan.sections()[2];
  EXPECT_DOUBLE_EQ(right_d.x, 2 + 1.5 + 2.0);
  EXPECT_EQ(right_d.side, 1);
  EXPECT_DOUBLE_EQ(right_d.length, 12);
  const CapSection& c2_left = plan.sections()[8];  // a round column as its square
  EXPECT_NEAR(c2_left.x, 20 - equivalent_square_side(4) / 2, 1e-6);
}

// Each case folds into the envelopes of its limit states: none is strength
// and service, fatigue is none of the checks'; the first case to reach an
// extreme keeps it.
TEST(CapDemand, EnvelopesByLimitState) {
  const Footing f(3);
  const CapPlan plan(f.layout(), 3.1, 3.0);
  CapEnvelope e(plan);
  const struct {
    int code;
    unsigned states;
    double factor;
  } cases[] = {{1, kStrength, 1.0}, {2, 0, 1.2},        {3, kService, 1.5},
               {4, kExtreme, 0.8},  {5, kFatigue, 3.0}, {6, kStrength, 1.2}};
  for (const auto& k : cases) {
    CapCase c = f.cap;
    set_plane(*f.g, pile_coefficients(*f.g, *f.r, f.c), c);
    c.code = k.code, c.states = k.states;
    c.p0 *= k.factor, c.px *= k.factor, c.py *= k.factor, c.cap_factor *= k.factor;
    c.surcharge_factor *= k.factor;
    for (int j = 1; j <= kMaxCols; ++j)
      c.P[j] *= k.factor, c.MX[j] *= k.factor, c.MY[j] *= k.factor;
    e.add(c);
  }
  EXPECT_EQ(e.cases(), 5);
  // Every demand grows with the factor, in its own sense.
  for (std::size_t k = 0; k < plan.sections().size(); ++k) {
    const int i = int(k);
    const bool up = e.at(i, kStrengthClass).max > 0;
    EXPECT_EQ(e.at(i, kStrengthClass).max_code, up ? 2 : 1);  // not 6, which only ties 2
    EXPECT_EQ(e.at(i, kStrengthClass).min_code, up ? 1 : 2);
    EXPECT_EQ(e.at(i, kServiceClass).max_code, up ? 3 : 2);
    EXPECT_EQ(e.at(i, kExtremeClass).max_code, 4);
  }
}

// Cases taken four at a time give the envelopes of the cases taken one at
// a time, exactly: the same extremes, cases and piles, whatever the lanes'
// limit states, a case of each pile's reactions among them, a tail of fewer
// than four.
TEST(CapDemand, FourAtATimeIsOneAtATime) {
  const Footing f(5);
  const CapPlan plan(f.layout(), 3.1, 3.0, true);
  const unsigned states[] = {kStrength, 0, kService, kExtreme, kFatigue, kStrength | kExtreme};
  std::vector<CapCase> cases;
  for (int k = 0; k < 15; ++k) {
    CapCase c = f.cap;
    set_plane(*f.g, pile_coefficients(*f.g, *f.r, f.c), c);
    const double s = 1 + 0.37 * ((k * 7) % 5) - 0.1 * k;
    c.code = 100 + k, c.states = states[k % 6];
    c.p0 *= s, c.px *= 2 - s, c.py *= s, c.cap_factor *= s;
    for (int j = 1; j <= kMaxCols; ++j) c.P[j] *= s, c.MY[j] *= 2 - s, c.MX[j] *= s;
    if (k == 6) c.reactions = f.reactions.data();
    cases.push_back(c);
  }
  CapEnvelope one(plan), four(plan);
  for (const CapCase& c : cases) one.add(c);
  four.add(cases);
  EXPECT_EQ(one.cases(), 13);
  EXPECT_EQ(four.cases(), 13);
  for (int k = 0; k < int(plan.sections().size()); ++k) {
    for (int s = 0; s < kStateClasses; ++s) {
      const CapExtreme a = one.at(k, CapStateClass(s)), b = four.at(k, CapStateClass(s));
      const std::string what =
          std::string(plan.sections()[k].name.view()) + " " + std::to_string(s);
      EXPECT_EQ(a.max, b.max) << what;
      EXPECT_EQ(a.min, b.min) << what;
      EXPECT_EQ(a.max_code, b.max_code) << what;
      EXPECT_EQ(a.min_code, b.min_code) << what;
      EXPECT_EQ(a.max_pile, b.max_pile) << what;
      EXPECT_EQ(a.min_pile, b.min_pile) << what;
    }
  }
}

}  // namespace
}  // namespace pilefoot
