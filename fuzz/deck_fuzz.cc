// Arbitrary bytes as a whole deck through the complete run (deck reader,
// analysis, report, CSV and page) on one thread and on several: a fatal
// condition must come back as its status, nothing may read or write outside
// a table, and the threads must give the bytes of one thread.  A deck of
// more than a few problems is split across the threads.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "recio/report_file.h"
#include "report/csv.h"
#include "report/html.h"
#include "run/run.h"

namespace {

/// The outputs of one run, in memory.
struct Run {
  int status = 0;
  std::string report, csv, html, diagnostics;
  bool operator==(const Run&) const = default;
};

/// A stream into `text`, which holds its bytes once the stream is closed.
struct Memory {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&data, &size);
  std::string close() {
    std::fclose(file);
    std::string text(data, size);
    std::free(data);
    return text;
  }
};

Run run(const std::uint8_t* data, std::size_t size, bool legacy, int jobs) {
  std::FILE* deck = size == 0 ? std::fopen("/dev/null", "rb")
                              : fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  Run r;
  if (!deck) return r;
  Memory report, csv_text, html_text, diagnostics;
  {
    pilefoot::ReportFile out;
    out.attach(report.file);
    pilefoot::CsvWriter csv(csv_text.file, "csv");
    pilefoot::HtmlWriter html(html_text.file, "html");
    const std::vector<pilefoot::OutputSink*> outputs = {&csv, &html};
    r.status = pilefoot::run_deck(
        deck, "deck", {pilefoot::Rules{legacy, {}}, pilefoot::run_stamp(1700000000), jobs}, out,
        outputs, diagnostics.file);
  }
  std::fclose(deck);
  r.report = report.close();
  r.csv = csv_text.close();
  r.html = html_text.close();
  r.diagnostics = diagnostics.close();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const bool legacy : {false, true}) {  // both walks on every deck
    const Run one = run(data, size, legacy, 1);
    if (one.status != 0 && one.status != 24 && one.status != 64) std::abort();
    if (!(run(data, size, legacy, legacy ? 3 : 2) == one)) std::abort();
  }
  return 0;
}
