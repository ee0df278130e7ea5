#ifndef PILEFOOT_REPORT_RESULTS_H_
#define PILEFOOT_REPORT_RESULTS_H_

#include "model/model.h"
#include "recio/report_file.h"

namespace pilefoot {

/// Group digit, live-load set and case digit of a case code, in the order
/// the pile table prints them.
struct DecodedCase {
  int group, set, kase;
};
inline DecodedCase decode_case(int code) {
  return {(code / 10) % 10, code / 100, code % 10};
}

/// The result tables of an analysed problem: the pile table, then the row
/// and column tables of the three load groups.
void write_results(ReportFile& out, const Model& m);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_RESULTS_H_
