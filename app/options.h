#ifndef PILEFOOT_APP_OPTIONS_H_
#define PILEFOOT_APP_OPTIONS_H_

// The command line.  No argument: the console dialogue.  Otherwise
//   pilefoot [--force] [--legacy-sections] [--csv FILE] [--html FILE] DECK [REPORT]
//   pilefoot --check [--legacy-sections] DECK
//   pilefoot convert [--force] [--to toml|deck] INPUT OUTPUT
// A problem file (a name ending in .toml, or --format toml) stands wherever
// a deck may.
// with "-" for standard input as DECK and standard output as REPORT.

#include <string>
#include <string_view>

#include "model/capacity.h"

namespace pilefoot {

struct Options {
  bool dialogue = true;  ///< no argument at all
  bool help = false;
  bool version = false;
  bool force = false;
  bool legacy_sections = false;
  bool check = false;         ///< check the deck, write no report
  bool convert = false;       ///< convert INPUT to OUTPUT, deck and problem file
  int jobs = 0;               ///< threads; 0: the default
  std::string format;         ///< the input's form: "toml", "deck", or "" (by its name)
  std::string to;             ///< convert's output form: "toml", "deck", or "" (by its name)
  std::string pile_capacity;  ///< --pile-capacity C[,T[,H]], in pounds; "" if not given
  std::string deck;           ///< "-": standard input
  std::string report = "-";   ///< "-": standard output
  std::string csv;            ///< empty: no CSV
  std::string html;           ///< empty: no HTML page
  std::string error;          ///< a one-line complaint about the arguments
};

Options parse_options(int argc, const char* const* argv);

/// "C[,T[,H]]": the allowable compression, tension and lateral load of a
/// pile, in pounds, each above 0 (a part left empty: not given).  False for
/// any other text.
bool parse_pile_capacity(std::string_view text, PileCapacity& c);

/// The options, and an example run on `example_deck`.
std::string usage(const std::string& example_deck);
extern const char kUsageText[];

}  // namespace pilefoot

#endif  // PILEFOOT_APP_OPTIONS_H_
