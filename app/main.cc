// pilefoot: the analysis of continuous pile footings.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/cycle.h"
#include "app/dialogue.h"
#include "app/options.h"
#include "app/run.h"
#include "recio/fatal.h"
#include "recio/report_file.h"
#include "report/csv.h"

namespace pilefoot {
namespace {

constexpr int kUsageStatus = 2;

int usage_error(const std::string& message) {
  std::fprintf(stderr, "pilefoot: %s (try 'pilefoot --help')\n", message.c_str());
  return kUsageStatus;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

/// The CSV file of the command line, closed when the run ends.
struct CsvFile {
  std::FILE* file = nullptr;
  ~CsvFile() {
    if (file) std::fclose(file);
  }
};

/// Binds the files named on the command line.  An existing report or CSV
/// file is replaced only with --force; 0 when bound, else the exit status.
int bind_command_line(const Options& o, DeckFile& deck, ReportFile& report, CsvFile& csv_file,
                      std::optional<CsvWriter>& csv) {
  if (o.report != "-" && exists(o.report) && !o.force)
    return usage_error("'" + o.report + "' exists; use --force to replace it");
  if (!o.csv.empty() && o.csv != "-" && exists(o.csv) && !o.force)
    return usage_error("'" + o.csv + "' exists; use --force to replace it");
  if (o.csv == "-" && o.report == "-")
    return usage_error("the report and the CSV cannot both go to standard output");

  if (o.deck == "-") {
    deck.file = stdin;
    deck.name = "stdin";
  } else {
    open_deck(deck, o.deck);
  }
  if (o.report == "-") {
    report.attach(stdout);
    report.name_for_diagnostics(6, "stdout");
  } else {
    report.name_for_diagnostics(6, o.report);
    refuse_replacing_the_deck(deck, o.report, 6);
    const bool opened = exists(o.report) ? report.replace(o.report) : report.create(o.report);
    if (!opened) throw record_error(kOpenFailure, 6, o.report);
  }
  if (o.csv == "-") {
    csv.emplace(stdout, "stdout");
  } else if (!o.csv.empty()) {
    refuse_replacing_the_deck(deck, o.csv, CsvWriter::kUnit);
    csv_file.file = std::fopen(o.csv.c_str(), "wb");
    if (!csv_file.file) throw record_error(kOpenFailure, CsvWriter::kUnit, o.csv);
    csv.emplace(csv_file.file, o.csv);
  }
  return 0;
}

/// The option, or for the dialogue (which takes no arguments) the
/// environment variable PILEFOOT_LEGACY_SECTIONS=1.
Rules rules_of(const Options& o) {
  const char* env = std::getenv("PILEFOOT_LEGACY_SECTIONS");
  return Rules{o.legacy_sections || (env && std::string_view(env) == "1")};
}

/// Binds the files of the run, by the dialogue or the command line, then
/// runs the deck.
int run(const Options& o) {
  DeckFile deck;
  ReportFile report;
  CsvFile csv_file;
  std::optional<CsvWriter> csv;
  try {
    if (o.dialogue) {
      if (!bind_by_dialogue(stdin, stdout, deck, report)) return 0;
    } else if (const int status = bind_command_line(o, deck, report, csv_file, csv)) {
      return status;
    }
  } catch (const RecordError& e) {
    return fail_run(e, stderr, report, csv ? &*csv : nullptr);
  }
  return run_deck(deck.file, deck.name, rules_of(o), report, csv ? &*csv : nullptr, stderr);
}

}  // namespace
}  // namespace pilefoot

int main(int argc, char** argv) {
  using namespace pilefoot;
  const Options o = parse_options(argc, argv);
  if (!o.error.empty()) return usage_error(o.error);
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (o.version) {
    std::puts("pilefoot " PILEFOOT_VERSION);
    return 0;
  }
  return run(o);
}
