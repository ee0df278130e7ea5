// pilefoot: the analysis of continuous pile footings.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/bind.h"
#include "app/check.h"
#include "app/cycle.h"
#include "app/dialogue.h"
#include "app/options.h"
#include "app/parallel.h"
#include "app/run.h"
#include "recio/fatal.h"
#include "recio/output_file.h"
#include "recio/report_file.h"
#include "report/csv.h"

namespace pilefoot {
namespace {

/// Text for standard output (--help, --version); a refused write is an
/// error like any other.
int print(const char* text) {
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fputs("error during write, unit 1, file stdout\n", stderr);
  return 38;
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
  Extras extras;
  try {
    if (o.dialogue) {
      if (!bind_by_dialogue(stdin, stdout, deck, report)) return 0;
    } else if (const int status = bind_command_line(o, deck, report, extras)) {
      return status;
    }
  } catch (const RecordError& e) {
    return fail_run(e, stderr, report, extras.outputs());
  }
  const int jobs = o.jobs ? o.jobs : default_jobs();
  return run_deck(deck.file, deck.name, rules_of(o), jobs, report, extras.outputs(), stderr);
}

}  // namespace
}  // namespace pilefoot

int main(int argc, char** argv) {
  using namespace pilefoot;
  ensure_standard_descriptors();
  const Options o = parse_options(argc, argv);
  if (!o.error.empty()) return usage_error(o.error);
  if (o.help) return print(usage(example_deck()).c_str());
  if (o.version) return print("pilefoot " PILEFOOT_VERSION "\n");
  if (o.check) return check_deck(o.deck, rules_of(o), stdout);
  return run(o);
}
