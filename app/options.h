#ifndef PILEFOOT_APP_OPTIONS_H_
#define PILEFOOT_APP_OPTIONS_H_

// The command line: its options in one table, from which the usage text is
// written and by which the arguments are read (the man page is checked
// against the usage text by a test).  No argument: the console dialogue.

#include <string>
#include <string_view>
#include <vector>

#include "model/capacity.h"

namespace pilefoot {

/// What the command line asks for.
enum class Mode {
  kDialogue,  ///< no argument at all: the console dialogue
  kRun,       ///< analyse INPUT into REPORT
  kCheck,     ///< check INPUT, write no report
  kConvert,   ///< convert INPUT to OUTPUT, deck and problem file
  kRecover,   ///< undo what a killed run left half done to FILE...
  kHelp,
  kVersion,
};

/// One option of the command line, as the usage text shows it and the
/// parser reads it: the one table of options.
struct OptionSpec {
  char letter;        ///< its one-letter form ('f' for -f), or 0
  const char* name;   ///< "force" for --force
  const char* value;  ///< what it takes ("FILE"), or nullptr
  const char* help;   ///< its help, lines split by '\n'
};
extern const OptionSpec kOptions[];
extern const int kOptionCount;

struct Options {
  Mode mode = Mode::kDialogue;
  bool force = false;
  bool legacy_sections = false;
  int jobs = 0;               ///< threads; 0: the default
  std::string format;         ///< the input's form: "toml", "deck", or "" (by its name)
  std::string to;             ///< convert's output form: "toml", "deck", or "" (by its name)
  std::string pile_capacity;  ///< --pile-capacity C[,T[,H]], in pounds; "" if not given
  std::string deck;           ///< "-": standard input
  std::string report = "-";   ///< "-": standard output
  std::string csv;            ///< empty: no CSV
  std::string html;           ///< empty: no HTML page
  std::string error;          ///< a one-line complaint about the arguments
  /// --recover's files.
  std::vector<std::string> files;
};

Options parse_options(int argc, const char* const* argv);

/// "C[,T[,H]]": the allowable compression, tension and lateral load of a
/// pile, in pounds, each above 0 (a part left empty: not given).  False for
/// any other text.
bool parse_pile_capacity(std::string_view text, PileCapacity& c);

/// The usage text: its synopsis, then every option of the table, and an
/// example run on `example_deck`.
std::string usage(const std::string& example_deck);

}  // namespace pilefoot

#endif  // PILEFOOT_APP_OPTIONS_H_
