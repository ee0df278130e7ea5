#include "report/csv.h"

#include <algorithm>
#include <charconv>

#include "analysis/pile_use.h"
#include "recio/encode.h"
#include "report/page.h"
#include "report/results.h"

namespace pilefoot {

const char* const CsvWriter::kColumnNames[CsvWriter::kColumns] = {
    "seq",         "problem", "table",      "row",     "pile",     "column",  "group",
    "quantity",    "value",   "load_group", "ll_case", "wl_case",  "message", "unit",
    "combination", "section", "x",          "y",       "direction"};

const std::string& CsvWriter::header() {
  static const std::string h = [] {
    std::string s;
    for (const char* name : kColumnNames) s += std::string(s.empty() ? "" : ",") + name;
    return s + "\r\n";
  }();
  return h;
}

CsvWriter::CsvWriter(std::FILE* stream, std::string name) : file_(kUnit, stream, std::move(name)) {
  file_.text() = header();
}

CsvWriter::CsvWriter(std::string name) : file_(kUnit, std::move(name)) { file_.text() = header(); }

std::unique_ptr<OutputSink> CsvWriter::part_writer(int before) const {
  auto part = std::make_unique<CsvWriter>(std::string());
  part->file_.text().clear();  // the header is this writer's
  part->problem_ = before;
  part->units_ = units_;
  return part;
}

void CsvWriter::append_part(const PartText& part, int problems) {
  file_.text() += part.text;
  problem_ += problems;
  file_.flush_if_full();
}

namespace {

/// Whether a spreadsheet would take a text cell for a formula: it begins
/// with =, +, - or @ and is not a number.
bool formula_like(std::string_view text) {
  if (text.empty() || std::string_view("=+-@").find(text[0]) == std::string_view::npos)
    return false;
  double v = 0;
  const char* first = text.data() + (text[0] == '+');
  const auto r = std::from_chars(first, text.data() + text.size(), v);
  return !(r.ec == std::errc() && r.ptr == text.data() + text.size());
}

}  // namespace

void CsvWriter::set(Col c, std::string_view text) {
  while (fields_ < static_cast<int>(c)) field_text("");
  // A text cell that reads as a formula is written as text: a leading
  // apostrophe, as spreadsheets take it.
  if (formula_like(text)) {
    std::string quoted = "'";
    quoted += text;
    field_text(quoted);
    return;
  }
  field_text(text);
}

void CsvWriter::field_text(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    file_.text() += text;
  } else {
    file_.text() += '"';
    for (char c : text) {
      if (c == '"') file_.text() += '"';
      file_.text() += c;
    }
    file_.text() += '"';
  }
  file_.text() += ',';
  ++fields_;
}

void CsvWriter::set(Col c, int v) { set(c, std::string_view(std::to_string(v))); }

void CsvWriter::set(Col c, float v) { set(c, std::string_view(shortest(v))); }

void CsvWriter::end_row() {
  while (fields_ < kColumns) field_text("");
  file_.text().back() = '\r';  // the last field's comma
  file_.text() += '\n';
  fields_ = 0;
}

void CsvWriter::begin_row(const Problem& p) {
  set(Col::kSeq, problem_);
  set(Col::kProblem, trim_blanks(view(p.PROBNO)));
}

void CsvWriter::set_case(const CaseNames& names, int code) {
  const CaseFields c = names.fields(code);
  set(Col::kLoadGroup, c.group);
  set(Col::kLlCase, c.set);
  set(Col::kWlCase, c.kase);
}

namespace {

const char* const kSectionQuantities[] = {"max_moment", "min_moment", "left_shear", "right_shear"};
const Quantity kSectionKinds[] = {Quantity::kMoment, Quantity::kMoment, Quantity::kForce,
                                  Quantity::kForce};

}  // namespace

void CsvWriter::analysed(const ProblemInput& in, const ProblemResults& r) {
  ++problem_;
  const Problem& p = in.problem;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) pile_rows(p, r, i, j);
  for (int i = 1; i <= p.NROW; ++i) section_rows(p, r, "row", i);
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) section_rows(p, r, "column", j);
  design_rows(p, r);
  if (r.cap) cap_rows(p, r);
  file_.flush_if_full();
}

/// A pile's largest and smallest load, its largest horizontal share, and
/// its utilisations where capacities are given.
void CsvWriter::pile_rows(const Problem& p, const ProblemResults& r, int i, int j) {
  const PileEnvelope& pe = *r.piles;
  const CaseNames& names = *r.cases;
  const struct {
    const char* name;
    float value;
    int code;
  } loads[] = {{"max_load", pe.PMAX[i][j], pe.KMAX[i][j]},
               {"min_load", pe.PMIN[i][j], pe.KMIN[i][j]}};
  for (const auto& q : loads) {
    begin_row(p);
    set(Col::kTable, "pile");
    set(Col::kRow, i);
    set(Col::kPile, j);
    set(Col::kQuantity, q.name);
    set(Col::kValue, from_deck_units(q.value, units_, Quantity::kForce));
    set_case(names, q.code);
    set(Col::kUnit, unit_name(units_, Quantity::kForce));
    set(Col::kCombination, names.combination(q.code));
    end_row();
  }
  const PileUse u = pile_use(pe, *r.lateral, *r.capacities, i, j);
  // One row: the pile, the quantity, the value (or none), its case, a
  // message, the unit.
  const auto row = [&](const char* quantity, const std::string& value, int code,
                       const char* message, const char* unit) {
    begin_row(p);
    set(Col::kTable, "pile");
    set(Col::kRow, i);
    set(Col::kPile, j);
    set(Col::kQuantity, quantity);
    set(Col::kValue, value);
    set_case(names, code);
    set(Col::kMessage, message);
    set(Col::kUnit, unit);
    set(Col::kCombination, names.combination(code));
    end_row();
  };
  row("max_lateral", shortest(from_deck_units(u.lateral, units_, Quantity::kForce)), u.KL, "",
      unit_name(units_, Quantity::kForce));
  if (!r.capacities->any(p.NROW)) return;
  const char* over = "over capacity";
  if (u.capacity.has_compression)
    row("compression_utilisation", shortest(u.UC), u.KC, u.over_compression ? over : "", "ratio");
  if (u.capacity.has_tension)
    row("tension_utilisation", shortest(u.UT), u.KT, u.over_tension ? over : "", "ratio");
  else if (u.tension_without_capacity)
    row("tension_utilisation", "", u.KT, "in tension, no tension capacity", "ratio");
  if (u.capacity.has_lateral)
    row("lateral_utilisation", shortest(u.UL), u.KL, u.over_lateral ? over : "", "ratio");
}

/// The rows of one pile row or column: four quantities of every load set.
void CsvWriter::section_rows(const Problem& p, const ProblemResults& r, const char* table,
                             int index) {
  const bool is_row = table[0] == 'r';
  for (std::size_t k = 0; k < r.sets.size(); ++k) {
    const SectionEnvelope& s = is_row ? r.sets[k].row[index] : r.sets[k].col[index];
    const float v[] = {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX};
    const int code[] = {s.KMMAX, s.KMMIN, s.KVLMAX, s.KVRMAX};
    for (int q = 0; q < 4; ++q) {
      begin_row(p);
      set(Col::kTable, table);
      set(is_row ? Col::kRow : Col::kColumn, index);
      set(Col::kGroup, static_cast<int>(k + 1));
      set(Col::kQuantity, kSectionQuantities[q]);
      set(Col::kValue, from_deck_units(v[q], units_, kSectionKinds[q]));
      set_case(*r.cases, code[q]);
      set(Col::kUnit, unit_name(units_, kSectionKinds[q]));
      set(Col::kCombination, r.cases->combination(code[q]));
      end_row();
    }
  }
}

/// The rows of the design sections: every section's four quantities for
/// each load set.
void CsvWriter::design_rows(const Problem& p, const ProblemResults& r) {
  const DesignEnvelopes& design = *r.design;
  for (std::size_t k = 0; k < design.at.size(); ++k) {
    const DesignSection& at = design.at[k];
    for (std::size_t set_no = 1; set_no < design.by_set.size(); ++set_no) {
      const SectionEnvelope& s = design.by_set[set_no][k];
      const float v[] = {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX};
      const int code[] = {s.KMMAX, s.KMMIN, s.KVLMAX, s.KVRMAX};
      for (int q = 0; q < 4; ++q) {
        begin_row(p);
        set(Col::kTable, "design");
        set(Col::kColumn, at.JCOL);
        set(Col::kGroup, static_cast<int>(set_no));
        set(Col::kQuantity, kSectionQuantities[q]);
        set(Col::kValue, from_deck_units(v[q], units_, kSectionKinds[q]));
        set_case(*r.cases, code[q]);
        set(Col::kUnit, unit_name(units_, kSectionKinds[q]));
        set(Col::kCombination, r.cases->combination(code[q]));
        set(Col::kSection, at.label);
        set(Col::kX, from_deck_units(at.X, units_, Quantity::kLength));
        end_row();
      }
    }
  }
}

void CsvWriter::stopped(int status, const std::string& why) {
  set(Col::kTable, "run");
  set(Col::kQuantity, "stopped");
  set(Col::kValue, status);
  set(Col::kMessage, why);
  end_row();
}

void CsvWriter::abandoned(const ProblemInput& in, Outcome why) {
  ++problem_;
  begin_row(in.problem);
  set(Col::kMessage, message_text(why));
  end_row();
  file_.flush_if_full();
}

}  // namespace pilefoot
