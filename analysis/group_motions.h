#ifndef PILEFOOT_ANALYSIS_GROUP_MOTIONS_H_
#define PILEFOOT_ANALYSIS_GROUP_MOTIONS_H_

// The motions of a pile cap that its piles do not resist, named: so that a
// case that cannot be carried says which stiffness is missing rather than
// showing an eigenvector.

#include <Eigen/Core>
#include <string>
#include <vector>

namespace pilefoot {

/// Where the motions are: the group's radius (the length that makes a
/// rotation comparable with a translation), its centroid in the piles' own
/// coordinates (the motions are about it) and the centroid of the piles
/// still in the group, from the group's centroid.
struct MotionFrame {
  double radius = 1;
  double cx = 0, cy = 0;
  double ax = 0, ay = 0;
};

/// A rigid motion (ux, uy, uz, rx, ry, rz) in the group's axes (x, y, z
/// down) in words: "no lateral stiffness along x: a horizontal load along x
/// cannot be carried".
std::string describe_motion(const Eigen::Matrix<double, 6, 1>& d, const MotionFrame& frame);

/// `null`: orthonormal columns spanning the unsupported motions in the
/// equilibrated measure (motion = s * column).  Gives another orthonormal
/// basis of the same span in `N`, the plainest motions first (translations
/// along x, y and z, then the twist and the rotations about x and y through
/// the centroid of the piles left), each with its words in `names`.
void name_motions(const Eigen::Matrix<double, 6, Eigen::Dynamic>& null,
                  const Eigen::Matrix<double, 6, 1>& s, const MotionFrame& frame,
                  Eigen::Matrix<double, 6, Eigen::Dynamic>& N, std::vector<std::string>& names);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_GROUP_MOTIONS_H_
