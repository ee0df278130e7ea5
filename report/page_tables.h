#ifndef PILEFOOT_REPORT_PAGE_TABLES_H_
#define PILEFOOT_REPORT_PAGE_TABLES_H_

// The text of a problem on the page: the summary of what governs, the pile
// table and the tables of the sections, every case in words or by a code
// that the key under its table gives in words.

#include <functional>
#include <string>
#include <vector>

#include "analysis/envelopes.h"
#include "analysis/problem_results.h"
#include "model/problem.h"
#include "report/markup.h"
#include "report/values.h"

namespace pilefoot {

/// How the page names a problem's cases, and its values and their units.
struct PageNames {
  const CaseNames* cases = nullptr;
  std::string text(int code) const { return cases->text(code); }    ///< "1/3/0"
  std::string words(int code) const { return cases->words(code); }  ///< "Group I, live-load set 3"
  /// A force or a moment as the page shows it: whole pounds as the report
  /// rounds them, or with decimals in a problem file's other units; its
  /// thousands grouped.
  std::function<std::string(float)> number = [](float v) { return page_number(v, 0); };
  std::string force = "lb", moment = "lb-ft", length = "ft";  ///< the units' names
  /// A length already in the page's unit: to the thousandth, without noise.
  std::string length_text(float v) const { return value_text(v, 3); }
};

/// The results the tables read, in the page's units.
struct PageResults {
  const Problem& p;
  const ProblemResults& r;
  const PageNames& names;
};

/// What governs: the largest and smallest pile load, the piles in tension,
/// the largest moments, the largest shear (at a design section where there
/// are any), the horizontal share and the utilisations.
void summary(Markup& m, const PageResults& at);

/// The piles' loads, horizontal share and utilisations, and the sections'
/// tables of every set, each with the key of its codes.
void result_tables(Markup& m, const PageResults& at);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_PAGE_TABLES_H_
