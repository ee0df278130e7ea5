#ifndef PILEFOOT_RUN_TALLY_H_
#define PILEFOOT_RUN_TALLY_H_

// What a run did, counted for its summary line and for --strict: problems
// analysed, refused, abandoned, and those whose report prints asterisks or
// NaN.  An output like the others, so that under --jobs each part is counted
// on its worker and added in order.

#include <string>
#include <vector>

#include "report/sink.h"

namespace pilefoot {

struct Counts {
  int analysed = 0;
  int refused = 0;      ///< larger than the tables, or rows and columns out of order
  int abandoned = 0;    ///< CARD OUT OF ORDER
  int wide = 0;         ///< problems with a value printed as asterisks
  int not_numbers = 0;  ///< problems with a value printed as NaN or Inf
  int problems() const { return analysed + refused + abandoned; }
  /// What --strict refuses: a problem without results, or with a value
  /// that is not shown as a number.
  bool troubled() const { return refused || abandoned || wide || not_numbers; }
};

/// The status of a run under --strict that met a troubled problem.
constexpr int kStrictStatus = 3;

class Tally : public OutputSink {
 public:
  void analysed(const ProblemInput& in, const ProblemResults& r) override;
  void abandoned(const ProblemInput& in, Outcome why) override;
  void finish(bool) override {}
  void discard() override {}
  std::unique_ptr<OutputSink> part_writer(int before) const override;
  PartText take_part() override;
  void append_part(const PartText& part, int problems) override;

  Counts counts;
};

/// What the summary line says besides the counts.
struct RunEnd {
  int status = 0;
  int warnings = 0;                  ///< of the input (a problem file's)
  int errors = 0;                    ///< of the input, which then wrote nothing
  std::vector<std::string> written;  ///< the files written, as named
};

/// The summary line, without its line end: "pilefoot: 12 problems: 10
/// analysed, 1 refused, 1 abandoned; 2 with asterisks; wrote pier.report".
std::string summary_line(const Counts& c, const RunEnd& end);

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_TALLY_H_
