#ifndef PILEFOOT_ANALYSIS_CAP_DEMAND_H_
#define PILEFOOT_ANALYSIS_CAP_DEMAND_H_

// The cap's design demands: the free body beyond every design section under
// every case, folded into envelopes by limit state.  What a section takes of
// each pile, of the cap's weight, of the surcharge and of each column
// depends on the geometry only, so it is planned once a problem; a case is
// then a short dot product a section.  Program units: lb, ft, lb-ft.

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "analysis/cap_geometry.h"
#include "analysis/geometry.h"
#include "analysis/piles.h"
#include "model/problem.h"

namespace pilefoot {

enum class CapDirection { kAlong, kAcross };

enum class CapSectionKind {
  kFace,         ///< flexure at a column's face: the moment of the free body beyond
  kShear,        ///< one-way shear at dv beyond a face
  kColumnPunch,  ///< two-way shear at dv/2 around a column
  kPilePunch,    ///< two-way shear at dv/2 around the piles of one perimeter
};

/// The limit states a case is checked for; a case with none of them is
/// checked for strength and service both.  Fatigue cases are not checked.
enum CapLimitState : unsigned { kStrength = 1, kService = 2, kExtreme = 4, kFatigue = 8 };

/// The envelopes are kept apart for these, as their resistance factors and
/// their checks differ.
enum CapStateClass { kStrengthClass, kExtremeClass, kServiceClass, kStateClasses };

struct CapSection {
  std::string name;  ///< "C2-left-face", "C2-across-minus-d", "C2-punch", "R1P4-punch"
  CapSectionKind kind = CapSectionKind::kFace;
  CapDirection dir = CapDirection::kAlong;
  int column = 0;       ///< its column; 0 around piles
  double x = 0, y = 0;  ///< the section's position, or the perimeter's centre
  int side = 0;         ///< a line's free body: +1 at larger x (or y), -1 at smaller
  double length = 0;    ///< b of a section across the cap, bo of a perimeter
  double beta_c = 1;    ///< a perimeter's long side over its short
  /// Around piles: the piles whose perimeters are this one (flat indices),
  /// the first named the section until the envelope names the governing one.
  std::vector<int> piles;
};

/// One case as the checks take it: factored, in program units.
struct CapCase {
  int code = 0;         ///< told back as the governing case
  unsigned states = 0;  ///< CapLimitState bits
  double cap_factor = 1, surcharge_factor = 1;
  double P[kMaxCols + 1]{};   ///< column axial loads, downward
  double MY[kMaxCols + 1]{};  ///< about the transverse axis, HX * HARM in: the walk's column moment
  double MX[kMaxCols + 1]{};  ///< about the long axis, HY * HARM in
  /// The piles' reactions, compression positive: each pile's, in the order
  /// of CapLayout::piles; or, where null, the plane P = p0 + px*x + py*y
  /// (deck coordinates) of a rigid cap, which costs a few products a section.
  const double* reactions = nullptr;
  double p0 = 0, px = 0, py = 0;
};

/// The rigid cap's plane of a case from the pile loads' coefficients.
void set_plane(const PileGroup& g, const PileCoefficients& k, CapCase& c);

/// The largest and smallest demand of a section, with their cases (0: none)
/// and, around piles, their piles (flat indices).
struct CapExtreme {
  double max = -std::numeric_limits<double>::infinity();
  double min = std::numeric_limits<double>::infinity();
  int max_code = 0, min_code = 0;
  int max_pile = -1, min_pile = -1;
};

/// The sections of one cap and what each takes of a case.
class CapPlan {
 public:
  /// The sections of the sized columns and of the piles; dv of each
  /// direction for the one-way sections and the mean of both for the
  /// perimeters.  A section outside the cap is left out.
  CapPlan(const CapLayout& l, double dv_along, double dv_across);

  const CapLayout& layout() const { return layout_; }
  const std::vector<CapSection>& sections() const { return sections_; }

  /// The demands of case `c`, a section each: the moment of a face (+:
  /// tension at the bottom), the shear of a one-way section (+: the piles
  /// beyond push up), the load through a column's perimeter; around piles,
  /// the largest and smallest pile reaction of the perimeter, with its pile.
  void demands(const CapCase& c, std::vector<CapExtreme>& out) const;

 private:
  struct Row {
    double w0 = 0, wx = 0, wy = 0;  ///< the pile weights' sum and first moments
    int first = 0, count = 0;       ///< its pile weights
    int terms = 0, term_count = 0;  ///< its other terms
    /// A section through the same line on the same side as an earlier one
    /// (the sections across of columns in a line): that one's index.
    int same = -1;
    double at = 0;
    int side = 0;
  };
  void add_line(const std::string& name, CapSectionKind kind, CapDirection dir, int column,
                double at, int side);
  void add_pile(int k, double w, Row& r);
  void add_term(int slot, double w, Row& r);
  void add_perimeters(double dv);

  CapLayout layout_;
  std::vector<CapSection> sections_;
  std::vector<Row> rows_;
  std::vector<int> pile_index_;
  std::vector<double> pile_weight_;
  std::vector<int> term_slot_;
  std::vector<double> term_weight_;
  std::vector<std::vector<int>> hull_;  ///< each pile perimeter's hull, for the plane
};

/// The demands' envelopes over the cases, by state class.
class CapEnvelope {
 public:
  explicit CapEnvelope(const CapPlan& plan);
  void add(const CapCase& c);
  int cases() const { return cases_; }
  /// Section k's extremes in class s.
  const CapExtreme& at(int k, CapStateClass s) const { return extremes_[k][s]; }
  const CapPlan& plan() const { return plan_; }

 private:
  const CapPlan& plan_;
  std::vector<std::array<CapExtreme, kStateClasses>> extremes_;
  int cases_ = 0;
  std::vector<CapExtreme> demand_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_CAP_DEMAND_H_
