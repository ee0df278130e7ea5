#ifndef PILEFOOT_ANALYSIS_PILES_H_
#define PILEFOOT_ANALYSIS_PILES_H_

#include "model/model.h"

namespace pilefoot {

/// PMAX := -999999, PMIN := 999999 and both codes 0 for every pile.
void init_pile_envelope(Model& m);

/// The case code LLSET*100 + IGRP*10 + KCASE of the running case.
inline int case_code(const Model& m) { return m.LLSET * 100 + m.IGRP * 10 + m.KCASE; }

/// Pile loads of the running case on a rigid cap, the row totals PROW, and
/// the pile envelope: the case that `sets_envelope` (the first of the
/// problem) sets every pile's maximum and minimum; later ones compare, a new
/// maximum having to exceed the stored one and a new minimum may equal it.
void pile_reactions(Model& m, bool sets_envelope = false);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_PILES_H_
