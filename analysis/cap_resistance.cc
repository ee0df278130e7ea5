/*
 * Computes the strength of a reinforced concrete section in bending and shear, and its cracking
 * and bar-spacing limits. flexure() takes the stress block from the bars' force, then the neutral
 * axis, the bars' strain and from that phi; steel_required() runs the same equilibrium backwards
 * for a given phi. Each result depends on the arguments alone.
 */
#include "analysis/cap_resistance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pilefoot {

double stress_block_factor(double fc) { return std::clamp(0.85 - 0.05 * (fc - 4.0), 0.65, 0.85); }

double compression_strain_limit(double fy) {
  // 0.002 for 60 ksi bars, 0.004 for 100 ksi, in proportion between; bars
  // below 60 ksi take 0.002, which can only lower phi.
  return 0.002 + 0.002 * std::clamp((fy - 60.0) / 40.0, 0.0, 1.0);
}

double tension_strain_limit(double fy) {
  // Flat at 0.005 up to 75 ksi, then rising to 0.008 at 100 ksi; 80 ksi gives 0.0056.
  return 0.005 + 0.003 * std::clamp((fy - 75.0) / 25.0, 0.0, 1.0);
}

double flexure_resistance_factor(double eps_t, double fy) {
  const double cl = compression_strain_limit(fy), tl = tension_strain_limit(fy);
  if (eps_t >= tl) return 0.90;
  if (eps_t <= cl) return 0.75;
  // The limits stay at least 0.00225 apart for any fy, so the division holds. At 60 ksi a strain
  // of 0.0035 is halfway from 0.002 to 0.005 and gives 0.825.
  return 0.75 + 0.15 * (eps_t - cl) / (tl - cl);
}

Flexure flexure(double As, double b, double d, double fc, double fy) {
  Flexure f;
  f.a = As * fy / (0.85 * fc * b);
  f.c = f.a / stress_block_factor(fc);
  // Strain varies linearly from 0.003 at the compressed face through zero at depth c. Without bars
  // c is 0, and the infinite strain makes the section tension-controlled.
  f.eps_t = f.c > 0 ? 0.003 * (d - f.c) / f.c : std::numeric_limits<double>::infinity();
  f.Mn = As * fy * (d - f.a / 2);
  f.phi = flexure_resistance_factor(f.eps_t, fy);
  f.tension_controlled = f.eps_t >= tension_strain_limit(fy);
  return f;
}

double steel_required(double Mu, double b, double d, double fc, double fy, double phi) {
  // phi*fy^2/(1.7*fc*b) * As^2 - phi*fy*d * As + Mu = 0, its smaller root
  // written so that it stays exact as Mu goes to 0.
  const double A = phi * fy * fy / (1.7 * fc * b), B = phi * fy * d;
  const double disc = B * B - 4 * A * Mu;
  // The moment exceeds what the section can reach with any As. Callers must test with isnan, since
  // comparisons with the result are false.
  if (disc < 0) return std::numeric_limits<double>::quiet_NaN();
  return 2 * Mu / (B + std::sqrt(disc));
}

double modulus_of_rupture(double fc, double lambda) { return 0.24 * lambda * std::sqrt(fc); }

double cracking_moment(double b, double h, double fc, double lambda, double gamma1, double gamma3) {
  return gamma3 * gamma1 * modulus_of_rupture(fc, lambda) * (b * h * h / 6);
}

double shear_depth(double d, double a, double h) {
  return std::max({d - a / 2, 0.9 * d, 0.72 * h});
}

double one_way_shear(double fc, double lambda, double bv, double dv) {
  const double beta = 2.0;
  const double Vc = 0.0316 * beta * lambda * std::sqrt(fc) * bv * dv;
  // For lambda 1 the upper bound governs only below about 0.064 ksi.
  return std::min(Vc, 0.25 * fc * bv * dv);
}

double two_way_shear(double fc, double lambda, double bo, double dv, double betac) {
  const double root = lambda * std::sqrt(fc) * bo * dv;
  // The two limits meet at betac = 2; a longer column lowers the first, to 0.0945 at betac = 4.
  return std::min((0.063 + 0.126 / betac) * root, 0.126 * root);
}

double concrete_modulus(double fc, double wc) { return 120000.0 * wc * wc * std::pow(fc, 0.33); }

double concrete_unit_weight(double fc) { return fc <= 5.0 ? 0.145 : 0.140 + 0.001 * fc; }

CrackControl crack_control(double Ms, double As, double b, double d, double h, double dc, double n,
                           double gamma_e) {
  CrackControl c;
  const double rn = As / (b * d) * n;
  // The positive root of k² + 2*rn*k - 2*rn = 0, which balances the concrete's and the transformed
  // bars' areas about the neutral axis.
  c.k = std::sqrt(rn * rn + 2 * rn) - rn;
  c.j = 1 - c.k / 3;
  c.fss = Ms / (As * c.j * d);
  c.beta_s = 1 + dc / (0.7 * (h - dc));
  // With bars but no service moment fss is 0 and the spacing comes out infinite, so it sets no
  // limit.
  c.s_max = 700 * gamma_e / (c.beta_s * c.fss) - 2 * dc;
  return c;
}

}  // namespace pilefoot
