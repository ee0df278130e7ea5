#ifndef PILEFOOT_RUN_FILES_H_
#define PILEFOOT_RUN_FILES_H_

// The input of a run opened for reading, and what an output that cannot be
// opened says.

#include <cstdio>
#include <memory>
#include <string>

#include "recio/fatal.h"
#include "recio/output_file.h"

namespace pilefoot {

/// The open deck and the name diagnostics show for it.
struct DeckFile {
  std::FILE* file = nullptr;
  bool owned = false;
  std::string name;
  FileId id;  ///< what it is open on, standard input included
  /// Where `file` gives back bytes read ahead of a pipe (run/sniff.h): the
  /// stream they came from, and what holds them.
  std::FILE* under = nullptr;
  std::shared_ptr<void> ahead;

  DeckFile() = default;
  DeckFile(const DeckFile&) = delete;
  DeckFile& operator=(const DeckFile&) = delete;
  ~DeckFile() {
    if (under) {
      std::fclose(file);
      file = under;
    }
    if (owned && file) std::fclose(file);
  }
};

/// Opens the deck `path`: file not found (29) if there is no such file, open
/// failure (30) if it cannot be opened or is a folder.
void open_deck(DeckFile& deck, const std::string& path);
/// The deck on standard input.
void attach_deck(DeckFile& deck, std::FILE* stream, const std::string& name);

/// The open failure (30) of an output that the system would not open, with
/// the reason on the line after it; `error` is the errno of the failure.
RecordError open_failure(int unit, const std::string& path, int error);

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_FILES_H_
