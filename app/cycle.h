#ifndef PILEFOOT_APP_CYCLE_H_
#define PILEFOOT_APP_CYCLE_H_

// The problem cycle: for every problem card the page header and the title,
// the identity test, the problem's reading and analysis, its report, and
// the skip to the next problem card.

#include "analysis/rules.h"
#include "recio/card_input.h"
#include "recio/clock.h"
#include "recio/report_file.h"
#include "report/sink.h"

namespace pilefoot {

/// Processes the problems of the deck until it ends; every problem's
/// results also go to `sink`, if any.
void run_cycle(CardInput& in, const RunStamp& stamp, const Rules& rules, ReportFile& out,
               ResultSink* sink = nullptr);

}  // namespace pilefoot

#endif  // PILEFOOT_APP_CYCLE_H_
