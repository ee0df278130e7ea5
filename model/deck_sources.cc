#include "model/deck_sources.h"

#include "model/deck.h"
#include "model/field_table.h"

namespace pilefoot {
namespace {

bool is_load_table(std::uint8_t t) {
  const auto id = static_cast<TableId>(t);
  return id == TableId::kDead || id == TableId::kGroup2 || id == TableId::kGroup3 ||
         id == TableId::kLive;
}

}  // namespace

void DeckSources::card(const CardInput& in) {
  const std::uint8_t t = in.table();
  if (in.card()[0] == '*' || t == 0) return;
  // A table's first card is its place; a second card (a continuation, the
  // rest of a set of column loads) extends it.
  const FieldId f = table_def(static_cast<TableId>(t)).field;
  const int i = in.table_index();
  for (Source& s : sources_.list)
    if (s.field == f && s.i == i) {
      s.last_line = in.line();
      return;
    }
  sources_.add(f, i, 0, {in.line(), 1});
}

void DeckSources::field(const CardInput& in, const Layout::Field& f, const FieldName* name,
                        std::string_view text) {
  if (!name || name->field >= static_cast<std::uint16_t>(FieldId::kCount_)) return;
  const auto id = static_cast<FieldId>(name->field);
  const Place at{in.line(), f.column + 1};
  if (name->card == kProblemCardCode) {
    if (id == FieldId::kNumber) {
      problem_card_.clear();
      problem_line_ = in.line();
    }
    problem_card_.push_back({id, 0, 0, name->index, at, at.line, std::string(text)});
    return;
  }
  const std::uint8_t t = in.table();
  const FieldDef& def = field_def(id);
  // A column's fields are of its table, a pile's of its row's, a column
  // load's of its set.
  int i = in.table_index(), j = name->index;
  if (def.table == TableId::kColumn) i = name->index, j = 0;
  sources_.add(id, i, j, at, text, is_load_table(t) ? t : 0);
}

void DeckSources::problem_begun(const CardInput& in) {
  (void)in;
  sources_.clear();
  sources_.add(FieldId::kProblemTable, 0, 0, {problem_line_, 1});
  for (const Source& s : problem_card_) sources_.list.push_back(s);
  problem_card_.clear();
}

}  // namespace pilefoot
