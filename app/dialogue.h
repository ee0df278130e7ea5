#ifndef PILEFOOT_APP_DIALOGUE_H_
#define PILEFOOT_APP_DIALOGUE_H_

// Binding the deck and the report by the console dialogue, which asks for
// both names; the files are opened as the command line opens them
// (run/files.h, app/bind.h).

#include <cstdio>
#include <optional>
#include <string>

#include "app/bind.h"
#include "recio/report_file.h"

namespace pilefoot {

/// The characters of a typed file name that count.
constexpr std::size_t kNameLength = 35;

/// Reads one line: the bytes up to LF, without the LF and one CR before it,
/// of which the first `keep` are kept and the rest passed over, so that no
/// input makes the line grow.  Nothing at end of input.
std::optional<std::string> read_line(std::FILE* in, std::size_t keep);

/// The file name typed on a line: characters 1 to 35, up to the last non-blank.
std::string typed_name(const std::string& line);

/// The dialogue: prompts on `out`, names and the overwrite answer from `in`.
/// False when the run ends here with status 0 (end of input at a name, or
/// the replacement of an existing report refused).  Open failures throw.
/// `take_input`, if given, reads the input once it is open, before the
/// report is looked at: a status other than 0 ends the dialogue (false).
bool bind_by_dialogue(std::FILE* in, std::FILE* out, DeckFile& deck, ReportFile& report,
                      const TakeInput& take_input = {});

}  // namespace pilefoot

#endif  // PILEFOOT_APP_DIALOGUE_H_
