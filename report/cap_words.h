#ifndef PILEFOOT_REPORT_CAP_WORDS_H_
#define PILEFOOT_REPORT_CAP_WORDS_H_

// The names the outputs give the cap's checks: the CSV's and the JSON's
// keys, what each check's numbers measure, and the limit state's word.

#include "analysis/cap_checks.h"
#include "model/units.h"

namespace pilefoot {

/// "flexure", "min_steel", "crack_control", "one_way_shear", "two_way_shear".
inline const char* cap_check_key(CapCheckKind k) {
  switch (k) {
    case CapCheckKind::kFlexure: return "flexure";
    case CapCheckKind::kMinimumSteel: return "min_steel";
    case CapCheckKind::kCrackControl: return "crack_control";
    case CapCheckKind::kOneWayShear: return "one_way_shear";
    case CapCheckKind::kTwoWayShear: return "two_way_shear";
  }
  return "";
}

/// What a check's demand and resistance measure: a moment, a spacing, a
/// force.
inline Quantity cap_measure(CapCheckKind k) {
  switch (k) {
    case CapCheckKind::kFlexure:
    case CapCheckKind::kMinimumSteel: return Quantity::kMoment;
    case CapCheckKind::kCrackControl: return Quantity::kLength;
    default: return Quantity::kForce;
  }
}

inline const char* cap_state_name(CapStateClass s) {
  return s == kExtremeClass ? "extreme" : s == kServiceClass ? "service" : "strength";
}

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_CAP_WORDS_H_
