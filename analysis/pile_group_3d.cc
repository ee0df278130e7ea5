#include "analysis/pile_group_3d.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>

#include "analysis/group_motions.h"

namespace pilefoot {
namespace {

using Matrix6 = Eigen::Matrix<double, 6, 6>;
using Vector6 = Eigen::Matrix<double, 6, 1>;

/// The cap's stiffness is equilibrated to a unit diagonal, which makes its
/// eigenvalues independent of the units of each degree of freedom; those
/// below this fraction of the largest are directions the group does not
/// resist.  A solve along the weakest direction kept loses at most about
/// eps / kRcond = 1e-6 of its digits.
constexpr double kRcond = 1e-10;
/// A diagonal term this small against the largest is no stiffness at all.
constexpr double kNoStiffness = 1e-12;
/// A load whose part along the unsupported directions, in the equilibrated
/// measure, exceeds this fraction of the whole cannot be carried.
constexpr double kUnsupportedLoad = 1e-9;
/// A pile pulls when its axial force is below minus this fraction of the
/// largest axial force of the pass: rounding does not drop a pile at zero.
constexpr double kPulls = 1e-9;

/// The scale that gives K a unit diagonal; a term that is no stiffness at
/// all (rotations per radius squared, to compare with translations) is
/// scaled by the largest instead and stays near zero.
Vector6 equilibrating_scale(const Matrix6& K, double radius) {
  const double L2 = radius * radius;
  double wmax = 0;
  for (int i = 0; i < 6; ++i) wmax = std::max(wmax, K(i, i) / (i < 3 ? 1 : L2));
  if (wmax <= 0) wmax = 1;
  Vector6 s;
  for (int i = 0; i < 6; ++i) {
    const double unit = i < 3 ? 1 : L2;
    s(i) = 1 / std::sqrt(K(i, i) / unit > kNoStiffness * wmax ? K(i, i) : wmax * unit);
  }
  return s;
}

std::string pile_list(const std::vector<int>& piles) {
  std::string s = piles.size() == 1 ? "pile " : "piles ";
  for (size_t k = 0; k < piles.size(); ++k) {
    if (k > 0) s += k + 1 == piles.size() ? " and " : ", ";
    s += std::to_string(piles[k] + 1);
  }
  return s;
}

}  // namespace

struct PileGroup3d::Factored {
  Matrix6 P;  ///< the pseudo-inverse of the cap's stiffness, physical units
  Vector6 s;  ///< the equilibrating scale of each degree of freedom
  Eigen::Matrix<double, 6, Eigen::Dynamic> N;  ///< unsupported motions, scaled, orthonormal
  std::vector<std::string> names;              ///< each in words
  bool empty = false;                          ///< no pile left

  /// Whether the group carries R; if not, why in `why`.
  bool carries(const Vector6& R, std::string& why) const {
    if (N.cols() == 0) return true;
    const Vector6 b = s.cwiseProduct(R);
    const double limit = kUnsupportedLoad * b.norm();
    const Eigen::VectorXd c = N.transpose() * b;
    if (c.norm() <= limit) return true;
    for (Eigen::Index k = 0; k < c.size(); ++k) {
      if (std::abs(c(k)) <= limit) continue;
      if (!why.empty()) why += "; ";
      why += names[k];
    }
    return false;
  }
};

PileGroup3d::PileGroup3d(std::vector<GroupPile> piles) : piles_(std::move(piles)) {
  if (piles_.empty()) error_ = "the group has no piles";
  for (size_t i = 0; i < piles_.size() && error_.empty(); ++i)
    error_ = pile_error(piles_[i], static_cast<int>(i) + 1);
  if (!error_.empty()) return;
  for (const GroupPile& p : piles_) {
    cx_ += p.x;
    cy_ += p.y;
  }
  const double n = static_cast<double>(piles_.size());
  cx_ /= n;
  cy_ /= n;
  double r2 = 0;
  for (const GroupPile& p : piles_) {
    const double dx = p.x - cx_, dy = p.y - cy_;
    matrices_.push_back(pile_matrices(p, dx, dy));
    r2 += dx * dx + dy * dy;
  }
  if (r2 > 0) radius_ = std::sqrt(r2 / n);
}

PileGroup3d::~PileGroup3d() = default;

const PileGroup3d::Factored& PileGroup3d::factored(const std::vector<bool>& out) {
  auto it = cache_.find(out);
  if (it != cache_.end()) return *it->second;

  Matrix6 K = Matrix6::Zero();
  double ax = 0, ay = 0;
  int active = 0;
  for (size_t i = 0; i < piles_.size(); ++i) {
    if (out[i]) continue;
    K += matrices_[i].K;
    ax += piles_[i].x - cx_;
    ay += piles_[i].y - cy_;
    ++active;
  }
  auto f = std::make_unique<Factored>();
  f->empty = active == 0;
  if (active > 0) {
    ax /= active;
    ay /= active;
  }

  f->s = equilibrating_scale(K, radius_);
  const Matrix6 C = f->s.asDiagonal() * K * f->s.asDiagonal();
  const Eigen::SelfAdjointEigenSolver<Matrix6> eig(C);
  const Vector6& lambda = eig.eigenvalues();  // ascending
  const double floor = kRcond * std::max(lambda(5), 1.0);
  int nulls = 0;
  Vector6 inverse;
  for (int k = 0; k < 6; ++k) {
    const bool unsupported = lambda(k) <= floor;
    nulls += unsupported;
    inverse(k) = unsupported ? 0 : 1 / lambda(k);
  }
  const Matrix6& V = eig.eigenvectors();
  f->P = f->s.asDiagonal() * V * inverse.asDiagonal() * V.transpose() * f->s.asDiagonal();
  if (nulls > 0) {
    const MotionFrame frame{radius_, cx_, cy_, ax, ay};
    name_motions(V.leftCols(nulls), f->s, frame, f->N, f->names);
  }
  return *cache_.emplace(out, std::move(f)).first->second;
}

std::vector<std::string> PileGroup3d::unsupported() {
  if (!error_.empty()) return {};
  return factored(std::vector<bool>(piles_.size(), false)).names;
}

void PileGroup3d::solve(const GroupLoad& load, GroupSolution& out) {
  out.ok = false;
  out.error.clear();
  out.dropped.clear();
  out.passes = 0;
  out.motion = CapMotion{};
  out.piles.assign(piles_.size(), PileHeadForces{});
  if (!error_.empty()) {
    out.error = error_;
    return;
  }
  Vector6 R;
  R << -load.HX, load.HY, load.V, load.TMX, load.TMY, load.T;
  if (!R.allFinite()) {
    out.error = "the case's resultants are not all finite numbers";
    return;
  }

  const size_t n = piles_.size();
  std::vector<bool> out_set(n, false);
  Vector6 D;
  // Each pass that goes on drops a pile that takes no tension, so there
  // are at most one more passes than such piles.
  for (;;) {
    const Factored& f = factored(out_set);
    ++out.passes;
    std::string why;
    if (f.empty) {
      out.error = "every pile has left the group in tension: nothing is left to carry the load";
      return;
    }
    if (!f.carries(R, why)) {
      out.error = out.dropped.empty()
                      ? "the piles give " + why
                      : "with " + pile_list(out.dropped) +
                            " out of the group in tension, the piles left give " + why;
      return;
    }
    D = f.P * R;
    double largest = 0;
    for (size_t i = 0; i < n; ++i)
      if (!out_set[i]) largest = std::max(largest, std::abs(matrices_[i].G.row(0).dot(D)));
    bool dropped = false;
    for (size_t i = 0; i < n; ++i) {
      if (out_set[i] || piles_[i].takes_tension) continue;
      if (matrices_[i].G.row(0).dot(D) < -kPulls * largest) {
        out_set[i] = true;
        out.dropped.push_back(static_cast<int>(i));
        dropped = true;
      }
    }
    if (!dropped) break;
  }

  for (size_t i = 0; i < n; ++i) {
    if (out_set[i]) continue;
    const Eigen::Matrix<double, 5, 1> h = matrices_[i].G * D;
    PileHeadForces& p = out.piles[i];
    p.axial = h(0);
    p.shear_along = h(1);
    p.shear_across = h(2);
    p.moment_transverse = h(3);
    p.moment_longitudinal = h(4);
    p.lateral = std::hypot(h(1), h(2));
  }
  out.motion = CapMotion{D(0), D(1), D(2), D(3), D(4), D(5)};
  out.ok = true;
}

}  // namespace pilefoot
