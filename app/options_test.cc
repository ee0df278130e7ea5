/*
 * Checks how arguments are read and how the usage text is laid out, by comparing strings. Three of
 * the tests are tables of cases: expect_all passes each argument line to read, which splits it,
 * runs parse_options and writes the resulting Options back as one short line, or the complaint if
 * there is one. The last test calls usage and examines its synopsis. The cases share no state, so
 * their order does not matter.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pilefoot {
namespace {

/// The options read from `args` (split at spaces), as one line: the mode
/// and every setting that is not the default, or the complaint.
std::string read(const std::string& args) {
  // The program's name takes the place of argv[0], so an empty `args` gives an argc of 1: the
  // dialogue.
  std::vector<std::string> words = {"pilefoot"};
  std::istringstream in(args);
  // Splitting at white space means that no argument here can be empty or hold a blank.
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<const char*> argv;
  // The pointers are taken only once `words` is complete: a later push_back could move the strings
  // and leave them dangling. The array has no null pointer at its end, so argc alone bounds it.
  for (const std::string& w : words) argv.push_back(w.c_str());
  const Options o = parse_options(static_cast<int>(argv.size()), argv.data());
  // A complaint hides everything else, so a case that expects an error says nothing of the options
  // read before it.
  if (!o.error.empty()) return "error: " + o.error;
  // Indexed by the value of Mode, so the names must keep the order of its enumerators: kConvert is
  // 3 and gives "convert".
  const char* modes[] = {"dialogue", "run", "check", "convert", "recover", "help", "version"};
  std::string s = modes[static_cast<int>(o.mode)];
  if (o.force) s += " force";
  if (o.legacy_sections) s += " legacy";
  if (o.jobs) s += " jobs=" + std::to_string(o.jobs);
  if (!o.format.empty()) s += " format=" + o.format;
  if (!o.to.empty()) s += " to=" + o.to;
  if (!o.pile_capacity.empty()) s += " capacity=" + o.pile_capacity;
  if (!o.csv.empty()) s += " csv=" + o.csv;
  if (!o.html.empty()) s += " html=" + o.html;
  // The report is shown only with an input, since its default "-" would otherwise appear in the
  // dialogue and help lines too.
  if (!o.deck.empty()) s += " in=" + o.deck + " out=" + o.report;
  return s;
}

// Both pointers are borrowed: the text must outlive the call of expect_all.
struct Case {
  const char* args;
  const char* read;
};

void expect_all(const std::vector<Case>& cases) {
  // The two sides compare by content, as one is a std::string. A mismatch is reported with its
  // command line and the loop goes on to the next case.
  for (const Case& c : cases) EXPECT_EQ(read(c.args), c.read) << "pilefoot " << c.args;
}

// In a bundle, a letter that takes a value swallows the rest: "-fj2" is force and two jobs, while
// "-jf" gives --jobs the value "f" and is refused.
TEST(OptionsTest, ConventionsOfACommandLine) {
  expect_all({
      {"", "dialogue"},
      {"deck", "run in=deck out=-"},
      {"- rep", "run in=- out=rep"},
      {"deck rep -f", "run force in=deck out=rep"},
      // A short option's value joined, or next; bundled short options.
      {"-j2 deck", "run jobs=2 in=deck out=-"},
      {"-fj2 deck", "run force jobs=2 in=deck out=-"},
      {"-fj 2 deck", "run force jobs=2 in=deck out=-"},
      {"-jf deck", "error: option --jobs needs a number of threads from 1 to 64"},
      // --opt=value, and a value that looks like an option or is "-".
      {"--jobs=3 deck", "run jobs=3 in=deck out=-"},
      {"--csv - --html=-x deck r", "run csv=- html=-x in=deck out=r"},
      {"--force=yes deck", "error: option --force takes no value"},
      {"--format=xml deck", "error: option --format needs toml or deck"},
      {"--format", "error: option --format needs toml or deck"},
      {"deck --csv", "error: option --csv needs a file name"},
      {"--csv= deck", "error: option --csv needs a file name"},
      // Unambiguous beginnings of long options.
      {"--forc --leg --pile=9,,8 --form toml deck",
       "run force legacy format=toml capacity=9,,8 in=deck out=-"},
      {"--f deck", "error: option '--f' is ambiguous: --force or --format"},
      {"--c deck", "error: option '--c' is ambiguous: --check or --csv"},
      // Did you mean.
      {"--focre deck", "error: unknown option '--focre'; did you mean '--force'?"},
      {"--jbos 2 deck", "error: unknown option '--jbos'; did you mean '--jobs'?"},
      {"--bogus deck", "error: unknown option '--bogus'"},
      {"-x deck", "error: unknown option '-x'"},
      {"-fx deck", "error: unknown option '-x' in '-fx'"},
      {"-force deck", "error: unknown option '-o' in '-force'; did you mean '--force'?"},
      {"-leg deck", "error: unknown option '-l' in '-leg'; did you mean '--legacy-sections'?"},
      {"--=x deck", "error: unknown option '--'"},
      // "--" ends the options.
      {"-- -f", "run in=-f out=-"},
      {"-f -- --csv -", "run force in=--csv out=-"},
      {"--", "error: missing the input file name"},
      {"a b c", "error: too many file names"},
  });
}

// Help wins over --version in either order, and over an option that its mode would refuse, but an
// unknown option is still an error beside it.
TEST(OptionsTest, EachModeTakesItsOwnOptions) {
  expect_all({
      {"--check --legacy-sections --pile-capacity 9 --format toml -",
       "check legacy format=toml capacity=9 in=- out=-"},
      {"--check a b", "error: --check reads one input and writes no report"},
      {"convert -f --to deck --format toml a b", "convert force format=toml to=deck in=a out=b"},
      {"convert a", "error: convert needs an input and an output file name"},
      {"convert a b c", "error: convert needs an input and an output file name"},
      // --help and --version anywhere, whatever else is given.
      {"--check --csv x -h", "help csv=x"},
      {"convert --version", "version"},
      {"--version --help", "help"},
      {"--help --version", "help"},
      {"--help --bogus", "error: unknown option '--bogus'"},
  });
}

// The complaint uses the long name even where the short form was given: -j3 is refused as --jobs.
// With several misplaced options, one is named.
TEST(OptionsTest, AnOptionOutsideItsModeIsRefusedNamingTheMode) {
  const std::string no_outputs = " does not apply to --check (it writes no outputs)";
  const std::string to_convert = " does not apply to convert (only to a run)";
  // The strings built in this table are temporaries that live until the end of the whole
  // statement, so their c_str() pointers stay valid throughout the call.
  expect_all({
      {"--check --csv x deck", ("error: --csv" + no_outputs).c_str()},
      {"--check --html x deck", ("error: --html" + no_outputs).c_str()},
      {"--check -j3 deck", ("error: --jobs" + no_outputs).c_str()},
      {"--check -f deck", ("error: --force" + no_outputs).c_str()},
      {"--check --to toml deck", ("error: --to" + no_outputs).c_str()},
      // The mode is known only at the end: --check may come last.
      {"--csv x --html y --jobs 3 --force --check deck", ("error: --csv" + no_outputs).c_str()},
      {"--to toml deck", "error: --to does not apply to a run (only to convert)"},
      {"convert --pile-capacity 1000 a b",
       "error: --pile-capacity does not apply to convert (only to a run or --check)"},
      {"convert --legacy-sections a b",
       "error: --legacy-sections does not apply to convert (only to a run or --check)"},
      {"convert -j2 a b", ("error: --jobs" + to_convert).c_str()},
      {"convert --csv x a b", ("error: --csv" + to_convert).c_str()},
      {"convert --html x a b", ("error: --html" + to_convert).c_str()},
      {"convert --check a b", "error: --check does not apply to convert"},
  });
}

TEST(OptionsTest, TheSynopsisHasAWrappedLineForEachMode) {
  const std::string text = usage("pier3.deck");
  // The synopsis ends at the first blank line. Without one, find gives npos and the whole text is
  // taken, so the width limit would apply to all of it.
  const std::string synopsis = text.substr(0, text.find("\n\n"));
  std::istringstream lines(synopsis);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  // --check's line: what it takes, and none of the run's outputs.
  const std::size_t check = synopsis.find("pilefoot --check");
  // The length is the distance from "pilefoot --check" to the first " convert", so convert's line
  // has to follow --check's. If "pilefoot --check" is not found, substr throws and the test fails.
  const std::string check_line = synopsis.substr(check, synopsis.find(" convert") - check);
  EXPECT_NE(check_line.find("[--pile-capacity C[,T[,H]]]"), std::string::npos) << check_line;
  EXPECT_EQ(check_line.find("--csv"), std::string::npos) << check_line;
  // Here --check is the name of the mode, so it must not be listed again as an optional argument.
  EXPECT_EQ(check_line.find("[--check]"), std::string::npos) << check_line;
}

}  // namespace
}  // namespace pilefoot
