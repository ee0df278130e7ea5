#ifndef PILEFOOT_ANALYSIS_CAP_RESISTANCE_H_
#define PILEFOOT_ANALYSIS_CAP_RESISTANCE_H_

// The cap's resistances, the design code's formulas as written: kips,
// inches and ksi, whatever the units of the problem.  The checks convert
// to them (CapUnits) and back.

namespace pilefoot {

/// beta1, the depth of the stress block over the neutral axis's.
double stress_block_factor(double fc);
/// The net tensile strains that bound the compression-controlled and the
/// tension-controlled sections, for nonprestressed bars of yield fy.
double compression_strain_limit(double fy);
double tension_strain_limit(double fy);
/// phi for flexure of a section whose extreme bars strain `eps_t`: 0.90
/// tension-controlled, 0.75 compression-controlled, in proportion between.
double flexure_resistance_factor(double eps_t, double fy);

/// A singly reinforced rectangular section of width b, bars As at depth d.
struct Flexure {
  double a = 0;      ///< depth of the stress block
  double c = 0;      ///< depth of the neutral axis
  double eps_t = 0;  ///< net tensile strain of the bars at 0.003 in the concrete
  double Mn = 0;     ///< nominal resistance, kip-in
  double phi = 0;
  bool tension_controlled = false;
};
Flexure flexure(double As, double b, double d, double fc, double fy);

/// The bars As that give phi*Mn = Mu (the smaller root of the quadratic);
/// not a number where no singly reinforced section of that depth can.
double steel_required(double Mu, double b, double d, double fc, double fy, double phi);

/// Mcr = gamma3 * gamma1 * fr * Sc with fr = 0.24 * lambda * sqrt(fc) and
/// Sc = b*h^2/6.
double modulus_of_rupture(double fc, double lambda);
double cracking_moment(double b, double h, double fc, double lambda, double gamma1, double gamma3);

/// dv = max(d - a/2, 0.9*d, 0.72*h).
double shear_depth(double d, double a, double h);
/// One-way: Vc = 0.0316 * beta * lambda * sqrt(fc) * bv * dv with beta = 2.0,
/// no more than 0.25 * fc * bv * dv.
double one_way_shear(double fc, double lambda, double bv, double dv);
/// Two-way: (0.063 + 0.126/betac) * lambda * sqrt(fc) * bo * dv, no more
/// than 0.126 * lambda * sqrt(fc) * bo * dv.
double two_way_shear(double fc, double lambda, double bo, double dv, double betac);

/// Ec = 120,000 * K1 * wc^2 * fc^0.33 (K1 = 1), wc in kcf.
double concrete_modulus(double fc, double wc);
/// The unit weight of plain normal-weight concrete of strength fc, kcf.
double concrete_unit_weight(double fc);
constexpr double kSteelModulus = 29000;  ///< Es, ksi

/// The service check of bar spacing on a cracked section.
struct CrackControl {
  double k = 0, j = 0;  ///< the cracked neutral axis at k*d, the lever arm j*d
  double fss = 0;       ///< the bars' stress, ksi
  double beta_s = 0;
  double s_max = 0;  ///< 700 * gamma_e / (beta_s * fss) - 2 * dc, in
};
/// Under the service moment Ms: bars As at depth d, width b, thickness h,
/// dc to the centre of the bars nearest the tension face, n = Es/Ec.
CrackControl crack_control(double Ms, double As, double b, double d, double h, double dc, double n,
                           double gamma_e);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_CAP_RESISTANCE_H_
