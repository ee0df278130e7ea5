#include "run/run.h"

#include "recio/card_input.h"
#include "recio/clock.h"
#include "recio/output_file.h"
#include "recio/word.h"
#include "run/cycle.h"
#include "run/file_stream.h"
#include "run/parallel.h"

namespace pilefoot {
namespace {

/// Ends the outputs and replaces the old files with them, all together.
/// The other outputs replace old files only along with the report.  An
/// output once finished is closed: finishing it again does nothing.
void end_outputs(ReportFile& report, const std::vector<OutputSink*>& outputs) {
  report.close();
  for (OutputSink* out : outputs) out->finish(report.written());
  if (const auto refused = commit_outputs()) throw *refused;
}

}  // namespace

int fail_run(const RecordError& e, std::FILE* diagnostics, ReportFile& report,
             const std::vector<OutputSink*>& outputs) {
  // Written whole: the text of a field may hold any byte, NUL included.
  for (const std::string* line : {&e.diagnostic, &e.where}) {
    if (line->empty()) continue;
    std::fwrite(line->data(), 1, line->size(), diagnostics);
    std::fputc('\n', diagnostics);
  }
  // Close what is still open, the report keeping what was written; a second
  // failure changes nothing of the first.  The old files are replaced only
  // if every output was written whole: after a refused write, none is.
  bool whole = e.status != kWriteError;
  try {
    report.close();
  } catch (const RecordError&) {
    whole = false;
  }
  std::string why = e.diagnostic;
  const std::string_view where = trim_blanks(e.where);
  if (!where.empty()) why += ": " + std::string(where);
  for (OutputSink* out : outputs) {
    try {
      out->stopped(e.status, why);
      out->finish(report.written());
    } catch (const RecordError&) {
      whole = false;
    }
  }
  if (whole)
    commit_replacements();
  else
    abandon_replacements();
  return e.status;
}

int run_problem_file(const ProblemFile& file, const std::string& name, const Settings& settings,
                     ReportFile& report, const std::vector<OutputSink*>& outputs,
                     std::FILE* diagnostics) {
  try {
    const RunStamp& stamp = settings.stamp;
    const Rules& rules = settings.rules;
    for (OutputSink* out : outputs) {
      out->begin_run(name, stamp);
      out->set_units(file.units);
    }
    Sinks sinks(outputs);
    run_file_cycle(file, stamp, rules, report, outputs.empty() ? nullptr : &sinks);
    end_outputs(report, outputs);
    return 0;
  } catch (const RecordError& e) {
    return fail_run(e, diagnostics, report, outputs);
  }
}

int run_problem_source(const ProblemSource& source, const Settings& settings, ReportFile& report,
                       const std::vector<OutputSink*>& outputs, std::FILE* diagnostics) {
  if (!source.streamed)
    return run_problem_file(source.whole, source.name, settings, report, outputs, diagnostics);
  try {
    for (OutputSink* out : outputs) {
      out->begin_run(source.name, settings.stamp);
      out->set_units(source.units);
    }
    run_problem_stream(source, settings.stamp, settings.rules, settings.jobs, report, outputs);
    end_outputs(report, outputs);
    return 0;
  } catch (const RecordError& e) {
    return fail_run(e, diagnostics, report, outputs);
  }
}

int run_deck(std::FILE* deck, const std::string& deck_name, const Settings& settings,
             ReportFile& report, const std::vector<OutputSink*>& outputs, std::FILE* diagnostics) {
  try {
    const RunStamp& stamp = settings.stamp;
    const Rules& rules = settings.rules;
    for (OutputSink* out : outputs) out->begin_run(deck_name, stamp);
    Sinks sinks(outputs);
    ResultSink* sink = outputs.empty() ? nullptr : &sinks;
    if (settings.jobs > 1) {
      run_cycle_parallel(deck, deck_name, stamp, rules, settings.jobs, report, outputs);
    } else {
      CardInput in(deck, deck_name);
      run_cycle(in, stamp, rules, report, sink);
    }
    end_outputs(report, outputs);
    return 0;
  } catch (const RecordError& e) {
    return fail_run(e, diagnostics, report, outputs);
  }
}

}  // namespace pilefoot
