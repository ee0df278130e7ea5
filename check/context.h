#ifndef PILEFOOT_CHECK_CONTEXT_H_
#define PILEFOOT_CHECK_CONTEXT_H_

// What every concern of --check reads: the problem as read, with where each
// value came from, and what the run made of it in its workspace.

#include <string>

#include "analysis/rules.h"
#include "model/problem_input.h"
#include "model/units.h"
#include "run/cycle.h"

namespace pilefoot {

struct CheckContext {
  const ProblemInput& in;
  const Workspace& w;  ///< the problem's geometry, resultants and sections, as the run made them
  const Rules& rules;
  UnitSystem units = UnitSystem::kFtLb;  ///< the input's: a deck's are feet and pounds
  bool file = false;                     ///< a problem file, else a deck

  const Problem& p() const { return in.problem; }
  const Sources& at() const { return in.sources; }
  /// "problem 12", "problem (no number)".
  std::string problem_name() const;
  /// A length as the input writes it: feet in a deck, else with the file's unit.
  std::string length(double v) const;
  /// A force in the input's unit, grouped by thousands: "108,674 lb".
  std::string force(double v) const;
};

/// A real as the check writes it: the shortest decimal of its single, "0"
/// for either zero.
std::string check_number(double v);

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_CONTEXT_H_
