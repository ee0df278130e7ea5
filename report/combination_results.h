#ifndef PILEFOOT_REPORT_COMBINATION_RESULTS_H_
#define PILEFOOT_REPORT_COMBINATION_RESULTS_H_

// The result tables of a problem analysed under load combinations, in the
// style of the groups' tables: the combinations listed with their factors,
// the pile table with the combination's number in LOAD GROUP, and the row
// and column tables with three combinations side by side.

#include <vector>

#include "analysis/combination_cases.h"
#include "analysis/combinations.h"
#include "analysis/problem_results.h"
#include "model/combination.h"
#include "model/problem.h"
#include "model/problem_input.h"
#include "recio/report_file.h"

namespace pilefoot {

/// A factor as the tables show it: "1.25", "0.9", "0".
std::string factor_text(float f);

/// The tables of problem `in` under its combinations, the cases named by
/// `names`.  Where a combination is keyed by kind, the cases that govern a
/// value of the tables are listed under the combinations, in words.
void write_combination_results(ReportFile& out, const ProblemInput& in,
                               const CombinationEnvelopes& e, const CombinationCases& cases,
                               const CaseNames& names);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_COMBINATION_RESULTS_H_
