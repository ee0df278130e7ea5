/*
 * Turns a limit state into its word and back; the search compares against the words the naming
 * gives, so the two agree.
 */
#include "model/combination.h"

namespace pilefoot {

std::string_view limit_state_name(LimitState s) {
  switch (s) {
    case LimitState::kStrength: return "strength";
    case LimitState::kService: return "service";
    case LimitState::kExtreme: return "extreme";
    case LimitState::kFatigue: return "fatigue";
    case LimitState::kNone: break;
  }
  return "";
}

std::optional<LimitState> find_limit_state(std::string_view name) {
  // kNone is left out, so its empty name cannot match an empty `name`.
  for (LimitState s :
       {LimitState::kStrength, LimitState::kService, LimitState::kExtreme, LimitState::kFatigue})
    if (limit_state_name(s) == name) return s;
  return std::nullopt;
}

}  // namespace pilefoot
