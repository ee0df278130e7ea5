#ifndef PILEFOOT_MODEL_TOML_PARSE_H_
#define PILEFOOT_MODEL_TOML_PARSE_H_

// The text of a problem file parsed into a TOML tree, with what the parser
// cannot be given refused before it, at its line and column
// (model/toml_screen.h), and the characters it cannot be given safely
// given in another form.

#include <string_view>
#include <vector>

#include "model/place.h"
#include "model/toml.h"

namespace pilefoot {

/// Parses `text` into `doc`; false, with the findings that say why, when it
/// is not TOML the reader can take.
bool parse_toml(std::string_view text, toml::table& doc, std::vector<FileFinding>& found);

/// Whether the parser (toml++ 3.3.0) cannot be asked if `c` is whitespace:
/// its table of whitespace misses U+00A1-U+0499, U+2C5E-U+3057 but U+3000,
/// and U+FB26-U+FEFE, and for these the question reaches
/// __builtin_unreachable().  parse_toml never gives it one.
bool unclassifiable(char32_t c);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_TOML_PARSE_H_
