#ifndef PILEFOOT_REPORT_FIGURES_H_
#define PILEFOOT_REPORT_FIGURES_H_

// The pictures of the HTML page, as inline SVG: the plan of the footing to
// scale with the pile loads on it, and the envelopes of moment and shear
// along it.

#include <functional>
#include <string>
#include <vector>

#include "analysis/envelopes.h"
#include "analysis/problem_results.h"
#include "model/problem.h"
#include "report/markup.h"
#include "report/values.h"

namespace pilefoot {

/// What the plan shows besides the geometry.
struct PlanView {
  std::function<std::string(int)> case_text;  ///< a case code as "1/3/0"
  /// Where capacities are given: pile (i, j)'s largest utilisation, by which
  /// the plan colours the piles (scale from 0 to the largest, 100 % marked,
  /// the piles over 100 % outlined in red).  Empty: coloured by load.
  std::function<double(int, int)> utilisation;
  /// A load as the plan writes it: whole pounds as the report, or with
  /// decimals in a problem file's other units.
  std::function<std::string(float)> number;
  /// Column j's size along (BX) and across (BY) the footing, where given:
  /// the column drawn to it (else as a symbol).
  const float* BX = nullptr;
  const float* BY = nullptr;
};

/// The plan: the footing's outline, the pile rows, every pile coloured by
/// its largest load or its utilisation (tension piles ringed, the governing
/// pile outlined), the columns, a scale and the dimensions along the footing.
void plan_svg(Markup& m, const Problem& p, const PileEnvelope& e, const PlanView& view);

/// The colour of set k (1-based): the groups' three, then more for
/// combinations.
const char* set_colour(int k);

/// The moment and the shear along the footing: for every set that ran, its
/// largest and smallest moment and its shears left and right at each
/// section, the sections marked and named.
/// With `along` (the page's diagrams, where they were computed) the moment
/// is drawn as the curve it is and the shear in steps, the report's values
/// marked at its sections; without, the report's values are joined.
/// With `design`, its sections are marked too, with each set's values.
void diagrams_svg(Markup& m, const Problem& p, const std::vector<LoadSet>& sets,
                  const struct Diagrams* along = nullptr, const DesignEnvelopes* design = nullptr);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_FIGURES_H_
