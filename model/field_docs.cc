/*
 * Builds the Markdown tables for the problem-file and deck documents from the field table and from
 * the card layouts and field names the deck reader itself uses. doc_tables() lists them, taking
 * each group of keys from key_table() and each card from card_table(), and tags each with its
 * document and a name. Both builders write a heading, then one line for each key or run of card
 * fields through row().
 */
#include "model/field_docs.h"

#include "model/deck.h"

namespace pilefoot {
namespace {

std::string code(std::string_view s) { return "`" + std::string(s) + "`"; }

/// The deck card a table stands on, as the docs name it.
std::string card_name(const TableDef& t) {
  switch (t.card) {
    case kProblemCardCode: return "problem card";
    case kFootingCardCode: return "card 1";
    case kColumnCardCode: return "card 2";
    case kPileRowCardCode: return "cards 3";
    // The load tables share one card code, so the table's id tells them apart; what is not dead,
    // Group II or Group III is taken as live.
    case kColumnLoadCardCode:
      return t.id == TableId::kDead     ? "card 4"
             : t.id == TableId::kGroup2 ? "cards 5"
             : t.id == TableId::kGroup3 ? "cards 6"
                                        : "cards 7";
    default: return "—";
  }
}

/// A count's deck name for the limits: "`NCOL`".
std::string count_name(TableId t) {
  // Searches by the table a count field counts; the empty string tells key_table() that no count
  // belongs to `t`.
  for (const FieldDef& f : fields())
    if (f.kind == ValueKind::kCount && f.counts == t) return code(f.deck);
  return "";
}

std::string unit_of(const FieldDef& f) {
  switch (f.kind) {
    case ValueKind::kReal: return unit_name(UnitSystem::kFtLb, f.quantity);
    case ValueKind::kFactor: return "factor";
    case ValueKind::kText:
    case ValueKind::kChoice: return "text";
    case ValueKind::kFlag: return "true/false";
    default: return "";
  }
}

/// The default and the limits of a field: "required; 4 characters at most".
std::string default_of(const FieldDef& f) {
  std::string s = f.required ? "required" : f.fallback;
  std::string limit;
  if (f.kind == ValueKind::kText && f.limit)
    limit = std::to_string(f.limit) + " characters at most";
  // One limit is shown: each test that holds replaces the limit set before it, so a bound on the
  // value wins over a number of values.
  if (f.shape == Shape::kPerPile) limit = std::to_string(f.limit) + " at most (`NPILE`)";
  if (f.shape == Shape::kPerColumn) limit = "one value a column";
  if (f.bounds == Limit::kAbove0) limit = "above 0";
  if (f.bounds == Limit::kNotNegative) limit = "0 or more";
  if (!limit.empty()) s += (s.empty() ? "" : "; ") + limit;
  return s;
}

std::string deck_of(const FieldDef& f) {
  if (!f.card) return "—";
  // A deck text with a space in it is a phrase rather than a single name, so it goes without code
  // marks.
  return std::string_view(f.deck).find(' ') == std::string_view::npos ? code(f.deck) : f.deck;
}

// Each cell brings its closing bar: cells a and b give "| a | b |". A cell's text must hold no bar
// or line break of its own, since nothing is escaped.
std::string row(std::initializer_list<std::string> cells) {
  std::string s = "|";
  for (const std::string& c : cells) s += " " + c + " |";
  return s + "\n";
}

}  // namespace

std::string key_table(TableId t) {
  std::string s;
  if (t == TableId::kFile) {
    s = "| key | meaning | default |\n|---|---|---|\n";
    // A table among the file's fields is taken to be the problem table, whose header and meaning
    // fill the line.
    for (const FieldDef* f : fields_of(t))
      s += f->kind == ValueKind::kTable ? row({code(table_header(table_def(TableId::kProblem))),
                                               table_def(TableId::kProblem).meaning, "—"})
                                        : row({code(f->key), f->meaning, f->fallback});
    return s;
  }
  s = "| key | deck field | meaning | unit (ft-lb) | default, limits |\n|---|---|---|---|---|\n";
  const std::vector<const FieldDef*> list =
      t == TableId::kLoads ? fields_of(t) : table_fields(table_def(t));
  for (const FieldDef* f : list) {
    // A count gets no line of its own; its deck name appears in the limits of the array it counts.
    if (f->kind == ValueKind::kCount) continue;
    if (f->kind == ValueKind::kTable) {
      // A field of kind kTable needs a TableDef whose `field` is its id, since `sub` is read right
      // after the search.
      const TableDef* sub = nullptr;
      for (const TableDef& d : tables())
        if (d.field == f->id) sub = &d;
      std::string limits = sub->required ? "required" : "none";
      if (sub->array)
        limits += "; " + std::to_string(sub->max) + " at most" +
                  (count_name(sub->id).empty() ? "" : " (" + count_name(sub->id) + ")");
      s += row({code(table_header(*sub)), card_name(*sub), sub->meaning, "", limits});
      continue;
    }
    // This one field stands for a key per kind of load, so sample keys are shown in place of its
    // own.
    if (f->kind == ValueKind::kKindFactors) {
      s +=
          row({"`DC`, `DW`, ... `LL`, `BR`, ... (a kind)", "—", f->meaning, "factor", f->fallback});
      continue;
    }
    // kLoads is let through by id because the load tables that share its keys stand on cards 4 to
    // 7.
    const bool on_card = t == TableId::kLoads || table_def(t).card != 0;
    s += row({code(f->key), on_card ? deck_of(*f) : "—", f->meaning, unit_of(*f), default_of(*f)});
  }
  return s;
}

std::string card_table(CardCode card, int part) {
  // Indexed by card code, so the order must follow DeckCard, which starts at 1. A pile row's
  // continuation has the same layout as its first card; the names are what differ.
  const Layout* layouts[] = {nullptr,       &kProblemCard, &kFootingCard,   &kColumnCard,
                             &kPileRowCard, &kPileRowCard, &kColumnLoadCard};
  const Layout& layout = *layouts[card == kPileRowCardCode && part == 2 ? 5 : card];
  const FieldName* names = deck_names(card, part);
  std::string s = "| columns | format | field | unit |\n|---|---|---|---|\n";
  // k moves on by the length of the run at the end of the body; n is at least 1, so the loop ends.
  for (int k = 0; k < layout.fields();) {
    // A run of fields of one value (the words of the title, the piles of a
    // row) is one line.
    int n = 1;
    const FieldName& name = names[k];
    // Names and layout fields share the index k. A run has one field id, so at most one of these
    // two loops advances n.
    while (k + n < layout.fields() && names[k + n].field == name.field &&
           name.field == static_cast<std::uint16_t>(FieldId::kTitle))
      ++n;
    while (k + n < layout.fields() && names[k + n].field == name.field &&
           name.field == static_cast<std::uint16_t>(FieldId::kPileY))
      ++n;
    const Layout::Field& first = layout.field(k);
    const Layout::Field& last = layout.field(k + n - 1);
    // Layout columns count from 0. Piles 1 to 9 of a row card start at column 9 and the last field
    // at 57, 6 wide, which gives 10-63; a lone one-column field gives a single number.
    const std::string columns =
        first.width == 1 && n == 1
            ? std::to_string(first.column + 1)
            : std::to_string(first.column + 1) + "-" + std::to_string(last.column + last.width);
    std::string format = format_of(first);
    if (n > 1) format = std::to_string(n) + format;
    std::string what;
    if (name.field == kCardTypeField) {
      what = card == kColumnLoadCardCode
                 ? "the type: `4` dead load, `5` Group II, `6` Group III, `7` live load"
             : card == kProblemCardCode ? "`*`"
                                        : code(std::string(1, "  1233"[card]));
    } else if (name.field == kDeckCodeField) {
      // The deck code is padded with a blank to fill its word, which is trimmed for the reader.
      what = "deck code, exactly `" + std::string(trim_blanks(view(kDeckCode))) +
             "` (capitals, right after the `*`)";
    } else if (name.field == kUnusedCountField) {
      what = "the row's count again, read and not used";
    } else if (name.field < static_cast<std::uint16_t>(FieldId::kCount_)) {
      // The DeckField codes, from 1000 up, were handled above, so what is looked up here is a
      // FieldId.
      const FieldDef& f = field_def(static_cast<FieldId>(name.field));
      what = name.name;
      // The name of a run's first field speaks of one pile, so the run takes its range from the
      // first and last index.
      if (f.id == FieldId::kPileY)
        what = "y of piles " + std::to_string(name.index) + " to " +
               std::to_string(names[k + n - 1].index) + " YPILE";
      if (f.id != FieldId::kTitle) what += std::string(": ") + f.meaning;
    } else {
      what = name.name;
    }
    s += row({columns, format, what, name.unit});
    k += n;
  }
  return s;
}

std::vector<DocTable> doc_tables() {
  std::vector<DocTable> list;
  for (const TableDef& t : tables()) {
    if (!*t.name && t.id != TableId::kFile) continue;          // key groups: below, or in a table
    // A table that borrows another group's keys would repeat the same lines, so it is passed over.
    if (t.id != t.keys && t.keys != TableId::kFile) continue;  // the load tables share keys
    list.push_back(
        {"docs/problem-file.md", t.id == TableId::kFile ? "file" : t.name, key_table(t.id)});
  }
  // Added once here for all the load tables, which the loop leaves out.
  list.push_back({"docs/problem-file.md", "loads", key_table(TableId::kLoads)});
  // A column-load card is shown by its first part, for columns 1 and 2; the second card has the
  // same layout for columns 3 and 4. A pile row's continuation gets its own table because its
  // fields start at pile 10 and hold no x.
  const struct {
    CardCode card;
    int part;
    const char* name;
  } cards[] = {{kProblemCardCode, 1, "problem card"},
               {kFootingCardCode, 1, "card 1"},
               {kColumnCardCode, 1, "card 2"},
               {kPileRowCardCode, 1, "card 3"},
               {kPileRowCardCode, 2, "card 3 continued"},
               {kColumnLoadCardCode, 1, "cards 4 to 7"}};
  for (const auto& c : cards) list.push_back({"docs/deck.md", c.name, card_table(c.card, c.part)});
  return list;
}

}  // namespace pilefoot
