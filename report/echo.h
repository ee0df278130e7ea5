#ifndef PILEFOOT_REPORT_ECHO_H_
#define PILEFOOT_REPORT_ECHO_H_

// The input of a problem echoed on the page, so that a printed calculation
// stands alone: every table of the problem file (every card of the deck)
// with its values in the file's units, written from the field table, so
// that a field added there is echoed without a word here.

#include "model/problem_input.h"
#include "model/units.h"
#include "report/markup.h"

namespace pilefoot {

/// The echo of `in` (in the deck's units, as read) in system `u`: each value
/// the shortest decimal that reads back to it there, as the file wrote it.
void echo_input(Markup& m, const ProblemInput& in, UnitSystem u);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_ECHO_H_
