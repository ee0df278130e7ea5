#ifndef PILEFOOT_REPORT_VALUES_H_
#define PILEFOOT_REPORT_VALUES_H_

// The text of values outside the fixed-layout report, in one place: the
// page's numbers and --check's.

#include <string>

namespace pilefoot {

/// A decimal's integer part grouped by thousands: "-1234567.5" gives
/// "-1,234,567.5".
std::string group_thousands(std::string decimal);

/// A value as the report prints it in `width` columns, without its blanks.
std::string report_text(float v, int width);
/// A value as the page shows it: rounded as the report rounds it (or to
/// `decimals` places), its thousands separated by commas: "3,505,229".
std::string page_number(float v, int decimals);

/// A ratio as a whole percent, "109 %"; "-" where it is not a number.
std::string percent_text(double ratio);

/// A value rounded to a whole number, grouped by thousands: "803,000"; past
/// what a whole number holds, its shortest decimal.
std::string grouped_number(double v);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_VALUES_H_
