#ifndef PILEFOOT_REPORT_FIGURES_H_
#define PILEFOOT_REPORT_FIGURES_H_

// The pictures of the HTML page, as inline SVG: the plan of the footing to
// scale with the pile loads on it, and the envelopes of moment and shear
// along it.

#include <string>

#include "analysis/envelopes.h"
#include "model/problem.h"
#include "report/markup.h"

namespace pilefoot {

/// The plan: the footing's outline, the pile rows, every pile coloured by
/// its largest load (tension piles ringed, the governing pile outlined), the
/// columns, a scale of the loads and the dimensions along the footing.
void plan_svg(Markup& m, const Problem& p, const PileEnvelope& e);

/// The moment and the shear along the footing: for every group that ran,
/// its largest and smallest moment and its shears left and right at each
/// section, the sections marked and named.
void diagrams_svg(Markup& m, const Problem& p, const SectionEnvelopes& e);

/// A value as the report prints it in `width` columns, without its blanks.
std::string report_text(float v, int width);

/// A case code as "group/live-load set/case", "-" for none.
std::string case_text(int code);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_FIGURES_H_
