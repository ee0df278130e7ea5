#include "app/run.h"

#include "app/cycle.h"
#include "app/parallel.h"
#include "recio/card_input.h"
#include "recio/clock.h"
#include "recio/word.h"

namespace pilefoot {

int fail_run(const RecordError& e, std::FILE* diagnostics, ReportFile& report,
             const std::vector<OutputSink*>& outputs) {
  // Written whole: the text of a field may hold any byte, NUL included.
  for (const std::string* line : {&e.diagnostic, &e.where}) {
    if (line->empty()) continue;
    std::fwrite(line->data(), 1, line->size(), diagnostics);
    std::fputc('\n', diagnostics);
  }
  // Close what is still open, the report keeping what was written; a second
  // failure changes nothing of the first.
  try {
    report.close();
  } catch (const RecordError&) {
  }
  std::string why = e.diagnostic;
  const std::string_view where = trim_blanks(e.where);
  if (!where.empty()) why += ": " + std::string(where);
  for (OutputSink* out : outputs) {
    try {
      out->stopped(e.status, why);
      out->finish(report.written());
    } catch (const RecordError&) {
    }
  }
  return e.status;
}

int run_problem_file(const ProblemFile& file, const std::string& name, const Rules& rules,
                     ReportFile& report, const std::vector<OutputSink*>& outputs,
                     std::FILE* diagnostics) {
  try {
    const RunStamp stamp = run_stamp();
    for (OutputSink* out : outputs) {
      out->begin_run(name, stamp);
      out->set_units(file.units);
    }
    Sinks sinks(outputs);
    run_file_cycle(file, stamp, rules, report, outputs.empty() ? nullptr : &sinks);
    report.close();
    for (OutputSink* out : outputs) out->finish(report.written());
    return 0;
  } catch (const RecordError& e) {
    return fail_run(e, diagnostics, report, outputs);
  }
}

int run_deck(std::FILE* deck, const std::string& deck_name, const Rules& rules, int jobs,
             ReportFile& report, const std::vector<OutputSink*>& outputs, std::FILE* diagnostics) {
  try {
    const RunStamp stamp = run_stamp();
    for (OutputSink* out : outputs) out->begin_run(deck_name, stamp);
    Sinks sinks(outputs);
    ResultSink* sink = outputs.empty() ? nullptr : &sinks;
    if (jobs > 1) {
      run_cycle_parallel(deck, deck_name, stamp, rules, jobs, report, sink);
    } else {
      CardInput in(deck, deck_name);
      run_cycle(in, stamp, rules, report, sink);
    }
    report.close();
    // The other outputs replace old files only along with the report.  An
    // output once finished is closed: finishing it again does nothing.
    for (OutputSink* out : outputs) out->finish(report.written());
    return 0;
  } catch (const RecordError& e) {
    return fail_run(e, diagnostics, report, outputs);
  }
}

}  // namespace pilefoot
