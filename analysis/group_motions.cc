#include "analysis/group_motions.h"

#include <Eigen/Eigenvalues>
#include <Eigen/Geometry>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace pilefoot {
namespace {

using Vector6 = Eigen::Matrix<double, 6, 1>;
using Vector3 = Eigen::Vector3d;

/// Directions closer than this (as a sine) to an axis are along it.
constexpr double kAligned = 1e-9;
/// A candidate motion lies in the unsupported span when its part there is
/// at least 1 - kInSpan of it.
constexpr double kInSpan = 1e-6;

std::string feet(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
  return std::string(s) + " ft";
}

/// A horizontal direction (x, y), either sense: "along x", "at 30.0
/// degrees from x toward y".
std::string heading(double x, double y) {
  if (x < 0 || (x == 0 && y < 0)) x = -x, y = -y;
  const double n = std::hypot(x, y);
  if (std::abs(y) <= kAligned * n) return "along x";
  if (std::abs(x) <= kAligned * n) return "along y";
  char s[64];
  std::snprintf(s, sizeof s, "at %.1f degrees from x toward %sy",
                std::abs(std::atan2(y, x)) * 180 / std::numbers::pi, y < 0 ? "-" : "");
  return s;
}

std::string translation(Vector3 t) {
  t.normalize();
  if (std::abs(t.z()) >= 1 - kAligned)
    return "no axial stiffness: a vertical load cannot be carried";
  if (std::abs(t.z()) <= kAligned) {
    const std::string way = heading(t.x(), t.y());
    return "no lateral stiffness " + way + ": a horizontal load " + way + " cannot be carried";
  }
  char s[128];
  std::snprintf(s, sizeof s, "(%.3f, %.3f, %.3f)", t.x(), t.y(), t.z());
  return std::string("no stiffness along the direction (x, y, z down) ") + s +
         ": a load that way cannot be carried";
}

/// A rotation about the horizontal line along `a` through p (from the
/// centroid, z down).
std::string horizontal_line(const Vector3& a, const Vector3& p, const MotionFrame& f) {
  const std::string way = heading(a.x(), a.y());
  std::string line = "the line " + way + " through ";
  const double x = p.x() + f.cx, y = p.y() + f.cy;
  if (way == "along x")
    line += "y = " + feet(y);
  else if (way == "along y")
    line += "x = " + feet(x);
  else
    line += "x = " + feet(x) + ", y = " + feet(y);
  if (std::abs(p.z()) > kInSpan * f.radius)
    line += ", " + feet(std::abs(p.z())) + (p.z() > 0 ? " below" : " above") + " the pile heads";
  return "no stiffness against a rotation about " + line +
         ": a moment about that line cannot be carried";
}

}  // namespace

std::string describe_motion(const Vector6& d, const MotionFrame& f) {
  const Vector3 t = d.head<3>(), w = d.tail<3>();
  if (w.norm() * f.radius <= kInSpan * t.norm()) return translation(t);
  // The screw: the axis through p (the nearest point to the centroid), the
  // pitch the translation along it per radian.
  const Vector3 p = w.cross(t) / w.squaredNorm();
  const double pitch = w.dot(t) / w.squaredNorm();
  const Vector3 a = w.normalized();
  if (std::abs(pitch) <= kInSpan * f.radius) {
    if (std::abs(a.z()) >= 1 - kAligned)
      return "no stiffness against a twist about the vertical axis through x = " +
             feet(p.x() + f.cx) + ", y = " + feet(p.y() + f.cy) +
             ": a torsion about it cannot be carried";
    if (std::abs(a.z()) <= kAligned) return horizontal_line(a, p, f);
  }
  char s[160];
  std::snprintf(s, sizeof s, "(%.3g, %.3g, %.3g, %.3g, %.3g, %.3g)", d(0), d(1), d(2), d(3), d(4),
                d(5));
  return std::string("no stiffness against the motion (ux, uy, uz, rx, ry, rz) proportional to ") +
         s + ": a load that works on it cannot be carried";
}

void name_motions(const Eigen::Matrix<double, 6, Eigen::Dynamic>& null, const Vector6& s,
                  const MotionFrame& f, Eigen::Matrix<double, 6, Eigen::Dynamic>& N,
                  std::vector<std::string>& names) {
  const Eigen::Index m = null.cols();
  N.resize(6, m);
  names.clear();
  const Eigen::Matrix<double, 6, 6> in_null = null * null.transpose();

  // The plainest motions first, each taken where it lies in the span once
  // the ones already named are taken off.
  Vector6 plain[6];
  for (int k = 0; k < 3; ++k) plain[k] = Vector6::Unit(k);
  plain[3] << f.ay, -f.ax, 0, 0, 0, 1;  // the twist about the piles' own centroid
  plain[4] << 0, 0, -f.ay, 1, 0, 0;     // rotations about the lines through it
  plain[5] << 0, 0, f.ax, 0, 1, 0;
  Eigen::Index named = 0;
  for (const Vector6& d : plain) {
    if (named == m) break;
    Vector6 z = d.cwiseQuotient(s);
    const double whole = z.norm();
    z -= N.leftCols(named) * (N.leftCols(named).transpose() * z);
    if (z.norm() < kInSpan * whole) continue;
    z.normalize();
    if ((in_null * z).norm() < 1 - kInSpan) continue;
    N.col(named++) = z;
    names.push_back(describe_motion(d, f));
  }
  if (named == m) return;

  // What is left is told as it is.
  const Eigen::Matrix<double, 6, 6> rest =
      in_null - N.leftCols(named) * N.leftCols(named).transpose();
  const Eigen::SelfAdjointEigenSolver<Eigen::Matrix<double, 6, 6>> eig(rest);
  for (int k = 5; k >= 0 && named < m; --k) {
    const Vector6 z = eig.eigenvectors().col(k);
    N.col(named++) = z;
    names.push_back(describe_motion(s.cwiseProduct(z), f));
  }
}

}  // namespace pilefoot
