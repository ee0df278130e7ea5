#include "model/deck.h"

#include <algorithm>

namespace pilefoot {
namespace {

bool is_type(const Word& CTYPE, char type) {
  return CTYPE == Word{type, ' ', ' ', ' '};
}

}  // namespace

Outcome read_load_set(CardInput& in, char type, int NCOL, const LoadSet& set,
                      Word& CTYPE) {
  const int k = (NCOL + 1) / 2;
  for (int n = 1; n <= k; ++n) {
    in.require(type);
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

Outcome read_problem_cards(CardInput& in, Model& m, Word& CTYPE) {
  std::fill(std::begin(m.XCOL) + 1, std::end(m.XCOL), kEndMarker);

  in.require('1');
  {
    CardFields card(in, kFootingCard);
    card.a(CTYPE);
    for (float* v : {&m.FLEN, &m.FWID, &m.FTHK, &m.XOFF, &m.YOFF, &m.HARM, &m.GAMW,
                     &m.SDEP, &m.SGAM})
      card.f(*v);
    for (int* v : {&m.NROW, &m.NG2, &m.NG3, &m.NLL}) card.i(*v);
  }
  if (!is_type(CTYPE, '1')) return Outcome::kOutOfOrder;

  in.require('2');
  {
    CardFields card(in, kColumnCard);
    card.a(CTYPE);
    card.i(m.NCOL);
    // Only the pairs the count asks for, and no more than the tables hold.
    for (int j = 1; j <= std::min(m.NCOL, kMaxCols); ++j) {
      card.f(m.XCOL[j]);
      card.f(m.YCOL[j]);
    }
  }
  if (!is_type(CTYPE, '2')) return Outcome::kOutOfOrder;
  if (m.NCOL > kMaxCols) return Outcome::kTooManyColumns;

  for (int i = 1; i <= m.NROW; ++i) {
    in.require('3');
    int count = 0;
    {
      CardFields card(in, kPileRowCard);
      card.a(CTYPE);
      card.i(count);
      card.f(m.XROW[i]);
      for (int j = 1; j <= 9; ++j) card.f(m.YPILE[i][j]);  // whatever the count
    }
    m.NPILE[i] = count;
    if (!is_type(CTYPE, '3')) return Outcome::kOutOfOrder;
    if (count >= 10) {  // piles 10 onward stand on a continuation card
      in.require('3');
      CardFields card(in, kPileRowCard);
      int unused = 0;
      card.a(CTYPE);
      card.i(unused);
      for (int j = 10; j <= std::min(count, kMaxPiles); ++j) card.f(m.YPILE[i][j]);
      if (!is_type(CTYPE, '3')) return Outcome::kOutOfOrder;
    }
    if (count > kMaxPiles) return Outcome::kTooManyPiles;
  }

  Outcome r = read_load_set(in, '4', m.NCOL, dead_load(m), CTYPE);
  for (int c = 1; r == Outcome::kComplete && c <= m.NG2; ++c)
    r = read_load_set(in, '5', m.NCOL, group2_case(m, c), CTYPE);
  for (int c = 1; r == Outcome::kComplete && c <= m.NG3; ++c)
    r = read_load_set(in, '6', m.NCOL, group3_case(m, c), CTYPE);
  return r;
}

}  // namespace pilefoot
