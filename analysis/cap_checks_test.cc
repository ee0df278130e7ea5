#include "analysis/cap_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "analysis/cap_resistance.h"

namespace pilefoot {
namespace {

/// The pier of docs/cap-design.md: a 30 x 12 x 4.5 ft cap on five rows of
/// four 14 in piles, three 3.5 ft square columns, f'c 4 ksi, fy 60 ksi,
/// #9 bars; in the program's units.
struct Pier {
  std::unique_ptr<Problem> p = std::make_unique<Problem>();
  CapDesign design;

  Pier() {
    Problem& q = *p;
    q.FLEN = 30, q.FWID = 12, q.FTHK = 4.5f, q.XOFF = 1.5f, q.YOFF = 6;
    q.SDEP = 2, q.SGAM = 120, q.NROW = 5, q.NCOL = 3;
    const float rows[] = {0, 6.75f, 13.5f, 20.25f, 27}, piles[] = {-4.5f, -1.5f, 1.5f, 4.5f};
    for (int i = 1; i <= 5; ++i) {
      q.XROW[i] = rows[i - 1], q.NPILE[i] = 4;
      for (int j = 1; j <= 4; ++j) q.YPILE[i][j] = piles[j - 1];
    }
    const float columns[] = {3.38f, 13.5f, 23.62f};
    for (int j = 1; j <= 3; ++j) q.XCOL[j] = columns[j - 1];
    CapDesign& g = design;
    g.concrete_strength = 4000 * 144.0, g.steel_yield = 60000 * 144.0;
    g.bottom_depth[0] = 44.44 / 12, g.bottom_depth[1] = 43.31 / 12;
    g.top_depth[0] = 50.44 / 12, g.top_depth[1] = 49.31 / 12;
    g.bottom_steel[0] = 2.0 / 144, g.bottom_steel[1] = 4.0 / 3 / 144;
    g.top_steel[0] = g.top_steel[1] = 1.0 / 144;
    g.bar_spacing[0] = 0.5, g.bar_spacing[1] = 0.75, g.top_spacing[0] = g.top_spacing[1] = 1;
    g.pile_size = 14.0 / 12;
    for (int j = 1; j <= 3; ++j) g.column[j] = {3.5, 3.5, 0};
  }
};

/// One case of the pier: the columns' factored loads times `scale`, the
/// rigid cap's reactions by hand (the loads are symmetric across, so the
/// piles of a row carry alike).
CapCase pier_case(int code, unsigned states, double P1, double P2, double MY, double fcap,
                  double fsur, double scale = 1) {
  CapCase c;
  c.code = code, c.states = states, c.cap_factor = fcap, c.surcharge_factor = fsur;
  c.P[1] = c.P[3] = scale * P1, c.P[2] = scale * P2, c.MY[1] = c.MY[3] = scale * MY;
  const double TP = c.P[1] + c.P[2] + c.P[3] + fcap * 243000 + fsur * 79200;
  const double TMY = c.MY[1] + c.MY[3] + c.P[1] * 10.12 - c.P[3] * 10.12;
  const double COEFX = TMY / 1822.5;  // the piles' sum of x squared
  c.px = -COEFX, c.p0 = TP / 20 + COEFX * 13.5, c.py = 0;
  return c;
}
CapCase strength(int code = 1, double scale = 1, unsigned states = kStrength) {
  return pier_case(code, states, 720000, 810000, 150000, 1.25, 1.5, scale);
}
CapCase service(int code = 2, double scale = 1) {
  return pier_case(code, kService, 520000, 580000, 100000, 1, 1, scale);
}

std::optional<CapCheck> find(const CapResults& r, const std::string& section, CapCheckKind kind,
                             CapFace face = CapFace::kNone) {
  for (const CapCheck& c : r.checks)
    if (c.section.view() == section && c.kind == kind && c.face == face) return c;
  return std::nullopt;
}

// Every check of the worked example, its numbers as the docs give them.
TEST(CapChecks, WorkedExample) {
  const Pier pier;
  const CapPlan plan = cap_plan(*pier.p, pier.design);
  CapEnvelope e(plan);
  e.add(strength());
  e.add(service());
  ASSERT_EQ(e.cases(), 2);
  const CapResults r = cap_checks(pier.design, e);
  using K = CapCheckKind;
  using F = CapFace;
  const struct {
    const char* section;
    K kind;
    F face;
    double demand, resistance, ratio;
  } expected[] = {
      {"C2-right-face", K::kFlexure, F::kBottom, 1713577, 4640696, 0.369250},
      {"C2-right-face", K::kMinimumSteel, F::kBottom, 2279057, 4640696, 0.491102},
      {"C2-across-plus-face", K::kFlexure, F::kBottom, 1519365, 7619329, 0.199409},
      {"C2-across-plus-face", K::kMinimumSteel, F::kBottom, 2020756, 7619329, 0.265214},
      {"C2-left-d", K::kOneWayShear, F::kNone, 226162, 703901, 0.321299},
      {"C2-across-plus-d", K::kOneWayShear, F::kNone, 25442, 1733550, 0.014676},
      {"C2-punch", K::kTwoWayShear, F::kNone, 542745, 3275228, 0.165712},
      {"C1-punch", K::kTwoWayShear, F::kNone, 378884, 3275228, 0.115682},
      {"R1P1-punch", K::kTwoWayShear, F::kNone, 135850, 896190, 0.151586},
      {"R1P2-punch", K::kTwoWayShear, F::kNone, 135850, 1444156, 0.094069},
      {"R2P2-punch", K::kTwoWayShear, F::kNone, 134739, 2191862, 0.061472},
  };
  for (const auto& x : expected) {
    const auto c = find(r, x.section, x.kind, x.face);
    ASSERT_TRUE(c) << x.section;
    EXPECT_NEAR(c->demand, x.demand, 2e-6 * x.demand + 1) << x.section;
    EXPECT_NEAR(c->resistance, x.resistance, 2e-6 * x.resistance + 1) << x.section;
    EXPECT_NEAR(c->ratio, x.ratio, 2e-6) << x.section;
    EXPECT_EQ(c->code, 1) << x.section;
  }
  EXPECT_NEAR(find(r, "C2-right-face", K::kFlexure, F::kBottom)->per_width, 142798, 1);
  // No face is in tension at its top.
  EXPECT_FALSE(find(r, "C2-right-face", K::kFlexure, F::kTop));
  // The service case does not crack the section: 0.210 ksi within 0.384.
  const auto crack = find(r, "C2-right-face", K::kCrackControl, F::kBottom);
  ASSERT_TRUE(crack);
  EXPECT_EQ(crack->code, 2);
  EXPECT_TRUE(std::isnan(crack->ratio));
  EXPECT_NEAR(crack->stress / 144, 210.35, 0.01);  // psi
  // Every column stands within twice the thickness of piles.
  ASSERT_EQ(r.notes.size(), 3u);
  EXPECT_EQ(r.notes[1].section.view(), "C2");
  EXPECT_EQ(r.notes[1].clause, std::string("5.8.2"));
  EXPECT_EQ(r.notes[1].piles, 12);
  EXPECT_EQ(r.notes[1].nearest, 9);  // R3P2, under the column
  EXPECT_EQ(r.notes[1].distance, 0);
  EXPECT_NEAR(r.notes[0].distance, 6.75 - (3.38f + 1.75), 1e-6);  // C1 to row 2
}

/// The pier in other units: lengths times L, forces times F.
struct Scaled {
  CapLayout layout;
  CapDesign design;
};
Scaled scaled(const Pier& pier, double L, double F) {
  Scaled s;
  CapLayout& l = s.layout;
  l = cap_layout(*pier.p, pier.design.column, pier.design.pile_size, false);
  for (double* v : {&l.cap.x0, &l.cap.x1, &l.cap.y0, &l.cap.y1, &l.thickness, &l.pile_size})
    *v *= L;
  for (CapPile& p : l.piles) p.x *= L, p.y *= L;
  for (int j = 1; j <= 3; ++j) {
    l.column_x[j] *= L, l.column_y[j] *= L;
    CapRect& r = l.column[j];
    r.x0 *= L, r.x1 *= L, r.y0 *= L, r.y1 *= L;
  }
  l.cap_weight *= F / (L * L), l.surcharge *= F / (L * L);
  CapDesign& g = s.design;
  g = pier.design;
  g.units = {12 / L, 0.001 / F};
  g.concrete_strength *= F / (L * L), g.steel_yield *= F / (L * L);
  for (int k = 0; k < 2; ++k)
    for (double* v : {&g.bottom_depth[k], &g.top_depth[k], &g.bottom_steel[k], &g.top_steel[k],
                      &g.bar_spacing[k], &g.top_spacing[k]})
      *v *= L;
  return s;
}

CapResults run(const CapLayout& l, const CapDesign& g, double L, double F, bool heavy) {
  double dv[2];
  cap_shear_depths(g, l.thickness, dv);
  const CapPlan plan(l, dv[0], dv[1]);
  CapEnvelope e(plan);
  for (int k = 0; k < 2; ++k) {
    CapCase c = k == 0 ? strength(1, heavy ? 4 : 1) : service(2, heavy ? 2.2 : 1);
    for (int j = 1; j <= 3; ++j) c.P[j] *= F, c.MY[j] *= F * L;
    c.p0 *= F, c.px *= F / L;
    e.add(c);
  }
  return cap_checks(g, e);
}

bool same(double b, double a) {
  if (std::isnan(a) || std::isinf(a)) return std::isnan(a) ? std::isnan(b) : a == b;
  return std::fabs(b - a) <= 1e-9 * std::fabs(a) + 1e-12;
}

// The same pier in inches and kips, and in metres and kilonewtons: the
// same checks, the same ratios, the demands in their units; with loads
// that crack it, too.
TEST(CapChecks, UnitsScale) {
  const Pier pier;
  const struct { double L, F; } systems[] = {{12, 0.001}, {0.3048, 4.4482216152605e-3}};
  for (bool heavy : {false, true}) {
    const Scaled ft = scaled(pier, 1, 1);
    const CapResults base = run(ft.layout, ft.design, 1, 1, heavy);
    for (const auto& u : systems) {
      const Scaled s = scaled(pier, u.L, u.F);
      const CapResults r = run(s.layout, s.design, u.L, u.F, heavy);
      ASSERT_EQ(r.checks.size(), base.checks.size());
      for (std::size_t k = 0; k < r.checks.size(); ++k) {
        const CapCheck &a = base.checks[k], &b = r.checks[k];
        const double unit =
            a.kind == CapCheckKind::kCrackControl ? u.L
            : a.kind == CapCheckKind::kOneWayShear || a.kind == CapCheckKind::kTwoWayShear
                ? u.F
                : u.F * u.L;
        const std::string_view name = a.section.view();
        EXPECT_EQ(name, b.section.view());
        EXPECT_TRUE(same(b.ratio, a.ratio)) << name << ": " << b.ratio << " " << a.ratio;
        EXPECT_TRUE(same(b.demand, a.demand * unit)) << name;
        EXPECT_TRUE(same(b.resistance, a.resistance * unit)) << name;
      }
    }
    // The heavy loads crack the section: its spacing is checked.
    const auto crack = find(base, "C2-right-face", CapCheckKind::kCrackControl, CapFace::kBottom);
    ASSERT_TRUE(crack);
    EXPECT_EQ(std::isnan(crack->ratio), !heavy);
  }
}

// Where no steel is given, the steel required carries the larger of the
// moment and the minimum; given that steel, the ratio is 1.
TEST(CapChecks, SteelRequiredWhereNoneIsGiven) {
  Pier pier;
  for (int k = 0; k < 2; ++k) pier.design.bottom_steel[k] = pier.design.top_steel[k] = 0;
  const CapPlan plan = cap_plan(*pier.p, pier.design);
  CapEnvelope e(plan);
  e.add(strength());
  const CapResults r = cap_checks(pier.design, e);
  const auto f = find(r, "C2-right-face", CapCheckKind::kFlexure, CapFace::kBottom);
  ASSERT_TRUE(f);
  EXPECT_TRUE(std::isnan(f->ratio));
  EXPECT_EQ(f->note, std::string("the minimum steel governs"));  // 1.33 Mu, under Mcr
  const double need = 1.33 * f->demand;
  const double As = f->steel_required * 12;                   // ft2 on the 12 ft width
  const double Mn = flexure(As * 144, 144, 44.44, 4, 60).Mn;  // kip-in
  EXPECT_NEAR(0.9 * Mn * 1000 / 12, need, 1e-6 * need);
}

// Extreme-event cases are checked with their own phi, and govern where
// their ratio is the larger.
TEST(CapChecks, ExtremeEventPhi) {
  const Pier pier;
  const CapPlan plan = cap_plan(*pier.p, pier.design);
  CapEnvelope e(plan);
  e.add(strength());
  e.add(strength(2, 1.05, kExtreme));  // 5 % more, but phi 1.0 over 0.9
  e.add(strength(3, 3, kFatigue));     // not checked
  const CapResults r = cap_checks(pier.design, e);
  const auto v = find(r, "C2-punch", CapCheckKind::kTwoWayShear);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->code, 1);
  EXPECT_EQ(v->phi, 0.9);
  CapEnvelope more(plan);
  more.add(strength());
  more.add(strength(2, 1.2, kExtreme));
  const auto w = find(cap_checks(pier.design, more), "C2-punch", CapCheckKind::kTwoWayShear);
  EXPECT_EQ(w->code, 2);
  EXPECT_EQ(w->phi, 1.0);
  EXPECT_EQ(w->state, kExtremeClass);
}

// Work kept from one problem to the next gives each the checks it would
// have alone: nothing of the last problem stays; the cases it keeps until
// it finishes, each pile's reactions too.
TEST(CapChecks, WorkKeptFromProblemToProblem) {
  Pier other;
  Problem& q = *other.p;
  q.FLEN = 40, q.NCOL = 2, q.NROW = 3, q.NPILE[3] = 2, q.XCOL[2] = 20;
  other.design.column[2] = {4, 5, 0};
  const Pier pier;
  CapWork w;
  for (const Pier* p : {static_cast<const Pier*>(&other), &pier}) {
    w.start(*p->p, p->design, true);
    for (const CapCase& c :
         {strength(), service(), strength(3, 1.1), strength(4, 0.9), strength(5, 1.2)})
      w.add(c);
    std::vector<double> each;  // case 6's reactions pile by pile, gone before finish()
    for (const CapPile& pile : w.layout.piles) each.push_back(133000 + 10 * pile.x);
    CapCase c = strength(6, 0.95);
    c.reactions = each.data();
    w.add(c);
    each.assign(each.size(), -1e9);
    w.finish(p->design);
  }
  const CapPlan plan = cap_plan(*pier.p, pier.design, true);
  CapEnvelope e(plan);
  for (const CapCase& c :
       {strength(), service(), strength(3, 1.1), strength(4, 0.9), strength(5, 1.2)})
    e.add(c);
  std::vector<double> each;
  for (const CapPile& pile : plan.layout().piles) each.push_back(133000 + 10 * pile.x);
  CapCase c = strength(6, 0.95);
  c.reactions = each.data();
  e.add(c);
  const CapResults fresh = cap_checks(pier.design, e);
  ASSERT_EQ(w.results.checks.size(), fresh.checks.size());
  for (std::size_t k = 0; k < fresh.checks.size(); ++k) {
    const CapCheck &a = fresh.checks[k], &b = w.results.checks[k];
    EXPECT_EQ(a.section.view(), b.section.view());
    EXPECT_EQ(a.demand, b.demand) << a.section.view();
    EXPECT_EQ(a.code, b.code) << a.section.view();
    EXPECT_TRUE(same(b.ratio, a.ratio)) << a.section.view();
  }
  EXPECT_EQ(w.results.notes.size(), fresh.notes.size());
}

TEST(CapChecks, DesignErrors) {
  Pier pier;
  EXPECT_TRUE(cap_design_errors(pier.design, *pier.p).empty());
  pier.design.top_depth[1] = 5;  // deeper than the 4.5 ft cap
  pier.design.exposure = 3;
  const auto e = cap_design_errors(pier.design, *pier.p);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0], "the exposure class must be 1 or 2");
  EXPECT_EQ(e[1], "the top depth across must be above 0 and below the thickness");
}

}  // namespace
}  // namespace pilefoot
