/*
 * Turns the command line into an Options value and writes the help text, both from two tables, one
 * of modes and one of options. parse_options has read_arguments find each option's row, check its
 * value and let the row's own function store it. Only then are the options held against the mode,
 * since --check or --recover may stand anywhere among them, and last the operands are counted.
 * Complaints travel as strings, empty for success, and the first one ends the parse. usage walks
 * the same tables, so a new row is both parsed and documented.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <vector>

#include "model/problem_file.h"

namespace pilefoot {

namespace {

/// What the usage text says between the synopsis and the options.
const char kDescription[] =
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
/// The synopsis' lines are wrapped before this column, continued here.
constexpr std::size_t kSynopsisWidth = 80, kSynopsisIndent = 16;

/// A mode the command line can ask for, as the synopsis and the refusals
/// name it.
struct ModeSpec {
  Mode mode;
  // Tested against an option's `modes`: the option applies in this mode when the bit is set there.
  unsigned bit;
  const char* name;      ///< "--check": as a refusal names it
  const char* command;   ///< the synopsis' first words
  const char* operands;  ///< the synopsis' last words
  const char* note;      ///< why another mode's option does not apply, or nullptr
};
// The order of the rows is the order of the synopsis lines, and the first row is also what
// mode_spec falls back on.
const ModeSpec kModes[] = {
    {Mode::kRun, kInRun, "a run", "pilefoot", "INPUT [REPORT]", nullptr},
    {Mode::kCheck, kInCheck, "--check", "pilefoot --check", "INPUT", "it writes no outputs"},
    {Mode::kConvert, kInConvert, "convert", "pilefoot convert", "INPUT OUTPUT", nullptr},
    {Mode::kRecover, kInRecover, "--recover", "pilefoot --recover", "FILE...",
     "it only puts back a run's files"},
};

const ModeSpec& mode_spec(Mode m) {
  for (const ModeSpec& s : kModes)
    if (s.mode == m) return s;
  // A mode without a row, such as kHelp, is described as a run; parse_options returns for help and
  // version before it asks.
  return kModes[0];
}

/// The values a value of the form "toml|deck" allows; none for any other.
std::vector<std::string_view> choices(const OptionSpec& o) {
  std::vector<std::string_view> list;
  // A value word without a bar ("N", "FILE") gives an empty list, which read_arguments takes as
  // "not checked here": the option's own function judges it.
  if (!o.value || std::string_view(o.value).find('|') == std::string_view::npos) return list;
  // For "toml|deck" the first pass finds the bar at 4, keeps "toml" and drops five characters; the
  // second finds no bar, keeps "deck" and returns.
  for (std::string_view v = o.value;;) {
    const std::size_t bar = v.find('|');
    list.push_back(v.substr(0, bar));
    if (bar == std::string_view::npos) return list;
    v.remove_prefix(bar + 1);
  }
}

/// "a, b or c".
std::string one_of(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::size_t k = 0; k < words.size(); ++k) {
    // Of three words, the second is preceded by ", " and the third by " or "; of two, the second
    // gets " or " directly.
    if (k) text += k + 1 == words.size() ? " or " : ", ";
    text += words[k];
  }
  return text;
}

/// `v` into `field`, unless it is empty.
std::string needs_a_file(std::string_view v, std::string& field, const char* name) {
  // The value is empty for "--csv=" and also when --csv is the last argument, so both end in this
  // complaint.
  if (v.empty()) return std::string("option --") + name + " needs a file name";
  field = v;
  return "";
}

}  // namespace

// Each row holds the letter (0 for none), the long name, the value's form (nullptr for a switch),
// the modes it applies in, the help with its line breaks, and the function that stores the value
// and returns a complaint or "". A bar in the value's form has a meaning: it makes choices()
// restrict the values.
const OptionSpec kOptions[] = {
    {0, "check", nullptr, kInCheck,
     "read and analyse INPUT as a run would, without a report: show\n"
     "what was read, field by field, and every error, warning and\n"
     "note as INPUT:LINE:COLUMN: (status 0: nothing found, 1: warnings\n"
     "or a problem abandoned or refused, else the run's own status)",
     [](Options& o, std::string_view) -> std::string {
       // Only a plain run is changed, so the first of --check and --recover sets the mode and the
       // other is then refused by outside_its_mode; a --help already seen stays in force.
       if (o.mode == Mode::kRun) o.mode = Mode::kCheck;
       return "";
     }},
    {'f', "force", nullptr, kInRun | kInConvert,
     "replace REPORT (the CSV, the page, convert's OUTPUT) if it exists",
     [](Options& o, std::string_view) -> std::string {
       o.force = true;
       return "";
     }},
    {'j', "jobs", "N", kInRun,
     "analyse on N threads (default: the processors it may use, at most 8);\n"
     "the report is the same, byte for byte, whatever N",
     [](Options& o, std::string_view v) -> std::string {
       int jobs = 0;
       // The end pointer must reach the end of the text, or "4x" would pass as 4. A number too
       // large for int comes back as an error code, and 0 is refused because settings_of reads 0
       // as "use the default".
       const auto r = std::from_chars(v.data(), v.data() + v.size(), jobs);
       if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || jobs < 1 ||
           jobs > 64)
         return "option --jobs needs a number of threads from 1 to 64";
       o.jobs = jobs;
       return "";
     }},
    {0, "legacy-sections", nullptr, kInRun | kInCheck,
     "reproduce an archived report byte for byte: the original\n"
     "section stepping (columns over the first or last row, beyond\n"
     "the rows or two in one span are left out or split) and pile\n"
     "envelopes starting at -999999./999999.; also set by the\n"
     "environment variable PILEFOOT_LEGACY_SECTIONS=1",
     [](Options& o, std::string_view) -> std::string {
       o.legacy_sections = true;
       return "";
     }},
    {0, "csv", "FILE", kInRun, "also write the results as CSV to FILE (\"-\": standard output)",
     [](Options& o, std::string_view v) { return needs_a_file(v, o.csv, "csv"); }},
    {0, "html", "FILE", kInRun,
     "also write one page for the whole run to FILE (\"-\": standard\n"
     "output): a contents table, a summary of what governs, the plan\n"
     "with the pile loads, the moment and shear diagrams, the tables\n"
     "with their cases",
     [](Options& o, std::string_view v) { return needs_a_file(v, o.html, "html"); }},
    {0, "json", "FILE", kInRun,
     "also write every result of the run as one JSON document to FILE\n"
     "(\"-\": standard output; docs/results.schema.json is its schema)",
     [](Options& o, std::string_view v) { return needs_a_file(v, o.json, "json"); }},
    {0, "summary", nullptr, kInRun,
     "end with one line on standard error: the problems analysed,\n"
     "refused and abandoned, those with asterisks or NaN, the warnings\n"
     "and the files written; also PILEFOOT_SUMMARY=1",
     [](Options& o, std::string_view) -> std::string {
       o.summary = true;
       return "";
     }},
    {0, "strict", nullptr, kInRun,
     "exit with status 3 when a problem is refused or abandoned or its\n"
     "report prints asterisks or NaN (where the run would end with 0)",
     [](Options& o, std::string_view) -> std::string {
       o.strict = true;
       return "";
     }},
    {0, "pile-capacity", "C[,T[,H]]", kInRun | kInCheck,
     "the allowable compression, tension and lateral load of every\n"
     "pile, in pounds (a problem file's own take precedence): the CSV,\n"
     "the page and --check give each pile's utilisation, --check warns\n"
     "of every pile over a capacity; also PILEFOOT_PILE_CAPACITY",
     [](Options& o, std::string_view v) -> std::string {
       // Parsed only to refuse a bad value while the option's name is at hand; the text is what is
       // kept, and settings_of parses it again when it chooses between the option and the
       // environment variable.
       PileCapacity c;
       if (!parse_pile_capacity(v, c))
         return "option --pile-capacity needs C[,T[,H]]: loads in pounds above 0";
       o.pile_capacity = v;
       return "";
     }},
    {0, "format", "toml|deck", kInRun | kInCheck | kInConvert,
     "INPUT is a problem file (toml) or a deck (deck), whatever its name",
     [](Options& o, std::string_view v) -> std::string {
       o.format = v;
       return "";
     }},
    {0, "to", "toml|deck", kInConvert, "convert to a problem file (toml) or a deck (deck)",
     [](Options& o, std::string_view v) -> std::string {
       o.to = v;
       return "";
     }},
    {0, "drop-file-only", nullptr, kInConvert,
     "convert a problem file to a deck leaving out what a deck cannot\n"
     "hold (capacities, sizes, the effective depth, combinations),\n"
     "each key left out listed; without it, convert refuses them",
     [](Options& o, std::string_view) -> std::string {
       o.drop_file_only = true;
       return "";
     }},
    {0, "round", nullptr, kInConvert,
     "convert a problem file to a deck writing a value no field can\n"
     "carry exactly (a metric length) as the nearest one that it can,\n"
     "each change listed with its size; without it, convert refuses it",
     [](Options& o, std::string_view) -> std::string {
       o.round = true;
       return "";
     }},
    {0, "recover", nullptr, kInRecover,
     "put back the old files of a run that was killed while it\n"
     "replaced FILE... (its report, CSV, page), and remove what runs\n"
     "that are gone left beside them; a run on FILE does it first too",
     [](Options& o, std::string_view) -> std::string {
       if (o.mode == Mode::kRun) o.mode = Mode::kRecover;
       return "";
     }},
    {'h', "help", nullptr, kAnywhere, "show this help",
     [](Options& o, std::string_view) -> std::string {
       // Set whatever the mode was, while --version gives way to it, so the two together show the
       // help in either order. Reading goes on after it, and a bad argument further along is still
       // an error.
       o.mode = Mode::kHelp;
       return "";
     }},
    {0, "version", nullptr, kAnywhere, "show the version",
     [](Options& o, std::string_view) -> std::string {
       if (o.mode != Mode::kHelp) o.mode = Mode::kVersion;
       return "";
     }},
};
const int kOptionCount = static_cast<int>(std::size(kOptions));

namespace {

/// The synopsis line of mode `m`: its command, each of its options, its
/// operands, wrapped.
std::string synopsis(const ModeSpec& m, const char* lead) {
  std::vector<std::string> words;
  for (const OptionSpec& o : kOptions) {
    // Not --help and --version, nor the option that is the command.
    if (!(o.modes & m.bit)) continue;
    // The command "pilefoot --check" ends with " --check", so that option is not listed a second
    // time in brackets.
    if (std::string_view(m.command).ends_with(std::string(" --") + o.name)) continue;
    words.push_back(std::string("[--") + o.name + (o.value ? std::string(" ") + o.value : "") +
                    "]");
  }
  words.emplace_back(m.operands);
  // `text` collects the whole synopsis, while `line` mirrors only the line being filled, so that
  // its size is the current column.
  std::string text = std::string(lead) + m.command, line = text;
  for (const std::string& w : words) {
    // The 1 is the blank before the word; a line may fill all 80 columns. The indent of 16 puts
    // continued lines under a run's first option: 7 characters of lead, 8 of "pilefoot" and a
    // blank.
    if (line.size() + 1 + w.size() > kSynopsisWidth) {
      text += "\n" + std::string(kSynopsisIndent, ' ');
      line.assign(kSynopsisIndent, ' ');
    } else {
      text += " ";
      line += " ";
    }
    text += w;
    line += w;
  }
  return text + "\n";
}

}  // namespace

std::string usage(const std::string& example_deck) {
  std::string text;
  // Both leads are 7 characters wide, so the commands line up under each other.
  for (const ModeSpec& m : kModes) text += synopsis(m, text.empty() ? "usage: " : "       ");
  text += "       pilefoot            (asks for the input and report names)\n\n";
  text += kDescription;
  for (const OptionSpec& o : kOptions) {
    std::string line = o.letter ? std::string("  -") + o.letter + ", --" : "      --";
    line += o.name;
    if (o.value) line += std::string(" ") + o.value;
    std::string_view help = o.help;
    // The help beside the option where it fits, else on the lines below.
    if (line.size() + 1 < kHelpColumn) {
      // A line of up to 16 characters fits, which leaves at least two blanks before the help: "
      // --csv FILE" has 16 and keeps it alongside, "      --html FILE" has 17 and does not.
      line.resize(kHelpColumn, ' ');
    } else {
      text += line + "\n";
      line.assign(kHelpColumn, ' ');
    }
    for (;;) {
      const std::size_t end = help.find('\n');
      text += line + std::string(help.substr(0, end)) + "\n";
      // The exit must come before the prefix is removed: npos + 1 wraps to 0, nothing would be
      // removed and the last line would repeat without end.
      if (end == std::string_view::npos) break;
      help.remove_prefix(end + 1);
      line.assign(kHelpColumn, ' ');
    }
  }
  return text + "\nexample: pilefoot " + example_deck + " pier3.report\n";
}

// Splits the text at its commas into up to three loads, of which an empty one is left as not
// given: "40000,,500" sets compression and lateral only. `c` is cleared first and filled as the
// parts are read, so after a false return it may hold the earlier ones.
bool parse_pile_capacity(std::string_view text, PileCapacity& c) {
  c = PileCapacity{};
  // The two arrays run in parallel: place k in the text fills values[k] and marks given[k].
  float* values[] = {&c.compression, &c.tension, &c.lateral};
  bool* given[] = {&c.has_compression, &c.has_tension, &c.has_lateral};
  int k = 0;
  while (true) {
    // Reached only when a comma followed the third part, so "1,2,3," is refused even though
    // nothing comes after the comma.
    if (k == 3) return false;
    const std::size_t comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    if (!part.empty()) {
      const auto r = std::from_chars(part.data(), part.data() + part.size(), *values[k]);
      // from_chars also reads "nan" and "inf". The test is written !(x > 0) so that a NaN, for
      // which every comparison is false, fails it; isfinite then stops infinity.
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

/// "; did you mean '--force'?" for a slip in a long option's name, or "".
std::string did_you_mean(std::string_view name) {
  std::vector<std::string_view> names;
  for (const OptionSpec& o : kOptions) names.emplace_back(o.name);
  const std::string near = nearest_key(name, names);
  return near.empty() ? "" : "; did you mean '--" + near + "'?";
}

/// The option whose long name is `name` or begins with it; nullptr, with
/// the complaint in `error`, when none is or several are.
const OptionSpec* find_long(std::string_view name, std::string& error) {
  std::vector<const OptionSpec*> found;
  for (const OptionSpec& o : kOptions) {
    // An exact name wins at once, whatever else begins with it. Otherwise "forc" finds --force
    // alone, while "fo" finds --force and --format and is ambiguous. The empty name, as in "--=x",
    // is kept out because it begins every name.
    if (name == o.name) return &o;
    if (!name.empty() && std::string_view(o.name).starts_with(name)) found.push_back(&o);
  }
  if (found.size() == 1) return found[0];
  if (found.empty()) {
    error = "unknown option '--" + std::string(name) + "'" + did_you_mean(name);
  } else {
    // The strings live in this vector because one_of takes views, which must not outlast the text
    // they point to.
    std::vector<std::string> names;
    for (const OptionSpec* o : found) names.push_back(std::string("--") + o->name);
    error = "option '--" + std::string(name) +
            "' is ambiguous: " + one_of(std::vector<std::string_view>(names.begin(), names.end()));
  }
  return nullptr;
}

const OptionSpec* find_letter(char letter) {
  for (const OptionSpec& o : kOptions)
    if (o.letter && o.letter == letter) return &o;
  return nullptr;
}

/// Reads the arguments after the mode's word, in order: the operands into
/// `operands`, each option taken into `o` and kept in `given`.  A complaint,
/// or "".
std::string read_arguments(int first, int argc, const char* const* argv, Options& o,
                           std::vector<std::string>& operands,
                           std::vector<const OptionSpec*>& given) {
  bool only_operands = false;
  for (int k = first; k < argc; ++k) {
    const std::string_view a = argv[k];
    // A lone "-" stands for a standard stream and is an operand, as is an empty argument, which
    // has to be tested before a[0] is looked at.
    if (only_operands || a == "-" || a.empty() || a[0] != '-') {
      operands.emplace_back(a);
      continue;
    }
    if (a == "--") {
      // From here on even a name that begins with a dash is an operand, as in "-- -odd.deck".
      only_operands = true;
      continue;
    }
    // The options of this argument, each with its value where it takes one.
    const auto take = [&](const OptionSpec& spec, std::string_view value) -> std::string {
      const std::vector<std::string_view> allowed = choices(spec);
      if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        return "option --" + std::string(spec.name) + " needs " + one_of(allowed);
      // Kept in the order typed, for outside_its_mode to judge once the mode is settled; the
      // pointers lead into kOptions and stay valid.
      given.push_back(&spec);
      return spec.take(o, value);
    };
    // Moves k on, so the outer loop does not see the value again. The next argument is taken even
    // when it begins with a dash, which "--csv -" relies on; after the last argument the value is
    // empty and the option's own checks refuse it.
    const auto next_value = [&]() -> std::string_view { return k + 1 < argc ? argv[++k] : ""; };
    if (a.starts_with("--")) {
      const std::size_t equals = a.find('=');
      std::string error;
      // For "--jobs=4" the sign is at 6, so the name is the 4 characters from 2 and the value
      // starts at 7. Without a sign, npos - 2 is still larger than any argument, and substr takes
      // the rest.
      const OptionSpec* spec = find_long(a.substr(2, equals - 2), error);
      if (!spec) return error;
      if (!spec->value && equals != std::string_view::npos)
        return "option --" + std::string(spec->name) + " takes no value";
      // An equals sign settles the value even when nothing follows it: "--csv=" gives an empty
      // value and leaves the next argument alone.
      const std::string_view value = !spec->value                       ? ""
                                     : equals != std::string_view::npos ? a.substr(equals + 1)
                                                                        : next_value();
      if (std::string e = take(*spec, value); !e.empty()) return e;
      continue;
    }
    // Letters may be joined: "-fj4" takes f, then j with the value "4".
    for (std::size_t i = 1; i < a.size(); ++i) {
      const OptionSpec* spec = find_letter(a[i]);
      if (!spec) {
        std::string error = "unknown option '-" + std::string(1, a[i]) + "'";
        if (a.size() > 2) error += " in '" + std::string(a) + "'";
        // -force for --force, -leg for --leg.
        std::string ignored;
        // A single wrong letter gets no suggestion; a longer argument was probably a long name
        // typed with one dash.
        if (a.size() <= 2) return error;
        if (const OptionSpec* meant = find_long(a.substr(1), ignored))
          return error + "; did you mean '--" + meant->name + "'?";
        // No single option begins with the text, so the nearest name is offered instead, if there
        // is one. find_long's own complaint is dropped, since this one already names the letter.
        return error + did_you_mean(a.substr(1));
        return error;
      }
      std::string_view value;
      // The rest of the argument is the value where there is any ("-j4"), else the next argument
      // is ("-j 4").
      if (spec->value) value = i + 1 < a.size() ? a.substr(i + 1) : next_value();
      if (std::string e = take(*spec, value); !e.empty()) return e;
      // The value used up the rest of this argument, so its characters must not be read as
      // letters.
      if (spec->value) break;
    }
  }
  return "";
}

/// The complaint about the first option of `given` that does not apply in
/// mode `m`, or "".
std::string outside_its_mode(const std::vector<const OptionSpec*>& given, Mode m) {
  const ModeSpec& mode = mode_spec(m);
  for (const OptionSpec* o : given) {
    if (o->modes & mode.bit) continue;
    // In a run, --to gives "--to does not apply to a run (only to convert)"; under --check, --jobs
    // gives the mode's note instead: "(it writes no outputs)".
    std::string error = "--" + std::string(o->name) + " does not apply to " + mode.name;
    if (mode.note) return error + " (" + mode.note + ")";
    // Where it does apply, unless it is that mode's own word (--check).
    std::vector<std::string_view> where;
    for (const ModeSpec& s : kModes)
      if (o->modes & s.bit && s.name != "--" + std::string(o->name)) where.emplace_back(s.name);
    // The list is empty for --check or --recover given to convert: the only mode each belongs to
    // is its own, which was passed over.
    return where.empty() ? error : error + " (only to " + one_of(where) + ")";
  }
  return "";
}

}  // namespace

Options parse_options(int argc, const char* const* argv) {
  Options o;
  if (argc <= 1) return o;
  // Set before the arguments are read, because --check and --recover change the mode only from
  // kRun.
  o.mode = Mode::kRun;
  // The word counts only as the first argument; an input file of that name can be given as
  // "./convert" or after "--".
  const bool convert = std::string_view(argv[1]) == "convert";
  std::vector<std::string> operands;
  std::vector<const OptionSpec*> given;
  o.error = read_arguments(convert ? 2 : 1, argc, argv, o, operands, given);
  // Help and version leave before the mode and operand checks, so "--help --to toml" shows the
  // help and needs no input name.
  if (!o.error.empty() || o.mode == Mode::kHelp || o.mode == Mode::kVersion) return o;
  // Overrides a mode set by --check or --recover among the arguments; the check that follows then
  // refuses that option, as it does not apply to convert.
  if (convert) o.mode = Mode::kConvert;
  // Comes before the operands are counted, so a misplaced option is reported ahead of a missing or
  // surplus file name.
  o.error = outside_its_mode(given, o.mode);
  if (!o.error.empty()) return o;
  if (o.mode == Mode::kRecover) {
    if (operands.empty()) o.error = "--recover needs the files of a run";
    o.files = operands;
    return o;
  }
  if (convert) {
    // Both names are required: unlike a run's report, the output has no default, and standard
    // output has to be asked for with "-".
    if (operands.size() != 2) {
      o.error = "convert needs an input and an output file name";
    } else {
      o.deck = operands[0];
      o.report = operands[1];
    }
    return o;
  }
  const bool check = o.mode == Mode::kCheck;
  if (operands.empty()) {
    o.error = "missing the input file name";
  } else if (operands.size() > 2 || (check && operands.size() > 1)) {
    o.error = check ? "--check reads one input and writes no report" : "too many file names";
  } else {
    o.deck = operands[0];
    // Records whether a report was named at all, so that a missing name can be told from one typed
    // as "-".
    o.report_given = operands.size() == 2;
    if (o.report_given) o.report = operands[1];
  }
  return o;
}

}  // namespace pilefoot
