#ifndef PILEFOOT_APP_OPTIONS_H_
#define PILEFOOT_APP_OPTIONS_H_

// The command line: its options in one table, which says what each does and
// in which modes it applies, writes the usage text and reads the arguments
// (the man page and the bash completion are held to it by tests).  No
// argument: the console dialogue.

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
  kRecover,   ///< put back the files of a run killed while it replaced them
  kHelp,
  kVersion,
};

/// The modes an option applies in, as a set of bits (the dialogue takes no
/// options).
constexpr unsigned kInRun = 1, kInCheck = 2, kInConvert = 4, kInRecover = 16;
/// --help and --version: a mode of their own, whatever else is given.
constexpr unsigned kAnywhere = 8;

struct Options {
  Mode mode = Mode::kDialogue;
  bool force = false;
  bool legacy_sections = false;
  bool drop_file_only = false;     ///< convert: leave out what a deck cannot hold
  bool round = false;              ///< convert: a value no deck field carries written rounded
  bool summary = false;            ///< one line on standard error at the end of the run
  bool strict = false;             ///< a troubled problem makes the status kStrictStatus
  int jobs = 0;                    ///< threads; 0: the default
  std::string format;              ///< the input's form: "toml", "deck", or "" (by its name)
  std::string to;                  ///< convert's output form: "toml", "deck", or "" (by its name)
  std::string pile_capacity;       ///< --pile-capacity C[,T[,H]], in pounds; "" if not given
  std::string deck;                ///< "-": standard input
  std::string report = "-";        ///< "-": standard output
  bool report_given = false;       ///< REPORT named (else the report goes to standard output)
  std::string csv;                 ///< empty: no CSV
  std::string html;                ///< empty: no HTML page
  std::string json;                ///< empty: no JSON
  std::string error;               ///< a one-line complaint about the arguments
  std::vector<std::string> files;  ///< --recover's files
};

/// One option of the command line: the one table of options.  A new option
/// is a row here, a field of Options its `take` sets, and its use.
struct OptionSpec {
  char letter;        ///< its one-letter form ('f' for -f), or 0
  const char* name;   ///< "force" for --force
  const char* value;  ///< what it takes ("FILE"; "toml|deck": one of these), or nullptr
  unsigned modes;     ///< where it applies: kInRun | kInCheck | kInConvert, or kAnywhere
  const char* help;   ///< its help, lines split by '\n'
  /// Takes the option into `o`, with `value` its value (one of the choices
  /// where `value` lists them); a complaint, or "".
  std::string (*take)(Options& o, std::string_view value);
};
extern const OptionSpec kOptions[];
extern const int kOptionCount;

/// Reads the arguments: long options by any unambiguous beginning, with
/// their value after '=' or as the next argument; one-letter options alone
/// or bundled, the last one's value joined or next (-fj2, -fj 2); "--" ends
/// the options, "-" is an operand.  An option outside its mode is refused.
Options parse_options(int argc, const char* const* argv);

/// "C[,T[,H]]": the allowable compression, tension and lateral load of a
/// pile, in pounds, each above 0 (a part left empty: not given).  False for
/// any other text.
bool parse_pile_capacity(std::string_view text, PileCapacity& c);

/// The usage text: a synopsis line for each mode with its options, then
/// every option of the table, and an example run on `example_deck`.
std::string usage(const std::string& example_deck);

}  // namespace pilefoot

#endif  // PILEFOOT_APP_OPTIONS_H_
