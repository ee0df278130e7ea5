#ifndef PILEFOOT_RUN_FILE_INPUT_H_
#define PILEFOOT_RUN_FILE_INPUT_H_

// A problem file taken whole from its open file before any output is
// opened, so that a file with an error leaves every output as it was.

#include <cstdio>
#include <string>

#include "model/problem_file.h"
#include "model/toml_screen.h"

namespace pilefoot {

/// The status of a problem file with errors.
constexpr int kProblemFileErrors = 65;
/// The errors listed at most; the rest are counted.
constexpr int kMaxErrorsListed = 100;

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

/// The same for `text` read already through `screen`.
int load_problem_text(std::string_view text, const ByteScreen& screen, const std::string& name,
                      ProblemFile& file, std::FILE* diagnostics, FindingCounts* counted = nullptr);

/// The text of `in`, read in blocks and screened as it comes: the reading
/// stops at the first byte `screen` refuses, or once the text passes its
/// limit.  False on a refused read.
bool read_screened(std::FILE* in, std::string& text, ByteScreen& screen);

/// One finding as NAME:LINE:COLUMN: error|warning: message, every control
/// character in it escaped.
std::string finding_line(const std::string& name, const FileFinding& f);

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_FILE_INPUT_H_
