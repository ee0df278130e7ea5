#ifndef PILEFOOT_MODEL_COMBINATION_H_
#define PILEFOOT_MODEL_COMBINATION_H_

// A load combination of a problem file: a factor for each kind of load, in
// place of the three fixed groups.

#include <string>

namespace pilefoot {

/// Combinations a problem may have.
constexpr int kMaxCombinations = 99;
/// Characters of a combination's name.
constexpr std::size_t kCombinationNameLength = 24;

struct Combination {
  std::string name;
  float dead = 0;       ///< the dead column loads (card 4)
  float footing = 0;    ///< the footing's own weight, net of water
  float surcharge = 0;  ///< the soil on the footing
  float live = 0;       ///< a live-load set (cards 7)
  float group2 = 0;     ///< a Group II case (cards 5)
  float group3 = 0;     ///< a Group III case (cards 6)

  bool same_factors(const Combination& o) const {
    return dead == o.dead && footing == o.footing && surcharge == o.surcharge && live == o.live &&
           group2 == o.group2 && group3 == o.group3;
  }
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_COMBINATION_H_
