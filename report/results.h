#ifndef PILEFOOT_REPORT_RESULTS_H_
#define PILEFOOT_REPORT_RESULTS_H_

#include "analysis/envelopes.h"
#include "analysis/load_case.h"
#include "model/problem.h"
#include "recio/report_file.h"

namespace pilefoot {

/// The columns of the report's Fw.0 fields for a pile load and for a moment
/// or shear: a value they cannot hold prints as asterisks.
inline constexpr int kPileLoadColumns = 10;
inline constexpr int kSectionValueColumns = 9;

/// Group digit, live-load set and case digit of a case code, in the order
/// the pile table prints them.
struct DecodedCase {
  int group, set, kase;
};
/// The archived reports wrote a case as LLSET*100 + IGRP*10 + KCASE and read
/// it back digit by digit: a case number above 9 carries into the group
/// digit (Group II case 12 is 32 and prints group 3, case 2), and the tables
/// keep that reading so that their bytes stay what they always were.
inline DecodedCase decode_case(int code) {
  const GroupCase c = group_case(code);
  if (c.kase < 10) [[likely]]
    return {c.group, c.set, c.kase};
  const int archived = c.set * 100 + c.group * 10 + c.kase;
  return {(archived / 10) % 10, archived / 100, archived % 10};
}

/// The result tables of an analysed problem: the pile table, then the row
/// and column tables of the three load groups.
void write_results(ReportFile& out, const Problem& p, const Envelopes& e);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_RESULTS_H_
