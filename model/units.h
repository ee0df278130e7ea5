#ifndef PILEFOOT_MODEL_UNITS_H_
#define PILEFOOT_MODEL_UNITS_H_

// The unit systems a problem file may be written in.  The tables always hold
// the deck's own units (feet, pounds, pound-feet, pounds per cubic foot); a
// value written in another system is converted once, as it is read, to the
// single nearest to it in the deck's units.

#include <optional>
#include <string>
#include <string_view>

namespace pilefoot {

enum class UnitSystem {
  kFtLb,   ///< feet, pounds, pound-feet, pcf: the deck's own
  kFtKip,  ///< feet, kips, kip-feet, kcf: a decimal shift of 3
  kMkN,    ///< metres, kN, kN-m, kN/m3: the foot 0.3048 m, the pound-force 4.4482216152605 N
};

/// What a value measures, which says how it converts.
enum class Quantity {
  kLength,
  kForce,
  kMoment,
  kUnitWeight,
  kArea,                 ///< ft2, m2: what a column takes off the surcharge
  kStiffness,            ///< lb/ft, kip/ft, kN/m: a pile's force per movement
  kRotationalStiffness,  ///< lb-ft/rad, kip-ft/rad, kN-m/rad: a head's moment per slope
  kCouplingStiffness,    ///< lb/rad, kip/rad, kN/rad: a head's force per slope
  kRatio,                ///< ft/ft, m/m: a batter, the same in every system
  /// psi, ksi, MPa: the concrete's strength and the steel's yield (the
  /// deck's unit is the psi, as an ft-lb file writes it).
  kStress,
  /// in2/ft, mm2/m: bars' area a unit width of the section (in2/ft in both
  /// foot systems).
  kSteelArea,
};

/// "ft-lb", "ft-kip", "m-kN".
std::optional<UnitSystem> unit_system(std::string_view name);
const char* unit_system_name(UnitSystem u);

/// The unit of a quantity in a system: "ft", "lb", "lb-ft", "pcf", "kip", "m", "kN-m" ...
const char* unit_name(UnitSystem u, Quantity q);

/// The decimal `text` (digits, at most one point, an optional sign and
/// exponent; or inf) written in system `u`, in the deck's units, rounded
/// once to single as a card field is read (a value beyond the single range
/// is an infinity).  False when the text is not such a decimal.
bool to_deck_units(std::string_view text, UnitSystem u, Quantity q, float& value);

/// How many of the deck's units one unit of `q` in system `u` is: 1000 for
/// a kip, 3.28... for a metre.
long double deck_units_per(UnitSystem u, Quantity q);

/// The shortest decimal that reads back to `v` (in the deck's units) when
/// read in system `u` as a `q`: "9.144" for 30 ft in metres, "0.01" where
/// the single of 0.01 m is shown; "inf", "nan" where it is not a number.
std::string decimal_in(float v, UnitSystem u, Quantity q);

/// A value of the tables in system `u`, rounded to single for showing.
float from_deck_units(float value, UnitSystem u, Quantity q);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_UNITS_H_
