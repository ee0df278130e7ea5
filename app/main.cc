// pilefoot: the analysis of continuous pile footings.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/bind.h"
#include "app/convert.h"
#include "app/dialogue.h"
#include "app/environment.h"
#include "app/options.h"
#include "check/check.h"
#include "recio/commit_journal.h"
#include "recio/cpu.h"
#include "recio/fatal.h"
#include "recio/output_file.h"
#include "recio/report_file.h"
#include "recio/unit_numbers.h"
#include "report/csv.h"
#include "run/cycle.h"
#include "run/file_input.h"
#include "run/file_stream.h"
#include "run/parallel.h"
#include "run/run.h"
#include "run/sniff.h"
#include "run/tally.h"

namespace pilefoot {
namespace {

/// A write to standard output the system refused: the write error.
int write_error_on_console() {
  const RecordError e = record_error(kWriteError, kConsoleUnit, "stdout");
  std::fprintf(stderr, "%s\n", e.diagnostic.c_str());
  return e.status;
}

/// Text for standard output (--help, --version); a refused write is an
/// error like any other.
int print(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  return write_error_on_console();
}

/// The example deck installed beside the program (share/doc/pilefoot), or
/// the one of the source tree.
std::string example_deck() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = exe.parent_path().parent_path() / "share/doc/pilefoot/pier3.deck";
    if (std::filesystem::exists(installed, ec)) return installed.lexically_normal().string();
  }
  return "examples/pier3.deck";
}

/// The settings of a run from the options and the environment: for the
/// dialogue (which takes no arguments) PILEFOOT_LEGACY_SECTIONS=1 and
/// PILEFOOT_PILE_CAPACITY=C[,T[,H]] stand for the options.  False, with the
/// complaint written, when the variable's capacity does not read.
bool settings_of(const Options& o, const Environment& env, Settings& settings) {
  Rules& rules = settings.rules;
  rules.legacy_sections = o.legacy_sections || env.legacy_sections;
  rules.diagrams = !o.html.empty();
  rules.engine = env.plain_engine ? EngineKind::kPlain : EngineKind::kBatched;
  settings.stamp = run_stamp(env.source_date_epoch);
  settings.jobs = o.jobs ? o.jobs : default_jobs();
  const std::string& text = !o.pile_capacity.empty() ? o.pile_capacity : env.pile_capacity;
  if (text.empty() || parse_pile_capacity(text, rules.capacity)) return true;
  usage_error("PILEFOOT_PILE_CAPACITY needs C[,T[,H]]: loads in pounds above 0");
  return false;
}

/// The files a run wrote, as the summary names them: none where the report
/// got no record (the outputs then replace nothing).
std::vector<std::string> written_files(const Options& o, const ReportFile& report,
                                       bool report_nowhere) {
  std::vector<std::string> list;
  if (!report.written()) return list;
  const auto shown = [](const std::string& path) { return path == "-" ? "stdout" : path; };
  if (!report_nowhere) list.push_back(report.shown_name());
  for (const std::string* path : {&o.csv, &o.html, &o.json})
    if (!path->empty()) list.push_back(shown(*path));
  return list;
}

/// --recover: what a killed run left half done to the files undone, each
/// thing done told on standard output.
int recover(const std::vector<std::string>& files) {
  const Recovery r = recover_outputs(files);
  for (const std::string& note : r.notes) std::printf("pilefoot: %s\n", note.c_str());
  if (std::fflush(stdout) != 0) return write_error_on_console();
  if (!r.refusal) return 0;
  std::fprintf(stderr, "%s\n%s\n", r.refusal->diagnostic.c_str(), r.refusal->where.c_str());
  return r.refusal->status;
}

/// Binds the files of the run, by the dialogue or the command line, then
/// runs the deck or the problem file.  A problem file is read whole as soon
/// as it is open: with an error, no output is opened.  With `summary`, one
/// line on standard error at the end says what the run did.
int run(const Options& o, const Settings& settings, bool summary) {
  DeckFile deck;
  ReportFile report;
  Extras extras;
  ProblemSource problems;
  FindingCounts found;
  bool is_file = false;
  int input_status = 0;
  const TakeInput take = [&](DeckFile& d) {
    is_file = decide_form(d, o.format, stderr) == InputForm::kProblemFile;
    if (!is_file) return 0;
    input_status = load_problem_source(d, settings.jobs, problems, stderr, &found);
    return input_status;
  };
  Tally tally;
  const bool counted = summary || o.strict;
  const auto analyse = [&]() -> int {
    try {
      if (o.mode == Mode::kDialogue) {
        if (!bind_by_dialogue(stdin, stdout, deck, report, take)) return input_status;
      } else if (const int status = bind_command_line(o, deck, report, extras, take)) {
        return status;
      }
    } catch (const RecordError& e) {
      return fail_run(e, stderr, report, extras.outputs());
    }
    std::vector<OutputSink*> outputs = extras.outputs();
    if (counted) outputs.push_back(&tally);
    if (is_file) return run_problem_source(problems, settings, report, outputs, stderr);
    return run_deck(deck.file, deck.name, settings, report, outputs, stderr);
  };
  int status = analyse();
  if (o.strict && status == 0 && tally.counts.troubled()) status = kStrictStatus;
  // A command line refused is said already, in its own line.
  if (summary && status != 2) {
    const RunEnd end{status, found.warnings, found.errors,
                     written_files(o, report, report_goes_nowhere(o))};
    std::fprintf(stderr, "%s\n", summary_line(tally.counts, end).c_str());
  }
  return status;
}

/// The status of a run that ran out of memory, and what it says.
constexpr int kOutOfMemory = 71;
constexpr char kOutOfMemoryText[] = "out of memory: the run stops, and no old file is replaced\n";

std::terminate_handler default_terminate = nullptr;

/// Memory refused where nothing catches it (on a thread of a run, in a
/// function that may not throw): the diagnostic and the status still, not
/// an abort.  Nothing is committed, so the old files stay.
[[noreturn]] void on_terminate() {
  try {
    if (const std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    (void)!write(STDERR_FILENO, kOutOfMemoryText, sizeof kOutOfMemoryText - 1);
    std::_Exit(kOutOfMemory);
  } catch (...) {
  }
  if (default_terminate) default_terminate();
  std::abort();
}

int run_program(int argc, char** argv) {
  ensure_standard_descriptors();
  refuse_writes_past_the_size_limit();
  const Environment env = read_environment();
  if (env.plain_engine) use_plain_paths();
  const Options o = parse_options(argc, argv);
  if (!o.error.empty()) return usage_error(o.error);
  switch (o.mode) {
    case Mode::kHelp: return print(usage(example_deck()).c_str());
    case Mode::kVersion: return print("pilefoot " PILEFOOT_VERSION "\n");
    case Mode::kConvert:
      return convert(o.deck, o.report,
                     ConvertOptions{o.format, o.to, o.force, {o.drop_file_only, o.round}}, stderr);
    case Mode::kRecover: return recover(o.files);
    default: break;
  }
  Settings settings;
  if (!settings_of(o, env, settings)) return 2;
  if (o.mode == Mode::kCheck) {
    const int status = check_deck(o.deck, settings, o.format, stdout);
    // What the check found must reach its reader: a refused write is the
    // write error, whatever the check found.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return write_error_on_console();
    return status;
  }
  return run(o, settings, o.summary || (o.mode == Mode::kDialogue && env.summary));
}

}  // namespace
}  // namespace pilefoot

int main(int argc, char** argv) {
  using namespace pilefoot;
  default_terminate = std::set_terminate(on_terminate);
  try {
    return run_program(argc, argv);
  } catch (const std::bad_alloc&) {
    // The outputs were closed without being kept as the stack unwound.
    std::fputs(kOutOfMemoryText, stderr);
    return kOutOfMemory;
  }
}
