#ifndef PILEFOOT_MODEL_TOML_PARSE_H_
#define PILEFOOT_MODEL_TOML_PARSE_H_

// The text of a problem file parsed into a TOML tree, with what the parser
// cannot be given refused before it, at its line and column.

#include <string_view>
#include <vector>

#include "model/place.h"
#include "model/toml.h"

namespace pilefoot {

/// Parses `text` into `doc`; false, with the findings that say why, when it
/// is not TOML the reader can take.
bool parse_toml(std::string_view text, toml::table& doc, std::vector<FileFinding>& found);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_TOML_PARSE_H_
