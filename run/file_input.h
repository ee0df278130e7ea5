#ifndef PILEFOOT_RUN_FILE_INPUT_H_
#define PILEFOOT_RUN_FILE_INPUT_H_

// A problem file taken whole from its open file before any output is
// opened, so that a file with an error leaves every output as it was.

#include <cstdio>
#include <string>

#include "model/problem_file.h"

namespace pilefoot {

/// The status of a problem file with errors.
constexpr int kProblemFileErrors = 65;

/// Reads and parses the problem file open on `in` (named `name` in the
/// messages); every finding goes to `diagnostics` as NAME:LINE:COLUMN:
/// error|warning: message.  Returns 0, kProblemFileErrors, or the status of
/// a refused read (39, its diagnostic written).  `counted`, if given, gets
/// the errors and warnings found.
struct FindingCounts {
  int errors = 0, warnings = 0;
};
int load_problem_file(std::FILE* in, const std::string& name, ProblemFile& file,
                      std::FILE* diagnostics, FindingCounts* counted = nullptr);

/// The whole text of `in`; false on a refused read.
bool read_all(std::FILE* in, std::string& text);

/// One finding as NAME:LINE:COLUMN: error|warning: message.
std::string finding_line(const std::string& name, const FileFinding& f);

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_FILE_INPUT_H_
