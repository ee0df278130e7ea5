#ifndef PILEFOOT_ANALYSIS_CAP_CHECKS_H_
#define PILEFOOT_ANALYSIS_CAP_CHECKS_H_

// The cap's design checks in both directions: flexure and its minimum
// steel at the columns' faces, crack control under the service cases,
// one-way shear at dv beyond the faces, two-way shear around the columns
// and the piles; and where a strut-and-tie model should be considered.
// Each check: its demand, its resistance phi*Rn, their ratio, the
// governing case, the clause.  The inputs and results are in the
// problem's units (the program's: ft, lb, lb-ft); the formulas run in
// kips and inches.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "analysis/cap_demand.h"
#include "analysis/cap_geometry.h"
#include "model/problem.h"

namespace pilefoot {

/// How many inches the problem's length is and how many kips its force:
/// the program's foot and pound by default.  Stresses are force per length
/// squared, steel areas per unit width length squared per length.
struct CapUnits {
  double inch = 12;
  double kip = 0.001;
};

/// What the engineer gives for the cap's design; [0] along the footing
/// (the bars along x, for the sections across it), [1] across.
struct CapDesign {
  CapUnits units;
  double concrete_strength = 0;  ///< f'c
  double steel_yield = 0;        ///< fy
  double lambda = 1;             ///< the concrete density modification factor
  double bottom_depth[2]{};      ///< effective depth of the bottom bars
  double top_depth[2]{};         ///< of the top bars, from the bottom face
  /// Steel provided, area per unit width; 0: not given, the steel
  /// required is found instead.
  double bottom_steel[2]{};
  double top_steel[2]{};
  double bar_spacing[2]{};  ///< of the bottom bars; 0: no crack control that way
  double top_spacing[2]{};  ///< of the top bars; 0: bar_spacing
  /// From the bottom face to the centre of the nearest bottom bars, dc
  /// (0: the thickness less the larger bottom depth).
  double bottom_cover = 0;
  int exposure = 1;          ///< class 1 (gamma_e 1.00) or 2 (0.75)
  double unit_weight = 0;    ///< the concrete's, for Ec (0: the code's for f'c)
  double gamma1 = 1.6;       ///< flexural cracking variability
  double gamma3 = 0.67;      ///< yield over tensile strength: A615 Grade 60
  double extreme_phi = 1.0;  ///< the resistance factors of the extreme event cases
  CapColumnSize column[kMaxCols + 1];
  double pile_size = 0;  ///< diameter or width
  /// The weights the pile loads took: the concrete's unit weight and each
  /// column's area off the surcharge.
  double concrete_unit_weight = 150;
  double fill_area[kMaxCols + 1] = {10, 10, 10, 10, 10};
  bool round_piles = false;
};

/// What is wrong with `design` for problem `p`, one message each.
std::vector<std::string> cap_design_errors(const CapDesign& design, const Problem& p);

/// dv of each direction, [along, across], in the problem's units: from the
/// bottom bars where given, else max(0.9*d, 0.72*h).
void cap_shear_depths(const CapDesign& design, double thickness, double dv[2]);

/// The plan of problem `p`'s cap under `design`; `each_pile` as CapPlan's.
CapPlan cap_plan(const Problem& p, const CapDesign& design, bool each_pile = false);

enum class CapCheckKind { kFlexure, kMinimumSteel, kCrackControl, kOneWayShear, kTwoWayShear };
enum class CapFace { kBottom, kTop, kNone };

struct CapCheck {
  CapName section;  ///< "C2-left-face", "R1P4-punch"
  CapDirection dir = CapDirection::kAlong;
  double x = 0, y = 0;
  CapCheckKind kind = CapCheckKind::kFlexure;
  CapFace face = CapFace::kNone;  ///< the tension face of a flexure or crack check
  const char* clause = "";
  /// Mu, the moment the minimum steel must carry, the shear, or the bar
  /// spacing; a moment per unit width of the section in `per_width` too.
  double demand = 0, per_width = 0;
  double resistance = 0;  ///< phi*Mn, phi*Vn, or the largest spacing
  double phi = 0;
  double ratio = std::numeric_limits<double>::quiet_NaN();  ///< not a number: not checked
  /// Flexure where no steel is given: the area per unit width required.
  double steel_required = std::numeric_limits<double>::quiet_NaN();
  int code = 0;  ///< the governing case
  CapStateClass state = kStrengthClass;
  /// Flexure: c/dt of the section with its steel (given or required).
  double c_over_dt = std::numeric_limits<double>::quiet_NaN();
  /// Crack control: the bars' stress fss where the section cracks, else the
  /// service tension on the gross section (force per length squared).
  double stress = std::numeric_limits<double>::quiet_NaN();
  int piles = 0;          ///< around piles: the piles of this perimeter
  const char* note = "";  ///< what the numbers do not say, or ""
};

/// Said, not checked: where the sectional checks may not govern, and what
/// could not be checked.
struct CapNote {
  CapName section;  ///< "C2"
  const char* clause = "";
  const char* text = "";
  int piles = 0;        ///< piles closer to the column's faces than twice the thickness
  int nearest = -1;     ///< the nearest of them (flat index)
  double distance = 0;  ///< its centre's distance from the column
};

struct CapResults {
  std::vector<CapCheck> checks;
  std::vector<CapNote> notes;
};

/// The checks of every section of `e`'s plan over the cases folded in.
CapResults cap_checks(const CapDesign& design, const CapEnvelope& e);
/// The same into `out`, in the room it has.
void cap_checks(const CapDesign& design, const CapEnvelope& e, CapResults& out);

/// What the checks of one problem after another keep, that a problem
/// allocates nothing once they have grown: kept a thread, started a
/// problem, told of its cases one by one, finished.
struct CapWork {
  CapLayout layout;
  CapPlan plan;
  CapEnvelope envelope{plan};
  CapResults results;

  CapWork() = default;
  CapWork(const CapWork&) = delete;  // the envelope reads the plan beside it
  CapWork& operator=(const CapWork&) = delete;
  /// Plans problem `p`'s cap under `design`, no case yet.  `each_pile`:
  /// cases will come with each pile's reactions.
  void start(const Problem& p, const CapDesign& design, bool each_pile = false);
  /// Case `c`, kept (each pile's reactions copied) until finish().
  void add(const CapCase& c);
  /// The cases told, folded four at a time, and the checks into `results`.
  void finish(const CapDesign& design);

 private:
  std::vector<CapCase> cases_;
  std::vector<std::ptrdiff_t> offsets_;  ///< a case's reactions in reactions_, or -1
  std::vector<double> reactions_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_CAP_CHECKS_H_
