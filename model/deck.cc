#include "model/deck.h"

#include <algorithm>

namespace pilefoot {

// clang-format off
const FieldName kProblemCardNames[] = {
    {"card type", ""}, {"deck code", ""}, {"problem number", ""},
    {"title", ""}, {"title", ""}, {"title", ""}, {"title", ""}, {"title", ""}, {"title", ""},
    {"title", ""}, {"title", ""}, {"title", ""}, {"title", ""}, {"title", ""}, {"title", ""},
    {"title", ""}, {"title", ""}, {"title", ""}, {"title", ""}, {"title", ""}, {"title", ""}};
const FieldName kFootingCardNames[] = {
    {"card type", ""},
    {"footing length FLEN", "ft"}, {"footing width FWID", "ft"},
    {"footing thickness FTHK", "ft"}, {"x offset XOFF", "ft"}, {"y offset YOFF", "ft"},
    {"lever arm HARM", "ft"}, {"water unit weight GAMW", "pcf"},
    {"surcharge depth SDEP", "ft"}, {"surcharge unit weight SGAM", "pcf"},
    {"pile rows NROW", ""}, {"Group II cases NG2", ""}, {"Group III cases NG3", ""},
    {"live-load sets NLL", ""}};
const FieldName kColumnCardNames[] = {
    {"card type", ""}, {"columns NCOL", ""},
    {"x of column 1 XCOL(1)", "ft"}, {"y of column 1 YCOL(1)", "ft"},
    {"x of column 2 XCOL(2)", "ft"}, {"y of column 2 YCOL(2)", "ft"},
    {"x of column 3 XCOL(3)", "ft"}, {"y of column 3 YCOL(3)", "ft"},
    {"x of column 4 XCOL(4)", "ft"}, {"y of column 4 YCOL(4)", "ft"},
    {"x of column 5 (never read)", "ft"}, {"y of column 5 (never read)", "ft"}};
const FieldName kPileRowCardNames[] = {
    {"card type", ""}, {"piles NPILE", ""}, {"x of the row XROW", "ft"},
    {"y of pile 1", "ft"}, {"y of pile 2", "ft"}, {"y of pile 3", "ft"},
    {"y of pile 4", "ft"}, {"y of pile 5", "ft"}, {"y of pile 6", "ft"},
    {"y of pile 7", "ft"}, {"y of pile 8", "ft"}, {"y of pile 9", "ft"}};
const FieldName kContinuationCardNames[] = {
    {"card type", ""}, {"piles (not used)", ""},
    {"y of pile 10", "ft"}, {"y of pile 11", "ft"}, {"y of pile 12", "ft"},
    {"y of pile 13", "ft"}, {"y of pile 14", "ft"}, {"y of pile 15", "ft"},
    {"y of pile 16", "ft"}, {"y of pile 17", "ft"}, {"y of pile 18", "ft"},
    {"y of pile 19", "ft"}};
const FieldName kColumnLoadCardNames[2][11] = {
    {{"card type", ""},
     {"P of column 1", "lb"}, {"MX of column 1", "lb-ft"}, {"MY of column 1", "lb-ft"},
     {"HY of column 1", "lb"}, {"HX of column 1", "lb"},
     {"P of column 2", "lb"}, {"MX of column 2", "lb-ft"}, {"MY of column 2", "lb-ft"},
     {"HY of column 2", "lb"}, {"HX of column 2", "lb"}},
    {{"card type", ""},
     {"P of column 3", "lb"}, {"MX of column 3", "lb-ft"}, {"MY of column 3", "lb-ft"},
     {"HY of column 3", "lb"}, {"HX of column 3", "lb"},
     {"P of column 4", "lb"}, {"MX of column 4", "lb-ft"}, {"MY of column 4", "lb-ft"},
     {"HY of column 4", "lb"}, {"HX of column 4", "lb"}}};
// clang-format on

namespace {

/// The type test of every card: column 1 is the type character alone.
bool is_type(const CardInput& in, const Word& CTYPE, char type) {
  if (CTYPE == Word{type, ' ', ' ', ' '}) return true;
  in.wrong_type(type);
  return false;
}

}  // namespace

bool read_problem_card(CardInput& in, Word& CTYPE, Word& DECKID, Problem& p) {
  if (!in.next()) return false;
  CardFields card(in, kProblemCard, kProblemCardNames);
  card.a(CTYPE);
  card.a(DECKID);
  card.a(p.PROBNO);
  for (int k = 1; k <= 18; ++k) card.a(p.TITLE[k]);
  return true;
}

Outcome read_load_set(CardInput& in, char type, int NCOL, ColumnLoads& set) {
  const int k = (NCOL + 1) / 2;
  for (int n = 1; n <= k; ++n) {
    in.require(type);
    Word CTYPE{};
    CardFields card(in, kColumnLoadCard, kColumnLoadCardNames[(n - 1) % 2]);
    card.a(CTYPE);
    for (int j = 2 * n - 1; j <= 2 * n; ++j)
      card.f(set.P[j], set.MX[j], set.MY[j], set.HY[j], set.HX[j]);
    if (!is_type(in, CTYPE, type)) return Outcome::kOutOfOrder;
  }
  return Outcome::kComplete;
}

Outcome read_problem_cards(CardInput& in, Problem& p) {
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
    p.NPILE[i] = count;
    if (!is_type(in, CTYPE, '3')) return Outcome::kOutOfOrder;
    if (count >= 10) {  // piles 10 onward stand on a continuation card
      in.require('3');
      CardFields card(in, kPileRowCard, kContinuationCardNames);
      int unused = 0;
      card.a(CTYPE);
      card.i(unused);
      card.f(&p.YPILE[i][10], std::min(count, kMaxPiles) - 9);  // piles 10 onward
      if (!is_type(in, CTYPE, '3')) return Outcome::kOutOfOrder;
    }
    if (count > kMaxPiles) return Outcome::kTooManyPiles;
  }

  Outcome r = read_load_set(in, '4', p.NCOL, p.DL);
  for (int c = 1; r == Outcome::kComplete && c <= p.NG2; ++c)
    r = read_load_set(in, '5', p.NCOL, p.G2[c]);
  for (int c = 1; r == Outcome::kComplete && c <= p.NG3; ++c)
    r = read_load_set(in, '6', p.NCOL, p.G3[c]);
  return r;
}

}  // namespace pilefoot
