#include "app/run.h"

#include "app/cycle.h"
#include "recio/card_input.h"
#include "recio/clock.h"

namespace pilefoot {

int fail_run(const RecordError& e, std::FILE* diagnostics, ReportFile& report, CsvWriter* csv) {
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
  try {
    if (csv) csv->finish(report.written());
  } catch (const RecordError&) {
  }
  return e.status;
}

int run_deck(std::FILE* deck, const std::string& deck_name, const Rules& rules, ReportFile& report,
             CsvWriter* csv, std::FILE* diagnostics) {
  try {
    const RunStamp stamp = run_stamp();
    CardInput in(deck, deck_name);
    run_cycle(in, stamp, rules, report, csv);
    report.close();
    // The CSV replaces an old one only along with the report.
    if (csv) csv->finish(report.written());
    return 0;
  } catch (const RecordError& e) {
    return fail_run(e, diagnostics, report, csv);
  }
}

}  // namespace pilefoot
