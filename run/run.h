#ifndef PILEFOOT_RUN_RUN_H_
#define PILEFOOT_RUN_RUN_H_

#include <cstdio>
#include <string>
#include <vector>

#include "model/problem_file.h"
#include "recio/fatal.h"
#include "recio/report_file.h"
#include "report/sink.h"
#include "run/file_stream.h"
#include "run/settings.h"

namespace pilefoot {

/// Ends the run on a fatal condition: its diagnostic (and the line that says
/// where) on `diagnostics`, then the files closed, the report keeping what
/// was written.  Returns the condition's status.
int fail_run(const RecordError& e, std::FILE* diagnostics, ReportFile& report,
             const std::vector<OutputSink*>& outputs);

/// The run over a bound deck: the problem cycle, the end of the run.
/// Returns the exit status.
/// `outputs` (the CSV, the HTML page) are told of every problem and
/// finished with the report.  `settings.jobs` threads analyse the problems
/// (1: this one alone); the bytes written are the same whatever their number.
int run_deck(std::FILE* deck, const std::string& deck_name, const Settings& settings,
             ReportFile& report, const std::vector<OutputSink*>& outputs, std::FILE* diagnostics);

/// The run over the problems of a problem file, read whole: the same
/// report, page for page, as the deck of the same problems.
int run_problem_file(const ProblemFile& file, const std::string& name, const Settings& settings,
                     ReportFile& report, const std::vector<OutputSink*>& outputs,
                     std::FILE* diagnostics);

/// The same for a problem file as loaded: streamed, on `settings.jobs`
/// threads, or held whole.
int run_problem_source(const ProblemSource& source, const Settings& settings, ReportFile& report,
                       const std::vector<OutputSink*>& outputs, std::FILE* diagnostics);

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_RUN_H_
