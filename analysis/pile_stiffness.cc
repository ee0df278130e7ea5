#include "analysis/pile_stiffness.h"

#include <Eigen/Geometry>
#include <cmath>

namespace pilefoot {

using Matrix6 = Eigen::Matrix<double, 6, 6>;

std::string pile_error(const GroupPile& p, int index) {
  const std::string pile = "pile " + std::to_string(index) + ": ";
  const double values[] = {p.x,
                           p.y,
                           p.batter_x,
                           p.batter_y,
                           p.axial_stiffness,
                           p.lateral_stiffness,
                           p.rotational_stiffness,
                           p.coupling_stiffness};
  for (double v : values)
    if (!std::isfinite(v)) return pile + "a position, batter or stiffness is not a finite number";
  if (p.axial_stiffness < 0) return pile + "the axial stiffness is negative";
  if (p.lateral_stiffness < 0) return pile + "the lateral stiffness is negative";
  if (p.head == PileHead::kFixed) {
    if (p.rotational_stiffness < 0) return pile + "the rotational stiffness is negative";
    // A head matrix that is not positive semi-definite would give energy.
    if (p.coupling_stiffness * p.coupling_stiffness > p.lateral_stiffness * p.rotational_stiffness)
      return pile +
             "the coupling stiffness squared exceeds the lateral times the rotational stiffness: "
             "the head's matrix is not positive definite";
  }
  return "";
}

PileAxes pile_axes(const GroupPile& p) {
  PileAxes a;
  a.axis = Eigen::Vector3d(p.batter_x, p.batter_y, 1).normalized();
  // x less its part along the axis: never zero, the axis always goes down.
  const Eigen::Vector3d x = Eigen::Vector3d::UnitX();
  a.along = (x - a.axis.dot(x) * a.axis).normalized();
  a.across = a.axis.cross(a.along);
  return a;
}

Matrix6 local_head_stiffness(const GroupPile& p) {
  Matrix6 k = Matrix6::Zero();
  k(0, 0) = p.axial_stiffness;
  k(1, 1) = k(2, 2) = p.lateral_stiffness;
  if (p.head == PileHead::kFixed) {
    k(4, 4) = k(5, 5) = p.rotational_stiffness;
    // In the plane of `along` the slope is minus the rotation about
    // `across`; in the plane of `across` it is the rotation about `along`.
    k(1, 5) = k(5, 1) = p.coupling_stiffness;
    k(2, 4) = k(4, 2) = -p.coupling_stiffness;
  }
  return k;  // no torsional stiffness: row 3 stays zero
}

PileMatrices pile_matrices(const GroupPile& p, double dx, double dy) {
  const PileAxes a = pile_axes(p);
  Eigen::Matrix3d R;  // the pile's axes as columns
  R.col(0) = a.axis;
  R.col(1) = a.along;
  R.col(2) = a.across;

  // The head's movement from the cap's: u = U + rotation x r, r = (dx, dy, 0).
  Eigen::Matrix3d cross_r;
  cross_r << 0, 0, dy, 0, 0, -dx, -dy, dx, 0;
  Matrix6 A = Matrix6::Identity();
  A.block<3, 3>(0, 3) = -cross_r;

  // B takes the cap's movement to the head's, in the pile's axes.
  Matrix6 B = Matrix6::Zero();
  B.block<3, 3>(0, 0) = R.transpose();
  B.block<3, 3>(3, 3) = R.transpose();
  B = B * A;

  const Matrix6 k = local_head_stiffness(p);
  const Matrix6 F = k * B;  // head forces in the pile's axes
  PileMatrices m;
  m.K = B.transpose() * F;
  m.K = 0.5 * (m.K + m.K.transpose()).eval();  // exactly symmetric
  m.G.row(0) = F.row(0);
  m.G.row(1) = -F.row(1);  // along is +x: HX pushes toward -x
  m.G.row(2) = F.row(2);
  m.G.row(3) = F.row(5);
  m.G.row(4) = F.row(4);
  return m;
}

}  // namespace pilefoot
