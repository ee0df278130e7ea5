#ifndef PILEFOOT_ANALYSIS_WALK_H_
#define PILEFOOT_ANALYSIS_WALK_H_

// The section walk: the footing followed as a beam from its left end through
// every pile row and column in order of position, with the shear and moment
// just left and right of each section folded into the envelopes of the
// running group.

#include "analysis/envelopes.h"
#include "analysis/formulas.h"
#include "analysis/geometry.h"
#include "analysis/load_case.h"
#include "analysis/piles.h"
#include "analysis/real.h"
#include "analysis/resultants.h"
#include "analysis/rules.h"
#include "model/outcome.h"
#include "model/problem.h"

namespace pilefoot {

/// Kinds of section: a pile row alone, a column alone, and row IROW together
/// with column JCOL at the same position.
enum SectionKind { kRow = 1, kColumn = 2, kRowAndColumn = 3 };

struct Section {
  int KIND = kRow;
  int IROW = 1;
  int JCOL = 1;
  float DX = 0;  ///< length of the segment from the previous section
};

/// The sections in walk order.  They depend on the positions only, so they
/// are planned once per problem and every case walks the list.
struct SectionPlan {
  int count = 0;
  Section at[kMaxRows + kMaxCols];  ///< every row once, every column at most once
};

/// The sections over the shifted positions (none when NROW is below 1):
/// the rows 1..NROW and the columns 1..NCOL merged by position, a row and a
/// column at one position being one section; with `rules.legacy_sections`,
/// the original stepping from the first pile row to the last.  A column slot
/// beyond NCOL is never a section.
void plan_sections(const Problem& p, const PileGroup& g, const Rules& rules, SectionPlan& plan);

/// kRowsColumnsOutOfOrder if a segment after the first has a negative length.
Outcome check_section_order(const SectionPlan& plan);

/// The moment a column brings to its section in case `c`, not factored.
inline float column_moment(const Problem& p, const LoadCase& c, int j) {
  return formulas::column_moment(c.CHX[j], p.HARM, c.CMY[j]);
}

/// Walks case `c` along `plan` into the envelopes of its group.
void walk_case(const Problem& p, const Resultants& r, const SectionPlan& plan, const LoadCase& c,
               const PileLoads& loads, SectionEnvelopes& e);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_WALK_H_
