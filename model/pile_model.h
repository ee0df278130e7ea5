#ifndef PILEFOOT_MODEL_PILE_MODEL_H_
#define PILEFOOT_MODEL_PILE_MODEL_H_

// How the piles stand and how stiff they are, where a problem file says:
// their batter, their stiffness along and square to the axis, a fixed
// head's rotational and coupling stiffness, and whether they take tension.
// Any of these makes the problem's pile group three-dimensional.  In the
// deck's units, as the tables hold every value: lb/ft, lb-ft/rad, lb/rad.

#include <vector>

#include "model/problem.h"

namespace pilefoot {

/// A head's fixity as a problem file's `head` gives it: 0 where not given.
enum : unsigned char { kHeadNotGiven = 0, kHeadPinned = 1, kHeadFixed = 2 };

/// The keys of [problem.piles], or of one row where it gives its own.
struct PileModel {
  float batter_x = 0, batter_y = 0;  ///< going down 1, the axis moves this along x and y
  float axial = 0;                   ///< lb/ft along the axis
  float lateral = 0;                 ///< lb/ft square to it
  float rotational = 0;              ///< lb-ft/rad, a fixed head's
  float coupling = 0;                ///< lb/rad, a fixed head's force per slope
  unsigned char head = kHeadNotGiven;
  bool takes_tension = true;
  bool has_batter = false, has_axial = false, has_lateral = false, has_rotational = false,
       has_coupling = false, has_tension_rule = false;

  bool any() const {
    return has_batter || has_axial || has_lateral || has_rotational || has_coupling ||
           has_tension_rule || head != kHeadNotGiven;
  }
  /// This one's values where given, `base`'s where not.
  PileModel over(const PileModel& base) const {
    PileModel m = base;
    if (has_batter) m.batter_x = batter_x, m.batter_y = batter_y, m.has_batter = true;
    if (has_axial) m.axial = axial, m.has_axial = true;
    if (has_lateral) m.lateral = lateral, m.has_lateral = true;
    if (has_rotational) m.rotational = rotational, m.has_rotational = true;
    if (has_coupling) m.coupling = coupling, m.has_coupling = true;
    if (has_tension_rule) m.takes_tension = takes_tension, m.has_tension_rule = true;
    if (head != kHeadNotGiven) m.head = head;
    return m;
  }
};

struct PileModels {
  PileModel piles;              ///< every pile of the problem
  PileModel row[kMaxRows + 1];  ///< the piles of row i, where they differ
  /// Each pile's own batter, where a row gives one pair a pile: pile j of
  /// row i at pile_batter[batter_at(i, j)] (x) and the next (y); empty
  /// until a row gives one.
  std::vector<float> pile_batter;
  bool row_pile_batter[kMaxRows + 1]{};  ///< row i gives a pair a pile

  static int batter_at(int i, int j) { return 2 * (i * (kMaxPiles + 1) + j); }
  float* pile_batter_slot(int i, int j, int side) {
    if (pile_batter.empty()) pile_batter.assign(batter_at(kMaxRows + 1, 0), 0.0f);
    return &pile_batter[batter_at(i, j) + side];
  }

  /// Whether any key is given: the problem is then three-dimensional.
  bool any(int NROW) const {
    if (piles.any()) return true;
    for (int i = 1; i <= NROW && i <= kMaxRows; ++i)
      if (row[i].any() || row_pile_batter[i]) return true;
    return false;
  }
  /// Pile j of row i: its row's values over the problem's, and its own
  /// batter where its row gives one a pile.
  PileModel of(int i, int j) const {
    PileModel m = row[i].over(piles);
    if (row_pile_batter[i] && !pile_batter.empty()) {
      m.batter_x = pile_batter[batter_at(i, j)];
      m.batter_y = pile_batter[batter_at(i, j) + 1];
      m.has_batter = true;
    }
    return m;
  }
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_PILE_MODEL_H_
