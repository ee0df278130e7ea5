#ifndef PILEFOOT_ANALYSIS_GROUP3D_RESULTS_H_
#define PILEFOOT_ANALYSIS_GROUP3D_RESULTS_H_

// What the three-dimensional pile group leaves besides the envelopes every
// problem has: each pile's envelopes of its head forces, the cap's movement
// under each load set, the piles dropped for tension in each case that
// dropped any, and the passes the cases took.  Forces in lb, moments in
// lb-ft, movements in ft and rad, as analysis/pile_group_3d.h gives them.

#include <map>
#include <string>
#include <vector>

#include "analysis/envelopes.h"
#include "model/combination.h"
#include "model/problem.h"

namespace pilefoot {

/// A value's extreme over the cases, and the case (0: none ran).
struct Peak {
  double value = 0;
  int code = 0;
};

/// One pile's envelopes.  The shears and moments keep their sign; the
/// extreme is the one of largest magnitude.  `moment_along` bends the pile
/// in the plane of x and its axis (about its `across` axis, TMY's sense),
/// `moment_across` in the plane of y (about `along`, TMX's sense).
struct PilePeaks {
  Peak max_axial, min_axial;
  Peak shear_along, shear_across;
  Peak moment_along, moment_across;
  Peak lateral;  ///< the largest shear square to the axis
};

/// The cap's movement at the piles' centroid: ux, uy, uz (ft, z down), rx,
/// ry, rz (rad, in the senses of TMX, TMY and the torsion).
inline constexpr int kCapMotions = 6;
inline constexpr const char* kCapMotionNames[kCapMotions] = {"ux", "uy", "uz", "rx", "ry", "rz"};
struct CapPeaks {
  Peak max[kCapMotions], min[kCapMotions];
};

/// A pile of the problem: row i, pile j, and its place in the flat lists.
struct PileIndex {
  int row = 0, pile = 0;
};

struct Group3dResults {
  std::vector<PileIndex> index;             ///< flat index to row and pile, in input order
  int flat[kMaxRows + 1][kMaxPiles + 1]{};  ///< row and pile to the flat index
  std::vector<PilePeaks> piles;             ///< by flat index
  std::vector<CapPeaks> sets;               ///< load set k at [k - 1]
  /// The piles' own largest lateral resultants: over every case, by set
  /// (k at [k - 1]), by limit state; LateralEnvelope points at them.
  PileLaterals lateral;
  std::vector<PileLaterals> set_lateral;
  PileLaterals state_lateral[kLimitStates];
  LateralEnvelope lateral_envelope;
  std::vector<LateralEnvelope> set_envelopes;
  LateralEnvelope state_envelopes[kLimitStates];
  /// The piles dropped for tension in each case that dropped any, by case
  /// code, in the order they left (flat indices).
  std::map<int, std::vector<int>> dropped;
  int cases = 0;        ///< cases solved
  long passes = 0;      ///< solves made over them
  int most_passes = 0;  ///< of any case
  int most_passes_code = 0;
  int pass_bound = 1;  ///< one more than the piles that take no tension
  /// The motions the whole group does not resist (loads along them fail).
  std::vector<std::string> unsupported;
  /// Why the problem could not be carried ("" when it was), and the case.
  std::string error;
  int error_code = 0;

  /// The cases that govern an envelope and dropped piles, in code order.
  std::vector<int> governing_dropped() const;
  /// "pile 3 of row 1, pile 4 of row 1".
  std::string pile_names(const std::vector<int>& flat_piles) const;
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_GROUP3D_RESULTS_H_
