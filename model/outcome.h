#ifndef PILEFOOT_MODEL_OUTCOME_H_
#define PILEFOOT_MODEL_OUTCOME_H_

namespace pilefoot {

/// How reading or analysing a problem ended.  Every outcome but kComplete
/// abandons the problem with a message line and skips to the next problem
/// card.
enum class Outcome {
  kComplete,
  kOutOfOrder,             ///< a card of the wrong type, or no pile row to walk
  kTooManyColumns,         ///< NCOL above 4
  kTooManyPiles,           ///< a row with more than 19 piles
  kRowsColumnsOutOfOrder,  ///< rows or columns not given in order along the footing
  kTooManyCases,           ///< combinations that form more cases than a problem may have
  kGroupCannotCarry,       ///< a three-dimensional pile group refused, or a case it cannot carry
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_OUTCOME_H_
