#ifndef PILEFOOT_REPORT_VALUES_H_
#define PILEFOOT_REPORT_VALUES_H_

// The text of values outside the fixed-layout report, in one place: the
// page's numbers and --check's.

#include <string>

#include "model/units.h"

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

/// The places a quantity is shown to in a system: whole pounds and feet to
/// the thousandth (a deck's F6.3) in the deck's units; a pound's or a
/// newton's precision in kips or kilonewtons; a millimetre in metres.
int display_decimals(UnitSystem u, Quantity q);

/// A decimal cut to at most `decimals` places, its trailing zeros dropped
/// and its thousands grouped: "0.58500004" to 3 places gives "0.585".
std::string cut_decimal(const std::string& decimal, int decimals);

/// A value already in its unit as the page writes it beside a drawing or in
/// a sentence: its shortest decimal cut to `decimals` places, never a
/// single's noise ("1.8" for 1.8000001); "NaN", "inf" as they are.
std::string value_text(float v, int decimals);

/// A value of the tables (in the deck's units) as the page shows it in
/// system `u`: the shortest decimal that reads back to it there, cut to the
/// quantity's places.
std::string unit_text(float deck_value, UnitSystem u, Quantity q);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_VALUES_H_
