#include "analysis/pile_group_3d.h"

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

namespace pilefoot {
namespace {

GroupSolution solve(PileGroup3d& g, const GroupLoad& load) {
  GroupSolution s;
  g.solve(load, s);
  return s;
}

/// Every pile's head forces turned back to the group's axes and carried to
/// the centroid, summed: the six resultants the piles carry, in the order
/// (-HX, HY, V, TMX, TMY, T).
Eigen::Matrix<double, 6, 1> carried(const std::vector<GroupPile>& piles, const PileGroup3d& g,
                                    const GroupSolution& s) {
  Eigen::Matrix<double, 6, 1> sum = Eigen::Matrix<double, 6, 1>::Zero();
  for (size_t i = 0; i < piles.size(); ++i) {
    const PileAxes a = pile_axes(piles[i]);
    const PileHeadForces& f = s.piles[i];
    const Eigen::Vector3d F =
        f.axial * a.axis - f.shear_along * a.along + f.shear_across * a.across;
    const Eigen::Vector3d M = f.moment_longitudinal * a.along + f.moment_transverse * a.across;
    const Eigen::Vector3d r(piles[i].x - g.centroid_x(), piles[i].y - g.centroid_y(), 0);
    sum.head<3>() += F;
    sum.tail<3>() += M + r.cross(F);
  }
  return sum;
}

/// Random piles about an origin far from the centroid: positions in a 20 ft
/// square, batters up to 1 in 3 either way, stiffnesses over a decade,
/// some heads fixed (with a coupling that keeps the head matrix positive
/// definite).
std::vector<GroupPile> random_group(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> pos(-10, 10), bat(-1.0 / 3, 1.0 / 3), dec(1, 10),
      unit(0, 1);
  std::vector<GroupPile> piles(n);
  for (GroupPile& p : piles) {
    p.x = 100 + pos(rng);
    p.y = 40 + pos(rng);
    p.batter_x = unit(rng) < 0.3 ? 0 : bat(rng);
    p.batter_y = unit(rng) < 0.3 ? 0 : bat(rng);
    p.axial_stiffness = 1e6 * dec(rng);
    p.lateral_stiffness = 5e4 * dec(rng);
    if (unit(rng) < 0.5) {
      p.head = PileHead::kFixed;
      p.rotational_stiffness = 2e5 * dec(rng);
      p.coupling_stiffness =
          0.9 * unit(rng) * std::sqrt(p.lateral_stiffness * p.rotational_stiffness);
    }
  }
  return piles;
}

GroupLoad random_load(std::mt19937& rng) {
  std::uniform_real_distribution<double> u(-1, 1);
  return {1e6 * (1 + u(rng)), 5e4 * u(rng), 5e4 * u(rng), 2e6 * u(rng), 2e6 * u(rng), 3e5 * u(rng)};
}

void expect_equilibrium(const std::vector<GroupPile>& piles, const PileGroup3d& g,
                        const GroupLoad& load, const GroupSolution& s) {
  Eigen::Matrix<double, 6, 1> applied;
  applied << -load.HX, load.HY, load.V, load.TMX, load.TMY, load.T;
  const Eigen::Matrix<double, 6, 1> got = carried(piles, g, s);
  // Forces and moments made comparable with the group's size, 10 ft.
  double scale = applied.head<3>().cwiseAbs().maxCoeff();
  scale = std::max(scale, applied.tail<3>().cwiseAbs().maxCoeff() / 10);
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(got(k), applied(k), 1e-9 * scale * (k < 3 ? 1 : 10)) << "component " << k;
}

TEST(PileGroup3d, EquilibriumOfRandomGroups) {
  std::mt19937 rng(17);
  int dropping = 0;
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<GroupPile> piles = random_group(rng, 4 + trial % 20);
    // Half the groups take no tension: the passes must keep equilibrium.
    if (trial % 2) {
      for (GroupPile& p : piles) p.takes_tension = false;
    }
    PileGroup3d g(piles);
    ASSERT_EQ(g.error(), "");
    for (int c = 0; c < 5; ++c) {
      const GroupLoad load = random_load(rng);
      const GroupSolution s = solve(g, load);
      if (!s.ok) {
        EXPECT_TRUE(trial % 2 && !s.dropped.empty()) << s.error;
        continue;
      }
      dropping += !s.dropped.empty();
      expect_equilibrium(piles, g, load, s);
      for (int i : s.dropped) EXPECT_EQ(s.piles[i].axial, 0);
      for (const PileHeadForces& f : s.piles) {
        EXPECT_TRUE(std::isfinite(f.axial));
        if (trial % 2) {
          EXPECT_GE(f.axial, -1e-6 * load.V);
        }
      }
    }
  }
  EXPECT_GT(dropping, 10);  // the passes were exercised
}

TEST(PileGroup3d, ClassicalRigidCapIsTheSpecialCase) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int trial = 0; trial < 30; ++trial) {
    // Rows along x of piles across, as the program's footings have them.
    const int rows = 2 + trial % 5, per_row = 2 + trial % 4;
    std::vector<GroupPile> piles;
    for (int i = 0; i < rows; ++i) {
      const double x = 3.0 * i + u(rng);
      for (int j = 0; j < per_row; ++j) {
        GroupPile p;
        p.x = x;
        p.y = 2.5 * j + 0.5 * u(rng);
        p.axial_stiffness = 3.7e6;  // the ratio of axial to lateral does not count
        p.lateral_stiffness = 4.1e4;
        piles.push_back(p);
      }
    }
    PileGroup3d g(piles);
    const GroupLoad load{5e5 * (1.5 + u(rng)), 3e4 * u(rng), 3e4 * u(rng),
                         8e5 * u(rng),         8e5 * u(rng), 0};

    // Today's formula, in double.
    const double N = static_cast<double>(piles.size());
    double SXX = 0, SYY = 0, SXY = 0;
    for (const GroupPile& p : piles) {
      const double x = p.x - g.centroid_x(), y = p.y - g.centroid_y();
      SXX += x * x;
      SYY += y * y;
      SXY += x * y;
    }
    const double DET = SYY * SXX - SXY * SXY;
    const double COEFY = (load.TMX * SXX + load.TMY * SXY) / DET;
    const double COEFX = (load.TMY * SYY + load.TMX * SXY) / DET;

    const GroupSolution s = solve(g, load);
    ASSERT_TRUE(s.ok) << s.error;
    double largest = 0;
    for (const PileHeadForces& f : s.piles) largest = std::max(largest, std::abs(f.axial));
    for (size_t i = 0; i < piles.size(); ++i) {
      const double x = piles[i].x - g.centroid_x(), y = piles[i].y - g.centroid_y();
      const double P = COEFY * y + load.V / N - COEFX * x;
      EXPECT_NEAR(s.piles[i].axial, P, 1e-5 * largest) << "pile " << i;
      EXPECT_NEAR(s.piles[i].shear_along, load.HX / N, 1e-9 * std::abs(load.HX));
      EXPECT_NEAR(s.piles[i].shear_across, load.HY / N, 1e-9 * std::abs(load.HY));
      EXPECT_NEAR(s.piles[i].lateral, std::hypot(load.HX, load.HY) / N,
                  1e-9 * std::hypot(load.HX, load.HY));
      EXPECT_EQ(s.piles[i].moment_transverse, 0);
    }
  }
}

/// Two piles at x = -s and +s, battered outward by b along x, under V and
/// HX at the heads: the hand solution of docs/pile-group.md.
TEST(PileGroup3d, BatteredPairByHand) {
  const double s = 3, b = 0.25, ka = 1.2e6, kL = 1.2e5, V = 2e5, HX = 2e4;
  std::vector<GroupPile> piles(2);
  for (int i = 0; i < 2; ++i) {
    const double side = i == 0 ? -1 : 1;
    piles[i].x = side * s;
    piles[i].batter_x = side * b;
    piles[i].axial_stiffness = ka;
    piles[i].lateral_stiffness = kL;
  }
  PileGroup3d g(piles);
  const GroupSolution r = solve(g, {V, HX, 0, 0, 0, 0});
  ASSERT_TRUE(r.ok) << r.error;

  const double c = std::sqrt(1 + b * b), Fx = -HX;  // Fx: the load along +x
  const double w = (ka + kL * b * b) / (c * c), q = (ka - kL) * b / (c * c);
  EXPECT_NEAR(r.motion.uz, V / (2 * w), 1e-15);
  EXPECT_NEAR(r.motion.ux, w * Fx / (2 * ka * kL), 1e-15);
  EXPECT_NEAR(r.motion.ry, q * Fx / (2 * s * ka * kL), 1e-15);

  const double axial_V = V * ka * c / (2 * (ka + kL * b * b));
  const double shear_V = V * kL * b * c / (2 * (ka + kL * b * b));
  for (int i = 0; i < 2; ++i) {
    const double side = i == 0 ? -1 : 1;
    const PileHeadForces& f = r.piles[i];
    EXPECT_NEAR(f.axial, axial_V + side * Fx * b / (2 * c), 1e-8) << i;
    // Along `along` each head takes Fx / 2c, and V a shear toward the centre.
    EXPECT_NEAR(f.shear_along, -(Fx / (2 * c) - side * shear_V), 1e-8) << i;
    EXPECT_NEAR(f.shear_across, 0, 1e-8);
  }
  // The numbers the docs show.
  EXPECT_NEAR(r.piles[0].axial, 104'862.76, 0.01);
  EXPECT_NEAR(r.piles[1].axial, 100'012.05, 0.01);
  EXPECT_NEAR(r.piles[0].shear_along, 7'140.49, 0.01);
  EXPECT_NEAR(r.piles[1].shear_along, 12'262.36, 0.01);

  // Both heads lie on the x axis: a moment about it cannot be carried.
  EXPECT_EQ(g.unsupported(), std::vector<std::string>{
                                 "no stiffness against a rotation about the line along x through "
                                 "y = 0.00 ft: a moment about that line cannot be carried"});
  EXPECT_FALSE(solve(g, {V, HX, 0, 1, 0, 0}).ok);
}

/// Vertical fixed-head piles at (+-2, +-3) under HY at the heads: the
/// coupling makes head moments that restrain the lean, and the cap's
/// rotation rx balances them by the axial forces (the piles at +y, toward
/// which the load pushes, pressed more).
TEST(PileGroup3d, FixedHeadsByHand) {
  const double ka = 1e6, kL = 5e4, kt = 4e5, kc = 1e5, HY = 1000;
  std::vector<GroupPile> piles;
  for (double x : {-2.0, 2.0})
    for (double y : {-3.0, 3.0}) {
      GroupPile p;
      p.x = x, p.y = y;
      p.axial_stiffness = ka, p.lateral_stiffness = kL;
      p.head = PileHead::kFixed, p.rotational_stiffness = kt, p.coupling_stiffness = kc;
      piles.push_back(p);
    }
  PileGroup3d g(piles);
  const GroupSolution r = solve(g, {0, 0, HY, 0, 0, 0});
  ASSERT_TRUE(r.ok) << r.error;

  const double n = 4, Q = n * kt + ka * 4 * 9;  // 4 piles, SYY = 36
  const double uy = HY / (n * (kL - n * kc * kc / Q)), rx = n * kc * uy / Q;
  EXPECT_NEAR(r.motion.uy, uy, 1e-15);
  EXPECT_NEAR(r.motion.rx, rx, 1e-15);
  for (size_t i = 0; i < piles.size(); ++i) {
    const PileHeadForces& f = r.piles[i];
    EXPECT_NEAR(f.shear_across, HY / n, 1e-9);
    EXPECT_NEAR(f.moment_longitudinal, -kc * uy + kt * rx, 1e-9);
    EXPECT_LT(f.moment_longitudinal, 0);
    EXPECT_NEAR(f.axial, ka * rx * piles[i].y, 1e-9);
    EXPECT_EQ(f.axial > 0, piles[i].y > 0);
  }
}

std::vector<GroupPile> vertical(std::initializer_list<std::pair<double, double>> at) {
  std::vector<GroupPile> piles;
  for (auto [x, y] : at) {
    GroupPile p;
    p.x = x, p.y = y;
    piles.push_back(p);
  }
  return piles;
}

TEST(PileGroup3d, UnsupportedLoadsAreNamed) {
  const auto square = vertical({{0, 0}, {4, 0}, {0, 4}, {4, 4}});
  std::vector<GroupPile> no_lateral = square, no_axial = square;
  for (GroupPile& p : no_lateral) p.lateral_stiffness = 0;
  for (GroupPile& p : no_axial) p.axial_stiffness = 0;
  // A battered pair without lateral stiffness turns about the point where
  // the axes meet, 3 / 0.25 = 12 ft above the heads.
  std::vector<GroupPile> pair = vertical({{-3, 0}, {3, 0}});
  pair[0].batter_x = -0.25, pair[1].batter_x = 0.25;
  for (GroupPile& p : pair) p.lateral_stiffness = 0;

  struct Row {
    const char* name;
    std::vector<GroupPile> piles;
    GroupLoad load;
    std::string error;
  } rows[] = {
      {"no lateral stiffness",
       no_lateral,
       {100, 10, 0, 0, 0, 0},
       "the piles give no lateral stiffness along x: a horizontal load along x cannot be carried"},
      {"no lateral stiffness, a twist",
       no_lateral,
       {100, 0, 0, 0, 0, 5},
       "the piles give no stiffness against a twist about the vertical axis through x = 2.00 ft, "
       "y = 2.00 ft: a torsion about it cannot be carried"},
      {"no axial stiffness",
       no_axial,
       {100, 0, 0, 0, 0, 0},
       "the piles give no axial stiffness: a vertical load cannot be carried"},
      {"one row along x",
       vertical({{0, 1}, {3, 1}, {6, 1}}),
       {100, 0, 0, 20, 0, 0},
       "the piles give no stiffness against a rotation about the line along x through y = 1.00 "
       "ft: a moment about that line cannot be carried"},
      {"one oblique line",
       vertical({{0, 0}, {2, 2}, {4, 4}}),
       {100, 0, 0, 20, 0, 0},
       "the piles give no stiffness against a rotation about the line at 45.0 degrees from x "
       "toward y through x = 2.00 ft, y = 2.00 ft: a moment about that line cannot be carried"},
      {"battered pair, no lateral",
       pair,
       {100, 10, 0, 0, 0, 0},
       "the piles give no stiffness against a rotation about the line along y through x = 0.00 "
       "ft, 12.00 ft above the pile heads: a moment about that line cannot be carried"},
  };
  for (const Row& row : rows) {
    PileGroup3d g(row.piles);
    const GroupSolution s = solve(g, row.load);
    EXPECT_FALSE(s.ok) << row.name;
    EXPECT_EQ(s.error, row.error) << row.name;
    for (const PileHeadForces& f : s.piles) EXPECT_EQ(f.axial, 0) << row.name;
  }

  // A load that does no work on the missing motions is carried.
  PileGroup3d line(vertical({{0, 1}, {3, 1}, {6, 1}}));
  const GroupSolution s = solve(line, {90, 0, 6, 0, 30, 0});
  ASSERT_TRUE(s.ok) << s.error;
  EXPECT_NEAR(s.piles[0].axial, 30 + 30 * 3 / 18.0, 1e-12);
  EXPECT_NEAR(s.piles[2].axial, 30 - 30 * 3 / 18.0, 1e-12);
}

/// Rows of three piles at x = -4, 0 and 4, none taking tension, 100 lb on
/// each from V = 900 lb, and a moment TMY that lifts the row at +x.
TEST(PileGroup3d, TensionPasses) {
  std::vector<GroupPile> piles;
  for (double x : {-4.0, 0.0, 4.0})
    for (double y : {-3.0, 0.0, 3.0}) {
      GroupPile p;
      p.x = x, p.y = y;
      p.takes_tension = false;
      piles.push_back(p);
    }
  PileGroup3d g(piles);
  struct Row {
    double TMY;
    int passes;
    std::vector<int> dropped;
    double row_minus4, row_0;  // the loads left, when carried
  } rows[] = {
      {1000, 1, {}, 100 + 1000 / 96.0 * 4, 100},
      // +x lifts; the two rows left carry TMY + V * (-2) about their centroid.
      {3000, 2, {6, 7, 8}, 150 + 1200 / 24.0 * 2, 150 - 1200 / 24.0 * 2},
      // The row at x = 0 comes to exactly nothing, and stays.
      {3600, 2, {6, 7, 8}, 300, 0},
  };
  for (const Row& row : rows) {
    const GroupSolution s = solve(g, {900, 0, 0, 0, row.TMY, 0});
    ASSERT_TRUE(s.ok) << s.error;
    EXPECT_EQ(s.passes, row.passes) << row.TMY;
    EXPECT_EQ(s.dropped, row.dropped) << row.TMY;
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(s.piles[j].axial, row.row_minus4, 1e-9) << row.TMY;
      EXPECT_NEAR(s.piles[3 + j].axial, row.row_0, 1e-9) << row.TMY;
    }
  }

  // Beyond, x = 0 lifts too and the last row has the resultant off its line.
  const GroupSolution s = solve(g, {900, 0, 0, 0, 3800, 0});
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.passes, 3);
  EXPECT_EQ(s.dropped, (std::vector<int>{6, 7, 8, 3, 4, 5}));
  EXPECT_EQ(s.error,
            "with piles 7, 8, 9, 4, 5 and 6 out of the group in tension, the piles left give no "
            "stiffness against a rotation about the line along y through x = -4.00 ft: a moment "
            "about that line cannot be carried");

  // A pull everywhere empties the group.
  const GroupSolution up = solve(g, {-900, 0, 0, 0, 0, 0});
  EXPECT_FALSE(up.ok);
  EXPECT_EQ(up.dropped.size(), 9u);
  EXPECT_EQ(up.error,
            "every pile has left the group in tension: nothing is left to carry the load");
}

TEST(PileGroup3d, BadPiles) {
  GroupPile nan, negative, coupled;
  nan.batter_x = std::nan("");
  negative.lateral_stiffness = -1;
  coupled.head = PileHead::kFixed;
  coupled.rotational_stiffness = 4;
  coupled.coupling_stiffness = 2.5;  // 2.5^2 > 1 * 4
  struct Row {
    std::vector<GroupPile> piles;
    std::string error;
  } rows[] = {
      {{}, "the group has no piles"},
      {{GroupPile{}, nan}, "pile 2: a position, batter or stiffness is not a finite number"},
      {{negative}, "pile 1: the lateral stiffness is negative"},
      {{coupled},
       "pile 1: the coupling stiffness squared exceeds the lateral times the rotational "
       "stiffness: the head's matrix is not positive definite"},
  };
  for (const Row& row : rows) {
    PileGroup3d g(row.piles);
    EXPECT_EQ(g.error(), row.error);
    const GroupSolution s = solve(g, {1, 0, 0, 0, 0, 0});
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, row.error);
  }
  PileGroup3d square(vertical({{0, 0}, {4, 0}, {0, 4}, {4, 4}}));
  EXPECT_EQ(solve(square, {1, std::nan(""), 0, 0, 0, 0}).error,
            "the case's resultants are not all finite numbers");
}

/// The lead's budget: 15 rows of 9 piles, none taking tension, and 125
/// cases whose moments lift some piles, in under 2 ms on one core.
TEST(PileGroup3d, Budget) {
  std::vector<GroupPile> piles;
  for (int i = 0; i < 15; ++i)
    for (int j = 0; j < 9; ++j) {
      GroupPile p;
      p.x = 3.0 * i, p.y = 3.0 * j;
      p.batter_x = i == 0 ? -0.2 : i == 14 ? 0.2 : 0;
      p.axial_stiffness = 2e6, p.lateral_stiffness = 6e4;
      p.takes_tension = false;
      piles.push_back(p);
    }
  std::vector<GroupLoad> cases;
  for (int c = 0; c < 125; ++c)
    cases.push_back({135 * 1e5, 2e4 * std::sin(c), 1e4 * std::cos(c), 2e7 * std::sin(0.7 * c),
                     1.2e8 * std::cos(0.3 * c), 1e5 * std::sin(1.3 * c)});

  GroupSolution s;
  int dropping = 0, passes = 0;
  const auto start = std::chrono::steady_clock::now();
  PileGroup3d g(piles);
  for (const GroupLoad& load : cases) {
    g.solve(load, s);
    ASSERT_TRUE(s.ok) << s.error;
    dropping += !s.dropped.empty();
    passes += s.passes;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("135 piles, 125 cases (%d dropping piles, %d passes): %.3f ms\n", dropping, passes,
              ms);
  EXPECT_GT(dropping, 40);
#ifdef NDEBUG
  EXPECT_LT(ms, 50);  // the budget is 2 ms; this catches only a blow-up
#endif
}

}  // namespace
}  // namespace pilefoot
