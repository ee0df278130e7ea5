#ifndef PILEFOOT_REPORT_JSON_VALUES_H_
#define PILEFOOT_REPORT_JSON_VALUES_H_

// The JSON document's pieces that more than one part of it writes: a value
// with the case that governs it, and the members of the features a problem
// file may ask for (the cap's checks, the three-dimensional pile group).

#include "analysis/problem_results.h"
#include "model/units.h"
#include "recio/json_text.h"

namespace pilefoot {

/// The case that governs a value: its report fields, its words and its
/// combination's name.
void json_case(JsonText& j, const CaseNames& names, int code);
/// `name`: {"value": v in `u`, "case": ...}.
void json_governed(JsonText& j, const char* name, float v, UnitSystem u, Quantity q,
                   const CaseNames& names, int code);
/// "cap": the cap's checks and notes (report/json_cap.cc).
void json_cap(JsonText& j, const ProblemResults& r, UnitSystem u);
/// "group3d": the three-dimensional group's own results (report/json_group3d.cc).
void json_group3d(JsonText& j, const Problem& p, const ProblemResults& r, UnitSystem u);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_JSON_VALUES_H_
