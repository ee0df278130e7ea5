#ifndef PILEFOOT_MODEL_CAP_INPUT_H_
#define PILEFOOT_MODEL_CAP_INPUT_H_

// What a problem file's cap design must be beyond each key's own bounds:
// the values that depend on one another (the depths within the thickness,
// a depth each way from the key or from `effective_depth`), the piles'
// size the checks need, and the values a key's type cannot bound.  Read
// errors, at their keys, so that a cap is checked only as it was meant.

#include <vector>

#include "model/place.h"
#include "model/problem_input.h"

namespace pilefoot {

/// The faults of problem `index`'s (1-based) cap and round columns into
/// `out`, one error each.
void check_cap_input(const ProblemInput& in, int index, std::vector<FileFinding>& out);

/// The effective depth of the bottom (or top) bars along (`j` 1) or
/// across (2): the key's, else `effective_depth`'s, else 0.
float cap_depth(const ProblemInput& in, bool top, int j);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_CAP_INPUT_H_
