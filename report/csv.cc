/*
 * Turns analysis results into CSV rows that share one set of 17 columns, whatever table they come
 * from. A row is begin_row(), then field() calls in the header's order, then end_row(), which
 * fills up the columns not given; fields_ counts along the way. problem_ numbers the problems and
 * must be raised before a problem's first row. Text gathers in file_, which may flush after each
 * problem or appended part. Parts made by separate writers are joined by append_part().
 */
#include "report/csv.h"

#include <algorithm>
#include <charconv>

#include "analysis/pile_use.h"
#include "recio/encode.h"
#include "report/combination_results.h"
#include "report/page.h"
#include "report/results.h"

namespace pilefoot {

// Fields carry no names when written, so this order binds every row writer below: a column added
// in the middle means a field() call added in each of them.
const char CsvWriter::kHeader[] =
    "seq,problem,table,row,pile,column,group,quantity,value,load_group,ll_case,"
    "wl_case,message,unit,combination,section,x\r\n";

CsvWriter::CsvWriter(std::FILE* stream, std::string name) : file_(kUnit, stream, std::move(name)) {
  file_.text() = kHeader;
}

CsvWriter::CsvWriter(std::string name) : file_(kUnit, std::move(name)) { file_.text() = kHeader; }

std::unique_ptr<OutputSink> CsvWriter::part_writer(int before) const {
  auto part = std::make_unique<CsvWriter>(std::string());
  part->file_.text().clear();  // the header is this writer's
  // Counting goes on from the problems ahead of this part: with before = 4, its first problem
  // raises problem_ to 5.
  part->problem_ = before;
  part->units_ = units_;
  return part;
}

void CsvWriter::append_part(const PartText& part, int problems) {
  file_.text() += part.text;
  // Keeps the numbering right for problems this writer handles itself afterwards; parts must be
  // appended in problem order, as their rows are already numbered.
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
  // from_chars takes a minus but no plus, so a leading plus is stepped over. The whole text must
  // be used up: "-12.5" is a number and stays as it is, while "-1+2" stops after "-1" and counts
  // as a formula.
  const char* first = text.data() + (text[0] == '+');
  const auto r = std::from_chars(first, text.data() + text.size(), v);
  return !(r.ec == std::errc() && r.ptr == text.data() + text.size());
}

}  // namespace

void CsvWriter::field(std::string_view text) {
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
      // A quote inside a quoted cell is doubled, so a reader does not take it for the cell's end.
      if (c == '"') file_.text() += '"';
      file_.text() += c;
    }
    file_.text() += '"';
  }
  file_.text() += ',';
  ++fields_;
}

void CsvWriter::field(int v) {
  file_.text() += std::to_string(v);
  file_.text() += ',';
  ++fields_;
}

void CsvWriter::field(float v) {
  file_.text() += shortest(v);
  file_.text() += ',';
  ++fields_;
}

// Pads a short row with empty cells, then turns the comma after the last one into the CR of the
// line end: a row that stops at the unit, column 14, gets three empty cells. Resetting fields_
// lets the next row be padded in its turn.
void CsvWriter::end_row() {
  while (fields_ < kColumns) field("");
  file_.text().back() = '\r';  // the last field's comma
  file_.text() += '\n';
  fields_ = 0;
}

void CsvWriter::begin_row(const Problem& p) {
  field(problem_);
  field(trim_blanks(view(p.PROBNO)));
}

/// The twelve rows of one section: four quantities of each group.
void CsvWriter::section_rows(const Problem& p, const char* table, int row, int column,
                             const SectionEnvelope* by_group) {
  // The names here and the values, kinds and codes below are matched by position q, so their
  // orders must change together.
  static const char* const kQuantities[] = {"max_moment", "min_moment", "left_shear",
                                            "right_shear"};
  for (int g = 1; g <= kGroups; ++g) {
    const SectionEnvelope& s = by_group[g];
    const float v[] = {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX};
    const Quantity kind[] = {Quantity::kMoment, Quantity::kMoment, Quantity::kForce,
                             Quantity::kForce};
    const int code[] = {s.KMMAX, s.KMMIN, s.KVLMAX, s.KVRMAX};
    for (int q = 0; q < 4; ++q) {
      const DecodedCase c = decode_case(code[q]);
      begin_row(p);
      field(table);
      // Rows and columns count from 1, which leaves 0 free to mean that the cell stays empty.
      if (row)
        field(row);
      else
        field("");
      field("");
      if (column)
        field(column);
      else
        field("");
      field(g);
      field(kQuantities[q]);
      // The same kind picks the conversion here and the unit name below, so the number and its
      // unit agree.
      field(from_deck_units(v[q], units_, kind[q]));
      field(c.group);
      field(c.set);
      field(c.kase);
      field("");
      field(unit_name(units_, kind[q]));
      end_row();
    }
  }
}

void CsvWriter::analysed(const Problem& p, const Envelopes& e) {
  ++problem_;
  const PileEnvelope& pe = e.piles;
  for (int i = 1; i <= p.NROW; ++i) {
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      const struct {
        const char* name;
        float value;
        int code;
      } loads[] = {{"max_load", pe.PMAX[i][j], pe.KMAX[i][j]},
                   {"min_load", pe.PMIN[i][j], pe.KMIN[i][j]}};
      for (const auto& q : loads) {
        const DecodedCase c = decode_case(q.code);
        begin_row(p);
        field("pile");
        field(i);
        field(j);
        field("");
        field("");
        field(q.name);
        field(from_deck_units(q.value, units_, Quantity::kForce));
        field(c.group);
        field(c.set);
        field(c.kase);
        field("");
        field(unit_name(units_, Quantity::kForce));
        end_row();
      }
      // The callback writes the three case cells itself, at the point where the row needs them,
      // and returns the combination name, which belongs three cells later. Groups have no
      // combination, so it is empty.
      pile_use_rows(p, i, j, pe, e.lateral, e.capacities, [&](int code) {
        const DecodedCase c = decode_case(code);
        field(c.group);
        field(c.set);
        field(c.kase);
        return std::string();
      });
    }
  }
  // Rows and columns by group, as one table each.
  SectionEnvelope by_group[kGroups + 1];
  for (int i = 1; i <= p.NROW; ++i) {
    // The envelopes are indexed by group first, while section_rows() wants one section across the
    // groups, so they are gathered here; element 0 stays unused.
    for (int g = 1; g <= kGroups; ++g) by_group[g] = e.sections.row[g][i];
    section_rows(p, "row", i, 0, by_group);
  }
  for (int j = 1; j <= p.NCOL; ++j) {
    for (int g = 1; g <= kGroups; ++g) by_group[g] = e.sections.col[g][j];
    section_rows(p, "column", 0, j, by_group);
  }
  design_rows(p, e.design, [&](int code) {
    const DecodedCase c = decode_case(code);
    field(c.group);
    field(c.set);
    field(c.kase);
    return std::string();
  });
  file_.flush_if_full();
}

void CsvWriter::design_rows(const Problem& p, const DesignEnvelopes& design,
                            const std::function<std::string(int)>& case_fields) {
  static const char* const kQuantities[] = {"max_moment", "min_moment", "left_shear",
                                            "right_shear"};
  const Quantity kinds[] = {Quantity::kMoment, Quantity::kMoment, Quantity::kForce,
                            Quantity::kForce};
  for (std::size_t k = 0; k < design.at.size(); ++k) {
    const DesignSection& at = design.at[k];
    // Sets count from 1 and go into the group column. Their number comes from by_set, so the loop
    // serves groups and combinations alike; by_set[set][k] belongs to the section at[k].
    for (std::size_t set = 1; set < design.by_set.size(); ++set) {
      const SectionEnvelope& s = design.by_set[set][k];
      const float v[] = {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX};
      const int code[] = {s.KMMAX, s.KMMIN, s.KVLMAX, s.KVRMAX};
      for (int q = 0; q < 4; ++q) {
        begin_row(p);
        field("design");
        field("");
        field("");
        field(at.JCOL);
        field(static_cast<int>(set));
        field(kQuantities[q]);
        field(from_deck_units(v[q], units_, kinds[q]));
        // Must stand between the value and the message, because the call writes the load_group,
        // ll_case and wl_case cells; its result waits until the unit is written.
        const std::string combination = case_fields(code[q]);
        field("");
        field(unit_name(units_, kinds[q]));
        field(combination);
        field(at.label);
        field(from_deck_units(at.X, units_, Quantity::kLength));
        end_row();
      }
    }
  }
}

void CsvWriter::pile_use_rows(const Problem& p, int i, int j, const PileEnvelope& pe,
                              const LateralEnvelope& lateral, const Capacities& capacities,
                              const std::function<std::string(int)>& case_fields) {
  const PileUse u = pile_use(pe, lateral, capacities, i, j);
  // One row: the pile, the quantity, the value (or none), its case, a
  // message, the unit.
  const auto row = [&](const char* quantity, const std::string& value, int code,
                       const char* message, const char* unit) {
    begin_row(p);
    field("pile");
    field(i);
    field(j);
    field("");
    field("");
    field(quantity);
    // The value comes as text so that it can be empty; a negative number still passes
    // formula_like() without an apostrophe.
    field(value);
    const std::string combination = case_fields(code);
    field(message);
    field(unit);
    field(combination);
    end_row();
  };
  row("max_lateral", shortest(from_deck_units(u.lateral, units_, Quantity::kForce)), u.KL, "",
      unit_name(units_, Quantity::kForce));
  if (!capacities.any(p.NROW)) return;
  const char* over = "over capacity";
  // A utilisation row appears only for a kind of capacity the pile has. The exception is a pile in
  // tension without a tension capacity, which gets a row with no value and a message.
  if (u.capacity.has_compression)
    row("compression_utilisation", shortest(u.UC), u.KC, u.over_compression ? over : "", "ratio");
  if (u.capacity.has_tension)
    row("tension_utilisation", shortest(u.UT), u.KT, u.over_tension ? over : "", "ratio");
  else if (u.tension_without_capacity)
    row("tension_utilisation", "", u.KT, "in tension, no tension capacity", "ratio");
  if (u.capacity.has_lateral)
    row("lateral_utilisation", shortest(u.UL), u.KL, u.over_lateral ? over : "", "ratio");
}

void CsvWriter::analysed_combinations(const Problem& p, const std::vector<Combination>& combos,
                                      const CombinationEnvelopes& e) {
  ++problem_;
  // One row: where it stands, the value, its case, its unit, its combination.
  const auto row = [&](const char* table, int row, int pile, int column, int group,
                       const char* quantity, float value, Quantity kind, int code) {
    const CombinationCaseText c = decode_combination_case(p, combos, code);
    begin_row(p);
    field(table);
    row ? field(row) : field("");
    pile ? field(pile) : field("");
    column ? field(column) : field("");
    group ? field(group) : field("");
    field(quantity);
    field(from_deck_units(value, units_, kind));
    // The combination's number takes the load_group column here, and its name goes into the
    // combination column at the end of the row.
    field(c.combination);
    field(c.set);
    field(c.kase);
    field("");
    field(unit_name(units_, kind));
    field(combination_name(combos, code));
    end_row();
  };
  // The case's three fields, and its combination's name.
  const auto case_fields = [&](int code) {
    const CombinationCaseText c = decode_combination_case(p, combos, code);
    field(c.combination);
    field(c.set);
    field(c.kase);
    return combination_name(combos, code);
  };
  const PileEnvelope& pe = e.piles;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      row("pile", i, j, 0, 0, "max_load", pe.PMAX[i][j], Quantity::kForce, pe.KMAX[i][j]);
      row("pile", i, j, 0, 0, "min_load", pe.PMIN[i][j], Quantity::kForce, pe.KMIN[i][j]);
      pile_use_rows(p, i, j, pe, e.lateral, e.capacities, case_fields);
    }
  const auto sections = [&](const char* table, int i, int j, const SectionEnvelope& s, int k) {
    row(table, i, 0, j, k, "max_moment", s.MMAX, Quantity::kMoment, s.KMMAX);
    row(table, i, 0, j, k, "min_moment", s.MMIN, Quantity::kMoment, s.KMMIN);
    row(table, i, 0, j, k, "left_shear", s.VLMAX, Quantity::kForce, s.KVLMAX);
    row(table, i, 0, j, k, "right_shear", s.VRMAX, Quantity::kForce, s.KVRMAX);
  };
  const int n = static_cast<int>(combos.size());
  // k is the combination's number as printed, from 1, while its envelope stands at k - 1.
  for (int i = 1; i <= p.NROW; ++i)
    for (int k = 1; k <= n; ++k) sections("row", i, 0, e.row[k - 1][i], k);
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j)
    for (int k = 1; k <= n; ++k) sections("column", 0, j, e.col[k - 1][j], k);
  design_rows(p, e.design, case_fields);
  file_.flush_if_full();
}

void CsvWriter::stopped(int status, const std::string& why) {
  // This row belongs to the run, so the sequence and problem cells stay empty and problem_ is
  // untouched. The empty cells place the status under value and the reason under message.
  field("");
  field("");
  field("run");
  for (int k = 0; k < 4; ++k) field("");
  field("stopped");
  field(status);
  for (int k = 0; k < 3; ++k) field("");
  field(why);
  end_row();
}

void CsvWriter::abandoned(const Problem& p, Outcome why) {
  // An abandoned problem still takes a number, so the ones after it keep their place in the
  // sequence. Two cells from begin_row() and ten empty ones bring the message to column 13.
  ++problem_;
  begin_row(p);
  for (int k = 0; k < 10; ++k) field("");
  field(message_text(why));
  field("");
  end_row();
  file_.flush_if_full();
}

}  // namespace pilefoot
