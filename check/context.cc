/*
 * Formats names, lengths and forces for the messages of the findings: a deck's lengths are bare
 * numbers, while a problem file's lengths, and forces from either, carry their unit.
 */
#include "check/context.h"

#include "recio/encode.h"
#include "recio/word.h"
#include "report/values.h"

namespace pilefoot {

std::string check_number(double v) {
  if (v == 0) return "0";  // -0 too
  return shortest(static_cast<float>(v));
}

std::string CheckContext::problem_name() const {
  const std::string_view n = trim_blanks(view(in.problem.PROBNO));
  return n.empty() ? std::string("(no number)") : std::string(n);
}

std::string CheckContext::length(double v) const {
  if (!file) return check_number(v);
  const float f = static_cast<float>(v);
  // A left end worked out as -XOFF is -0 when XOFF is 0; it compares equal to 0, so it prints
  // without a sign.
  return (f == 0 ? "0" : decimal_in(f, units, Quantity::kLength)) + " " +
         unit_name(units, Quantity::kLength);
}

std::string CheckContext::force(double v) const {
  const char* unit = unit_name(units, Quantity::kForce);
  // Whole pounds as the report rounds them; kips and kilonewtons as exact as
  // their single.
  if (units == UnitSystem::kFtLb) return grouped_number(v) + " " + unit;
  const float f = static_cast<float>(v);
  const std::string d = decimal_in(f, units, Quantity::kForce);
  // A decimal with an exponent is left as it is, not split by thousands.
  return (d.find('e') == std::string::npos ? group_thousands(d) : d) + " " + unit;
}

}  // namespace pilefoot
