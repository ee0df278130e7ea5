/*
 * Turns the text of a TOML problem file into ProblemInput records and a list of findings with
 * their places. read_problem_file() tries the fast parser first; if that path refuses or finds
 * something, its result is dropped and the text is read again through toml++, whose findings are
 * the ones returned. Both trees pass through the same templates: Reader takes single values,
 * ProblemReader walks one problem as the field table directs. The head must be read before the
 * problems, because its unit system decides how their reals are converted. A refused value adds a
 * finding and reading goes on, so one pass can report several.
 */
#include "model/problem_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "model/cap_input.h"
#include "model/factored_loads.h"
#include "model/field_table.h"
#include "model/load_kinds.h"
#include "model/toml.h"
#include "model/toml_fast.h"
#include "model/toml_parse.h"
#include "model/toml_screen.h"
#include "recio/printable.h"

namespace pilefoot {
namespace {

using Keys = std::vector<std::string_view>;

/// The largest factor a combination may give, either way: larger ones
/// are a slip, and would take a load past the single range.
constexpr float kLargestFactor = 1000;

// Each name carries its article, so that it can stand straight after "not " in a message.
const char* type_name(toml::node_type t) {
  switch (t) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "a boolean";
    case toml::node_type::date: return "a date";
    case toml::node_type::time: return "a time";
    case toml::node_type::date_time: return "a date-time";
    default: return "nothing";
  }
}

/// The two trees the reader reads: toml++'s, and the fast reader's of
/// plain files (model/toml_fast.h), with the same shapes and places.
struct TomlTree {
  using Node = toml::node;
  using Table = toml::table;
  using Array = toml::array;
};
struct FastTree {
  using Node = FastNode;
  using Table = FastTable;
  using Array = FastArray;
};

// These overload pairs let the templates below be written once for both trees. The toml++ ones
// dereference the result of as_...(), which is null for another type, so the caller tests the
// node's type first.
std::int64_t integer_of(const toml::node& n) { return n.as_integer()->get(); }
std::int64_t integer_of(const FastNode& n) {
  std::int64_t v = 0;
  const std::string_view w = n.written();
  // from_chars takes a leading minus but no plus: without the skip, "+12" would leave v at 0.
  std::from_chars(w.data() + (w.starts_with('+') ? 1 : 0), w.data() + w.size(), v);
  return v;
}
double float_of(const toml::node& n) { return n.as_floating_point()->get(); }
double float_of(const FastNode& n) {
  double v = 0;
  std::from_chars(n.written().data(), n.written().data() + n.written().size(), v);
  return v;
}
// The view points into the tree's own string, so it must not outlive the tree.
std::string_view string_of(const toml::node& n) { return n.as_string()->get(); }
std::string_view string_of(const FastNode& n) { return n.text(); }
bool boolean_of(const toml::node& n) { return n.as_boolean()->get(); }
bool boolean_of(const FastNode& n) { return n.boolean(); }

/// A value's name in the messages ("'P' in [problem.dead] of problem 1
/// (column 2)"), put together only for a message.
class What {
 public:
  // Only a view of the key and a reference to `where` are kept, so both must outlive this object;
  // a temporary string for `where` would dangle.
  What(std::string_view key, const std::string& where) : key_(key), where_(where) {}
  /// The same value's part: " (along)", or " (column " and its number.
  What part(const char* text, int n = 0) const {
    // Works on a copy, so one What can serve each element of an array in turn. The text's pointer
    // is kept, not its characters: pass a literal.
    What w = *this;
    w.part_ = text;
    w.n_ = n;
    return w;
  }
  std::string str() const {
    std::string s = "'" + std::string(key_) + "' in " + where_;
    // A number of 0 means the part is already complete: " (along)" is added as it stands, while "
    // (column " with 2 becomes " (column 2)".
    if (part_) s += n_ ? part_ + std::to_string(n_) + ")" : std::string(part_);
    return s;
  }

 private:
  std::string_view key_;
  const std::string& where_;
  const char* part_ = nullptr;
  int n_ = 0;
};
std::string operator+(const What& w, std::string_view s) { return w.str() + std::string(s); }

// Reads single values and tables from either tree and reports what it refuses. It owns neither the
// text nor the findings vector, so both must outlive it.
template <class Tree>
class Reader {
 public:
  using Node = typename Tree::Node;
  using Table = typename Tree::Table;
  using Array = typename Tree::Array;

  Reader(std::string_view text, std::vector<FileFinding>& out) : text_(text), out_(out) {
    // Only toml++ values need the line table, since written() has to find their bytes in the text
    // from a line and a column.
    if (!std::is_same_v<Tree, TomlTree>) return;  // the fast tree keeps what each value wrote
    line_starts_.push_back(0);
    for (std::size_t k = 0; k < text.size(); ++k)
      if (text[k] == '\n') line_starts_.push_back(k + 1);
  }

  // Nothing is thrown: the caller returns or carries on, and the finding waits in the shared
  // vector.
  void error(Place at, std::string message) { out_.push_back({at, true, std::move(message)}); }

  static Place place(const toml::source_position& p) {
    return {static_cast<long>(p.line), static_cast<int>(p.column)};
  }
  static Place place(const Node& n) { return place(n.source().begin); }

  /// The bytes of a value as written: the columns toml++ gives count
  /// characters, which a line's bytes are counted into.
  std::string_view written(const FastNode& n) const { return n.written(); }
  std::string_view written(const toml::node& n) const {
    const auto& r = n.source();
    // A value over several lines, or one with no usable place, gives an empty view; real() then
    // falls back on the parsed value.
    if (r.begin.line != r.end.line || r.begin.line == 0 || r.begin.line > line_starts_.size())
      return {};
    const std::size_t start = line_starts_[r.begin.line - 1];
    // The end column counts as one past the value: in "a = 12" columns 5 to 7 become bytes 4 to 6,
    // which is "12".
    const std::size_t a = byte_of(start, r.begin.column), b = byte_of(start, r.end.column);
    return b > a ? text_.substr(a, b - a) : std::string_view{};
  }

  /// Every key of `t` is one of `keys`.
  void known(const Table& t, std::string_view where, const Keys& list) {
    for (auto&& [k, v] : t) {
      // Keys are compared exactly here, case included; only the suggestion below ignores case.
      if (std::find(list.begin(), list.end(), k.str()) != list.end()) continue;
      std::string message = "unknown key '" + printable(k.str(), 64) + "' in " + std::string(where);
      const std::string near = nearest_key(k.str(), list);
      if (!near.empty()) message += "; did you mean '" + near + "'?";
      error(place(k.source().begin), message);
    }
  }

  /// A real of the file into `v`, in the deck's units.
  bool real(const Node& n, const What& what, Quantity q, float& v) {
    // The conversion is given the number's text, not a parsed double, so the digits reach it as
    // they were written.
    std::string text;
    if (n.is_integer()) {
      const std::string_view w = written(n);
      // Integers in hexadecimal, octal or binary go in by value: 0x10 becomes "16".
      text = decimal_integer(w) ? std::string(w) : std::to_string(integer_of(n));
    } else if (n.is_floating_point()) {
      text = written(n);
      if (text.empty()) text = std::to_string(float_of(n));
    } else {
      error(place(n), what.str() + " must be a number, not " + type_name(n.type()));
      return false;
    }
    // TOML allows underscores between digits, so 1_000 must become "1000" before it is converted.
    std::erase(text, '_');
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    // Searched for anywhere in the text, so that "-nan" is caught as well as "nan". Infinity is
    // not tested here; factor() has its own check for it.
    if (text.find("nan") != std::string::npos) {
      error(place(n), what.str() + " is nan, which no deck field can hold");
      return false;
    }
    if (!to_deck_units(text, units_, q, v)) {
      error(place(n), what.str() + " '" + text + "' is not a number the program reads");
      return false;
    }
    return true;
  }

  /// The array of tables `key` of `t` (none when left out), at most `max`.
  std::vector<const Table*> tables(const Table& t, std::string_view key, std::string_view where,
                                   int max, const char* what) {
    std::vector<const Table*> list;
    const Node* n = t.get(key);
    if (!n) return list;
    const Array* a = n->as_array();
    // This test is what lets as_table() below be used without a null check. With toml++ it is also
    // false for an empty array, so `key = []` is refused rather than read as no tables.
    if (!a || !a->is_array_of_tables()) {
      error(place(*n), "'" + std::string(key) + "' in " + std::string(where) +
                           " must be an array of tables, each written [[" +
                           std::string(where_prefix(where)) + std::string(key) + "]]");
      return list;
    }
    for (const Node& e : *a) list.push_back(e.as_table());
    if (static_cast<int>(list.size()) > max) {
      error(place(*n), std::to_string(list.size()) + " " + what + ", more than the " +
                           std::to_string(max) + " a problem may have");
      // The excess is cut off after the error, so that the indices made from this list stay within
      // the fixed tables while the first `max` are still read and checked.
      list.resize(max);
    }
    return list;
  }

  /// A table `key` of `t`, or nullptr when left out.
  const Table* table(const Table& t, std::string_view key, std::string_view where) {
    const Node* n = t.get(key);
    if (!n) return nullptr;
    if (!n->is_table()) {
      error(place(*n), "'" + std::string(key) + "' in " + std::string(where) +
                           " must be a table, not " + type_name(n->type()));
      // A table of the wrong type gives nullptr just as a missing one does; sub_table() looks the
      // key up again to tell the two apart.
      return nullptr;
    }
    return n->as_table();
  }

  // Affects only the reals read afterwards, so it has to be called before the problems are read.
  void set_units(UnitSystem u) { units_ = u; }
  UnitSystem units() const { return units_; }

 private:
  static bool decimal_integer(std::string_view w) {
    // TOML's prefixes 0x, 0o and 0b are lower case, so one of these letters marks another base. An
    // empty text counts as not decimal, which sends real() to the parsed value.
    return !w.empty() && w.find_first_of("xob") == std::string_view::npos;
  }
  static std::string_view where_prefix(std::string_view where) {
    return where.starts_with("[[problem]]") ? "problem." : "";
  }
  // Turns a 1-based column into a byte offset, stopping at the line's end or the text's.
  std::size_t byte_of(std::size_t start, std::size_t column) const {
    std::size_t k = start, chars = 1;
    while (k < text_.size() && text_[k] != '\n' && chars < column) {
      // One character is its first byte and the UTF-8 continuation bytes (10xxxxxx) after it. With
      // a two-byte letter at the start of a line, column 2 is therefore byte 2 of the line, not
      // byte 1.
      ++k;
      while (k < text_.size() && (static_cast<unsigned char>(text_[k]) & 0xC0) == 0x80) ++k;
      ++chars;
    }
    return k;
  }

  std::string_view text_;
  std::vector<FileFinding>& out_;
  std::vector<std::size_t> line_starts_;
  UnitSystem units_ = UnitSystem::kFtLb;
};

/// The keys a table takes, for the unknown-key check and its suggestion:
/// its fields', and the kinds' names where it takes factors by kind.
Keys make_keys(const TableDef& t) {
  Keys k;
  for (const FieldDef* f : table_fields(t)) {
    // A field with an empty key has no name in the file, so it must be neither accepted nor
    // suggested.
    if (*f->key) k.push_back(f->key);
    if (f->kind == ValueKind::kKindFactors)
      for (const KindInfo& kind : load_kinds()) k.push_back(kind.name);
  }
  return k;
}

/// The same, made once a table: every table of every problem asks.
const Keys& keys_of(const TableDef& t) {
  // Built at the first call; the language makes that safe when several threads arrive together,
  // and the lists are only read afterwards. They are indexed by table id and grown as needed, so
  // tables() may give the ids in any order.
  static const std::vector<Keys> all = [] {
    std::vector<Keys> v;
    for (const TableDef& td : tables()) {
      if (static_cast<std::size_t>(td.id) >= v.size())
        v.resize(static_cast<std::size_t>(td.id) + 1);
      v[static_cast<std::size_t>(td.id)] = make_keys(td);
    }
    return v;
  }();
  return all[static_cast<std::size_t>(t.id)];
}

/// table_fields() and child_tables(), made once a table.
const std::vector<const FieldDef*>& fields_in(const TableDef& t) {
  static const std::vector<std::vector<const FieldDef*>> all = [] {
    std::vector<std::vector<const FieldDef*>> v;
    for (const TableDef& td : tables()) {
      if (static_cast<std::size_t>(td.id) >= v.size())
        v.resize(static_cast<std::size_t>(td.id) + 1);
      v[static_cast<std::size_t>(td.id)] = table_fields(td);
    }
    return v;
  }();
  return all[static_cast<std::size_t>(t.id)];
}
const std::vector<const TableDef*>& children_of(TableId t) {
  // Indexed by the parent's id: slot t holds the tables that belong directly inside table t.
  static const std::vector<std::vector<const TableDef*>> all = [] {
    std::vector<std::vector<const TableDef*>> v;
    for (const TableDef& td : tables()) {
      if (static_cast<std::size_t>(td.id) >= v.size())
        v.resize(static_cast<std::size_t>(td.id) + 1);
      v[static_cast<std::size_t>(td.id)] = child_tables(td.id);
    }
    return v;
  }();
  return all[static_cast<std::size_t>(t)];
}

/// Text into words of a card: left-justified, blank-padded.
void put_text(std::string_view text, Word* words, int n) {
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < 4; ++c) {
      // Word k holds characters 4k to 4k+3: "ABCDE" in two words becomes "ABCD" and "E" with three
      // blanks. Text past 4n characters is dropped.
      const std::size_t at = static_cast<std::size_t>(4 * k + c);
      words[k][c] = at < text.size() ? text[at] : ' ';
    }
}

/// One problem's tables, read field by field as the field table says.
template <class Tree>
class ProblemReader {
 public:
  using Node = typename Tree::Node;
  using Table = typename Tree::Table;
  using Array = typename Tree::Array;
  using R = Reader<Tree>;

  // `index` is the problem's number in the whole file, used only in messages. `in` is filled in
  // place and must not move while it is being read.
  ProblemReader(R& r, int index, ProblemInput& in) : r_(r), index_(index), in_(in) {}

  void read(const Table& t) {
    in_.sources.list.reserve(1024);  // some 700 values a large problem
    Problem& p = in_.problem;
    // per_column() writes only the first NCOL slots, so the marker has to be in the others
    // beforehand. Slot 0 is left alone, as the tables count from 1.
    std::fill(std::begin(p.XCOL) + 1, std::end(p.XCOL), kEndMarker);
    const std::string where = "[[problem]] " + std::to_string(index_);
    in_.sources.add(FieldId::kProblemTable, 0, 0, R::place(t));
    keys(t, table_def(TableId::kProblem), 0, where);
    // The order of the children matters: per_column() compares lengths with NCOL, so the columns
    // have to be counted before a table that gives one value per column.
    for (const TableDef* td : children_of(TableId::kProblem)) sub_table(t, *td, 0, where);
  }

 private:
  std::string where_of(const TableDef& td, int i) const {
    std::string w = table_header(td);
    // The number is given where there can be more than one such table: in an array, or in a table
    // that belongs to a row.
    if (td.array || td.parent == TableId::kRow) w += " " + std::to_string(i);
    return w + " of problem " + std::to_string(index_);
  }

  /// Table `td` in table `t` (table `outer` of its parent, 0 for one):
  /// one table, or each of an array's; and the tables in each.
  void sub_table(const Table& t, const TableDef& td, int outer, const std::string& where) {
    const std::string_view name = td.name;
    // The last part of a dotted name. Without a dot rfind() gives npos, and npos + 1 is 0, so the
    // whole name is kept.
    const std::string_view key = name.substr(name.rfind('.') + 1);
    std::vector<const Table*> list;
    if (td.array) {
      list = r_.tables(t, key, where, td.max, td.plural);
    } else if (const Table* one = r_.table(t, key, where)) {
      // The second lookup keeps a table of the wrong type, already reported by table(), from being
      // called missing too.
      list.push_back(one);
    } else if (td.required && !t.get(key)) {
      r_.error(R::place(t), "missing table " + table_header(td) + " in " + where);
    }
    const int n = static_cast<int>(list.size());
    // Done also for n = 0, so the count is set even when the array is left out. It has to come
    // before the loop, since the values are written into the room made here.
    if (td.array) begin_array(td, n);
    for (int k = 1; k <= n; ++k) {
      // A table of an array goes by its own number, a single table by that of the table around it:
      // one inside row 3 is read with i = 3.
      const int i = td.array ? k : outer;
      const std::string w = where_of(td, td.array ? k : outer);
      in_.sources.add(td.field, i, 0, R::place(*list[k - 1]));
      keys(*list[k - 1], td, i, w);
      for (const TableDef* child : children_of(td.id)) sub_table(*list[k - 1], *child, i, w);
    }
  }

  /// An array of `n` tables: its count, and room for its values.
  void begin_array(const TableDef& td, int n) {
    // The count has no key in the file. It belongs to the kCount field whose `counts` names this
    // table, and `n` was already cut to the table's maximum by tables().
    for (const FieldDef& f : fields())
      if (f.kind == ValueKind::kCount && f.counts == td.id) *f.at(in_, td.id, 0, 0).count = n;
    if (td.id == TableId::kLive) in_.LL.assign(n, ColumnLoads{});
    if (td.id == TableId::kCombination) in_.combinations.assign(n, Combination{});
    if (td.id == TableId::kLoad) in_.loads.assign(n, NamedLoadInput{});
  }

  /// Every key of table `t`, which is table `i` of `td`.
  void keys(const Table& t, const TableDef& td, int i, const std::string& where) {
    r_.known(t, where, keys_of(td));
    // The order is the field table's, not the file's. Fields that others depend on can so be read
    // first, and the findings need sorting afterwards.
    for (const FieldDef* f : fields_in(td)) {
      // These have no value to read here: sub_table() handles the tables and begin_array() the
      // counts.
      if (f->kind == ValueKind::kTable || f->kind == ValueKind::kCount) continue;
      if (f->kind == ValueKind::kKindFactors) {
        kind_factors(t, *f, td.id, i, where);
        continue;
      }
      const Node* n = t.get(f->key);
      if (!n) {
        if (f->required)
          r_.error(R::place(t), "missing key '" + std::string(f->key) + "' in " + where);
        continue;
      }
      const What what(f->key, where);
      value(*f, *n, td.id, i, what);
    }
  }

  void value(const FieldDef& f, const Node& n, TableId t, int i, const What& what) {
    // A kLoads field is recorded with the table it was found in, because the field and index alone
    // would not tell two load tables apart. The other fields are recorded under kFile.
    const auto table = static_cast<std::uint8_t>(f.table == TableId::kLoads ? t : TableId::kFile);
    // Records where element j was written, and its text. The cases below call it after a refusal
    // too, so a recorded source does not prove that the value was accepted.
    const auto source = [&](const Node& v, int j) {
      in_.sources.add(f.id, i, j, R::place(v), r_.written(v), table);
    };
    if (f.kind == ValueKind::kText) {
      text(f, n, t, i, what);
      source(n, 0);
      return;
    }
    if (f.kind == ValueKind::kChoice) {
      choice(f, n, t, i, what);
      source(n, 0);
      return;
    }
    if (f.kind == ValueKind::kFlag) {
      flag(f, n, t, i, what);
      source(n, 0);
      return;
    }
    switch (f.shape) {
      case Shape::kOne: {
        const Slot s = f.at(in_, t, i, 0);
        // `given` is set only when the value was accepted, and only for fields that have such a
        // mark.
        if (one(f, n, what, *s.real) && s.given) *s.given = true;
        source(n, 0);
        return;
      }
      case Shape::kPair: pair(f, n, t, i, what, source); return;
      case Shape::kPerColumn: per_column(f, n, t, i, what, source); return;
      case Shape::kPerPile: per_pile(f, n, t, i, what, source); return;
      case Shape::kPairs: pairs(f, n, t, i, what, source); return;
      case Shape::kCount: return;
    }
  }

  /// A real of the file, in the deck's units, within the field's bounds.
  bool one(const FieldDef& f, const Node& n, const What& what, float& v) {
    // A factor has its own range test, so the field's bounds are not consulted.
    if (f.kind == ValueKind::kFactor) return factor(n, what, v);
    if (!r_.real(n, what, f.quantity, v)) return false;
    // Written as !(v > 0) rather than v <= 0, so that a nan would fail too. kAbove0 is left to
    // pair() for fields of two values.
    if ((f.bounds == Limit::kAbove0 && f.shape == Shape::kOne && !(v > 0)) ||
        (f.bounds == Limit::kNotNegative && !(v >= 0))) {
      r_.error(R::place(n), what + " " + f.refusal);
      return false;
    }
    return true;
  }

  /// `true` or `false`.
  void flag(const FieldDef& f, const Node& n, TableId t, int i, const What& what) {
    if (!n.is_boolean()) {
      r_.error(R::place(n), what + " must be true or false, not " + type_name(n.type()));
      return;
    }
    const Slot s = f.at(in_, t, i, 0);
    *s.flag = boolean_of(n);
    if (s.given) *s.given = true;
  }

  /// [along, across] for the table; in a row also an array of one such pair
  /// a pile of the row (its `piles` read before it).
  template <class Source>
  void pairs(const FieldDef& f, const Node& n, TableId t, int i, const What& what,
             const Source& source) {
    const Array* a = n.as_array();
    // The first element decides: [1, 2] is one pair, [[1, 2], [3, 4]] is one pair per pile. An
    // empty array goes to pair(), which refuses it for its size.
    const bool per_pile = a && !a->empty() && a->get(0)->is_array();
    if (!per_pile) {
      pair(f, n, t, i, what, source);
      if (const Slot s = f.at(in_, t, i, 0); s.given) *s.given = true;
      return;
    }
    // The index is clamped so that the lookup stays inside NPILE.
    const int NPILE = t == TableId::kRow ? in_.problem.NPILE[std::clamp(i, 0, kMaxRows)] : 0;
    if (t != TableId::kRow) {
      r_.error(R::place(n), what + " must be [along, across]: one pair a pile is a row's");
      return;
    }
    if (static_cast<int>(a->size()) != NPILE) {
      r_.error(R::place(n), what + " has " + std::to_string(a->size()) + " pair" +
                                (a->size() == 1 ? "" : "s") + "; the row has " +
                                std::to_string(NPILE) + " pile" + (NPILE == 1 ? "" : "s"));
      return;
    }
    for (int k = 1; k <= NPILE; ++k) {
      const Array* p = a->get(k - 1)->as_array();
      const What at = what.part(" (pile ", k);
      if (!p || p->size() != 2) {
        r_.error(R::place(*a->get(k - 1)), at + " must be [along, across]");
        continue;
      }
      for (int side = 0; side < 2; ++side) {
        // Elements 1 and 2 are the table's own pair, so pile k starts at 2k + 1: pile 1 has 3 and
        // 4, pile 2 has 5 and 6.
        r_.real(*p->get(side), at, f.quantity, *f.at(in_, t, i, 2 * k + 1 + side).real);
        source(*p->get(side), 2 * k + 1 + side);
      }
    }
    // A row with a pair a pile gives a batter for every pile of it.
    for (int j : {0, 3})
      if (const Slot s = f.at(in_, t, i, j); s.given) *s.given = true;
  }

  template <class Source>
  void pair(const FieldDef& f, const Node& n, TableId t, int i, const What& what,
            const Source& source) {
    const Array* a = n.as_array();
    if (!a || a->size() != 2) {
      r_.error(R::place(n), what + " must be [along, across]: " + f.meaning);
      return;
    }
    // Element 1 is along the footing and element 2 across it, matching the order in the file.
    float* v[] = {f.at(in_, t, i, 1).real, f.at(in_, t, i, 2).real};
    r_.real(*a->get(0), what.part(" (along)"), f.quantity, *v[0]);
    r_.real(*a->get(1), what.part(" (across)"), f.quantity, *v[1]);
    source(*a->get(0), 1);
    source(*a->get(1), 2);
    // Tested on the pair as a whole, so two bad values give one finding, placed at the array.
    if (f.bounds == Limit::kAbove0 && (!(*v[0] > 0) || !(*v[1] > 0)))
      r_.error(R::place(n), what + " " + f.refusal);
  }

  template <class Source>
  void per_column(const FieldDef& f, const Node& n, TableId t, int i, const What& what,
                  const Source& source) {
    const int NCOL = in_.problem.NCOL;
    const Array* a = n.as_array();
    if (!a) {
      r_.error(R::place(n),
               what + " must be an array of one value per column, not " + type_name(n.type()));
      return;
    }
    // The lengths must match exactly. A shorter array is not filled up with zeros, and nothing of
    // a wrong one is stored.
    if (static_cast<int>(a->size()) != NCOL) {
      r_.error(R::place(n), what + " has " + std::to_string(a->size()) + " value" +
                                (a->size() == 1 ? "" : "s") + "; the problem has " +
                                std::to_string(NCOL) + " column" + (NCOL == 1 ? "" : "s"));
      return;
    }
    for (int j = 1; j <= NCOL; ++j) {
      const Slot s = f.at(in_, t, i, j);
      // Not every element of a field need have a place in the tables; one without a slot is
      // skipped.
      if (!s.real) continue;
      r_.real(*a->get(j - 1), what.part(" (column ", j), f.quantity, *s.real);
      source(*a->get(j - 1), j);
    }
  }

  template <class Source>
  void per_pile(const FieldDef& f, const Node& n, TableId t, int i, const What& what,
                const Source& source) {
    const Array* a = n.as_array();
    if (!a) {
      r_.error(R::place(n), what + " must be an array of " + std::string(f.meaning) + ", not " +
                                type_name(n.type()));
      return;
    }
    int count = static_cast<int>(a->size());
    if (count > f.limit) {
      // The table's name is cut from the What's text: in "'K' in T 2 of problem 1" what follows "
      // in " is "T 2 of problem 1".
      r_.error(R::place(n), std::to_string(count) + " piles in " +
                                what.str().substr(what.str().find(" in ") + 4) +
                                ", more than the " + std::to_string(f.limit) + " a row may have");
      // The first `limit` positions are still read, and the stored count is the cut one, so it
      // never exceeds the slots of a row.
      count = f.limit;
    }
    *field_def(FieldId::kPileCount).at(in_, t, i, 0).count = count;
    for (int j = 1; j <= count; ++j) {
      r_.real(*a->get(j - 1), what.part(" (pile ", j), f.quantity, *f.at(in_, t, i, j).real);
      source(*a->get(j - 1), j);
    }
  }

  /// A factor: a plain number, no unit, read as a deck field would be, and
  /// finite: a factor that is not, or that would make a load infinite, is
  /// refused at its key.
  bool factor(const Node& n, const What& what, float& v) {
    const UnitSystem u = r_.units();
    // The file's units are set aside for this one read, or a factor would be converted like a
    // length. They must be put back whether or not the read succeeds, as the reals after it depend
    // on them.
    r_.set_units(UnitSystem::kFtLb);
    const bool ok = r_.real(n, what, Quantity::kLength, v);
    r_.set_units(u);
    // Comparing with <= inside the ! refuses infinity and nan along with large numbers: 1000 and
    // -1000 pass, 1001 does not.
    if (ok && !(std::fabs(v) <= kLargestFactor)) {
      r_.error(R::place(n), what + " must be a finite factor of at most " +
                                std::to_string(static_cast<int>(kLargestFactor)) + " either way");
      return false;
    }
    return ok;
  }

  /// One of the words `f.choices` lists, as its place in them.
  void choice(const FieldDef& f, const Node& n, TableId t, int i, const What& what) {
    if (!n.is_string()) {
      r_.error(R::place(n), what + " must be a string, not " + type_name(n.type()));
      return;
    }
    const std::string_view v = string_of(n);
    Keys words;
    // The list ends with a null pointer, and its order matters, since a word is stored by its
    // position.
    for (const char* const* c = f.choices; *c; ++c) {
      if (v == *c) {
        // With a choice_base of 1, the third word is stored as 1 + 2 = 3.
        if (unsigned char* slot = f.at(in_, t, i, 0).choice)
          *slot = static_cast<unsigned char>(f.choice_base + (c - f.choices));
        return;
      }
      words.push_back(*c);
    }
    std::string message = what.str() + " '" + printable(v, 64) + "' is not one of ";
    // Joins the words as "a, b or c": " or " before the last, ", " before those between.
    for (std::size_t k = 0; k < words.size(); ++k)
      message += (k ? k + 1 == words.size() ? " or " : ", " : "") + std::string(words[k]);
    const std::string near = nearest_key(v, words);
    if (!near.empty()) message += "; did you mean '" + near + "'?";
    r_.error(R::place(n), message);
  }

  /// A combination's factors by kind: `LL = 1.75`, a permanent kind's
  /// `DC = [1.25, 0.90]`; not with the old keys in one combination.
  void kind_factors(const Table& t, const FieldDef& f, TableId table, int i,
                    const std::string& where) {
    Combination* c = f.at(in_, table, i, 0).combination;
    if (!c) return;
    // The whole table is searched for an old key first, so that the mixture is refused wherever
    // that key stands. If there are several, the last in field order is named.
    const char* old = nullptr;
    for (const FieldDef* k : fields_of(TableId::kCombination))
      if (k->kind == ValueKind::kFactor && t.get(k->key)) old = k->key;
    for (auto&& [key, node] : t) {
      const auto kind = find_kind(key.str());
      // Keys that are no kind's name are passed over; keys() has already checked them against the
      // known ones.
      if (!kind) continue;
      const What what(key.str(), where);
      // The kind's number is raised by one, so that the first kind is not recorded as element 0.
      in_.sources.add(f.id, i, static_cast<int>(*kind) + 1, R::place(node), r_.written(node));
      if (old) {
        r_.error(R::place(node), what +
                                     ": a combination takes the kinds' factors or the "
                                     "old keys ('" +
                                     old + "'), not both");
        continue;
      }
      // Changed only after its factors have been accepted; a refused value leaves the kind as it
      // was.
      KindFactor& kf = (*c)[*kind];
      float max = 0, min = 0;
      if (const Array* a = node.as_array()) {
        if (!is_permanent(*kind)) {
          r_.error(R::place(node), what + " must be one factor: " + std::string(key.str()) +
                                       " is a transient kind, taken whole or not at all");
          continue;
        }
        if (a->size() != 2) {
          r_.error(R::place(node), what + " must be a factor or [max, min]");
          continue;
        }
        // The order in the file is max, then min: DC = [1.25, 0.90] gives pair(1.25, 0.90). If max
        // is refused, min is not read.
        if (factor(*a->get(0), what.part(" (max)"), max) &&
            factor(*a->get(1), what.part(" (min)"), min))
          kf = KindFactor::pair(max, min);
        continue;
      }
      if (factor(node, what, max)) kf = KindFactor::one(max);
    }
  }

  void text(const FieldDef& f, const Node& n, TableId t, int i, const What& what) {
    std::string v;
    // The problem number may be written without quotes: 12 is taken as the text "12". Other text
    // fields must be strings.
    if (n.is_integer() && f.id == FieldId::kNumber) {
      v = std::to_string(integer_of(n));
    } else if (!n.is_string()) {
      r_.error(R::place(n), what + " must be a string, not " + type_name(n.type()));
      return;
    } else {
      v = string_of(n);
    }
    // The size is in bytes, so an accented letter in UTF-8 counts as two or more. The text is
    // still stored after the error, and put_text() cuts it to the words there are.
    if (static_cast<int>(v.size()) > f.limit)
      r_.error(R::place(n), what + " has " + std::to_string(v.size()) +
                                " characters, more than the " + std::to_string(f.limit) +
                                " its card columns hold");
    if (v.find_first_of("\r\n") != std::string::npos)
      r_.error(R::place(n), what + " holds a line end, which a card cannot");
    // A field may keep its text as card words, as a string, or both.
    const Slot s = f.at(in_, t, i, 0);
    if (s.words) put_text(v, s.words, s.nwords);
    if (s.text) *s.text = v;
  }

  R& r_;
  int index_;
  ProblemInput& in_;
};

}  // namespace

bool is_problem_file_name(std::string_view name) {
  // Five is the length of ".toml".
  if (name.size() < 5) return false;
  std::string end(name.substr(name.size() - 5));
  // tolower() is undefined for negative values, hence the cast to unsigned char first.
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".toml";
}

// Returns the known key closest to a mistyped one, or an empty string when none is close enough to
// suggest.
std::string nearest_key(std::string_view key, const std::vector<std::string_view>& known) {
  // Optimal string alignment distance, letters compared without case.
  const auto distance = [](std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    // d[i][j] is the number of edits that turn the first i letters of a into the first j of b; row
    // 0 and column 0 are pure insertions and deletions.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 1; i <= n; ++i)
      for (std::size_t j = 1; j <= m; ++j) {
        const int cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
        d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
        // Two neighbouring letters swapped cost one edit, not two: "tilte" is at distance 1 from
        // "title".
        if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
            lower(a[i - 2]) == lower(b[j - 1]))
          d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    return d[n][m];
  };
  // The table grows with the key's length times each known key's, so a very long key gets no
  // suggestion.
  if (key.size() > 64) return {};
  std::string best;
  int best_distance = 0;
  for (std::string_view k : known) {
    const int dk = distance(key, k);
    // Close enough to be a slip: two edits, or one in a short key.
    const int limit = std::min<int>(2, std::max<int>(1, static_cast<int>(k.size()) / 3));
    // A known key of up to five letters allows one edit, a longer one two. The strict < means that
    // the earlier of two equally close keys wins.
    if (dk <= limit && (best.empty() || dk < best_distance)) {
      best = k;
      best_distance = dk;
    }
  }
  return best;
}

namespace {

/// The file's own keys: its unit system.
template <class Tree>
void read_head(const typename Tree::Table& doc, Reader<Tree>& r, ProblemFile& file) {
  using R = Reader<Tree>;
  r.known(doc, "the file", keys_of(table_def(TableId::kFile)));
  if (const auto* u = doc.get("units")) {
    // An unknown name and a value that is no string both end as nullopt, and the message then
    // tells them apart. The reader keeps its ft-lb in either case, so reading can go on.
    const auto system = u->is_string() ? unit_system(std::string(string_of(*u))) : std::nullopt;
    if (!system) {
      std::string message = "unknown unit system";
      if (u->is_string())
        message += " '" + printable(string_of(*u), 64) + "'";
      else
        message += std::string(": 'units' is ") + type_name(u->type());
      message += "; use \"ft-lb\", \"ft-kip\" or \"m-kN\"";
      r.error(R::place(*u), message);
    } else {
      file.units = *system;
      r.set_units(*system);
    }
  }
}

/// The problems of `doc`, the first of them problem `first` of the file;
/// false where it has none (its findings then left in their order).
template <class Tree>
bool read_problems(const typename Tree::Table& doc, Reader<Tree>& r, int first,
                   std::vector<ProblemInput>& problems, std::vector<FileFinding>& found) {
  using R = Reader<Tree>;
  const auto* node = doc.get("problem");
  const auto* list = node ? node->as_array() : nullptr;
  if (!node) {
    r.error({1, 1}, "no problem: each problem opens with [[problem]]");
    return false;
  }
  if (!list || !list->is_array_of_tables()) {
    r.error(R::place(*node),
            "'problem' must be an array of tables: open each problem with [[problem]]");
    return false;
  }
  const std::size_t before = problems.size();
  // The whole list gets its room before the loop: each ProblemReader holds a reference into the
  // vector, which growing it later would break. Problems already there are kept.
  problems.resize(before + list->size());
  for (std::size_t k = 0; k < list->size(); ++k) {
    // With first = 3, the second problem of this part is called problem 4.
    const int index = first + static_cast<int>(k);
    ProblemReader<Tree> problem(r, index, problems[before + k]);
    problem.read(*list->get(k)->as_table());
    // These checks run even if reading the problem gave findings. The callers pass the same
    // `found` that `r` writes to, so both kinds end up in one list.
    check_cap_input(problems[before + k], index, found);
    check_factored_loads(problems[before + k], index, found);
  }
  return true;
}

void sort_findings(std::vector<FileFinding>& found) {
  // Keys are read in the field table's order and the checks follow each problem, so findings do
  // not arrive in file order. The stable sort keeps those at the same place in the order they were
  // made.
  std::stable_sort(found.begin(), found.end(), [](const FileFinding& a, const FileFinding& b) {
    return a.at.line < b.at.line || (a.at.line == b.at.line && a.at.column < b.at.column);
  });
}

/// What the screen before any parser refuses.
bool screened(std::string_view text) {
  ByteScreen bytes;
  // The findings are thrown away: only yes or no is wanted here, and the full reader reports
  // afresh.
  std::vector<FileFinding> found;
  return bytes.feed(text) && bytes.finish() && screen_syntax(text, found);
}

}  // namespace

// Reads the part of a file before its first problem. `units` is to be used only when the result is
// true; a head that already holds a problem is refused.
bool read_plain_head(std::string_view head, UnitSystem& units) {
  head = without_byte_order_mark(head);
  if (!screened(head)) return false;
  FastToml tree;
  if (!tree.parse(head) || tree.root().get("problem")) return false;
  std::vector<FileFinding> found;
  Reader<FastTree> r(head, found);
  ProblemFile file;
  read_head(tree.root(), r, file);
  units = file.units;
  return found.empty();
}

bool read_plain_problems(std::string_view part, long first_line, int first, UnitSystem units,
                         std::vector<ProblemInput>& out, bool screen) {
  // Each thread keeps its own tree from call to call, so parts of one file can be read on several
  // threads at once.
  thread_local FastToml tree;
  // Its bytes were screened as the file was read (the screen takes them
  // whole, not in parts); the syntax's screen stands before the parser.
  std::vector<FileFinding> refused;
  // first_line is the part's place in the whole file, passed on so that the parser can count its
  // lines from there.
  if ((screen && !screen_syntax(part, refused)) || !tree.parse(part, first_line)) return false;
  // Nothing but problems: a key of the file's own belongs before them.
  const FastNode* problems = tree.root().get("problem");
  if (!problems || tree.root().size() != 1) return false;
  std::vector<FileFinding> found;
  Reader<FastTree> r(part, found);
  r.set_units(units);
  read_problems(tree.root(), r, first, out, found);
  // On false, `out` may already have grown by problems that were partly read, so the caller must
  // not use what was added.
  return found.empty();
}

bool read_plain_problem_file(std::string_view text, ProblemFile& file) {
  text = without_byte_order_mark(text);
  file = ProblemFile{};
  if (!screened(text)) return false;
  FastToml tree;
  if (!tree.parse(text)) return false;
  std::vector<FileFinding> found;
  Reader<FastTree> r(text, found);
  read_head(tree.root(), r, file);
  // Without a good head the units are in doubt, so the problems are not read at all.
  if (found.empty()) read_problems(tree.root(), r, 1, file.problems, found);
  // Too many problems also count as a failure here, which leaves the full reader to deal with
  // them.
  if (found.empty() && file.problems.size() <= kMaxProblems) return true;
  file = ProblemFile{};
  return false;
}

// A false from the plain reader does not mean the file is wrong, only that it needs the full one.
// An empty list means that there was nothing to report, warnings included.
std::vector<FileFinding> read_problem_file(std::string_view text, ProblemFile& file) {
  if (read_plain_problem_file(text, file)) return {};
  return read_problem_file_in_full(text, file);
}

std::vector<FileFinding> read_problem_file_in_full(std::string_view text, ProblemFile& file) {
  // A byte-order mark is no character of the first line: columns count from after it.
  text = without_byte_order_mark(text);
  std::vector<FileFinding> found;
  file = ProblemFile{};
  toml::table doc;
  // After a syntax error there is no tree to read, so `file` stays empty and only the parser's
  // findings are returned.
  if (!parse_toml(text, doc, found)) return found;
  Reader<TomlTree> r(text, found);
  read_head(doc, r, file);
  // `file` may hold partly read problems when there are errors, so the caller must look through
  // the findings before using it.
  if (read_problems(doc, r, 1, file.problems, found)) sort_findings(found);
  return found;
}

}  // namespace pilefoot
