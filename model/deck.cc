#include "model/deck.h"

#include <algorithm>

namespace pilefoot {
namespace {

bool is_type(const Word& CTYPE, char type) { return CTYPE == Word{type, ' ', ' ', ' '}; }

}  // namespace

bool read_problem_card(CardInput& in, Word& CTYPE, Word& DECKID, Problem& p) {
  if (!in.next()) return false;
  CardFields card(in, kProblemCard);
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
    CardFields card(in, kColumnLoadCard);
    card.a(CTYPE);
    for (int j = 2 * n - 1; j <= 2 * n; ++j) {
      card.f(set.P[j]);
      card.f(set.MX[j]);
      card.f(set.MY[j]);
      card.f(set.HY[j]);
      card.f(set.HX[j]);
    }
    if (!is_type(CTYPE, type)) return Outcome::kOutOfOrder;
  }
  return Outcome::kComplete;
}

Outcome read_problem_cards(CardInput& in, Problem& p) {
  std::fill(std::begin(p.XCOL) + 1, std::end(p.XCOL), kEndMarker);
  Word CTYPE{};

  in.require('1');
  {
    CardFields card(in, kFootingCard);
    card.a(CTYPE);
    for (float* v :
         {&p.FLEN, &p.FWID, &p.FTHK, &p.XOFF, &p.YOFF, &p.HARM, &p.GAMW, &p.SDEP, &p.SGAM})
      card.f(*v);
    for (int* v : {&p.NROW, &p.NG2, &p.NG3, &p.NLL}) card.i(*v);
  }
  if (!is_type(CTYPE, '1')) return Outcome::kOutOfOrder;

  in.require('2');
  {
    CardFields card(in, kColumnCard);
    card.a(CTYPE);
    card.i(p.NCOL);
    // Only the pairs the count asks for, and no more than the tables hold.
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) {
      card.f(p.XCOL[j]);
      card.f(p.YCOL[j]);
    }
  }
  if (!is_type(CTYPE, '2')) return Outcome::kOutOfOrder;
  if (p.NCOL > kMaxCols) return Outcome::kTooManyColumns;

  for (int i = 1; i <= p.NROW; ++i) {
    in.require('3');
    int count = 0;
    {
      CardFields card(in, kPileRowCard);
      card.a(CTYPE);
      card.i(count);
      card.f(p.XROW[i]);
      for (int j = 1; j <= 9; ++j) card.f(p.YPILE[i][j]);  // whatever the count
    }
    p.NPILE[i] = count;
    if (!is_type(CTYPE, '3')) return Outcome::kOutOfOrder;
    if (count >= 10) {  // piles 10 onward stand on a continuation card
      in.require('3');
      CardFields card(in, kPileRowCard);
      int unused = 0;
      card.a(CTYPE);
      card.i(unused);
      for (int j = 10; j <= std::min(count, kMaxPiles); ++j) card.f(p.YPILE[i][j]);
      if (!is_type(CTYPE, '3')) return Outcome::kOutOfOrder;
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
