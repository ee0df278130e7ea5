#ifndef PILEFOOT_ANALYSIS_PILE_STIFFNESS_H_
#define PILEFOOT_ANALYSIS_PILE_STIFFNESS_H_

// One pile of a three-dimensional pile group: its input, its own axes, and
// its head stiffness turned to the group's axes and carried to the group's
// centroid.  The group's axes are x along the footing, y across it and z
// downward, a right-handed set; the pile heads lie in the plane z = 0.

#include <Eigen/Core>
#include <string>
#include <vector>

namespace pilefoot {

enum class PileHead { kPinned, kFixed };

/// One pile, in the program's units: ft, lb, lb-ft, rad.  The defaults make
/// the rigid-cap case: a vertical pile with a pinned head, taking tension,
/// of the same (unit) stiffness as every other; with all piles vertical
/// only the ratios of the stiffnesses count.
struct GroupPile {
  double x = 0;                  ///< head position along the footing, ft (any origin)
  double y = 0;                  ///< and across, ft
  double batter_x = 0;           ///< going down 1 ft, the axis moves batter_x ft along x
  double batter_y = 0;           ///< and batter_y ft along y
  double axial_stiffness = 1;    ///< lb/ft along the axis
  double lateral_stiffness = 1;  ///< lb/ft of head movement square to the axis, both ways
  PileHead head = PileHead::kPinned;
  double rotational_stiffness = 0;  ///< lb-ft/rad, a fixed head's; a pinned head has none
  double coupling_stiffness = 0;    ///< lb/rad, a fixed head's force-rotation term
  bool takes_tension = true;
};

/// What is wrong with pile `index` (counted from 1 in the text), or "".
std::string pile_error(const GroupPile& p, int index);

/// The pile's own axes in the group's: `axis` down along the pile, `along`
/// square to it in the plane of x and the axis (x itself for a vertical
/// pile), `across` = axis x along (y for a vertical pile).
struct PileAxes {
  Eigen::Vector3d axis, along, across;
};
PileAxes pile_axes(const GroupPile& p);

/// The head stiffness in the pile's axes, dofs (axial, along, across, then
/// the rotations about axis, along, across).  In each lateral plane, for
/// the head's movement u and its slope psi (positive when the head leans
/// the way it moved), [H; M] = [[kL, -kc], [-kc, ktheta]] [u; psi].
Eigen::Matrix<double, 6, 6> local_head_stiffness(const GroupPile& p);

/// A pile as the group uses it, for the cap's movement D = (ux, uy, uz, rx,
/// ry, rz) at the centroid in the group's axes.
struct PileMatrices {
  /// The pile's share of the cap's stiffness at the centroid.
  Eigen::Matrix<double, 6, 6> K;
  /// Its head forces from D, in the pile's axes with the program's signs:
  /// axial (compression +), shear along (HX's sense), shear across (HY's),
  /// moment about the across axis (TMY's), moment about the along axis
  /// (TMX's).
  Eigen::Matrix<double, 5, 6> G;
};
/// For the head at (dx, dy) from the centroid.
PileMatrices pile_matrices(const GroupPile& p, double dx, double dy);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_PILE_STIFFNESS_H_
