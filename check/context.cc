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
  return check_number(from_deck_units(static_cast<float>(v), units, Quantity::kLength)) + " " +
         unit_name(units, Quantity::kLength);
}

std::string CheckContext::force(double v) const {
  return grouped_number(from_deck_units(static_cast<float>(v), units, Quantity::kForce)) + " " +
         unit_name(units, Quantity::kForce);
}

}  // namespace pilefoot
