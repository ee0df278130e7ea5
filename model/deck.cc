#include "model/deck.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "model/field_table.h"

namespace pilefoot {

namespace {

/// `label` with its index: "x of column # XCOL(#)" for column 2 is "x of
/// column 2 XCOL(2)"; a slot the reader never reads is said so.
std::string label_of(std::string_view label, int index, bool never_read) {
  std::string s;
  for (char c : label) {
    if (c != '#') {
      s += c;
      continue;
    }
    s += std::to_string(index);
    if (never_read) return s + " (never read)";
  }
  return s;
}

/// The names of every card, built once from the field table.
class DeckNames {
 public:
  DeckNames() {
    add(kProblemCardCode, 1, kProblemCard);
    add(kFootingCardCode, 1, kFootingCard);
    add(kColumnCardCode, 1, kColumnCard);
    add(kPileRowCardCode, 1, kPileRowCard);
    add(kPileRowCardCode, 2, kPileRowCard);
    add(kColumnLoadCardCode, 1, kColumnLoadCard);
    add(kColumnLoadCardCode, 2, kColumnLoadCard);
  }
  const FieldName* of(std::uint8_t card, int part) const {
    return card < kCards && part >= 1 && part <= 2 ? by_card_[card][part] : nullptr;
  }

 private:
  struct Card {
    std::uint8_t card;
    int part;
    std::vector<FieldName> names;
  };

  const char* keep(std::string s) { return texts_.emplace_back(std::move(s)).c_str(); }
  void name(Card& c, int field, std::string text, const char* unit, std::uint16_t code, int index) {
    if (field < 0 || field >= static_cast<int>(c.names.size())) return;
    c.names[field] = {keep(std::move(text)), unit, c.card, code, static_cast<std::uint8_t>(index)};
  }

  void add(std::uint8_t card, int part, const Layout& layout) {
    Card& c = cards_.emplace_back(Card{card, part, {}});
    c.names.assign(layout.fields(), FieldName{"", "", card, 0, 0});
    by_card_[card][part] = c.names.data();
    name(c, 0, "card type", "", kCardTypeField, 0);
    if (card == kProblemCardCode) name(c, 1, "deck code", "", kDeckCodeField, 0);
    if (card == kPileRowCardCode && part == 2)
      name(c, 1, "piles (not used)", "", kUnusedCountField, 0);
    for (const FieldDef& f : fields()) {
      if (f.card != card) continue;
      const char* unit = f.kind == ValueKind::kReal ? unit_name(UnitSystem::kFtLb, f.quantity) : "";
      const auto code = static_cast<std::uint16_t>(f.id);
      if (f.id == FieldId::kTitle) {
        for (int k = 1; k <= kTitleWords; ++k) name(c, f.field + k - 1, f.label, unit, code, k);
      } else if (f.card == kColumnCardCode && f.kind == ValueKind::kReal) {
        for (int i = 1; i <= kMaxCols + 1; ++i)  // the slots of a fifth column are never read
          name(c, deck_place(f, i, 0).field, label_of(f.label, i, i > kMaxCols), unit, code, i);
      } else if (f.shape == Shape::kPerPile || f.shape == Shape::kPerColumn) {
        for (int j = 1; j <= (f.shape == Shape::kPerPile ? kMaxPiles : kMaxCols); ++j) {
          const DeckPlace at = deck_place(f, 0, j);
          if (at.part == part) name(c, at.field, label_of(f.label, j, false), unit, code, j);
        }
      } else if (part == 1) {
        name(c, f.field, f.label, unit, code, 0);
      }
    }
  }

  static constexpr int kCards = kColumnLoadCardCode + 1;
  std::deque<std::string> texts_;
  std::deque<Card> cards_;
  const FieldName* by_card_[kCards][3] = {};
};

/// Built before the program starts: the field table it reads is constant.
const DeckNames kDeckNames;

}  // namespace

// Card 2 holds a pair of fields a column; card 3 nine piles, its
// continuation ten more; a card of column loads five fields a column, two
// columns a card.
DeckPlace deck_place(const FieldDef& f, int i, int j) {
  if (f.card == kColumnCardCode && f.shape == Shape::kOne && f.kind == ValueKind::kReal)
    return {1, f.field + 2 * (i - 1)};
  if (f.shape == Shape::kPerPile)
    return j <= 9 ? DeckPlace{1, f.field + j - 1} : DeckPlace{2, j - 8};
  if (f.shape == Shape::kPerColumn) return {(j + 1) / 2, f.field + 5 * ((j - 1) % 2)};
  return {1, f.field};
}

const FieldName* deck_names(std::uint8_t card, int part) { return kDeckNames.of(card, part); }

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

bool read_problem_card(CardInput& in, Word& CTYPE, Word& DECKID, Problem& p) {
  in.at_table(0, 0);  // a card read as a problem card is of no table
  if (!in.next()) return false;
  CardFields card(in, kProblemCard, deck_names(kProblemCardCode));
  card.a(CTYPE);
  card.a(DECKID);
  card.a(p.PROBNO);
  for (int k = 1; k <= kTitleWords; ++k) card.a(p.TITLE[k]);
  return true;
}

Outcome read_load_set(CardInput& in, char type, int NCOL, ColumnLoads& set) {
  const int k = (NCOL + 1) / 2;
  for (int n = 1; n <= k; ++n) {
    in.require(type);
    Word CTYPE{};
    CardFields card(in, kColumnLoadCard, deck_names(kColumnLoadCardCode, (n - 1) % 2 + 1));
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

  in.at_table(static_cast<std::uint8_t>(TableId::kFooting), 0);
  in.require('1');
  {
    CardFields card(in, kFootingCard, deck_names(kFootingCardCode));
    card.a(CTYPE);
    card.f(p.FLEN, p.FWID, p.FTHK, p.XOFF, p.YOFF, p.HARM, p.GAMW, p.SDEP, p.SGAM);
    for (int* v : {&p.NROW, &p.NG2, &p.NG3, &p.NLL}) card.i(*v);
  }
  if (!is_type(in, CTYPE, '1')) return Outcome::kOutOfOrder;

  in.at_table(static_cast<std::uint8_t>(TableId::kColumn), 0);
  in.require('2');
  {
    CardFields card(in, kColumnCard, deck_names(kColumnCardCode));
    card.a(CTYPE);
    card.i(p.NCOL);
    // Only the pairs the count asks for, and no more than the tables hold.
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) card.f(p.XCOL[j], p.YCOL[j]);
  }
  if (!is_type(in, CTYPE, '2')) return Outcome::kOutOfOrder;
  if (p.NCOL > kMaxCols) return Outcome::kTooManyColumns;

  for (int i = 1; i <= p.NROW; ++i) {
    in.at_table(static_cast<std::uint8_t>(TableId::kRow), i);
    in.require('3');
    int count = 0;
    {
      CardFields card(in, kPileRowCard, deck_names(kPileRowCardCode));
      card.a(CTYPE);
      card.i(count);
      card.f(p.XROW[i]);
      card.f(&p.YPILE[i][1], 9);  // piles 1..9, whatever the count
    }
    p.NPILE[i] = count;
    if (!is_type(in, CTYPE, '3')) return Outcome::kOutOfOrder;
    if (count >= 10) {  // piles 10 onward stand on a continuation card
      in.require('3');
      CardFields card(in, kPileRowCard, deck_names(kPileRowCardCode, 2));
      int unused = 0;
      card.a(CTYPE);
      card.i(unused);
      card.f(&p.YPILE[i][10], std::min(count, kMaxPiles) - 9);  // piles 10 onward
      if (!is_type(in, CTYPE, '3')) return Outcome::kOutOfOrder;
    }
    if (count > kMaxPiles) return Outcome::kTooManyPiles;
  }

  in.at_table(static_cast<std::uint8_t>(TableId::kDead), 0);
  Outcome r = read_load_set(in, '4', p.NCOL, p.DL);
  for (int c = 1; r == Outcome::kComplete && c <= p.NG2; ++c) {
    in.at_table(static_cast<std::uint8_t>(TableId::kGroup2), c);
    r = read_load_set(in, '5', p.NCOL, p.G2[c]);
  }
  for (int c = 1; r == Outcome::kComplete && c <= p.NG3; ++c) {
    in.at_table(static_cast<std::uint8_t>(TableId::kGroup3), c);
    r = read_load_set(in, '6', p.NCOL, p.G3[c]);
  }
  return r;
}

}  // namespace pilefoot
