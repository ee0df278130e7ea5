#ifndef PILEFOOT_RECIO_UNIT_NUMBERS_H_
#define PILEFOOT_RECIO_UNIT_NUMBERS_H_

// The unit numbers that diagnostics name ("error during write, unit 6, file
// pier3.report"), as the system has always numbered its files: one table.

namespace pilefoot {

constexpr int kConsoleUnit = 1;  ///< the terminal: the dialogue, --help, --check
constexpr int kDeckUnit = 5;     ///< the deck or problem file read
constexpr int kReportUnit = 6;   ///< the printed report (and convert's output)
constexpr int kCsvUnit = 7;      ///< the CSV
constexpr int kPageUnit = 8;     ///< the HTML page
constexpr int kJsonUnit = 9;     ///< the JSON

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_UNIT_NUMBERS_H_
