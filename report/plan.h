#ifndef PILEFOOT_REPORT_PLAN_H_
#define PILEFOOT_REPORT_PLAN_H_

// The plan of the footing on the page, as inline SVG: the footing to scale
// in the deck's coordinates, every pile coloured by its utilisation on a
// fixed scale (or by its load where no capacity is given) with its values
// written beside it where there is room, the columns, the dimensions, and a
// legend for every mark.

#include <functional>
#include <string>

#include "analysis/envelopes.h"
#include "model/problem.h"
#include "report/markup.h"

namespace pilefoot {

/// What the plan shows besides the geometry.
struct PlanView {
  std::function<std::string(int)> case_words;  ///< a case in words, for a pile's title
  /// Where capacities are given: pile (i, j)'s largest utilisation, by which
  /// the plan colours the piles from 0 to 100 %, red above.  Empty: coloured
  /// by load, from the footing's smallest to its largest.
  std::function<double(int, int)> utilisation;
  /// A load as the plan writes it: whole pounds as the report, or with
  /// decimals in a problem file's other units.
  std::function<std::string(float)> number;
  std::string force = "lb", length = "ft";  ///< the units' names
  /// Column j's size along (BX) and across (BY) the footing, where given:
  /// the column drawn to it (else as a symbol).
  const float* BX = nullptr;
  const float* BY = nullptr;
};

/// The colour of a utilisation on the plan's fixed scale: pale to orange
/// from 0 to 100 %, red above; grey where it is not a number.
std::string use_colour(double utilisation);

void plan_svg(Markup& m, const Problem& p, const PileEnvelope& e, const PlanView& view);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_PLAN_H_
