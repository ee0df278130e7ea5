#ifndef PILEFOOT_RUN_PARALLEL_H_
#define PILEFOOT_RUN_PARALLEL_H_

// The run on several threads.  The deck is split at its problem cards (the
// lines with "*" in column 1); each part is read and analysed as one problem
// by a worker, from its problem card to the end of the part, and the parts'
// reports are written in deck order by the main thread.  Where a problem's
// cards run past its part (its counts ask for the next problem card, or a
// line too long to hold), or a condition stops the run in it, the rest of
// the deck is run on one thread from that part on: the report, the other
// outputs, the diagnostics and the status are byte for byte those of one
// thread.

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/rules.h"
#include "recio/clock.h"
#include "recio/report_file.h"
#include "report/sink.h"

namespace pilefoot {

/// The problems of `deck` on `jobs` threads (2 or more), into `report` and
/// the other `outputs` (each part's written on its worker, added in order).
/// Throws RecordError where one thread would.
void run_cycle_parallel(std::FILE* deck, const std::string& deck_name, const RunStamp& stamp,
                        const Rules& rules, int jobs, ReportFile& report,
                        const std::vector<OutputSink*>& outputs);

/// The threads a run takes by default: the processors the process may
/// run on, at most 8.
int default_jobs();

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_PARALLEL_H_
