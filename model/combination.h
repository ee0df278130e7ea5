#ifndef PILEFOOT_MODEL_COMBINATION_H_
#define PILEFOOT_MODEL_COMBINATION_H_

// A load combination of a problem file, in place of the three fixed groups:
// either a factor for each of the old kinds of load (the dead column loads,
// the footing, the surcharge, a live-load set, a Group II case, a Group III
// case), or a factor for each kind of load of AASHTO LRFD 3.3.2 that it
// takes, a permanent kind's as a maximum and a minimum; and the limit state
// it is checked at.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/load_kinds.h"

namespace pilefoot {

/// Combinations a problem may have.
constexpr int kMaxCombinations = 99;
/// Characters of a combination's name.
constexpr std::size_t kCombinationNameLength = 24;

enum class LimitState : unsigned char { kNone, kStrength, kService, kExtreme, kFatigue };
constexpr int kLimitStates = 5;  ///< kNone included

/// The limit states' names from kStrength on, ending with nullptr: the
/// words a combination's `limit_state` may be.
inline constexpr const char* kLimitStateNames[] = {"strength", "service", "extreme", "fatigue",
                                                   nullptr};

/// "strength", "service", "extreme", "fatigue"; "" for kNone.
std::string_view limit_state_name(LimitState s);
/// The limit state named exactly `name`, if any ("" is not a name).
std::optional<LimitState> find_limit_state(std::string_view name);

/// A kind's factor in a combination: none, one (max == min), or for a
/// permanent kind a pair.  A transient kind takes `max`; the reader refuses
/// a pair on one.
struct KindFactor {
  bool given = false;
  double max = 0;
  double min = 0;
  static KindFactor one(double f) { return {true, f, f}; }
  static KindFactor pair(double max, double min) { return {true, max, min}; }
  /// Choices of factor a case has: 0 (none), 1 or 2.
  int choices() const { return !given ? 0 : max == min ? 1 : 2; }
};

struct Combination {
  std::string name;
  LimitState state = LimitState::kNone;
  // The old keys: each a factor on one of the old kinds of load.
  float dead = 0;       ///< the dead column loads (card 4)
  float footing = 0;    ///< the footing's own weight, net of water
  float surcharge = 0;  ///< the soil on the footing
  float live = 0;       ///< a live-load set (cards 7)
  float group2 = 0;     ///< a Group II case (cards 5)
  float group3 = 0;     ///< a Group III case (cards 6)
  /// The kinds' factors, at [static_cast<int>(kind)]; a combination that
  /// gives any is keyed by kind, and takes none of the old keys.
  std::array<KindFactor, kKindCount> factor{};

  KindFactor& operator[](Kind k) { return factor[static_cast<int>(k)]; }
  const KindFactor& operator[](Kind k) const { return factor[static_cast<int>(k)]; }
  bool by_kind() const {
    for (const KindFactor& f : factor)
      if (f.given) return true;
    return false;
  }
  bool same_factors(const Combination& o) const {
    if (by_kind() || o.by_kind()) {
      for (int k = 0; k < kKindCount; ++k)
        if (factor[k].given != o.factor[k].given || factor[k].max != o.factor[k].max ||
            factor[k].min != o.factor[k].min)
          return false;
      return state == o.state;
    }
    return dead == o.dead && footing == o.footing && surcharge == o.surcharge && live == o.live &&
           group2 == o.group2 && group3 == o.group3;
  }
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_COMBINATION_H_
