#ifndef PILEFOOT_REPORT_CHARTS_H_
#define PILEFOOT_REPORT_CHARTS_H_

// The moment and shear diagrams of the page, as inline SVG: along the
// footing in the deck's coordinates, a curve of the largest and one of the
// smallest for every load set drawn, or for every limit state's envelope
// where there are many sets; the report's values marked at its sections.

#include <string>
#include <vector>

#include "analysis/envelopes.h"
#include "analysis/problem_results.h"
#include "model/problem.h"
#include "report/markup.h"

namespace pilefoot {

struct Diagrams;

/// The colour of set or curve k (1-based): ten that stay apart, then again.
const char* set_colour(int k);

/// The limit state of a load set, where the set has one: the drawings
/// gather its sets into one envelope.  The groups have none ("").
inline std::string limit_state_of(const LoadSet& s) {
  return std::string(limit_state_name(s.state));
}

/// What one pair of drawings (the moment and the shear) shows: each curve a
/// set, or the envelope of a limit state's sets.
struct Drawing {
  std::string title;  ///< "Group I, Group II, Group III"
  struct Curve {
    std::string name;       ///< the set's name or the limit state's
    std::vector<int> sets;  ///< 1-based; more than one: their envelope
    int colour = 1;
  };
  std::vector<Curve> curves;
};

/// The drawings of a problem's sets (by their names and limit states): all
/// in one where they are few; else one of the limit states' envelopes and
/// one for each limit state of several sets; else the sets a few at a time.
std::vector<Drawing> drawings_of(const std::vector<std::string>& names,
                                 const std::vector<std::string>& limit_states);

/// The units the drawings name.
struct ChartUnits {
  std::string length = "ft", force = "lb", moment = "lb-ft";
};

/// The drawings of `sets` along the footing.  With `along` (the page's
/// diagrams) the moment is the curve it is and the shear in steps, the
/// report's values marked at its sections; without, those values joined.
/// With `design`, its sections are marked with each curve's values.
void diagrams_svg(Markup& m, const Problem& p, const std::vector<LoadSet>& sets,
                  const Diagrams* along, const DesignEnvelopes* design, const ChartUnits& units);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_CHARTS_H_
