#ifndef PILEFOOT_MODEL_FACTORED_LOADS_H_
#define PILEFOOT_MODEL_FACTORED_LOADS_H_

// A combination whose factored loads could pass the largest value a single
// holds: every factor is finite and at most 1,000 either way, but a load
// near the top of the single range times a factor, or the loads a case
// sums, would be infinite, and every value of the problem with it.  Bounded
// before anything runs: the sum, over the kinds a combination takes, of its
// largest factor times its loads' largest value (every load of a permanent
// kind, the largest of a transient kind's, which a case takes one at a
// time), for each column and each of P, MX, MY, HY, HX.

#include <vector>

#include "model/place.h"
#include "model/problem_input.h"

namespace pilefoot {

/// The largest a case's factored column load may be.
inline constexpr double kLargestFactoredLoad = 3.4028234663852886e38;

/// An error at the factor's key (its combination's table for the old keys)
/// for every combination of problem `index` (1-based) whose bound passes
/// kLargestFactoredLoad.
void check_factored_loads(const ProblemInput& in, int index, std::vector<FileFinding>& out);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_FACTORED_LOADS_H_
