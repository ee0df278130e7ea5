/*
 * Builds the JSON text of a run in the buffer of `file_`, one problem at a time. Each problem goes
 * through begin_problem(), which writes the head on first use and leaves the problem's object
 * open; analysed() or abandoned() then adds the rest to the same buffer and closes it. A part
 * writer produces problem lines only, numbered on from the count it was given, so append_part()
 * must take the parts in run order with their right counts. The run's data and the units have to
 * be set before the first problem, because the head states them once. stopped() only records;
 * end_document() closes what head() left open.
 */
#include "report/json.h"

#include <algorithm>

#include "analysis/cap_walk.h"
#include "analysis/pile_use.h"
#include "model/field_table.h"
#include "model/load_kinds.h"
#include "recio/json_text.h"
#include "recio/word.h"
#include "report/csv.h"
#include "report/json_values.h"
#include "report/page.h"
#include "report/value_flags.h"

namespace pilefoot {
namespace {

// Paired by index with kQuantityNames, and head() runs over exactly four of each: a quantity added
// here needs its name there and a higher bound in that loop.
constexpr Quantity kQuantities[] = {Quantity::kLength, Quantity::kForce, Quantity::kMoment,
                                    Quantity::kUnitWeight};
constexpr const char* kQuantityNames[] = {"length", "force", "moment", "unit_weight"};

/// The text of a slot kept in words of the card: its blanks trimmed.
std::string words_text(const Slot& s) {
  // The words are joined first and trimmed after, so that blanks where two words meet inside the
  // text are kept.
  std::string text;
  for (int k = 0; k < s.nwords; ++k) text += view(s.words[k]);
  return std::string(trim_blanks(text));
}

// The title's words are counted from 1, unlike the words of a slot, which are counted from 0.
std::string title_of(const Problem& p) {
  std::string title;
  for (int k = 1; k <= kTitleWords; ++k) title += view(p.TITLE[k]);
  return std::string(trim_blanks(title));
}

/// The values of an array field of table `i`: a pair, one a column, one a
/// pile.
int values_of(const ProblemInput& in, const FieldDef& f, int i) {
  // For piles both the row and the count are clamped: the first keeps the lookup within NPILE, the
  // second keeps a loop over the result within kMaxPiles. A field of a single value gets 0, which
  // value() does not use.
  switch (f.shape) {
    case Shape::kPair: return 2;
    case Shape::kPerColumn: return count_of(in, TableId::kColumn);
    case Shape::kPerPile:
      return std::clamp(in.problem.NPILE[std::clamp(i, 0, kMaxRows)], 0, kMaxPiles);
    default: return 0;
  }
}

/// The inputs of the problem, echoed: the problem file's tables and keys
/// as the field table has them, every real with its unit.
class InputEcho {
 public:
  // Borrows the text and the problem, which must both outlive the echo.
  InputEcho(JsonText& j, const ProblemInput& in, UnitSystem u) : j_(j), in_(in), u_(u) {}

  /// The members of table `t`'s table `i` (the object is the caller's).
  void members(const TableDef& t, int i) {
    // A combination keyed by kind takes none of the old keys' factors.
    bool by_kind = false;
    // This pass has to end before the first member is written: a plain factor may stand ahead of
    // the kind factors in the field table, and by then it must be known whether to skip it.
    for (const FieldDef* f : table_fields(t))
      if (f->kind == ValueKind::kKindFactors) {
        const Slot s = slot(const_cast<ProblemInput&>(in_), *f, t.id, i, 0);
        by_kind = s.combination && s.combination->by_kind();
      }
    // Counts are not echoed as keys, nor are the fields of kFile. What remains goes to one of
    // three helpers, each of which may write nothing; table() comes back here for the table it
    // finds.
    for (const FieldDef* f : table_fields(t)) {
      if (f->kind == ValueKind::kCount || f->table == TableId::kFile) continue;
      if (by_kind && f->kind == ValueKind::kFactor) continue;
      if (f->kind == ValueKind::kTable) {
        table(*f, t.id, i);
      } else if (f->kind == ValueKind::kKindFactors) {
        kind_factors(*f, t.id, i);
      } else {
        value(*f, t.id, i);
      }
    }
  }

 private:
  /// A table within table `i`: an array of them, or one, left out where it
  /// holds nothing.
  void table(const FieldDef& f, TableId parent, int i) {
    // Only a table that stands in this one: a table that takes another's
    // keys (a limit state's resistances) does not take its tables.
    const TableDef* sub = nullptr;
    // The parent is compared as well as the field, so that a table of the same field under another
    // parent is not taken. kLoads is passed over, and a field left without a table here gets no
    // key at all.
    for (const TableDef& t : tables())
      if (t.field == f.id && t.parent == parent && t.id != TableId::kLoads) sub = &t;
    if (!sub) return;
    if (sub->array) {
      j_.key(f.key).begin_array();
      // An array keeps its key even with a count of 0 and then stands as an empty array; only a
      // single table is dropped when empty. Its tables are numbered from 1.
      for (int k = 1; k <= count_of(in_, sub->id); ++k) {
        j_.begin_object();
        members(*sub, k);
        j_.end_object();
      }
      j_.end_array();
      return;
    }
    // One table: of the problem, or one an instance of the table it is in
    // (a row's resistances are the row's).
    std::string text;
    // The table is written to a string of its own because a key once in `j_` cannot be taken back:
    // only when the string is more than an empty object do key and text go in.
    JsonText inner(text);
    inner.begin_object();
    InputEcho(inner, in_, u_).members(*sub, sub->parent == TableId::kProblem ? 0 : i);
    inner.end_object();
    if (text != "{}") j_.key(f.key).raw(text);
  }

  // The factors become members of the enclosing table's object, each under the name of its load
  // kind, with no object of their own. `factor` and load_kinds() share one index, and kinds not
  // given are left out.
  void kind_factors(const FieldDef& f, TableId t, int i) {
    const Slot s = slot(const_cast<ProblemInput&>(in_), f, t, i, 0);
    if (!s.combination) return;
    for (std::size_t k = 0; k < load_kinds().size(); ++k) {
      const KindFactor& x = s.combination->factor[k];
      if (!x.given) continue;
      // A factor read as a single is written as one: 0.9, not 0.8999999761581421.
      const auto factor = [&](double v) {
        // The test is a round trip: a value that came from a float survives it and is written as a
        // float. A double 0.9 is changed by it, so it is written at full precision.
        if (static_cast<double>(static_cast<float>(v)) == v)
          j_.real(static_cast<float>(v));
        else
          j_.real(v);
      };
      j_.key(load_kinds()[k].name);
      // Equal factors give one number; otherwise the order is largest, then smallest, as 1.25 and
      // 0.9 give [1.25,0.9].
      if (x.max == x.min) {
        factor(x.max);
      } else {
        j_.begin_array();
        factor(x.max);
        factor(x.min);
        j_.end_array();
      }
    }
  }

  // Text, choices, flags and pairs are dealt with first and return; only reals reach the end. Each
  // test for a missing value comes before its key is written, since a key without a value would
  // break the object.
  void value(const FieldDef& f, TableId t, int i) {
    ProblemInput& in = const_cast<ProblemInput&>(in_);  // the slots only read
    if (f.kind == ValueKind::kText) {
      const Slot s = slot(in, f, t, i, 0);
      if (s.words) j_.key(f.key).string(words_text(s));
      if (s.text) j_.key(f.key).string(*s.text);
      return;
    }
    if (f.kind == ValueKind::kChoice) {
      const Slot s = slot(in, f, t, i, 0);
      if (!s.choice || !f.choices) return;
      // The stored number less `choice_base` is the index into the names: with base 1, a stored 2
      // gives index 1, the second name. The list ends at a null pointer, so it is counted first,
      // and a number outside it writes nothing.
      const int k = static_cast<int>(*s.choice) - f.choice_base;
      int n = 0;
      while (f.choices[n]) ++n;
      if (k >= 0 && k < n) j_.key(f.key).string(f.choices[k]);
      return;
    }
    if (f.kind == ValueKind::kFlag) {
      const Slot s = slot(in, f, t, i, 0);
      // A flag without a `given` mark is written whatever its value; one with a mark only where
      // the mark is set.
      if (s.flag && (!s.given || *s.given)) j_.key(f.key).boolean(*s.flag);
      return;
    }
    if (f.shape == Shape::kPairs) {
      pairs(f, t, i);
      return;
    }
    const bool array = f.shape != Shape::kOne;
    const int n = values_of(in_, f, i);
    // The first slot decides for the whole field whether it was given: slot 1 of an array, slot 0
    // of a single value.
    const Slot first = slot(in, f, t, i, array ? 1 : 0);
    if (!first.real) return;
    if (first.given && !*first.given) return;
    // Such a field must be above 0, so where no mark tells whether it was given, a 0 can only mean
    // that it was not.
    if (f.bounds == Limit::kAbove0 && !first.given && *first.real == 0) return;  // not given
    // A factor at a default other than 0 (the cap's lambda) is not given.
    if (f.kind == ValueKind::kFactor && f.initial != 0 && *first.real == f.initial) return;
    j_.key(f.key);
    // A factor has no unit, so it is written as a bare number rather than as an object of value
    // and unit.
    if (f.kind == ValueKind::kFactor) {
      j_.real(*first.real);
      return;
    }
    j_.begin_object().key("value");
    if (!array) {
      j_.decimal(decimal_in(*first.real, u_, f.quantity));
    } else {
      j_.begin_array();
      for (int k = 1; k <= n; ++k) {
        const Slot s = slot(in, f, t, i, k);
        // An element without a value still takes its place, so that entry k stays that of column
        // or pile k.
        j_.decimal(s.real ? decimal_in(*s.real, u_, f.quantity) : "nan");
      }
      j_.end_array();
    }
    j_.key("unit").string(unit_name(u_, f.quantity)).end_object();
  }

  /// A batter: one pair for the table, or in a row one a pile.
  void pairs(const FieldDef& f, TableId t, int i) {
    ProblemInput& in = const_cast<ProblemInput&>(in_);
    // Slots 1 and 2 hold the table's pair, and the piles' pairs follow from slot 3: pile k has
    // slots 2k+1 and 2k+2, so pile 2 has 5 and 6. The first pile's mark speaks for all of them,
    // and in a row they take precedence over the common pair.
    const Slot whole = slot(in, f, t, i, 1), own = slot(in, f, t, i, 3);
    const int n = t == TableId::kRow ? std::clamp(in_.problem.NPILE[i], 0, kMaxPiles) : 0;
    const bool each = own.given && *own.given && n > 0;
    if (!each && !(whole.given && *whole.given)) return;
    const auto pair = [&](int j) {
      j_.begin_array();
      for (int k = j; k <= j + 1; ++k)
        j_.decimal(decimal_in(*slot(in, f, t, i, k).real, u_, f.quantity));
      j_.end_array();
    };
    j_.key(f.key).begin_object().key("value");
    if (each) {
      j_.begin_array();
      for (int k = 1; k <= n; ++k) pair(2 * k + 1);
      j_.end_array();
    } else {
      pair(1);
    }
    j_.key("unit").string(unit_name(u_, f.quantity)).end_object();
  }

  JsonText& j_;
  const ProblemInput& in_;
  UnitSystem u_;
};

// A row, a column and a design section all take their four values from here, so their objects have
// the same members.
void section_values(JsonText& j, const SectionEnvelope& s, UnitSystem u, const CaseNames& names) {
  json_governed(j, "max_moment", s.MMAX, u, Quantity::kMoment, names, s.KMMAX);
  json_governed(j, "min_moment", s.MMIN, u, Quantity::kMoment, names, s.KMMIN);
  json_governed(j, "left_shear", s.VLMAX, u, Quantity::kForce, names, s.KVLMAX);
  json_governed(j, "right_shear", s.VRMAX, u, Quantity::kForce, names, s.KVRMAX);
}

// `over` comes from the caller and is not worked out from `ratio` here. The case is given in words
// only, and the limit state is left out where there is none.
void utilisation(JsonText& j, const char* name, float ratio, int code, bool over, LimitState s,
                 const CaseNames& names) {
  j.key(name).begin_object();
  j.key("ratio").real(ratio).key("over").boolean(over);
  j.key("words").string(names.words(code));
  if (s != LimitState::kNone) j.key("limit_state").string(limit_state_name(s));
  j.end_object();
}

/// A pile's largest and smallest load, with their cases.
void pile_loads(JsonText& j, const PileEnvelope& e, int i, int k, UnitSystem u,
                const CaseNames& names) {
  json_governed(j, "max_load", e.PMAX[i][k], u, Quantity::kForce, names, e.KMAX[i][k]);
  json_governed(j, "min_load", e.PMIN[i][k], u, Quantity::kForce, names, e.KMIN[i][k]);
}

/// Every pile of the problem: its place, its loads, its largest horizontal
/// share and its utilisations (`use` says of which envelope).
template <typename Use>
void pile_list(JsonText& j, const Problem& p, const ProblemResults& r, const PileEnvelope& e,
               UnitSystem u, Use use) {
  const CaseNames& names = *r.cases;
  // Asked once for the whole problem: either every pile gets a utilisation object or none does.
  // Within it, a ratio appears only where that pile has the capacity.
  const bool capacities = r.capacities->any(p.NROW);
  j.begin_array();
  for (int i = 1; i <= p.NROW; ++i)
    for (int k = 1; k <= p.NPILE[i]; ++k) {
      j.begin_object();
      j.key("row").integer(i).key("pile").integer(k);
      j.key("x").real(from_deck_units(p.XROW[i], u, Quantity::kLength));
      j.key("y").real(from_deck_units(p.YPILE[i][k], u, Quantity::kLength));
      pile_loads(j, e, i, k, u, names);
      // `use` must look at the same envelope as `e`, or the loads and the utilisations of a pile
      // would belong to different load sets.
      const PileUse x = use(i, k);
      json_governed(j, "max_lateral", x.lateral, u, Quantity::kForce, names, x.KL);
      if (capacities) {
        j.key("utilisation").begin_object();
        if (x.capacity.has_compression)
          utilisation(j, "compression", x.UC, x.KC, x.over_compression, x.SC, names);
        if (x.capacity.has_tension)
          utilisation(j, "tension", x.UT, x.KT, x.over_tension, x.ST, names);
        if (x.capacity.has_lateral)
          utilisation(j, "lateral", x.UL, x.KL, x.over_lateral, x.SL, names);
        // Written as true or false for every pile, since a pile without a tension capacity has no
        // tension ratio to show its tension.
        j.key("in_tension_without_capacity").boolean(x.tension_without_capacity);
        j.end_object();
      }
      j.end_object();
    }
  j.end_array();
}

}  // namespace

// Writes a bare object, so the caller must have written a key just before. The code is given both
// as its separate numbers and in words.
void json_case(JsonText& j, const CaseNames& names, int code) {
  const CaseFields c = names.fields(code);
  j.begin_object();
  j.key("load_group").integer(c.group).key("ll_case").integer(c.set).key("wl_case").integer(c.kase);
  j.key("words").string(names.words(code));
  j.key("combination").string(names.combination(code));
  j.end_object();
}

// Expects `v` in the deck's units and converts it here; a value already converted would be
// converted twice.
void json_governed(JsonText& j, const char* name, float v, UnitSystem u, Quantity q,
                   const CaseNames& names, int code) {
  j.key(name).begin_object();
  j.key("value").real(from_deck_units(v, u, q));
  j.key("case");
  json_case(j, names, code);
  j.end_object();
}

JsonWriter::JsonWriter(std::FILE* stream, std::string name)
    : file_(kUnit, stream, std::move(name)) {}

JsonWriter::JsonWriter(std::string name) : file_(kUnit, std::move(name)) {}

// `before` is the number of problems ahead of the part, so with 2 its first problem gets number 3
// and a leading comma. The deck, date and time are not handed on, because only the head uses them
// and a part writes none.
std::unique_ptr<OutputSink> JsonWriter::part_writer(int before) const {
  auto part = std::make_unique<JsonWriter>(std::string());
  part->part_ = true;
  part->problem_ = before;
  part->units_ = units_;
  return part;
}

void JsonWriter::begin_run(const std::string& input, const RunStamp& stamp) {
  input_ = input;
  // The length is that of the whole field, so no closing null is relied on.
  date_ = std::string(trim_blanks(std::string_view(stamp.IDATE, sizeof stamp.IDATE)));
  time_ = std::string(trim_blanks(std::string_view(stamp.ITIME, sizeof stamp.ITIME)));
}

// Leaves the outer object and the problems array open. Both are closed by hand in end_document(),
// so the two functions must be changed together.
void JsonWriter::head() {
  if (headed_ || part_) return;
  headed_ = true;
  JsonText j(file_.text());
  j.set_lines(1);
  j.begin_object();
  j.key("format").string(kFormat).key("version").integer(kVersion);
  j.key("input").string(input_).key("date").string(date_).key("time").string(time_);
  j.key("units").begin_object().key("system").string(unit_system_name(units_));
  for (int q = 0; q < 4; ++q) j.key(kQuantityNames[q]).string(unit_name(units_, kQuantities[q]));
  j.end_object();
  file_.text() += ",\n  \"problems\": [";
}

// The head comes first because a part may be the first text of the document. The part brings its
// own commas; the count is raised so that later numbering goes on from it and end_document() knows
// there were problems.
void JsonWriter::append_part(const PartText& part, int problems) {
  head();
  file_.text() += part.text;
  problem_ += problems;
  file_.flush_if_full();
}

void JsonWriter::begin_problem(const ProblemInput& in, const char* status) {
  head();
  ++problem_;
  std::string& out = file_.text();
  // The separator stands before a problem, not after it, so no problem has to know whether another
  // follows. It depends on the number just raised, which is why a part's first problem can already
  // need a comma.
  out += problem_ == 1 ? "\n    " : ",\n    ";
  JsonText j(out);
  j.begin_object();
  j.key("seq").integer(problem_);
  j.key("number").string(trim_blanks(view(in.problem.PROBNO)));
  j.key("title").string(title_of(in.problem));
  j.key("status").string(status);
}

void JsonWriter::analysed(const ProblemInput& in, const ProblemResults& r) {
  begin_problem(in, "analysed");
  // The problem's object is open: its members follow on the same line.
  JsonText j(file_.text(), 1, false);
  const Problem& p = in.problem;
  const CaseNames& names = *r.cases;
  j.key("message").null();
  j.key("input").begin_object();
  InputEcho(j, in, units_).members(table_def(TableId::kProblem), 0);
  j.end_object();
  j.key("load_sets").string(r.combinations ? "combinations" : "groups");

  j.key("piles");
  // These are the envelopes over the whole run of load sets; those of a single limit state follow
  // further down, through the same function.
  pile_list(j, p, r, *r.piles, units_, [&](int i, int k) { return pile_use(r, i, k); });
  const bool capacities = r.capacities->any(p.NROW);

  j.key("sets").begin_array();
  for (std::size_t k = 0; k < r.sets.size(); ++k) {
    const LoadSet& set = r.sets[k];
    j.begin_object();
    j.key("number").integer(static_cast<long long>(k + 1)).key("name").string(set.name);
    if (set.state != LimitState::kNone) j.key("limit_state").string(limit_state_name(set.state));
    if (set.piles) {
      // A combination's own: each pile's largest and smallest load.
      j.key("piles").begin_array();
      for (int i = 1; i <= p.NROW; ++i)
        for (int n = 1; n <= p.NPILE[i]; ++n) {
          j.begin_object().key("row").integer(i).key("pile").integer(n);
          pile_loads(j, *set.piles, i, n, units_, names);
          j.end_object();
        }
      j.end_array();
    }
    for (const bool is_row : {true, false}) {
      j.key(is_row ? "rows" : "columns").begin_array();
      // Columns are taken up to kMaxCols at most, even where NCOL is larger.
      const int n = is_row ? p.NROW : std::min(p.NCOL, kMaxCols);
      for (int i = 1; i <= n; ++i) {
        j.begin_object();
        j.key(is_row ? "row" : "column")
            .integer(i)
            .key("section")
            .string(section_label(r.plan, is_row, i));
        j.key("x").real(from_deck_units(is_row ? p.XROW[i] : p.XCOL[i], units_, Quantity::kLength));
        section_values(j, is_row ? set.row[i] : set.col[i], units_, names);
        j.end_object();
      }
      j.end_array();
    }
    j.key("design").begin_array();
    const DesignEnvelopes& design = *r.design;
    // Entry 0 of `by_set` belongs to none of these sets, so set index 0 reads entry 1. Where no
    // entry exists for the set, the design array is written empty.
    if (k + 1 < design.by_set.size())
      for (std::size_t d = 0; d < design.at.size(); ++d) {
        const DesignSection& at = design.at[d];
        j.begin_object();
        j.key("column").integer(at.JCOL).key("section").string(at.label);
        j.key("x").real(from_deck_units(at.X, units_, Quantity::kLength));
        section_values(j, design.by_set[k + 1][d], units_, names);
        j.end_object();
      }
    j.end_array();
    j.end_object();
  }
  j.end_array();

  // Each state's piles are measured by its own vertical and lateral envelopes, but against the
  // same capacities as above.
  if (!r.states.empty()) {
    j.key("limit_states").begin_array();
    for (const StateEnvelope& st : r.states) {
      j.begin_object().key("limit_state").string(limit_state_name(st.state)).key("piles");
      pile_list(j, p, r, *st.piles, units_, [&](int i, int k) {
        return pile_use(*st.piles, *st.lateral, *r.capacities, i, k, st.state);
      });
      j.end_object();
    }
    j.end_array();
  }
  if (r.cap) json_cap(j, r, units_);
  if (r.group3d) json_group3d(j, p, r, units_);

  const ValueFlags flags = value_flags(p, r);
  int over = 0;
  // Counted from the overall envelopes, as in the first list of piles, not from those of the limit
  // states. Without capacities the count stays 0.
  if (capacities)
    for (int i = 1; i <= p.NROW; ++i)
      for (int k = 1; k <= p.NPILE[i]; ++k) over += pile_use(r, i, k).over();
  j.key("checks").begin_object();
  j.key("values_as_asterisks").integer(flags.wide);
  j.key("values_not_numbers").integer(flags.not_numbers);
  j.key("piles_over_capacity").integer(over);
  if (r.cap) {
    int cap_over = 0;
    // A ratio of exactly 1 is not over, and a ratio that is not a number compares false, so a
    // check without a ratio is not counted.
    for (const CapCheck& c : r.cap->work.results.checks) cap_over += c.ratio > 1;
    j.key("cap_checks_over").integer(cap_over);
  }
  j.end_object();
  // Closes the problem's own object, which begin_problem() opened.
  j.end_object();
  file_.flush_if_full();
}

// Only cards out of order count as abandoned; every other outcome is reported as refused, and the
// message says which it was.
void JsonWriter::abandoned(const ProblemInput& in, Outcome why) {
  begin_problem(in, why == Outcome::kOutOfOrder ? "abandoned" : "refused");
  JsonText j(file_.text(), 1, false);
  j.key("message").string(message_text(why));
  // Only the problem card: the cards after it were read in part, if at all.
  j.key("input").begin_object();
  j.key("number").string(trim_blanks(view(in.problem.PROBNO)));
  j.key("title").string(title_of(in.problem));
  j.end_object();
  j.end_object();
  file_.flush_if_full();
}

// Kept until the document ends, as the reason stands after the last problem. A status of 0 means
// that the run was not stopped, and the message is then not written.
void JsonWriter::stopped(int status, const std::string& why) {
  stop_status_ = status;
  stop_why_ = why;
}

// Does its work once, so finish() and document() can both call it. head() is called for a run
// without problems, which still gives a complete document with an empty array.
void JsonWriter::end_document() {
  if (ended_ || part_) return;
  head();
  ended_ = true;
  std::string& out = file_.text();
  // With problems, the closing bracket goes on a line of its own; without, it directly follows the
  // opening one.
  out += problem_ ? "\n  ],\n  \"stopped\": " : "],\n  \"stopped\": ";
  JsonText j(out);
  if (stop_status_) {
    j.begin_object().key("status").integer(stop_status_).key("message").string(stop_why_);
    j.end_object();
  } else {
    j.null();
  }
  out += "\n}\n";
}

void JsonWriter::finish(bool keep) {
  end_document();
  file_.finish(keep);
}

// Moves the text out of the buffer, so it is to be called once: a later call adds no second ending
// and does not bring the text back.
std::string JsonWriter::document() {
  end_document();
  return std::move(file_.text());
}

}  // namespace pilefoot
