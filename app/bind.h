#ifndef PILEFOOT_APP_BIND_H_
#define PILEFOOT_APP_BIND_H_

// Binding the deck, the report and the CSV to files, by the command line or
// the dialogue, so that no output is ever the deck, the report and the CSV
// are never one file, and nothing is opened for writing before every check
// has passed.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/options.h"
#include "recio/fatal.h"
#include "recio/output_file.h"
#include "recio/report_file.h"
#include "report/csv.h"
#include "report/html.h"
#include "report/json.h"
#include "report/sink.h"
#include "run/files.h"

namespace pilefoot {

/// The open failure of `unit` (30) when the output `path` is the deck.
void refuse_the_deck(const DeckFile& deck, const FileId& output, const std::string& path, int unit);

/// The outputs besides the report that the command line asks for.
struct Extras {
  std::optional<CsvWriter> csv;
  std::optional<HtmlWriter> html;
  std::optional<JsonWriter> json;
  std::vector<OutputSink*> outputs() {
    std::vector<OutputSink*> list;
    if (csv) list.push_back(&*csv);
    if (html) list.push_back(&*html);
    if (json) list.push_back(&*json);
    return list;
  }
};

/// Binds the files named on the command line.  An existing regular report,
/// CSV or HTML file is replaced only with --force.  0 when bound, else the
/// exit status of a usage error (its message written); the conditions of
/// the record layer throw.
/// `take_input`, if given, reads the input once it is open and before any
/// output is looked at: a status other than 0 ends the binding with it.
using TakeInput = std::function<int(DeckFile&)>;
int bind_command_line(const Options& o, DeckFile& deck, ReportFile& report, Extras& extras,
                      const TakeInput& take_input = {});

/// Whether the report goes nowhere: REPORT not named and another output
/// (the CSV, the page, the JSON) on standard output, which is then its own.
bool report_goes_nowhere(const Options& o);

/// A one-line complaint about the command line on standard error; status 2.
int usage_error(const std::string& message);

}  // namespace pilefoot

#endif  // PILEFOOT_APP_BIND_H_
