// Arbitrary bytes as a whole deck through the complete run: deck reader,
// analysis, report and CSV.  A fatal condition must come back as its status,
// and nothing may read or write outside a table.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/run.h"
#include "recio/report_file.h"
#include "report/csv.h"
#include "report/html.h"

namespace {
std::FILE* null_file() {
  static std::FILE* f = std::fopen("/dev/null", "wb");
  return f;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const bool legacy : {false, true}) {  // both walks on every deck
    std::FILE* deck = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (size == 0) deck = std::fopen("/dev/null", "rb");
    if (!deck) return 0;
    pilefoot::ReportFile report;
    report.attach(null_file());
    pilefoot::CsvWriter csv(null_file(), "csv");
    pilefoot::HtmlWriter html(null_file(), "html");
    const std::vector<pilefoot::OutputSink*> outputs = {&csv, &html};
    const int status = pilefoot::run_deck(deck, "deck", pilefoot::Rules{legacy, {}}, legacy ? 1 : 2,
                                          report, outputs, null_file());
    std::fclose(deck);
    if (status != 0 && status != 24 && status != 64) std::abort();
  }
  return 0;
}
