#ifndef PILEFOOT_APP_DIALOGUE_H_
#define PILEFOOT_APP_DIALOGUE_H_

// Binding the deck and the report: the console dialogue that asks for both
// names, and the opening of the files it shares with the command line.

#include <cstdio>
#include <optional>
#include <string>

#include "recio/report_file.h"

namespace pilefoot {

/// The open deck and the name diagnostics show for it.
struct DeckFile {
  std::FILE* file = nullptr;
  bool owned = false;
  std::string name;

  DeckFile() = default;
  DeckFile(const DeckFile&) = delete;
  DeckFile& operator=(const DeckFile&) = delete;
  ~DeckFile() {
    if (owned && file) std::fclose(file);
  }
};

/// Opens the deck `path`: file not found (29) if there is no such file, open
/// failure (30) if it cannot be opened or is a directory.
void open_deck(DeckFile& deck, const std::string& path);

/// An output file that is the deck itself would destroy the deck as it is
/// written: the open failure of `unit`, with a line that says why.
void refuse_replacing_the_deck(const DeckFile& deck, const std::string& path, int unit);

/// Reads one line: the bytes up to LF, without the LF and one CR before it.
/// Nothing at end of input.
std::optional<std::string> read_line(std::FILE* in);

/// The file name typed on a line: characters 1 to 35, up to the last non-blank.
std::string typed_name(const std::string& line);

/// The dialogue: prompts on `out`, names and the overwrite answer from `in`.
/// False when the run ends here with status 0 (end of input at a name, or
/// the replacement of an existing report refused).  Open failures throw.
bool bind_by_dialogue(std::FILE* in, std::FILE* out, DeckFile& deck, ReportFile& report);

}  // namespace pilefoot

#endif  // PILEFOOT_APP_DIALOGUE_H_
