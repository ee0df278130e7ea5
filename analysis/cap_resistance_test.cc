#include "analysis/cap_resistance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pilefoot {
namespace {

TEST(CapResistance, StressBlockFactor) {
  const double cases[][2] = {{3, 0.85}, {4, 0.85}, {5, 0.80}, {6, 0.75}, {8, 0.65}, {10, 0.65}};
  for (const auto& c : cases) EXPECT_NEAR(stress_block_factor(c[0]), c[1], 1e-12) << c[0];
}

// The strain limits by the bars' yield, and phi between them.
TEST(CapResistance, StrainLimitsAndPhi) {
  const double cases[][3] = {{60, 0.002, 0.005},
                             {75, 0.00275, 0.005},
                             {80, 0.003, 0.0056},
                             {100, 0.004, 0.008},
                             {40, 0.002, 0.005}};
  for (const auto& c : cases) {
    EXPECT_NEAR(compression_strain_limit(c[0]), c[1], 1e-12) << c[0];
    EXPECT_NEAR(tension_strain_limit(c[0]), c[2], 1e-12) << c[0];
  }
  EXPECT_DOUBLE_EQ(flexure_resistance_factor(0.006, 60), 0.90);
  EXPECT_DOUBLE_EQ(flexure_resistance_factor(0.0035, 60), 0.825);
  EXPECT_DOUBLE_EQ(flexure_resistance_factor(0.001, 60), 0.75);
}

// The worked example's bottom bars along: #9 at 6 in, 24.0 in2 on 144 in
// at d = 44.44 in; and the same section with far too much steel.
TEST(CapResistance, Flexure) {
  const Flexure f = flexure(24.0, 144, 44.44, 4, 60);
  EXPECT_NEAR(f.a, 2.94118, 1e-5);
  EXPECT_NEAR(f.c, 3.46021, 1e-5);
  EXPECT_NEAR(f.eps_t, 0.0355295, 1e-7);
  EXPECT_NEAR(f.Mn, 61875.95, 0.01);
  EXPECT_TRUE(f.tension_controlled);
  EXPECT_EQ(f.phi, 0.90);
  const Flexure over = flexure(200, 144, 44.44, 4, 60);  // c = 28.84 in: eps_t 0.00162
  EXPECT_FALSE(over.tension_controlled);
  EXPECT_EQ(over.phi, 0.75);
}

// The steel required gives back the moment; none can where the quadratic
// has no root.
TEST(CapResistance, SteelRequired) {
  for (double Mu : {1.0, 20000.0, 55000.0, 150000.0}) {
    const double As = steel_required(Mu, 144, 44.44, 4, 60, 0.9);
    EXPECT_NEAR(0.9 * flexure(As, 144, 44.44, 4, 60).Mn, Mu, 1e-9 * Mu) << Mu;
  }
  EXPECT_TRUE(std::isnan(steel_required(500000, 144, 44.44, 4, 60, 0.9)));
}

TEST(CapResistance, CrackingMoment) {
  EXPECT_NEAR(modulus_of_rupture(4, 1), 0.48, 1e-12);
  // 0.67 * 1.6 * 0.48 ksi * 144 * 54^2 / 6 in3.
  EXPECT_NEAR(cracking_moment(144, 54, 4, 1, 1.6, 0.67), 36010.967, 1e-3);
}

TEST(CapResistance, Shear) {
  EXPECT_NEAR(shear_depth(44.44, 2.941, 54), 42.9695, 1e-4);  // d - a/2
  EXPECT_NEAR(shear_depth(30, 2, 54), 38.88, 1e-12);          // 0.72 h
  EXPECT_NEAR(shear_depth(44, 12, 54), 39.6, 1e-12);          // 0.9 d
  // 0.0316 * 2 * sqrt(4) * 144 * 42.9694; a weak concrete meets the cap.
  EXPECT_NEAR(one_way_shear(4, 1, 144, 42.969412), 782.112, 1e-3);
  EXPECT_NEAR(one_way_shear(0.04, 1, 10, 10), 0.25 * 0.04 * 100, 1e-12);
  // Two-way: 0.126 for a square, less for a long column.
  const double root = 2 * 100 * 40;
  const double cases[][2] = {{1, 0.126}, {2, 0.126}, {4, 0.0945}};
  for (const auto& c : cases) EXPECT_NEAR(two_way_shear(4, 1, 100, 40, c[0]), c[1] * root, 1e-9);
}

// The worked example's section under its service moment, as if cracked.
TEST(CapResistance, CrackControl) {
  EXPECT_DOUBLE_EQ(concrete_unit_weight(4), 0.145);
  EXPECT_DOUBLE_EQ(concrete_unit_weight(6), 0.146);
  const double Ec = concrete_modulus(4, 0.145);
  EXPECT_NEAR(Ec, 3986.55, 0.01);
  const CrackControl c = crack_control(14721.06, 24, 144, 44.44, 54, 9.56, kSteelModulus / Ec, 1.0);
  EXPECT_NEAR(c.k, 0.207895, 1e-6);
  EXPECT_NEAR(c.j, 0.930702, 1e-6);
  EXPECT_NEAR(c.fss, 14.8301, 1e-4);
  EXPECT_NEAR(c.beta_s, 1.307316, 1e-6);
  EXPECT_NEAR(c.s_max, 16.9856, 1e-4);
}

}  // namespace
}  // namespace pilefoot
