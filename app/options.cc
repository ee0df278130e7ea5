#include "app/options.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace pilefoot {

std::string usage(const std::string& example_deck) {
  return std::string(kUsageText) + "\nexample: pilefoot " + example_deck + " pier3.report\n";
}

const char kUsageText[] =
    "usage: pilefoot [--force] [--jobs N] [--legacy-sections] [--csv FILE] [--html FILE]\n"
    "                [--pile-capacity C[,T[,H]]] [--format toml|deck] INPUT [REPORT]\n"
    "       pilefoot --check [--legacy-sections] [--pile-capacity C[,T[,H]]]\n"
    "                [--format toml|deck] INPUT\n"
    "       pilefoot convert [--force] [--to toml|deck] [--format toml|deck] INPUT OUTPUT\n"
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
    "                  (forms by the names' extensions, --to/--format for \"-\")\n"
    "      --check     read and analyse DECK as a run would, without a report: show\n"
    "                  what was read, field by field, and every error, warning and\n"
    "                  note as DECK:LINE:COLUMN: (status 0: nothing found, 1: warnings\n"
    "                  or a problem abandoned or refused, else the run's own status)\n"
    "  -f, --force     replace REPORT (the CSV, the page, convert's OUTPUT) if it exists\n"
    "      --format F  INPUT is a problem file (toml) or a deck (deck), whatever its name\n"
    "      --to F      convert to a problem file (toml) or a deck (deck)\n"
    "      --pile-capacity C[,T[,H]]\n"
    "                  the allowable compression, tension and lateral load of every\n"
    "                  pile, in pounds (a problem file's own take precedence): the CSV,\n"
    "                  the page and --check give each pile's utilisation, --check warns\n"
    "                  of every pile over a capacity; also PILEFOOT_PILE_CAPACITY\n"
    "  -j, --jobs N    analyse on N threads (default: the machine's cores, at most 8);\n"
    "                  the report is the same, byte for byte, whatever N\n"
    "      --csv FILE  also write the results as CSV to FILE (\"-\": standard output)\n"
    "      --html FILE also write one page for the whole run to FILE (\"-\": standard\n"
    "                  output): a summary of what governs, the plan with the pile loads,\n"
    "                  the moment and shear diagrams, the tables with their cases\n"
    "      --legacy-sections\n"
    "                  reproduce an archived report byte for byte: the original\n"
    "                  section stepping (columns over the first or last row, beyond\n"
    "                  the rows or two in one span are left out or split) and pile\n"
    "                  envelopes starting at -999999./999999.; also set by the\n"
    "                  environment variable PILEFOOT_LEGACY_SECTIONS=1\n"
    "  -h, --help      show this help\n"
    "      --version   show the version\n";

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

Options parse_options(int argc, const char* const* argv) {
  Options o;
  if (argc <= 1) return o;
  o.dialogue = false;
  std::vector<std::string> operands;
  bool only_operands = false;
  int first = 1;
  if (std::string_view(argv[1]) == "convert") {
    o.convert = true;
    first = 2;
  }
  for (int k = first; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (only_operands || a == "-" || a.empty() || a[0] != '-') {
      operands.emplace_back(a);
    } else if (a == "--") {
      only_operands = true;
    } else if (a == "-h" || a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "-f" || a == "--force") {
      o.force = true;
    } else if (a == "-j" || a == "--jobs" || a.starts_with("--jobs=")) {
      std::string_view n;
      if (a.starts_with("--jobs="))
        n = a.substr(7);
      else if (k + 1 < argc)
        n = argv[++k];
      int jobs = 0;
      const auto r = std::from_chars(n.data(), n.data() + n.size(), jobs);
      if (n.empty() || r.ec != std::errc() || r.ptr != n.data() + n.size() || jobs < 1 ||
          jobs > 64) {
        o.error = "option --jobs needs a number of threads from 1 to 64";
        return o;
      }
      o.jobs = jobs;
    } else if (a == "--format" || a.starts_with("--format=") || a == "--to" ||
               a.starts_with("--to=")) {
      const bool to = a.starts_with("--to");
      const std::string_view option = to ? "--to" : "--format";
      std::string_view v;
      if (a.size() > option.size())
        v = a.substr(option.size() + 1);
      else if (k + 1 < argc)
        v = argv[++k];
      if (v != "toml" && v != "deck") {
        o.error = "option " + std::string(option) + " needs toml or deck";
        return o;
      }
      (to ? o.to : o.format) = v;
    } else if (a == "--pile-capacity" || a.starts_with("--pile-capacity=")) {
      std::string_view v;
      if (a.size() > 15)
        v = a.substr(16);
      else if (k + 1 < argc)
        v = argv[++k];
      PileCapacity c;
      if (!parse_pile_capacity(v, c)) {
        o.error = "option --pile-capacity needs C[,T[,H]]: loads in pounds above 0";
        return o;
      }
      o.pile_capacity = v;
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--legacy-sections") {
      o.legacy_sections = true;
    } else if (a == "--csv" || a.starts_with("--csv=") || a == "--html" ||
               a.starts_with("--html=")) {
      const bool csv = a.starts_with("--csv");
      const std::string_view option = csv ? "--csv" : "--html";
      std::string& file = csv ? o.csv : o.html;
      if (a.size() > option.size()) {
        file = a.substr(option.size() + 1);
      } else if (k + 1 < argc) {
        file = argv[++k];
      } else {
        file.clear();
      }
      if (file.empty()) {
        o.error = "option " + std::string(option) + " needs a file name";
        return o;
      }
    } else {
      o.error = "unknown option '" + std::string(a) + "'";
      return o;
    }
  }
  if (o.help || o.version) return o;
  if (o.convert) {
    if (o.check || o.jobs || !o.csv.empty() || !o.html.empty()) {
      o.error = "convert takes only --force, --to and --format";
    } else if (operands.size() != 2) {
      o.error = "convert needs an input and an output file name";
    } else {
      o.deck = operands[0];
      o.report = operands[1];
    }
    return o;
  }
  if (!o.to.empty()) {
    o.error = "option --to belongs to convert";
    return o;
  }
  if (operands.empty()) {
    o.error = "missing the deck file name";
  } else if (operands.size() > 2 || (o.check && operands.size() > 1)) {
    o.error = o.check ? "--check reads a deck and writes no report" : "too many file names";
  } else {
    o.deck = operands[0];
    if (operands.size() == 2) o.report = operands[1];
  }
  return o;
}

}  // namespace pilefoot
