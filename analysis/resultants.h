#ifndef PILEFOOT_ANALYSIS_RESULTANTS_H_
#define PILEFOOT_ANALYSIS_RESULTANTS_H_

#include "model/model.h"

namespace pilefoot {

/// The totals rule: adds the loads of columns 1..NCOL of `set` to T1 (the
/// moment taken with y), T2 (the moment taken with x) and T3 (vertical),
/// rounding each total after every column.
void add_totals(const Model& m, const LoadSet& set, float& T1, float& T2, float& T3);

/// AREA, WFTG, WPL, the dead-load totals with the weight, and the totals of
/// every Group II and Group III case.
void load_resultants(Model& m);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_RESULTANTS_H_
