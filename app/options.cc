#include "app/options.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

namespace pilefoot {

namespace {

const char kSynopsis[] =
    "usage: pilefoot [--force] [--jobs N] [--legacy-sections] [--csv FILE] [--html FILE]\n"
    "                [--pile-capacity C[,T[,H]]] [--format toml|deck] INPUT [REPORT]\n"
    "       pilefoot --check [--legacy-sections] [--pile-capacity C[,T[,H]]]\n"
    "                [--format toml|deck] INPUT\n"
    "       pilefoot convert [--force] [--to toml|deck] [--format toml|deck] INPUT OUTPUT\n"
    "       pilefoot --recover FILE...\n"
    "       pilefoot            (asks for the input and report names)\n"
    "\n"
    "Analyses the continuous pile footings of INPUT and writes the report to\n"
    "REPORT, or to standard output when REPORT is missing or \"-\".  INPUT is a\n"
    "problem file (TOML, a name ending in .toml) or a deck of card images;\n"
    "\"-\" reads it from standard input.  A problem file with errors is\n"
    "reported as FILE:LINE:COLUMN: error: ... and nothing is written (status 65).\n"
    "\n"
    "      convert     write INPUT in the other form: a deck as a problem file, a\n"
    "                  problem file as a deck, each value exactly the same single\n"
    "                  (forms by the names' extensions, --to/--format for \"-\")\n";

/// Where an option's help begins on its line.
constexpr std::size_t kHelpColumn = 18;

}  // namespace

const OptionSpec kOptions[] = {
    {0, "check", nullptr,
     "read and analyse DECK as a run would, without a report: show\n"
     "what was read, field by field, and every error, warning and\n"
     "note as DECK:LINE:COLUMN: (status 0: nothing found, 1: warnings\n"
     "or a problem abandoned or refused, else the run's own status)"},
    {'f', "force", nullptr, "replace REPORT (the CSV, the page, convert's OUTPUT) if it exists"},
    {0, "format", "F", "INPUT is a problem file (toml) or a deck (deck), whatever its name"},
    {0, "to", "F", "convert to a problem file (toml) or a deck (deck)"},
    {0, "pile-capacity", "C[,T[,H]]",
     "the allowable compression, tension and lateral load of every\n"
     "pile, in pounds (a problem file's own take precedence): the CSV,\n"
     "the page and --check give each pile's utilisation, --check warns\n"
     "of every pile over a capacity; also PILEFOOT_PILE_CAPACITY"},
    {'j', "jobs", "N",
     "analyse on N threads (default: the machine's cores, at most 8);\n"
     "the report is the same, byte for byte, whatever N"},
    {0, "csv", "FILE", "also write the results as CSV to FILE (\"-\": standard output)"},
    {0, "html", "FILE",
     "also write one page for the whole run to FILE (\"-\": standard\n"
     "output): a contents table, a summary of what governs, the plan\n"
     "with the pile loads, the moment and shear diagrams, the tables\n"
     "with their cases"},
    {0, "legacy-sections", nullptr,
     "reproduce an archived report byte for byte: the original\n"
     "section stepping (columns over the first or last row, beyond\n"
     "the rows or two in one span are left out or split) and pile\n"
     "envelopes starting at -999999./999999.; also set by the\n"
     "environment variable PILEFOOT_LEGACY_SECTIONS=1"},
    {0, "recover", nullptr,
     "put back the old files of a run that was killed while it\n"
     "replaced FILE... (its report, CSV, page), and remove what runs\n"
     "that are gone left beside them; a run on FILE does it first too"},
    {'h', "help", nullptr, "show this help"},
    {0, "version", nullptr, "show the version"},
};
const int kOptionCount = static_cast<int>(std::size(kOptions));

std::string usage(const std::string& example_deck) {
  std::string text = kSynopsis;
  for (const OptionSpec& o : kOptions) {
    std::string line = o.letter ? std::string("  -") + o.letter + ", --" : "      --";
    line += o.name;
    if (o.value) line += std::string(" ") + o.value;
    std::string_view help = o.help;
    // The help beside the option where it fits, else on the lines below.
    if (line.size() + 1 < kHelpColumn) {
      line.resize(kHelpColumn, ' ');
    } else {
      text += line + "\n";
      line.assign(kHelpColumn, ' ');
    }
    for (;;) {
      const std::size_t end = help.find('\n');
      text += line + std::string(help.substr(0, end)) + "\n";
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
      line.assign(kHelpColumn, ' ');
    }
  }
  return text + "\nexample: pilefoot " + example_deck + " pier3.report\n";
}

bool parse_pile_capacity(std::string_view text, PileCapacity& c) {
  c = PileCapacity{};
  float* values[] = {&c.compression, &c.tension, &c.lateral};
  bool* given[] = {&c.has_compression, &c.has_tension, &c.has_lateral};
  int k = 0;
  while (true) {
    if (k == 3) return false;
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    if (!part.empty()) {
      const auto r = std::from_chars(part.data(), part.data() + part.size(), *values[k]);
      if (r.ec != std::errc() || r.ptr != part.data() + part.size() || !(*values[k] > 0) ||
          !std::isfinite(*values[k]))
        return false;
      *given[k] = true;
    }
    ++k;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return c.any();
}

namespace {

/// The option `arg` names ("-f", "--force", "--csv=FILE"), or nullptr.
const OptionSpec* find_option(std::string_view arg) {
  for (const OptionSpec& o : kOptions) {
    if (arg.size() == 2 && arg[0] == '-' && o.letter && arg[1] == o.letter) return &o;
    if (!arg.starts_with("--")) continue;
    const std::string_view rest = arg.substr(2);
    if (rest == o.name || (o.value && rest.starts_with(std::string(o.name) + "="))) return &o;
  }
  return nullptr;
}

/// Sets what option `name` asks for, with `v` its value; a complaint, or "".
std::string apply(Options& o, std::string_view name, std::string_view v, bool& check, bool& help,
                  bool& version) {
  if (name == "check") check = true;
  if (name == "help") help = true;
  if (name == "version") version = true;
  if (name == "recover") o.mode = Mode::kRecover;
  if (name == "force") o.force = true;
  if (name == "legacy-sections") o.legacy_sections = true;
  if (name == "jobs") {
    int jobs = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), jobs);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || jobs < 1 || jobs > 64)
      return "option --jobs needs a number of threads from 1 to 64";
    o.jobs = jobs;
  }
  if (name == "format" || name == "to") {
    if (v != "toml" && v != "deck") return "option --" + std::string(name) + " needs toml or deck";
    (name == "to" ? o.to : o.format) = v;
  }
  if (name == "pile-capacity") {
    PileCapacity c;
    if (!parse_pile_capacity(v, c))
      return "option --pile-capacity needs C[,T[,H]]: loads in pounds above 0";
    o.pile_capacity = v;
  }
  if (name == "csv" || name == "html") {
    if (v.empty()) return "option --" + std::string(name) + " needs a file name";
    (name == "csv" ? o.csv : o.html) = v;
  }
  return "";
}

}  // namespace

Options parse_options(int argc, const char* const* argv) {
  Options o;
  if (argc <= 1) return o;
  o.mode = Mode::kRun;
  std::vector<std::string> operands;
  bool only_operands = false, convert = false, check = false, help = false, version = false;
  int first = 1;
  if (std::string_view(argv[1]) == "convert") {
    convert = true;
    first = 2;
  }
  for (int k = first; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (only_operands || a == "-" || a.empty() || a[0] != '-') {
      operands.emplace_back(a);
      continue;
    }
    if (a == "--") {
      only_operands = true;
      continue;
    }
    const OptionSpec* spec = find_option(a);
    if (!spec) {
      o.error = "unknown option '" + std::string(a) + "'";
      return o;
    }
    std::string_view value;
    if (spec->value) {
      const std::size_t equals = a.find('=');
      if (equals != std::string_view::npos)
        value = a.substr(equals + 1);
      else if (k + 1 < argc)
        value = argv[++k];
    }
    o.error = apply(o, spec->name, value, check, help, version);
    if (!o.error.empty()) return o;
  }
  if (help || version) {
    o.mode = help ? Mode::kHelp : Mode::kVersion;
    return o;
  }
  if (o.mode == Mode::kRecover) {
    if (operands.empty()) o.error = "--recover needs the files of a run";
    o.files = operands;
    return o;
  }
  if (convert) {
    o.mode = Mode::kConvert;
    if (check || o.jobs || !o.csv.empty() || !o.html.empty()) {
      o.error = "convert takes only --force, --to and --format";
    } else if (operands.size() != 2) {
      o.error = "convert needs an input and an output file name";
    } else {
      o.deck = operands[0];
      o.report = operands[1];
    }
    return o;
  }
  if (check) o.mode = Mode::kCheck;
  if (!o.to.empty()) {
    o.error = "option --to belongs to convert";
    return o;
  }
  if (operands.empty()) {
    o.error = "missing the deck file name";
  } else if (operands.size() > 2 || (check && operands.size() > 1)) {
    o.error = check ? "--check reads a deck and writes no report" : "too many file names";
  } else {
    o.deck = operands[0];
    if (operands.size() == 2) o.report = operands[1];
  }
  return o;
}

}  // namespace pilefoot
