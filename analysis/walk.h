#ifndef PILEFOOT_ANALYSIS_WALK_H_
#define PILEFOOT_ANALYSIS_WALK_H_

// The section walk: the footing followed as a beam from its left end through
// every pile row and column in order of position, with the shear and moment
// just left and right of each section folded into the envelopes of the
// running group.

#include "analysis/rules.h"
#include "model/deck.h"
#include "model/model.h"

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

/// The sections in walk order.  They depend on the positions only, so the
/// stepping is followed once per problem and every case walks the list.
struct SectionPlan {
  int count = 0;
  Section at[kMaxRows + kMaxCols];  ///< every row once, every column at most once
};

/// The sections over the shifted positions (none when NROW is below 1):
/// the rows 1..NROW and the columns 1..NCOL merged by position, a row and a
/// column at one position being one section; with `rules.legacy_sections`,
/// the original stepping from the first pile row to the last.  A column slot
/// beyond NCOL is never a section.
void plan_sections(const Model& m, const Rules& rules, SectionPlan& plan);

/// kRowsColumnsOutOfOrder if a segment after the first would have a
/// negative length.
Outcome check_section_order(const SectionPlan& plan);

/// Walks the running case along `plan`; kOutOfOrder when there is no pile row.
Outcome walk_case(Model& m, const SectionPlan& plan);

/// The same, planning the sections by position first.
Outcome walk_case(Model& m);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_WALK_H_
