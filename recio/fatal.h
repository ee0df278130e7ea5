#ifndef PILEFOOT_RECIO_FATAL_H_
#define PILEFOOT_RECIO_FATAL_H_

// The failures of the record layer that end the run: one diagnostic line
// naming the condition, the unit and the file, the condition's number as the
// exit status, and optionally a line that shows the user where.

#include <string>

namespace pilefoot {

enum Condition {
  kEndOfFile = 24,
  kFileNotFound = 29,
  kOpenFailure = 30,
  kWriteError = 38,
  kReadError = 39,
  kConversionError = 64,
};

struct RecordError {
  int status;
  std::string diagnostic;  ///< "input conversion error, unit 5, file deck.dat"
  std::string where;       ///< detail for the user, or empty
  long line = 0;           ///< the deck line it concerns, or 0
  int column = 0;          ///< its first column, or 0
};

/// The diagnostic of `condition` for a unit and the file name shown for it.
RecordError record_error(Condition condition, int unit, const std::string& file,
                         std::string where = {});

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_FATAL_H_
