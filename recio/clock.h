#ifndef PILEFOOT_RECIO_CLOCK_H_
#define PILEFOOT_RECIO_CLOCK_H_

// The run date "DD-MMM-YY" and time "HH:MM:SS" of the page headers.

#include <ctime>
#include <optional>

namespace pilefoot {

struct RunStamp {
  char IDATE[9];
  char ITIME[8];
};

/// The stamp of a broken-down time.
RunStamp stamp_of(const std::tm& t);

/// The local clock, or the instant `epoch` (in UTC: SOURCE_DATE_EPOCH, so
/// that a report can be reproduced byte for byte).
RunStamp run_stamp(std::optional<std::time_t> epoch);

/// Seconds named by a SOURCE_DATE_EPOCH text, if it is a whole number.
std::optional<std::time_t> parse_epoch(const char* text);

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_CLOCK_H_
