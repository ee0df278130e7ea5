#ifndef PILEFOOT_MODEL_DECK_H_
#define PILEFOOT_MODEL_DECK_H_

// The input deck reader: every card of a problem, the problem card, cards 1
// to 6 and each live-load set (cards 7) when the analysis reaches it.  Every
// card is read whole and stored before its type in column 1 is tested.

#include <cstdint>

#include "model/outcome.h"
#include "model/problem.h"
#include "recio/card_input.h"
#include "recio/layout.h"
#include "recio/word.h"

namespace pilefoot {

inline constexpr Layout kProblemCard{"(A1, A3, 19A4)"};
inline constexpr Layout kFootingCard{"(A1, 2F6.3, 4F5.3, F5.2, 2F3.0, 4I2)"};
inline constexpr Layout kColumnCard{"(A1, I2, 10F6.3)"};
inline constexpr Layout kPileRowCard{"(A1, I2, 10F6.3)"};
inline constexpr Layout kColumnLoadCard{"(A1, 2(3F7.0, 2F6.0))"};

/// Columns 1-4 of a problem card that opens a problem this program reads:
/// the type '*' and the deck code.
inline constexpr Word kProblemType = word("*   ");
inline constexpr Word kDeckCode = word("K47 ");

/// The cards of a problem, as FieldName::card.
enum DeckCard : std::uint8_t {
  kProblemCardCode = 1,   ///< '*'
  kFootingCardCode,       ///< 1
  kColumnCardCode,        ///< 2
  kPileRowCardCode,       ///< 3
  kContinuationCardCode,  ///< 3, piles 10 onward
  kColumnLoadCardCode,    ///< 4 to 7: one card of a load set
};

/// What a field stands for, as FieldName::field: the field table's FieldId
/// (model/problem_input.h) of a value, or one of these, which are no value
/// of the problem.  FieldName::index is the word of the title, the pile of
/// the row, or the column.
enum DeckField : std::uint16_t {
  kCardTypeField = 1000,  ///< column 1
  kDeckCodeField,         ///< columns 2-4 of a problem card
  kUnusedCountField,      ///< the count on a continuation card, never used
};

struct FieldDef;

/// Where value `j` of field `f` of table `i` stands on its card: the card's
/// part (2: a pile row's continuation card, the second card of a set of
/// column loads) and its field in the layout.
struct DeckPlace {
  int part = 1;
  int field = 0;
};
DeckPlace deck_place(const FieldDef& f, int i, int j);

/// The names of the fields of card `card` in layout order, the card type
/// first, from the field table: `part` 2 is a pile row's continuation card,
/// or the second card of a set of column loads (columns 3 and 4).
const FieldName* deck_names(std::uint8_t card, int part = 1);

/// The fields of a problem card: the card type `CTYPE` (column 1), the deck
/// code `DECKID` (columns 2-4), and PROBNO and TITLE into the problem.
/// False at the end of the deck, where a problem card may be missing.
bool read_problem_card(CardInput& in, Word& CTYPE, Word& DECKID, Problem& p);

/// Reads cards 1 to 6 of the problem whose problem card was just read.
Outcome read_problem_cards(CardInput& in, Problem& p);

/// Reads one column-load set of (NCOL+1)/2 cards of type `type` into `set`:
/// card n fills columns 2n-1 and 2n.
Outcome read_load_set(CardInput& in, char type, int NCOL, ColumnLoads& set);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_DECK_H_
