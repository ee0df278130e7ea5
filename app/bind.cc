#include "app/bind.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "recio/commit_journal.h"
#include "recio/fatal.h"
#include "recio/unit_numbers.h"

namespace pilefoot {
namespace {

/// Where an output named on the command line goes.
struct Output {
  std::string path;  ///< "-": standard output
  int unit = 0;
  Target target = Target::kMissing;
  FileId id;
};

Output look_at(const std::string& path, int unit) {
  Output out;
  out.path = path;
  out.unit = unit;
  if (path == "-") {
    out.target = Target::kSpecial;
    out.id = id_of_descriptor(1);
  } else {
    out.target = target_at(path);
    out.id = id_of_path(path);
  }
  return out;
}

/// What may not be opened for writing at all, whatever the options say.
void refuse_unwritable(const Output& out) {
  if (out.target == Target::kDirectory)
    throw record_error(kOpenFailure, out.unit, out.path, "  this is a folder");
  if (out.target == Target::kDanglingLink)
    throw record_error(kOpenFailure, out.unit, out.path,
                       "  this is a symbolic link to a file that does not exist");
}

}  // namespace

int usage_error(const std::string& message) {
  std::fprintf(stderr, "pilefoot: %s (try 'pilefoot --help')\n", message.c_str());
  return 2;
}

void refuse_the_deck(const DeckFile& deck, const FileId& output, const std::string& path,
                     int unit) {
  if (one_file(deck.id, output))
    throw record_error(kOpenFailure, unit, path, "  this file is the deck itself");
}

bool report_goes_nowhere(const Options& o) {
  return !o.report_given && (o.csv == "-" || o.html == "-" || o.json == "-");
}

int bind_command_line(const Options& o, DeckFile& deck, ReportFile& report, Extras& extras,
                      const TakeInput& take_input) {
  // What a killed run left of a commit of these files goes before they are
  // looked at.
  const Recovery recovered = recover_outputs({o.report, o.csv, o.html, o.json});
  if (recovered.refusal) throw *recovered.refusal;

  // The report first, then the other outputs, each with its unit.
  const std::string report_path = report_goes_nowhere(o) ? "/dev/null" : o.report;
  std::vector<Output> outs = {look_at(report_path, kReportUnit)};
  if (!o.csv.empty()) outs.push_back(look_at(o.csv, CsvWriter::kUnit));
  if (!o.html.empty()) outs.push_back(look_at(o.html, HtmlWriter::kUnit));
  if (!o.json.empty()) outs.push_back(look_at(o.json, JsonWriter::kUnit));
  int to_stdout = 0;
  for (const Output& out : outs) to_stdout += out.path == "-";
  if (to_stdout > 1)
    return usage_error(
        "only one of the report, the CSV, the page and the JSON can go to standard output");
  // A regular file, or a link to none, is only replaced when asked to.
  for (const Output& out : outs) {
    if (o.force) continue;
    if (out.target == Target::kRegular || out.target == Target::kDanglingLink)
      return usage_error("'" + out.path + "' exists; use --force to replace it");
  }

  if (o.deck == "-")
    attach_deck(deck, stdin, "stdin");
  else
    open_deck(deck, o.deck);
  if (take_input)
    if (const int status = take_input(deck)) return status;

  // Every check before anything is opened for writing.
  const auto shown = [](const Output& out) { return out.path == "-" ? "stdout" : out.path; };
  // A report that goes nowhere is no file: it is never the deck nor another output.
  for (size_t k = report_goes_nowhere(o) ? 1 : 0; k < outs.size(); ++k) {
    refuse_unwritable(outs[k]);
    refuse_the_deck(deck, outs[k].id, shown(outs[k]), outs[k].unit);
    for (size_t before = report_goes_nowhere(o) ? 1 : 0; before < k; ++before)
      if (one_file(outs[before].id, outs[k].id))
        throw record_error(kOpenFailure, outs[k].unit, shown(outs[k]),
                           outs[before].unit == kReportUnit ? "  this file is the report too"
                           : outs[before].unit == kCsvUnit  ? "  this file is the CSV too"
                                                            : "  this file is the page too");
  }

  // The other outputs first: a report is never left behind without them.
  const auto give_up = [&](int unit, const std::string& path, int error) {
    for (OutputSink* out : extras.outputs()) out->discard();
    if (error == EEXIST)
      return record_error(kOpenFailure, unit, path,
                          "  another program created it after this run began; use --force to "
                          "replace it");
    return open_failure(unit, path, error);
  };
  // A file missing when the run looked is replaced, should another run
  // make it meanwhile, only with --force.
  const auto role = [&](const std::string& path, int unit) {
    name_output(path, {unit, path, o.force});
  };
  const auto bind = [&](auto& writer, const std::string& path, int unit) {
    if (path.empty()) return;
    if (path == "-") {
      writer.emplace(stdout, "stdout");
      return;
    }
    role(path, unit);
    writer.emplace(path);
    if (!writer->open()) throw give_up(unit, path, errno);
  };
  bind(extras.csv, o.csv, CsvWriter::kUnit);
  bind(extras.html, o.html, HtmlWriter::kUnit);
  bind(extras.json, o.json, JsonWriter::kUnit);
  if (report_path == "-") {
    report.attach(stdout);
    report.name_for_diagnostics(kReportUnit, "stdout");
  } else {
    report.name_for_diagnostics(kReportUnit, report_path);
    if (!report.open(report_path)) throw give_up(kReportUnit, report_path, errno);
  }
  return 0;
}

}  // namespace pilefoot
