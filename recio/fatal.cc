/*
 * Builds the error value for a failed record operation, with the condition's number as status and
 * a diagnostic joined from its text, the unit and the file.
 */
#include "recio/fatal.h"

namespace pilefoot {

RecordError record_error(Condition condition, int unit, const std::string& file,
                         std::string where) {
  const char* text = "";
  switch (condition) {
    case kEndOfFile: text = "end-of-file during read"; break;
    case kFileNotFound: text = "file not found"; break;
    case kOpenFailure: text = "open failure"; break;
    case kWriteError: text = "error during write"; break;
    case kReadError: text = "error during read"; break;
    case kConversionError: text = "input conversion error"; break;
  }
  // The list stops at `where`, so line and column stay 0.
  return {condition, std::string(text) + ", unit " + std::to_string(unit) + ", file " + file,
          std::move(where)};
}

}  // namespace pilefoot
