#ifndef PILEFOOT_MODEL_DECK_H_
#define PILEFOOT_MODEL_DECK_H_

// The input deck reader: cards 1 to 6 of a problem into the model, and the
// column-load set rule that cards 4 to 7 share.  Every card is read whole and
// stored before its type in column 1 is tested.

#include "model/model.h"
#include "recio/card_input.h"
#include "recio/layout.h"

namespace pilefoot {

inline constexpr Layout kProblemCard{"(A1, A3, 19A4)"};
inline constexpr Layout kFootingCard{"(A1, 2F6.3, 4F5.3, F5.2, 2F3.0, 4I2)"};
inline constexpr Layout kColumnCard{"(A1, I2, 10F6.3)"};
inline constexpr Layout kPileRowCard{"(A1, I2, 10F6.3)"};
inline constexpr Layout kColumnLoadCard{"(A1, 2(3F7.0, 2F6.0))"};

/// How reading or analysing a problem ended.
enum class Outcome {
  kComplete,
  kOutOfOrder,             ///< a card of the wrong type, or no pile row to walk
  kTooManyColumns,         ///< NCOL above 4
  kTooManyPiles,           ///< a row with more than 19 piles
  kRowsColumnsOutOfOrder,  ///< a segment of the footing of negative length
};

/// Reads cards 1 to 6 of the problem whose problem card was just read.
/// `CTYPE` receives column 1 of every card.
Outcome read_problem_cards(CardInput& in, Model& m, Word& CTYPE);

/// Reads one column-load set of (NCOL+1)/2 cards of type `type` into `set`:
/// card n fills columns 2n-1 and 2n.
Outcome read_load_set(CardInput& in, char type, int NCOL, const LoadSet& set,
                      Word& CTYPE);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_DECK_H_
