#ifndef PILEFOOT_CHECK_CHECK_H_
#define PILEFOOT_CHECK_CHECK_H_

// pilefoot --check DECK: the deck read and analysed as a run would, with the
// program's own reader and rules, but no report: an echo of every problem as
// it was read, and findings in the form editors and terminals recognise,
//   DECK:LINE:COLUMN: error|warning|note: message

#include <cstdio>
#include <string>

#include "run/settings.h"

namespace pilefoot {

/// Checks the deck `path` ("-": standard input), printing to `out`.
/// Returns 0 when nothing was found, 1 for warnings or a problem that would
/// be abandoned or refused, and the status of a condition that would stop
/// the run.
/// A problem file (by its name, or `format` "toml") is checked likewise,
/// its findings at the lines of its keys.
int check_deck(const std::string& path, const Settings& settings, const std::string& format,
               std::FILE* out);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_CHECK_H_
