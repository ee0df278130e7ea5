#ifndef PILEFOOT_ANALYSIS_CAP_DEMAND_H_
#define PILEFOOT_ANALYSIS_CAP_DEMAND_H_

// The cap's design demands: the free body beyond every design section under
// every case, folded into envelopes by limit state.  What a section takes of
// each pile, of the cap's weight, of the surcharge and of each column
// depends on the geometry only, so it is planned once a problem; a case is
// then a short dot product a section.  Program units: lb, ft, lb-ft.

#include <array>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/cap_geometry.h"
#include "analysis/geometry.h"
#include "analysis/piles.h"
#include "model/problem.h"

// The lanes' kernels built a second time for AVX2, where there is an x86.
#if defined(__x86_64__)
#define PILEFOOT_CAP_AVX2 [[gnu::target("avx2")]]
#else
#define PILEFOOT_CAP_AVX2
#endif

namespace pilefoot {

enum class CapDirection { kAlong, kAcross };
/// "along", "across", as the outputs name them.
inline const char* direction_name(CapDirection d) {
  return d == CapDirection::kAlong ? "along" : "across";
}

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
  CapName name;  ///< "C2-left-face", "C2-across-minus-d", "C2-punch", "R1P4-punch"
  CapSectionKind kind = CapSectionKind::kFace;
  CapDirection dir = CapDirection::kAlong;
  int column = 0;       ///< its column; 0 around piles
  double x = 0, y = 0;  ///< the section's position, or the perimeter's centre
  int side = 0;         ///< a line's free body: +1 at larger x (or y), -1 at smaller
  double length = 0;    ///< b of a section across the cap, bo of a perimeter
  double beta_c = 1;    ///< a perimeter's long side over its short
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

/// The sections of one cap and what each takes of a case.  Sections
/// through one line on one side (those across of columns in a line) share
/// one free body; the piles whose perimeters are alike share one perimeter.
class CapPlan {
 public:
  /// The sections of the sized columns and of the piles; dv of each
  /// direction for the one-way sections and the mean of both for the
  /// perimeters.  A section outside the cap is left out.  `each_pile`:
  /// the cases will give each pile's reaction, not a plane, and the plan
  /// keeps each pile's weight in every section for them.
  CapPlan(const CapLayout& l, double dv_along, double dv_across, bool each_pile = false);
  CapPlan() = default;  ///< no section
  /// The same for another problem, in the room this plan has: a plan kept
  /// from problem to problem allocates nothing once it has grown.
  void replan(const CapLayout& l, double dv_along, double dv_across, bool each_pile = false);

  const CapLayout& layout() const { return layout_; }
  const std::vector<CapSection>& sections() const { return sections_; }
  int bodies() const { return static_cast<int>(bodies_.size()); }
  int perimeters() const { return static_cast<int>(perimeters_.size()); }
  /// Section k's free body, or -1 around piles; its pile perimeter, or -1.
  int body_of(int k) const { return body_of_[k]; }
  int perimeter_of(int k) const { return perimeter_of_[k]; }
  /// The piles of perimeter m (flat indices); the first names its section
  /// until the envelope names the governing one.
  std::span<const int> perimeter_piles(int m) const {
    return {members_.data() + perimeters_[m].first, std::size_t(perimeters_[m].count)};
  }

  bool each_pile() const { return each_pile_; }

  /// The demands of case `c` (its reactions a plane unless the plan keeps
  /// each pile's weights): each free body's (a face's moment, +: tension
  /// at the bottom; a one-way section's shear, +: the piles beyond push up;
  /// the load through a column's perimeter), and each pile perimeter's
  /// largest and smallest pile reaction (its pile not sought: pile_at()).
  void demands(const CapCase& c, double* body, CapExtreme* perimeter) const;
  /// Four plane cases side by side, a lane each: body k's demand in case
  /// `c[l]` at body[4k + l], perimeter m's largest and smallest reaction
  /// at hi[4m + l] and lo[4m + l].  The same numbers as demands().
  static constexpr int kLanes = 4;
  void demands4(const CapCase* const c[kLanes], double* body, double* hi, double* lo) const;

  /// The first pile of perimeter k whose reaction in case `c` is `v`.
  int pile_at(const CapCase& c, int k, double v) const;
  /// The same by section (max and min alike but around piles).
  std::vector<CapExtreme> section_demands(const CapCase& c) const;

 private:
  /// A free body: its pile weights (by pile row where they depend on x
  /// alone, else by pile), their sum and first moments for the plane, its
  /// other terms.
  struct Body {
    double w0 = 0, wx = 0, wy = 0;
    int first = 0, count = 0;
    bool by_row = false;
    int terms = 0, term_count = 0;
    CapSectionKind kind = CapSectionKind::kFace;
    CapDirection dir = CapDirection::kAlong;
    double at = 0;
    int side = 0;
  };
  /// Piles of one perimeter: its members and, for the plane, the corners
  /// of their hull.
  struct Perimeter {
    int first = 0, count = 0;
    int hull = 0, hull_count = 0;
  };
  void add_line(std::string_view suffix, CapSectionKind kind, CapDirection dir, int column,
                double at, int side);
  void add_weight(int index, double w, Body& b);
  void add_term(int slot, double w, Body& b);
  void add_perimeters(double dv);
  void push(CapSection s, int body, int perimeter);
  void flatten();
  void lanes(const CapCase* const c[kLanes], double* body, double* hi, double* lo) const;
  PILEFOOT_CAP_AVX2 void lanes_avx2(const CapCase* const c[kLanes], double* body, double* hi,
                                    double* lo) const;

  CapLayout layout_;
  std::vector<CapSection> sections_;
  std::vector<int> body_of_, perimeter_of_;
  std::vector<Body> bodies_;
  std::vector<int> weight_index_;
  std::vector<double> weight_;
  std::vector<int> term_slot_;
  std::vector<double> term_weight_;
  std::vector<Perimeter> perimeters_;
  std::vector<int> members_;
  std::vector<int> hull_pile_;
  std::vector<double> hull_x_, hull_y_;
  // What a case reads, laid out flat: each body's plane weights, and every
  // body's other terms ordered by slot, so that no add waits on the one
  // before.
  std::vector<double> w0_, wx_, wy_;
  std::vector<int> flat_body_, flat_slot_;
  std::vector<double> flat_weight_;
  int row_first_[kMaxRows + 2]{};  ///< pile row i's first pile (flat), and one past the last
  double row_y_[kMaxRows + 1]{};   ///< the sum of its piles' y
  int rows_ = 0;
  bool each_pile_ = false;
  std::vector<int> scratch_of_, scratch_room_, scratch_candidates_;
  std::vector<CapSection> scratch_named_;
};

/// The demands' envelopes over the cases, by state class.
class CapEnvelope {
 public:
  explicit CapEnvelope(const CapPlan& plan);
  /// No case yet, for the plan as it is now (replanned for another problem).
  void reset();
  void add(const CapCase& c);
  /// The cases in their order, the planes four at a time: the cheap way.
  void add(std::span<const CapCase> cases);
  int cases() const { return checked_; }
  /// Section k's extremes in class s; around piles, with their piles where
  /// `piles` (finding them costs a little).
  CapExtreme at(int k, CapStateClass s, bool piles = true) const;
  const CapPlan& plan() const { return plan_; }

 private:
  static constexpr int L = CapPlan::kLanes;
  /// A class's extremes of every demand (the bodies', then the perimeters'),
  /// each with its case's place in the order: of the cases taken one at a
  /// time, and of each lane of the planes taken four at a time ([L*i + l];
  /// places as doubles, exact).
  struct Extremes {
    std::vector<double> max, min;
    std::vector<int> max_at, min_at, max_pile, min_pile;
  };
  struct LaneExtremes {
    std::vector<double> max, min, max_at, min_at;
  };
  void fold(const CapCase& c, const double* top, const double* bottom);
  void fold4(const CapCase* const c[L], int first);
  void fold4_lanes(const bool (&in)[kStateClasses][L], int first);
  PILEFOOT_CAP_AVX2 void fold4_avx2(const bool (&in)[kStateClasses][L], int first);
  /// Whether case `c` is checked at all, and in which classes.
  static bool classes(const CapCase& c, bool (&in)[kStateClasses]);

  const CapPlan& plan_;
  int n_ = 0;  ///< demands: bodies, then perimeters
  Extremes one_[kStateClasses];
  LaneExtremes four_[kStateClasses];
  int checked_ = 0;
  std::vector<int> codes_;                     ///< each case's code, by its place
  std::vector<std::array<double, 3>> planes_;  ///< and its plane, where it has one
  std::vector<double> top_, bottom_;           ///< a case's demands: largest, smallest
  std::vector<double> top4_, bottom4_;         ///< four cases', [L*i + l]
  std::vector<double> body_;
  std::vector<CapExtreme> perimeter_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_CAP_DEMAND_H_
