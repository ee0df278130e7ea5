/*
 * Turns the results of each problem into CSV text, appended to the buffer of a text output. A
 * table's routine begins a row, sets its columns from left to right and ends it; the count of
 * fields so far turns skipped columns into empty ones, so columns must be set in the order of the
 * enum. The problem counter must advance before a problem's rows are begun, since each row reads
 * its sequence number from it. Problems may also be written by separate part writers, whose text
 * is then appended here in problem order.
 */
#include "report/csv.h"

#include <algorithm>
#include <charconv>

#include "analysis/pile_use.h"
#include "analysis/walk.h"
#include "recio/encode.h"
#include "report/page.h"
#include "report/results.h"

namespace pilefoot {

const char* const CsvWriter::kColumnNames[] = {
    "seq",         "problem", "table",      "row",     "pile",    "column",      "group",
    "quantity",    "value",   "load_group", "ll_case", "wl_case", "message",     "unit",
    "combination", "section", "x",          "y",       "case",    "limit_state", "direction"};
// The array is declared without a size, so this catches a column added to the enum without a name
// here, or the reverse. It checks the count, not the order, which must be kept in step by hand.
static_assert(std::size(CsvWriter::kColumnNames) == CsvWriter::kColumns);

const std::string& CsvWriter::header() {
  // Built once, on the first call. The text is empty just before the first name, so that name
  // alone gets no comma in front.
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

// The part starts its count at `before`, and analysed() and abandoned() add one before writing:
// with 3 problems before it, its first row carries 4.
std::unique_ptr<OutputSink> CsvWriter::part_writer(int before) const {
  auto part = std::make_unique<CsvWriter>(std::string());
  part->file_.text().clear();  // the header is this writer's
  part->problem_ = before;
  part->units_ = units_;
  return part;
}

// The part's rows already carry their final sequence numbers, so parts must come in problem order.
// The counter is moved on for what follows: at 3, a part of 2 problems makes the next one 6.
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
  // from_chars takes a leading minus but no leading plus, so a plus is stepped over. "-5" parses
  // to its end and is a number; "-5a" stops at the "a" and counts as a formula.
  const char* first = text.data() + (text[0] == '+');
  const auto r = std::from_chars(first, text.data() + text.size(), v);
  return !(r.ec == std::errc() && r.ptr == text.data() + text.size());
}

}  // namespace

void CsvWriter::set(Col c, std::string_view text) {
  // After the table (column 2) fields_ is 3, so setting the quantity (column 7) first writes four
  // commas for the columns between. For a column already passed the loop does nothing and the text
  // would land in a later column.
  for (; fields_ < static_cast<int>(c); ++fields_) file_.text() += ',';
  // A text cell that reads as a formula is written as text: a leading
  // apostrophe, as spreadsheets take it.
  if (formula_like(text)) {
    // The apostrophe goes on before the quoting, so that it ends up inside the quotes: =A1,2 is
    // written as "'=A1,2".
    std::string quoted = "'";
    quoted += text;
    field_text(quoted);
    return;
  }
  field_text(text);
}

void CsvWriter::field_text(std::string_view text) {
  std::string& out = file_.text();
  const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
  if (std::none_of(text.begin(), text.end(), special)) {
    out += text;
  } else {
    // Quoted, each quote doubled: the runs between quotes appended whole.
    out += '"';
    // For a"b the first turn finds the quote at 1, appends a" and one more quote, and goes on from
    // 2; the second finds none and appends b. A text that ends in a quote leaves an empty last
    // run, which appends nothing.
    for (std::size_t k = 0;;) {
      const std::size_t q = text.find('"', k);
      out.append(text, k, q == std::string_view::npos ? std::string_view::npos : q + 1 - k);
      if (q == std::string_view::npos) break;
      out += '"';
      k = q + 1;
    }
    out += '"';
  }
  out += ',';
  ++fields_;
}

// Skips both the formula test and the quoting, so a negative number stays a plain number.
void CsvWriter::number_text(Col c, std::string_view text) {
  std::string& out = file_.text();
  for (; fields_ < static_cast<int>(c); ++fields_) out += ',';
  out += text;
  out += ',';
  ++fields_;
}

void CsvWriter::set(Col c, int v) {
  // to_chars writes no terminating null, so the text is bounded by the pointer it returns.
  char b[16];
  number_text(c, {b, std::to_chars(b, b + sizeof b, v).ptr});
}

void CsvWriter::set(Col c, float v) {
  char b[32];  // as shortest(v)
  number_text(c, {b, std::to_chars(b, b + sizeof b, v).ptr});
}

void CsvWriter::end_row() {
  // Every field, empty or not, leaves a comma behind it, so after the padding the last character
  // is a comma, which becomes the carriage return. The row must still be in the buffer here, which
  // is why flushes come between rows.
  for (; fields_ < kColumns; ++fields_) file_.text() += ',';
  file_.text().back() = '\r';  // the last field's comma
  file_.text() += '\n';
  fields_ = 0;
}

void CsvWriter::begin_row(const Problem& p) {
  set(Col::kSeq, problem_);
  set(Col::kProblem, trim_blanks(view(p.PROBNO)));
}

const std::string& CsvWriter::words(const CaseNames& names, int code) {
  // One lookup both finds and inserts; the words are built the first time a code is seen. Code 0
  // stands for no case and gives an empty text.
  auto [at, added] = words_.try_emplace(code);
  if (added) at->second = code ? names.words(code) : std::string();
  return at->second;
}

// The case and the limit state come after the position columns, so those must be set before this
// call.
void CsvWriter::end_case_row(const CaseNames& names, int code, LimitState state) {
  set(Col::kCase, words(names, code));
  if (state != LimitState::kNone) set(Col::kLimitState, limit_state_name(state));
  end_row();
}

// Splits the code into group, live-load set and case: 12302 gives 3, 12 and 2. The combination is
// left to the callers, because the message and the unit lie between in column order.
void CsvWriter::set_case(const CaseNames& names, int code) {
  const CaseFields c = names.fields(code);
  set(Col::kLoadGroup, c.group);
  set(Col::kLlCase, c.set);
  set(Col::kWlCase, c.kase);
}

namespace {

// Indexed together with kSectionKinds and with the value and code arrays of section_rows and
// design_rows; all four must keep the same order.
const char* const kSectionQuantities[] = {"max_moment", "min_moment", "left_shear", "right_shear"};

const Quantity kSectionKinds[] = {Quantity::kMoment, Quantity::kMoment, Quantity::kForce,
                                  Quantity::kForce};

}  // namespace

/// The label of the section of pile row `index` (or column): "R3", "C2",
/// or "R3+C2" where a row and a column share one position, as walked.
std::string section_label(const SectionPlan* plan, bool is_row, int index) {
  if (plan)
    for (int k = 0; k < plan->count; ++k) {
      const Section& s = plan->at[k];
      // A section that is both a row and a column answers to either index, so its row and its
      // column get the same label.
      const bool row = s.KIND != kColumn, column = s.KIND != kRow;
      if (is_row ? !(row && s.IROW == index) : !(column && s.JCOL == index)) continue;
      std::string label = row ? "R" + std::to_string(s.IROW) : "";
      if (column) label += (row ? "+C" : "C") + std::to_string(s.JCOL);
      return label;
    }
  // Reached without a plan, or when the plan holds no section of that index.
  return (is_row ? "R" : "C") + std::to_string(index);
}

void CsvWriter::analysed(const ProblemInput& in, const ProblemResults& r) {
  ++problem_;
  // The words belong to the case names of one problem, so none may carry over to the next.
  words_.clear();
  const Problem& p = in.problem;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) pile_rows(p, r, i, j);
  for (int i = 1; i <= p.NROW; ++i) section_rows(p, r, "row", i);
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) section_rows(p, r, "column", j);
  // The design envelopes are dereferenced without a test, so the results must hold them; the pile
  // group and the cap may be absent.
  design_rows(p, r);
  if (r.group3d) group3d_rows(p, r);
  if (r.cap) cap_rows(p, r);
  file_.flush_if_full();
}

void CsvWriter::load_rows(const Problem& p, const CaseNames& names, const char* table, int set_no,
                          const PileEnvelope& pe, int i, int j, LimitState state) {
  const struct {
    const char* name;
    float value;
    int code;
  } loads[] = {{"max_load", pe.PMAX[i][j], pe.KMAX[i][j]},
               {"min_load", pe.PMIN[i][j], pe.KMIN[i][j]}};
  for (const auto& q : loads) {
    begin_row(p);
    set(Col::kTable, table);
    set(Col::kRow, i);
    set(Col::kPile, j);
    // Set 0 means the rows belong to no single load set, and the group column stays empty.
    if (set_no) set(Col::kGroup, set_no);
    set(Col::kQuantity, q.name);
    set(Col::kValue, from_deck_units(q.value, units_, Quantity::kForce));
    set_case(names, q.code);
    set(Col::kUnit, unit_name(units_, Quantity::kForce));
    set(Col::kCombination, names.combination(q.code));
    // Position columns come after the combination and before the case in words.
    pile_position(p, i, j);
    end_case_row(names, q.code, state);
  }
}

void CsvWriter::use_rows(const Problem& p, const ProblemResults& r, const char* table, int i, int j,
                         const PileUse& u, bool states) {
  const CaseNames& names = *r.cases;
  // One row: the pile, the quantity, the value (or none), its case, a
  // message, the unit, the limit state whose resistance it is against.
  const auto row = [&](const char* quantity, const std::string& value, int code,
                       const char* message, const char* unit, LimitState state) {
    begin_row(p);
    set(Col::kTable, table);
    set(Col::kRow, i);
    set(Col::kPile, j);
    set(Col::kQuantity, quantity);
    set(Col::kValue, value);
    set_case(names, code);
    set(Col::kMessage, message);
    set(Col::kUnit, unit);
    set(Col::kCombination, names.combination(code));
    pile_position(p, i, j);
    // Without limit states the column stays empty, whatever state the pile's use carries.
    end_case_row(names, code, states ? state : LimitState::kNone);
  };
  // Values come as text here because one of the rows below has none. A negative number still gets
  // no apostrophe, as it parses whole.
  row("max_lateral", shortest(from_deck_units(u.lateral, units_, Quantity::kForce)), u.KL, "",
      unit_name(units_, Quantity::kForce), u.SL);
  if (!r.capacities->any(p.NROW)) return;
  const char* over = "over capacity";
  if (u.capacity.has_compression)
    row("compression_utilisation", shortest(u.UC), u.KC, u.over_compression ? over : "", "ratio",
        u.SC);
  // A pile in tension without a tension capacity has no ratio to show, so it gets a row with an
  // empty value and a message.
  if (u.capacity.has_tension)
    row("tension_utilisation", shortest(u.UT), u.KT, u.over_tension ? over : "", "ratio", u.ST);
  else if (u.tension_without_capacity)
    row("tension_utilisation", "", u.KT, "in tension, no tension capacity", "ratio", u.ST);
  if (u.capacity.has_lateral)
    row("lateral_utilisation", shortest(u.UL), u.KL, u.over_lateral ? over : "", "ratio", u.SL);
}

/// A pile's largest and smallest load, its largest horizontal share, and
/// its utilisations where capacities are given; under combinations the
/// same of each combination, and of each limit state.
void CsvWriter::pile_rows(const Problem& p, const ProblemResults& r, int i, int j) {
  const CaseNames& names = *r.cases;
  load_rows(p, names, "pile", 0, *r.piles, i, j, LimitState::kNone);
  use_rows(p, r, "pile", i, j, pile_use(r, i, j), !r.states.empty());
  // Sets are numbered from 1 in the group column, and a set without pile envelopes gives no rows.
  for (std::size_t k = 0; k < r.sets.size(); ++k)
    if (r.sets[k].piles)
      load_rows(p, names, "pile_by_combination", static_cast<int>(k + 1), *r.sets[k].piles, i, j,
                r.sets[k].state);
  for (const StateEnvelope& st : r.states) {
    load_rows(p, names, "pile_by_limit_state", 0, *st.piles, i, j, st.state);
    use_rows(p, r, "pile_by_limit_state", i, j,
             pile_use(*st.piles, *st.lateral, *r.capacities, i, j, st.state), true);
  }
}

/// The rows of one pile row or column: four quantities of every load set.
void CsvWriter::section_rows(const Problem& p, const ProblemResults& r, const char* table,
                             int index) {
  // The table's name also picks the envelopes, by its first letter, so "row" and "column" are the
  // names to pass.
  const bool is_row = table[0] == 'r';
  const std::string label = section_label(r.plan, is_row, index);
  const float x =
      from_deck_units(is_row ? p.XROW[index] : p.XCOL[index], units_, Quantity::kLength);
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
      set(Col::kSection, label);
      set(Col::kX, x);
      end_case_row(*r.cases, code[q], r.sets[k].state);
    }
  }
}

void CsvWriter::pile_position(const Problem& p, int i, int j) {
  set(Col::kX, from_deck_units(p.XROW[i], units_, Quantity::kLength));
  set(Col::kY, from_deck_units(p.YPILE[i][j], units_, Quantity::kLength));
}

/// The rows of the design sections: every section's four quantities for
/// each load set.
void CsvWriter::design_rows(const Problem& p, const ProblemResults& r) {
  const DesignEnvelopes& design = *r.design;
  for (std::size_t k = 0; k < design.at.size(); ++k) {
    const DesignSection& at = design.at[k];
    // Starts at 1: the index is the set's number, so entry 0 is passed over. Within a set, entry k
    // belongs to section k of design.at.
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
        end_case_row(*r.cases, code[q]);
      }
    }
  }
}

// No row is begun, so the sequence and problem numbers stay empty: the row is about the run, not a
// problem.
void CsvWriter::stopped(int status, const std::string& why) {
  set(Col::kTable, "run");
  set(Col::kQuantity, "stopped");
  set(Col::kValue, status);
  set(Col::kMessage, why);
  end_row();
}

void CsvWriter::abandoned(const ProblemInput& in, Outcome why) {
  // An abandoned problem takes a sequence number too, so later problems keep their place in the
  // deck.
  ++problem_;
  begin_row(in.problem);
  set(Col::kMessage, message_text(why));
  end_row();
  file_.flush_if_full();
}

}  // namespace pilefoot
