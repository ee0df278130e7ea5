#ifndef PILEFOOT_REPORT_COMBINATION_RESULTS_H_
#define PILEFOOT_REPORT_COMBINATION_RESULTS_H_

// The result tables of a problem analysed under load combinations, in the
// style of the groups' tables: the combinations listed with their factors,
// the pile table with the combination's number in LOAD GROUP, and the row
// and column tables with three combinations side by side.

#include <vector>

#include "analysis/combinations.h"
#include "model/combination.h"
#include "model/problem.h"
#include "recio/report_file.h"

namespace pilefoot {

/// The case of a combination's code as the tables print it: the
/// combination's number, the live-load set, and the Group II or Group III
/// case (100 x the Group II case + the Group III case where it has both).
struct CombinationCaseText {
  int combination = 0, set = 0, kase = 0;
};
CombinationCaseText decode_combination_case(const Problem& p,
                                            const std::vector<Combination>& combinations, int code);

/// A combination's case in words: "combination 1 STRENGTH, live-load set 2,
/// Group III case 1"; "no case" for none.
std::string combination_case_words(const Problem& p, const std::vector<Combination>& combinations,
                                   int code);

/// The name of a code's combination, "" for none.
std::string combination_name(const std::vector<Combination>& combinations, int code);

/// A factor as the tables show it: "1.25", "0.9", "0".
std::string factor_text(float f);

void write_combination_results(ReportFile& out, const Problem& p,
                               const std::vector<Combination>& combinations,
                               const CombinationEnvelopes& e);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_COMBINATION_RESULTS_H_
