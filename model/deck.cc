/*
 * Reads the cards of one problem from a CardInput into a Problem, and holds the name tables that
 * say which field a message is about. The problem card is read first, by its own call; the
 * numbered cards then follow in a fixed order, where the counts on the early cards decide how many
 * of the later ones are asked for. Column loads of every kind go through one routine that is told
 * the type to expect. Fields are taken in the order of the card's layout, and a card is stored
 * before its type is tested, so after a failure the Problem holds whatever was read up to and
 * including the refused card.
 */
#include "model/deck.h"

#include <algorithm>

namespace pilefoot {

// clang-format off
const FieldName kProblemCardNames[] = {
    {"card type", "", kProblemCardCode, kCardTypeRole, 0},
    {"deck code", "", kProblemCardCode, kDeckCodeRole, 0},
    {"problem number", "", kProblemCardCode, kProblemNumberRole, 0},
    {"title", "", kProblemCardCode, kTitleRole, 1},
    {"title", "", kProblemCardCode, kTitleRole, 2},
    {"title", "", kProblemCardCode, kTitleRole, 3},
    {"title", "", kProblemCardCode, kTitleRole, 4},
    {"title", "", kProblemCardCode, kTitleRole, 5},
    {"title", "", kProblemCardCode, kTitleRole, 6},
    {"title", "", kProblemCardCode, kTitleRole, 7},
    {"title", "", kProblemCardCode, kTitleRole, 8},
    {"title", "", kProblemCardCode, kTitleRole, 9},
    {"title", "", kProblemCardCode, kTitleRole, 10},
    {"title", "", kProblemCardCode, kTitleRole, 11},
    {"title", "", kProblemCardCode, kTitleRole, 12},
    {"title", "", kProblemCardCode, kTitleRole, 13},
    {"title", "", kProblemCardCode, kTitleRole, 14},
    {"title", "", kProblemCardCode, kTitleRole, 15},
    {"title", "", kProblemCardCode, kTitleRole, 16},
    {"title", "", kProblemCardCode, kTitleRole, 17},
    {"title", "", kProblemCardCode, kTitleRole, 18},
};
// The 14 entries match the 14 fields of the layout (1 + 2 + 4 + 1 + 2 + 4) one for one. A field
// added to or moved in the layout has to be added or moved here and in the reads of
// read_problem_cards as well.
const FieldName kFootingCardNames[] = {
    {"card type", "", kFootingCardCode, kCardTypeRole, 0},
    {"footing length FLEN", "ft", kFootingCardCode, kLengthRole, 0},
    {"footing width FWID", "ft", kFootingCardCode, kWidthRole, 0},
    {"footing thickness FTHK", "ft", kFootingCardCode, kFootingValueRole, 0},
    {"x offset XOFF", "ft", kFootingCardCode, kFootingValueRole, 0},
    {"y offset YOFF", "ft", kFootingCardCode, kFootingValueRole, 0},
    {"lever arm HARM", "ft", kFootingCardCode, kFootingValueRole, 0},
    {"water unit weight GAMW", "pcf", kFootingCardCode, kFootingValueRole, 0},
    {"surcharge depth SDEP", "ft", kFootingCardCode, kFootingValueRole, 0},
    {"surcharge unit weight SGAM", "pcf", kFootingCardCode, kFootingValueRole, 0},
    {"pile rows NROW", "", kFootingCardCode, kCountRole, 0},
    {"Group II cases NG2", "", kFootingCardCode, kCountRole, 0},
    {"Group III cases NG3", "", kFootingCardCode, kCountRole, 0},
    {"live-load sets NLL", "", kFootingCardCode, kCountRole, 0},
};
// The layout has room for five pairs, so the fifth has names too, although the reader stops at
// kMaxCols pairs.
const FieldName kColumnCardNames[] = {
    {"card type", "", kColumnCardCode, kCardTypeRole, 0},
    {"columns NCOL", "", kColumnCardCode, kColumnCountRole, 0},
    {"x of column 1 XCOL(1)", "ft", kColumnCardCode, kColumnXRole, 1},
    {"y of column 1 YCOL(1)", "ft", kColumnCardCode, kColumnYRole, 1},
    {"x of column 2 XCOL(2)", "ft", kColumnCardCode, kColumnXRole, 2},
    {"y of column 2 YCOL(2)", "ft", kColumnCardCode, kColumnYRole, 2},
    {"x of column 3 XCOL(3)", "ft", kColumnCardCode, kColumnXRole, 3},
    {"y of column 3 YCOL(3)", "ft", kColumnCardCode, kColumnYRole, 3},
    {"x of column 4 XCOL(4)", "ft", kColumnCardCode, kColumnXRole, 4},
    {"y of column 4 YCOL(4)", "ft", kColumnCardCode, kColumnYRole, 4},
    {"x of column 5 (never read)", "ft", kColumnCardCode, kColumnXRole, 5},
    {"y of column 5 (never read)", "ft", kColumnCardCode, kColumnYRole, 5},
};
// This layout is the column card's, (A1, I2, 10F6.3), but the first of the ten reals is the x of
// the row, which leaves nine places for piles.
const FieldName kPileRowCardNames[] = {
    {"card type", "", kPileRowCardCode, kCardTypeRole, 0},
    {"piles NPILE", "", kPileRowCardCode, kPileCountRole, 0},
    {"x of the row XROW", "ft", kPileRowCardCode, kRowXRole, 0},
    {"y of pile 1", "ft", kPileRowCardCode, kPileYRole, 1},
    {"y of pile 2", "ft", kPileRowCardCode, kPileYRole, 2},
    {"y of pile 3", "ft", kPileRowCardCode, kPileYRole, 3},
    {"y of pile 4", "ft", kPileRowCardCode, kPileYRole, 4},
    {"y of pile 5", "ft", kPileRowCardCode, kPileYRole, 5},
    {"y of pile 6", "ft", kPileRowCardCode, kPileYRole, 6},
    {"y of pile 7", "ft", kPileRowCardCode, kPileYRole, 7},
    {"y of pile 8", "ft", kPileRowCardCode, kPileYRole, 8},
    {"y of pile 9", "ft", kPileRowCardCode, kPileYRole, 9},
};
// A continuation card has no x of the row, so all ten reals are piles: 9 on the first card and 10
// here make 19.
const FieldName kContinuationCardNames[] = {
    {"card type", "", kContinuationCardCode, kCardTypeRole, 0},
    {"piles (not used)", "", kContinuationCardCode, kUnusedCountRole, 0},
    {"y of pile 10", "ft", kContinuationCardCode, kPileYRole, 10},
    {"y of pile 11", "ft", kContinuationCardCode, kPileYRole, 11},
    {"y of pile 12", "ft", kContinuationCardCode, kPileYRole, 12},
    {"y of pile 13", "ft", kContinuationCardCode, kPileYRole, 13},
    {"y of pile 14", "ft", kContinuationCardCode, kPileYRole, 14},
    {"y of pile 15", "ft", kContinuationCardCode, kPileYRole, 15},
    {"y of pile 16", "ft", kContinuationCardCode, kPileYRole, 16},
    {"y of pile 17", "ft", kContinuationCardCode, kPileYRole, 17},
    {"y of pile 18", "ft", kContinuationCardCode, kPileYRole, 18},
    {"y of pile 19", "ft", kContinuationCardCode, kPileYRole, 19},
};
// The first index is the half of the set: 0 for the card with columns 1 and 2, 1 for the card with
// columns 3 and 4. Each half has 11 fields, the type and five loads for each of two columns.
const FieldName kColumnLoadCardNames[2][11] = {
    {
     {"card type", "", kColumnLoadCardCode, kCardTypeRole, 0},
     {"P of column 1", "lb", kColumnLoadCardCode, kColumnLoadRole, 1},
     {"MX of column 1", "lb-ft", kColumnLoadCardCode, kColumnLoadRole, 1},
     {"MY of column 1", "lb-ft", kColumnLoadCardCode, kColumnLoadRole, 1},
     {"HY of column 1", "lb", kColumnLoadCardCode, kColumnLoadRole, 1},
     {"HX of column 1", "lb", kColumnLoadCardCode, kColumnLoadRole, 1},
     {"P of column 2", "lb", kColumnLoadCardCode, kColumnLoadRole, 2},
     {"MX of column 2", "lb-ft", kColumnLoadCardCode, kColumnLoadRole, 2},
     {"MY of column 2", "lb-ft", kColumnLoadCardCode, kColumnLoadRole, 2},
     {"HY of column 2", "lb", kColumnLoadCardCode, kColumnLoadRole, 2},
     {"HX of column 2", "lb", kColumnLoadCardCode, kColumnLoadRole, 2},
    },
    {
     {"card type", "", kColumnLoadCardCode, kCardTypeRole, 0},
     {"P of column 3", "lb", kColumnLoadCardCode, kColumnLoadRole, 3},
     {"MX of column 3", "lb-ft", kColumnLoadCardCode, kColumnLoadRole, 3},
     {"MY of column 3", "lb-ft", kColumnLoadCardCode, kColumnLoadRole, 3},
     {"HY of column 3", "lb", kColumnLoadCardCode, kColumnLoadRole, 3},
     {"HX of column 3", "lb", kColumnLoadCardCode, kColumnLoadRole, 3},
     {"P of column 4", "lb", kColumnLoadCardCode, kColumnLoadRole, 4},
     {"MX of column 4", "lb-ft", kColumnLoadCardCode, kColumnLoadRole, 4},
     {"MY of column 4", "lb-ft", kColumnLoadCardCode, kColumnLoadRole, 4},
     {"HY of column 4", "lb", kColumnLoadCardCode, kColumnLoadRole, 4},
     {"HX of column 4", "lb", kColumnLoadCardCode, kColumnLoadRole, 4},
    },
};
// clang-format on

namespace {

/// The type test of every card: column 1 is the type character alone.
bool is_type(const CardInput& in, const Word& CTYPE, char type) {
  // An A1 field fills one character of the four-character word and leaves blanks in the others, so
  // the comparison is with the type and three blanks.
  if (CTYPE == Word{type, ' ', ' ', ' '}) return true;
  in.wrong_type(type);
  return false;
}

}  // namespace

// The type and the deck code are handed back untested, so judging them is left to the caller.
bool read_problem_card(CardInput& in, Word& CTYPE, Word& DECKID, Problem& p) {
  // next() makes the end of the deck an ordinary result here, with nothing stored. The other cards
  // use require(), for which a missing card is an error.
  if (!in.next()) return false;
  CardFields card(in, kProblemCard, kProblemCardNames);
  card.a(CTYPE);
  card.a(DECKID);
  card.a(p.PROBNO);
  for (int k = 1; k <= kTitleWords; ++k) card.a(p.TITLE[k]);
  return true;
}

Outcome read_load_set(CardInput& in, char type, int NCOL, ColumnLoads& set) {
  // Two columns share a card, so the count is rounded up: 3 columns take 2 cards, and the second
  // also fills column 4. A count of 0 gives 0 cards and -5 gives -2, so the loop does not run and
  // the set is complete. The arrays must hold index 2k, which read_problem_cards ensures by
  // refusing a larger NCOL first.
  const int k = (NCOL + 1) / 2;
  for (int n = 1; n <= k; ++n) {
    in.require(type);
    Word CTYPE{};
    CardFields card(in, kColumnLoadCard, kColumnLoadCardNames[(n - 1) % 2]);
    card.a(CTYPE);
    // Card 1 fills columns 1 and 2, card 2 fills columns 3 and 4; the reals stand in the order P,
    // MX, MY, HY, HX, with HY before HX.
    for (int j = 2 * n - 1; j <= 2 * n; ++j)
      card.f(set.P[j], set.MX[j], set.MY[j], set.HY[j], set.HX[j]);
    if (!is_type(in, CTYPE, type)) return Outcome::kOutOfOrder;
  }
  return Outcome::kComplete;
}

Outcome read_problem_cards(CardInput& in, Problem& p) {
  // The markers are set before any card is read, so columns of an earlier problem in the same
  // Problem do not linger. After a problem of four columns, one with NCOL = 1 has markers from
  // XCOL[2] on.
  std::fill(std::begin(p.XCOL) + 1, std::end(p.XCOL), kEndMarker);
  Word CTYPE{};

  in.require('1');
  {
    CardFields card(in, kFootingCard, kFootingCardNames);
    card.a(CTYPE);
    card.f(p.FLEN, p.FWID, p.FTHK, p.XOFF, p.YOFF, p.HARM, p.GAMW, p.SDEP, p.SGAM);
    for (int* v : {&p.NROW, &p.NG2, &p.NG3, &p.NLL}) card.i(*v);
  }
  if (!is_type(in, CTYPE, '1')) return Outcome::kOutOfOrder;

  in.require('2');
  {
    CardFields card(in, kColumnCard, kColumnCardNames);
    card.a(CTYPE);
    card.i(p.NCOL);
    // Only the pairs the count asks for, and no more than the tables hold.
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) card.f(p.XCOL[j], p.YCOL[j]);
  }
  if (!is_type(in, CTYPE, '2')) return Outcome::kOutOfOrder;
  // The type is tested before the count, so a card of the wrong type is reported as out of order
  // whatever number stands in its count field.
  if (p.NCOL > kMaxCols) return Outcome::kTooManyColumns;

  for (int i = 1; i <= p.NROW; ++i) {
    in.require('3');
    int count = 0;
    {
      CardFields card(in, kPileRowCard, kPileRowCardNames);
      card.a(CTYPE);
      card.i(count);
      card.f(p.XROW[i]);
      card.f(&p.YPILE[i][1], 9);  // piles 1..9, whatever the count
    }
    // The count is stored as read, before the type and the limit are tested. After kTooManyPiles
    // NPILE[i] is therefore larger than the number of entries that were filled.
    p.NPILE[i] = count;
    if (!is_type(in, CTYPE, '3')) return Outcome::kOutOfOrder;
    if (count >= 10) {  // piles 10 onward stand on a continuation card
      in.require('3');
      CardFields card(in, kPileRowCard, kContinuationCardNames);
      int unused = 0;
      card.a(CTYPE);
      card.i(unused);
      // A count of 12 takes 3 values, into YPILE[i][10] to YPILE[i][12]. The limit kMaxPiles keeps
      // a larger count from writing past the row, since the count is refused only after this card.
      card.f(&p.YPILE[i][10], std::min(count, kMaxPiles) - 9);  // piles 10 onward
      if (!is_type(in, CTYPE, '3')) return Outcome::kOutOfOrder;
    }
    // By now both cards of the row have been taken, so reading could go on with the card that
    // follows them.
    if (count > kMaxPiles) return Outcome::kTooManyPiles;
  }

  // The first set that fails ends the reading: each loop tests the outcome before it asks for
  // another set, and that outcome is returned. The live-load sets are not read here; NLL is only
  // stored, and a caller reads each of them with read_load_set.
  Outcome r = read_load_set(in, '4', p.NCOL, p.DL);
  for (int c = 1; r == Outcome::kComplete && c <= p.NG2; ++c)
    r = read_load_set(in, '5', p.NCOL, p.G2[c]);
  for (int c = 1; r == Outcome::kComplete && c <= p.NG3; ++c)
    r = read_load_set(in, '6', p.NCOL, p.G3[c]);
  return r;
}

}  // namespace pilefoot
