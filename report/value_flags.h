#ifndef PILEFOOT_REPORT_VALUE_FLAGS_H_
#define PILEFOOT_REPORT_VALUE_FLAGS_H_

// What of a problem's results the printed report cannot show as a number:
// values too wide for their fields (asterisks) and values that are not
// numbers (NaN, Inf).  --check warns of the first, a run's summary and
// --strict count both.

#include "analysis/problem_results.h"
#include "model/problem.h"

namespace pilefoot {

/// Whether the report prints `v` in its Fw.0 field of `w` columns as
/// asterisks.
bool overflows(float v, int w);

struct ValueFlags {
  int wide = 0;         ///< values printed as asterisks
  int not_numbers = 0;  ///< values printed as NaN, Inf or -Inf
};

/// Of the values the report prints for `p`: the pile table's loads and
/// every load set's moments and shears at the rows and columns.
ValueFlags value_flags(const Problem& p, const ProblemResults& r);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_VALUE_FLAGS_H_
