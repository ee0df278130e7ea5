#include "app/bind.h"

#include <cerrno>
#include <cstring>

#include "recio/fatal.h"

namespace pilefoot {
namespace {

constexpr int kDeckUnit = 5;
constexpr int kReportUnit = 6;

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

RecordError open_failure(int unit, const std::string& path, int error) {
  std::string why = "  ";
  if (path.empty()) why += "no file name was given";
  else if (error == EISDIR) why += "this is a folder";
  else why += std::strerror(error);
  return record_error(kOpenFailure, unit, path, why);
}

int usage_error(const std::string& message) {
  std::fprintf(stderr, "pilefoot: %s (try 'pilefoot --help')\n", message.c_str());
  return 2;
}

void open_deck(DeckFile& deck, const std::string& path) {
  deck.name = path;
  if (target_at(path) == Target::kDirectory)
    throw record_error(kOpenFailure, kDeckUnit, path, "  this is a folder");
  errno = 0;
  deck.file = std::fopen(path.c_str(), "rb");
  if (!deck.file)
    throw record_error(errno == ENOENT ? kFileNotFound : kOpenFailure, kDeckUnit, path);
  deck.owned = true;
  deck.id = id_of_descriptor(fileno(deck.file));
}

void attach_deck(DeckFile& deck, std::FILE* stream, const std::string& name) {
  deck.file = stream;
  deck.name = name;
  deck.id = id_of_descriptor(fileno(stream));
}

void refuse_the_deck(const DeckFile& deck, const FileId& output, const std::string& path,
                     int unit) {
  if (one_file(deck.id, output))
    throw record_error(kOpenFailure, unit, path, "  this file is the deck itself");
}

int bind_command_line(const Options& o, DeckFile& deck, ReportFile& report,
                      std::optional<CsvWriter>& csv) {
  if (o.csv == "-" && o.report == "-")
    return usage_error("the report and the CSV cannot both go to standard output");
  const Output rep = look_at(o.report, kReportUnit);
  const std::optional<Output> tab =
      o.csv.empty() ? std::nullopt : std::optional(look_at(o.csv, CsvWriter::kUnit));
  // A regular file, or a link to none, is only replaced when asked to.
  for (const Output* out : {&rep, tab ? &*tab : nullptr}) {
    if (!out || o.force) continue;
    if (out->target == Target::kRegular || out->target == Target::kDanglingLink)
      return usage_error("'" + out->path + "' exists; use --force to replace it");
  }

  if (o.deck == "-") attach_deck(deck, stdin, "stdin");
  else open_deck(deck, o.deck);

  // Every check before anything is opened for writing.
  refuse_unwritable(rep);
  refuse_the_deck(deck, rep.id, rep.path == "-" ? "stdout" : rep.path, kReportUnit);
  if (tab) {
    refuse_unwritable(*tab);
    refuse_the_deck(deck, tab->id, tab->path == "-" ? "stdout" : tab->path, CsvWriter::kUnit);
    if (one_file(rep.id, tab->id))
      throw record_error(kOpenFailure, CsvWriter::kUnit, tab->path == "-" ? "stdout" : tab->path,
                         "  this file is the report too");
  }

  if (tab) {
    if (tab->path == "-") {
      csv.emplace(stdout, "stdout");
    } else {
      csv.emplace(tab->path);
      if (!csv->open()) throw open_failure(CsvWriter::kUnit, tab->path, errno);
    }
  }
  if (rep.path == "-") {
    report.attach(stdout);
    report.name_for_diagnostics(kReportUnit, "stdout");
  } else {
    report.name_for_diagnostics(kReportUnit, rep.path);
    if (!report.open(rep.path)) {
      const int error = errno;
      if (csv) csv->discard();  // no CSV is left behind without its report
      throw open_failure(kReportUnit, rep.path, error);
    }
  }
  return 0;
}

}  // namespace pilefoot
