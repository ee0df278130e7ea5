#include "model/units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "recio/encode.h"
#include "recio/fields.h"

namespace pilefoot {
namespace {

/// Whether a kip file writes `q` as a ft-lb file does: no force in it.
/// The exact definitions: 1 ft = 0.3048 m, 1 lbf = 4.4482216152605 N.  The
/// factors take a value in metres and kilonewtons to feet and pounds.
constexpr long double kFootInMetres = 0.3048L;
constexpr long double kPoundInKilonewtons = 4.4482216152605e-3L;

long double metric_factor(Quantity q) {
  switch (q) {
    case Quantity::kLength: return 1.0L / kFootInMetres;
    case Quantity::kForce: return 1.0L / kPoundInKilonewtons;
    case Quantity::kMoment: return 1.0L / (kPoundInKilonewtons * kFootInMetres);
    case Quantity::kUnitWeight:
      return kFootInMetres * kFootInMetres * kFootInMetres / kPoundInKilonewtons;
    case Quantity::kArea: return 1.0L / (kFootInMetres * kFootInMetres);
    // An inch is a twelfth of the foot: 1 MPa = 1000 kN/m2 in lb/in2, and
    // 1 mm2/m = (0.012 ft / 0.3048)^2 in2 over 1/0.3048 ft.
    case Quantity::kStress:
      return 1000.0L * (kFootInMetres / 12) * (kFootInMetres / 12) / kPoundInKilonewtons;
    case Quantity::kSteelArea: return 0.000144L / kFootInMetres;
    case Quantity::kStiffness: return kFootInMetres / kPoundInKilonewtons;
    case Quantity::kRotationalStiffness: return 1.0L / (kPoundInKilonewtons * kFootInMetres);
    case Quantity::kCouplingStiffness: return 1.0L / kPoundInKilonewtons;
    case Quantity::kRatio: return 1.0L;
  }
  return 1.0L;
}

/// The text with its exponent raised by `shift`: "5.2e2" -> "5.2E5".
std::string shifted(std::string_view text, int shift) {
  const auto e = text.find_first_of("eEdD");
  long exponent = 0;
  if (e != std::string_view::npos) {
    const std::string digits(text.substr(e + 1));
    char* end = nullptr;
    exponent = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end) return std::string(text);  // left for the reader to refuse
    if (exponent > 100000) exponent = 100000;              // far beyond the single range either way
    if (exponent < -100000) exponent = -100000;
  }
  return std::string(text.substr(0, e)) + "E" + std::to_string(exponent + shift);
}

/// Whether an ft-kip file writes `q` a thousand times smaller than the
/// deck: its forces, moments, unit weights and stresses.
bool kip_scaled(Quantity q) {
  return q != Quantity::kLength && q != Quantity::kArea && q != Quantity::kSteelArea &&
         q != Quantity::kRatio;
}

bool is_infinity(std::string_view text, float& value) {
  const bool minus = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text != "inf") return false;
  value = minus ? -INFINITY : INFINITY;
  return true;
}

}  // namespace

std::optional<UnitSystem> unit_system(std::string_view name) {
  if (name == "ft-lb") return UnitSystem::kFtLb;
  if (name == "ft-kip") return UnitSystem::kFtKip;
  if (name == "m-kN") return UnitSystem::kMkN;
  return std::nullopt;
}

const char* unit_system_name(UnitSystem u) {
  switch (u) {
    case UnitSystem::kFtLb: return "ft-lb";
    case UnitSystem::kFtKip: return "ft-kip";
    case UnitSystem::kMkN: return "m-kN";
  }
  return "";
}

const char* unit_name(UnitSystem u, Quantity q) {
  static const char* const kNames[3][11] = {
      {"ft", "lb", "lb-ft", "pcf", "ft2", "lb/ft", "lb-ft/rad", "lb/rad", "ft/ft", "psi", "in2/ft"},
      {"ft", "kip", "kip-ft", "kcf", "ft2", "kip/ft", "kip-ft/rad", "kip/rad", "ft/ft", "ksi",
       "in2/ft"},
      {"m", "kN", "kN-m", "kN/m3", "m2", "kN/m", "kN-m/rad", "kN/rad", "m/m", "MPa", "mm2/m"}};
  return kNames[static_cast<int>(u)][static_cast<int>(q)];
}

bool to_deck_units(std::string_view text, UnitSystem u, Quantity q, float& value) {
  if (is_infinity(text, value)) return true;
  // The card reader ignores blanks; a decimal here has none.
  if (text.empty() || text.find(' ') != std::string_view::npos) return false;
  switch (u) {
    case UnitSystem::kFtLb: return decode_real(text, 0, value);
    case UnitSystem::kFtKip:
      // Kips to pounds is a shift of the decimal point: rounded once.
      if (!kip_scaled(q)) return decode_real(text, 0, value);
      return decode_real(shifted(text, 3), 0, value);
    case UnitSystem::kMkN: {
      float check = 0;
      if (!decode_real(text, 0, check)) return false;
      // The decimal read in extended precision, converted, rounded once.
      const std::string s(text);
      const long double v = std::strtold(s.c_str(), nullptr);
      value = static_cast<float>(v * metric_factor(q));
      return true;
    }
  }
  return false;
}

long double deck_units_per(UnitSystem u, Quantity q) {
  switch (u) {
    case UnitSystem::kFtLb: return 1.0L;
    case UnitSystem::kFtKip: return kip_scaled(q) ? 1000.0L : 1.0L;
    case UnitSystem::kMkN: return metric_factor(q);
  }
  return 1.0L;
}

std::string decimal_in(float v, UnitSystem u, Quantity q) {
  const long double per = deck_units_per(u, q);
  if (per == 1.0L || !std::isfinite(v) || v == 0) {
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    return shortest(v);
  }
  // The fewest digits of the value in `u` that read back to the same single.
  const long double x = static_cast<long double>(v) / per;
  // Fixed notation where the magnitude allows, as a person writes it.
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  const bool fixed = exponent >= -6 && exponent < 16;
  for (int digits = 1; digits <= 24; ++digits) {
    char b[96];
    if (fixed)
      std::snprintf(b, sizeof b, "%.*Lf", std::max(0, digits - 1 - exponent), x);
    else
      std::snprintf(b, sizeof b, "%.*Le", digits - 1, x);
    float back = 0;
    if (to_deck_units(b, u, q, back) && back == v) return b;
  }
  return shortest(from_deck_units(v, u, q));
}

float from_deck_units(float value, UnitSystem u, Quantity q) {
  switch (u) {
    case UnitSystem::kFtLb: return value;
    case UnitSystem::kFtKip:
      return kip_scaled(q) ? static_cast<float>(static_cast<double>(value) / 1000) : value;
    case UnitSystem::kMkN:
      return static_cast<float>(static_cast<long double>(value) / metric_factor(q));
  }
  return value;
}

}  // namespace pilefoot
