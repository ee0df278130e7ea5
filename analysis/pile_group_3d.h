#ifndef PILEFOOT_ANALYSIS_PILE_GROUP_3D_H_
#define PILEFOOT_ANALYSIS_PILE_GROUP_3D_H_

// The pile group in three dimensions: a rigid cap with six degrees of
// freedom at the piles' centroid at pile-head level, on piles that may be
// battered, of their own stiffness, pinned or fixed at the head, and that
// may take no tension.  Vertical pinned piles of equal stiffness give the
// rigid-cap pile loads exactly.  docs/pile-group.md has the method.
//
// Per problem: build a PileGroup3d from the piles (their matrices and the
// cap's factors are formed once).  Per case: solve() with the case's
// resultants, a back-substitution and a recovery for each tension pass.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/pile_stiffness.h"

namespace pilefoot {

/// A case's resultants at the centroid at pile-head level, in the
/// program's signs (as analysis/resultants.h forms TMX and TMY, the
/// horizontal forces' lever arm included), lb and lb-ft.
struct GroupLoad {
  double V = 0;    ///< vertical, downward positive
  double HX = 0;   ///< horizontal along x, positive pushing toward -x
  double HY = 0;   ///< horizontal along y, positive pushing toward +y
  double TMX = 0;  ///< positive loads the piles at +y more
  double TMY = 0;  ///< positive loads the piles at -x more
  double T = 0;    ///< about the vertical axis, positive turning +x toward +y
};

/// The torsion about the centroid of horizontal forces HX, HY (the
/// program's signs) acting at (x, y) from it.
inline double torsion(double x, double y, double HX, double HY) { return x * HY + y * HX; }

/// The head forces of one pile, those the cap puts on it, in the pile's
/// axes (pile_axes()) and the program's signs: for a vertical pile they are
/// its share of V, HX, HY, TMY and TMX.
struct PileHeadForces {
  double axial = 0;                ///< lb along the axis, compression positive
  double shear_along = 0;          ///< lb along `along`, positive toward -x (as HX)
  double shear_across = 0;         ///< lb along `across`, positive toward +y (as HY)
  double moment_transverse = 0;    ///< lb-ft about `across`, in the sense of TMY
  double moment_longitudinal = 0;  ///< lb-ft about `along`, in the sense of TMX
  double lateral = 0;              ///< lb, the shear square to the axis
};

/// The cap's movement at the centroid, ft and rad, in the group's axes (x,
/// y, z down): each rotation in the sense of the moment of the same axis.
struct CapMotion {
  double ux = 0, uy = 0, uz = 0, rx = 0, ry = 0, rz = 0;
};

struct GroupSolution {
  bool ok = false;
  std::string error;                  ///< why the case cannot be carried
  std::vector<PileHeadForces> piles;  ///< in input order; zero for a dropped pile
  std::vector<int> dropped;           ///< input indices (from 0) of the piles out for tension
  int passes = 0;                     ///< solves made
  CapMotion motion;                   ///< none along an unsupported motion
};

class PileGroup3d {
 public:
  explicit PileGroup3d(std::vector<GroupPile> piles);
  ~PileGroup3d();
  PileGroup3d(const PileGroup3d&) = delete;
  PileGroup3d& operator=(const PileGroup3d&) = delete;

  /// What is wrong with the piles, or "" (then every solve fails with it).
  const std::string& error() const { return error_; }
  /// The piles' centroid in their own coordinates: the loads are about it.
  double centroid_x() const { return cx_; }
  double centroid_y() const { return cy_; }
  /// The motions the whole group does not resist, each in a sentence; a
  /// case fails only when its load acts along one of them.
  std::vector<std::string> unsupported();

  /// The case `load`: the piles' head forces, piles that take no tension
  /// dropped pass by pass while any pulls (once out, out), at most one pass
  /// more than such piles.
  void solve(const GroupLoad& load, GroupSolution& out);

 private:
  struct Factored;
  const Factored& factored(const std::vector<bool>& out);

  std::vector<GroupPile> piles_;
  std::vector<PileMatrices> matrices_;
  std::string error_;
  double cx_ = 0, cy_ = 0, radius_ = 1;
  /// The cap's factors for each set of dropped piles met.
  std::map<std::vector<bool>, std::unique_ptr<Factored>> cache_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_PILE_GROUP_3D_H_
