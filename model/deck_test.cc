/*
 * Runs the deck reader on decks built in memory and checks two things: the values it stored, and
 * where it stopped. The second is seen from the type of the next card, which shows whether a card
 * too many or too few was taken. Decks that should give an Outcome mostly go through one helper
 * that adds a closing problem card. Tests of a RecordError build their own input, so that they can
 * set the problem's name or a broken stream and then inspect the exception.
 */
#include "model/deck.h"

#include <gtest/gtest.h>

#include <memory>

#include "recio/fatal.h"
#include "testing/deck_builder.h"
#include "testing/memory_deck.h"

namespace pilefoot {
namespace {

using namespace pilefoot::testing;

struct Read {
  std::unique_ptr<Problem> m = std::make_unique<Problem>();
  Outcome outcome{};
  char next = 0;  ///< type of the card after the ones read
};

Read read(const std::string& deck) {
  // The added problem card stands for the next problem: a next type of '*' means the reader took
  // all the cards of the deck under test and no more.
  MemoryDeck d(deck + "*K47   2NEXT\n");
  Read r;
  r.outcome = read_problem_cards(d.in(), *r.m);
  r.next = d.next_type();
  return r;
}

// Three columns need (3 + 1) / 2 = 2 cards a set, so the dead loads, one Group II case and two
// Group III cases take 2 + 2 + 4 = 8 load cards.
TEST(DeckReader, ThreeColumnsConsumeExactlyTheirCards) {
  const Read r = read(
      footing_card(2, 1, 2, 1) + column_card(3, {1, 0, 5, 0, 9, 0}) + pile_row_card(2, 0, {-1, 1}) +
      pile_row_card(2, 10, {-1, 1}) + load_card('4', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) +
      load_card('4', {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) + load_card('5', {21}) +
      load_card('5', {0, 0, 0, 0, 0, 0, 0, 0, 0, 22}) + load_card('6', {31}) +
      load_card('6', {32}) + load_card('6', {33}) + load_card('6', {34}));
  ASSERT_EQ(r.outcome, Outcome::kComplete);
  EXPECT_EQ(r.next, '*');
  const Problem& m = *r.m;
  EXPECT_EQ(m.NCOL, 3);
  EXPECT_EQ(m.XCOL[3], 9.0f);
  EXPECT_EQ(m.XCOL[4], kEndMarker);
  EXPECT_EQ(m.XCOL[5], kEndMarker);
  EXPECT_EQ(m.DL.P[1], 1.0f);
  EXPECT_EQ(m.DL.HX[2], 10.0f);
  EXPECT_EQ(m.DL.P[3], 11.0f);
  EXPECT_EQ(m.DL.HX[4], 20.0f);  // the second half of the last card, read and unused
  EXPECT_EQ(m.G2[1].P[1], 21.0f);
  EXPECT_EQ(m.G2[1].HX[4], 22.0f);
  // Each case takes two cards, so the third card of type 6, with 33, opens case 2.
  EXPECT_EQ(m.G3[2].P[1], 33.0f);
  EXPECT_EQ(m.XROW[2], 10.0f);
  EXPECT_EQ(m.YPILE[2][2], 1.0f);
}

// One column still takes a whole card, (1 + 1) / 2 = 1, and the sixth to tenth values on it go to
// column 2.
TEST(DeckReader, OneColumnFillsColumnTwoFromTheSecondHalf) {
  const Read r = read(footing_card(1, 0, 0, 0) + column_card(1, {2, 0}) + pile_row_card(1, 0, {0}) +
                      load_card('4', {100, 0, 0, 0, 0, 200, 0, 0, 0, 5}));
  ASSERT_EQ(r.outcome, Outcome::kComplete);
  EXPECT_EQ(r.next, '*');
  EXPECT_EQ(r.m->DL.P[2], 200.0f);
  EXPECT_EQ(r.m->DL.HX[2], 5.0f);
}

// The loops over the Group II and Group III cases still run, but each set asks for no card and
// comes back complete.
TEST(DeckReader, NoColumnsReadNoLoadCard) {
  for (int ncol : {0, -5}) {
    const Read r =
        read(footing_card(1, 2, 2, 1) + column_card(ncol, {}) + pile_row_card(1, 0, {0}));
    ASSERT_EQ(r.outcome, Outcome::kComplete);
    EXPECT_EQ(r.next, '*') << ncol;
  }
}

TEST(DeckReader, ContinuationCardCarriesPilesTenOnward) {
  const std::string head = footing_card(1, 0, 0, 0) + column_card(0, {});
  const std::string row = pile_row_card(11, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  // On the continuation card the place of the row's x holds pile 10, hence the 10 passed as x. Its
  // count of 0 is read and ignored, and NPILE stays 11.
  const Read r = read(head + row + pile_row_card(0, 10, {11, 12}));
  ASSERT_EQ(r.outcome, Outcome::kComplete);
  EXPECT_EQ(r.next, '*');
  EXPECT_EQ(r.m->NPILE[1], 11);
  EXPECT_EQ(r.m->YPILE[1][9], 9.0f);
  EXPECT_EQ(r.m->YPILE[1][10], 10.0f);
  EXPECT_EQ(r.m->YPILE[1][11], 11.0f);

  // Without its continuation the next card is taken for it.
  const Read missing = read(head + row + load_card('4', {1}));
  // The load card is taken with the continuation layout and then refused for its type, so it is
  // used up and the closing card is next.
  EXPECT_EQ(missing.outcome, Outcome::kOutOfOrder);
  EXPECT_EQ(missing.next, '*');

  // Nine piles have no continuation card.
  const Read nine = read(head + pile_row_card(9, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // With 9 and 11 piles, the cases here lie on both sides of the limit of 10 at which a second
  // card is asked for.
  EXPECT_EQ(nine.outcome, Outcome::kComplete);
  EXPECT_EQ(nine.next, '*');
}

// A wrong card is read whole with the expected layout and stored before its
// type is tested; reading goes on with the card after it.
TEST(DeckReader, WrongTypeAtEveryCard) {
  const std::string cards[] = {footing_card(1, 1, 1, 0),     column_card(2, {1, 0, 3, 0}),
                               pile_row_card(2, 0, {-1, 1}), load_card('4', {10}),
                               load_card('5', {20}),         load_card('6', {30})};
  // Two columns make each load set a single card, so the six cards match the six places where a
  // type is tested, and each is spoiled in turn.
  for (int bad = 0; bad < 6; ++bad) {
    std::string deck;
    for (int k = 0; k < 6; ++k) {
      std::string c = cards[k];
      if (k == bad) c[0] = 'X';
      deck += c;
    }
    deck += "9 AFTER THE BAD CARD\n";
    const Read r = read(deck);
    EXPECT_EQ(r.outcome, Outcome::kOutOfOrder) << bad;
    // The card after the bad one must be untouched. After the last card that is the added one of
    // type 9.
    EXPECT_EQ(r.next, bad == 5 ? '9' : (cards[bad + 1][0])) << bad;
  }
  // The count of a pile row card of the wrong type is stored all the same.
  const Read r =
      read(footing_card(1, 0, 0, 0) + column_card(0, {}) + pile_row_card(7, 3, {1}, 'X'));
  EXPECT_EQ(r.m->NPILE[1], 7);
  EXPECT_EQ(r.m->XROW[1], 3.0f);
}

TEST(DeckReader, ProblemCardWhereACardFiveIsDueIsAConversionError) {
  MemoryDeck d(footing_card(1, 1, 0, 0) + column_card(1, {1, 0}) + pile_row_card(1, 0, {0}) +
               load_card('4', {1}) + problem_card());
  auto m = std::make_unique<Problem>();
  d.in().begin_problem("   1");
  try {
    read_problem_cards(d.in(), *m);
    // Reached only if the reader returns without throwing, which would otherwise let the test pass
    // unnoticed.
    FAIL();
  } catch (const RecordError& e) {
    EXPECT_EQ(e.status, 64);
    EXPECT_EQ(e.diagnostic, "input conversion error, unit 5, file deck");
    EXPECT_EQ(e.where, "  line 5, columns 2-8 (P of column 1, F7.0): \"K47   1\"");
    EXPECT_EQ(e.line, 5);
    EXPECT_EQ(e.column, 2);
  }
}

TEST(DeckReader, EndOfDeckInsideThePileRows) {
  MemoryDeck d(footing_card(3, 0, 0, 0) + column_card(0, {}) + pile_row_card(1, 0, {0}));
  auto m = std::make_unique<Problem>();
  d.in().begin_problem("   1");
  // The second call makes this the 2nd problem of the deck, and its name shows that the blanks
  // around it are dropped in the message.
  d.in().begin_problem(" 7A ");
  try {
    read_problem_cards(d.in(), *m);
    FAIL();
  } catch (const RecordError& e) {
    EXPECT_EQ(e.status, 24);
    EXPECT_EQ(e.diagnostic, "end-of-file during read, unit 5, file deck");
    EXPECT_EQ(e.where,
              "  the deck ends where card 3 of problem 7A (the 2nd problem of the deck) is due");
  }
}

TEST(DeckReader, ARefusedReadIsTheReadErrorCondition) {
  std::FILE* write_only = std::fopen("/dev/null", "wb");  // reads fail on it
  CardInput in(write_only, "deck");
  auto m = std::make_unique<Problem>();
  try {
    read_problem_cards(in, *m);
    FAIL();
  } catch (const RecordError& e) {
    // A failed read has a status of its own, 39, apart from the 24 for the end of the deck.
    EXPECT_EQ(e.status, 39);
    EXPECT_EQ(e.diagnostic, "error during read, unit 5, file deck");
  }
  std::fclose(write_only);
}

// Both problems are read into the same Problem, four columns first and then one, so a marker that
// was not set again would show up as an old coordinate.
TEST(DeckReader, EndMarkersAreSetAgainForEveryProblem) {
  MemoryDeck d(footing_card(0, 0, 0, 0) + column_card(4, {1, 0, 2, 0, 3, 0, 4, 0}) +
               load_card('4', {}) + load_card('4', {}) + footing_card(0, 0, 0, 0) +
               column_card(1, {7, 0}) + load_card('4', {}));
  auto m = std::make_unique<Problem>();
  ASSERT_EQ(read_problem_cards(d.in(), *m), Outcome::kComplete);
  EXPECT_EQ(m->XCOL[4], 4.0f);
  ASSERT_EQ(read_problem_cards(d.in(), *m), Outcome::kComplete);
  EXPECT_EQ(m->XCOL[1], 7.0f);
  for (int j = 2; j <= 5; ++j) EXPECT_EQ(m->XCOL[j], kEndMarker) << j;
}

TEST(DeckReader, RefusesMoreColumnsOrPilesThanTheTablesHold) {
  // Pairs beyond the fourth are not converted, whatever they hold.
  std::string five = column_card(5, {1, 0, 2, 0, 3, 0, 4, 0});
  // The place size() - 1 is just before the card's newline, so the text stays on the same card.
  five.insert(five.size() - 1, "GARBAGEGARBAG");
  const Read cols = read(footing_card(1, 0, 0, 0) + five + pile_row_card(1, 0, {0}));
  EXPECT_EQ(cols.outcome, Outcome::kTooManyColumns);
  // The count is refused before any pile row is asked for, so the row card is still waiting.
  EXPECT_EQ(cols.next, '3');

  const Read piles =
      read(footing_card(2, 0, 0, 0) + column_card(0, {}) +
           pile_row_card(20, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}) +
           pile_row_card(0, 0, {11, 12, 13, 14, 15, 16, 17, 18, 19}) + pile_row_card(1, 5, {0}));
  // Row 1 takes its two cards before its count of 20 is refused, and row 2 is not read.
  EXPECT_EQ(piles.outcome, Outcome::kTooManyPiles);
  EXPECT_EQ(piles.next, '3');
}

TEST(DeckReader, CountsOfZeroOrBelowMeanNone) {
  // With NCOL = -9 even the dead loads, which have no count of their own, ask for no card, since
  // (-9 + 1) / 2 is -4. Only the two cards given are read.
  const Read r = read(footing_card(-9, -9, -9, -9) + column_card(-9, {}));
  EXPECT_EQ(r.outcome, Outcome::kComplete);
  EXPECT_EQ(r.next, '*');
}

// The footing card's fields stand at the columns the deck format gives them.
TEST(DeckReader, FootingCardColumns) {
  const int first[] = {2, 8, 14, 19, 24, 29, 34, 39, 42, 45, 47, 49, 51};
  ASSERT_EQ(kFootingCard.fields(), 14);
  // Field 0 is the card type, so k + 1 skips it, and columns count from 0, so 1 is added to give
  // the card column. FLEN starts at 2 and is 6 wide, which puts FWID at 8.
  for (int k = 0; k < 13; ++k) EXPECT_EQ(kFootingCard.field(k + 1).column + 1, first[k]) << k;
  EXPECT_EQ(kFootingCard.field(7).decimals, 2);  // GAMW is F5.2
  EXPECT_EQ(kFootingCard.columns(), 52);
}

}  // namespace
}  // namespace pilefoot
