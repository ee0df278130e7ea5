#include "model/problem_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "model/toml.h"
#include "model/toml_parse.h"

namespace pilefoot {
namespace {

using Keys = std::vector<std::string_view>;

const Keys kTopKeys = {"units", "problem"};
const Keys kProblemKeys = {"number", "title",  "footing", "column",      "row",  "dead",
                           "group2", "group3", "live",    "combination", "piles"};
const Keys kCapacityKeys = {"compression", "tension", "lateral"};
const Keys kCombinationKeys = {"name", "dead", "footing", "surcharge", "live", "group2", "group3"};
const Keys kFootingKeys = {"length",
                           "width",
                           "thickness",
                           "x_offset",
                           "y_offset",
                           "lever_arm",
                           "water_unit_weight",
                           "surcharge_depth",
                           "surcharge_unit_weight",
                           "effective_depth"};
const Keys kColumnKeys = {"x", "y", "size"};
const Keys kRowKeys = {"x", "piles", "compression", "tension", "lateral"};
const Keys kLoadKeys = {"P", "MX", "MY", "HY", "HX"};

constexpr int kMaxSets = 99;  ///< live-load sets: an I2 count on card 1
constexpr std::size_t kNumberLength = 4;
constexpr std::size_t kTitleLength = 72;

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

class Reader {
 public:
  Reader(std::string_view text, std::vector<FileFinding>& out) : text_(text), out_(out) {
    line_starts_.push_back(0);
    for (std::size_t k = 0; k < text.size(); ++k)
      if (text[k] == '\n') line_starts_.push_back(k + 1);
  }

  void error(Place at, std::string message) { out_.push_back({at, true, std::move(message)}); }

  static Place place(const toml::source_position& p) {
    return {static_cast<long>(p.line), static_cast<int>(p.column)};
  }
  static Place place(const toml::node& n) { return place(n.source().begin); }

  /// The bytes of a value as written: the columns toml++ gives count
  /// characters, which a line's bytes are counted into.
  std::string_view written(const toml::node& n) const {
    const auto& r = n.source();
    if (r.begin.line != r.end.line || r.begin.line == 0 || r.begin.line > line_starts_.size())
      return {};
    const std::size_t start = line_starts_[r.begin.line - 1];
    const std::size_t a = byte_of(start, r.begin.column), b = byte_of(start, r.end.column);
    return b > a ? text_.substr(a, b - a) : std::string_view{};
  }

  /// Every key of `t` is one of `keys`.
  void known(const toml::table& t, std::string_view where, const Keys& list) {
    for (auto&& [k, v] : t) {
      if (std::find(list.begin(), list.end(), k.str()) != list.end()) continue;
      std::string message = "unknown key '" + std::string(k.str()) + "' in " + std::string(where);
      const std::string near = nearest_key(k.str(), list);
      if (!near.empty()) message += "; did you mean '" + near + "'?";
      error(place(k.source().begin), message);
    }
  }

  /// A real of the file into `v`, in the deck's units.
  bool real(const toml::node& n, std::string_view what, Quantity q, float& v) {
    std::string text;
    if (n.is_integer()) {
      const std::string_view w = written(n);
      text = decimal_integer(w) ? std::string(w) : std::to_string(n.as_integer()->get());
    } else if (n.is_floating_point()) {
      text = written(n);
      if (text.empty()) text = std::to_string(n.as_floating_point()->get());
    } else {
      error(place(n), std::string(what) + " must be a number, not " + type_name(n.type()));
      return false;
    }
    std::erase(text, '_');
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    if (text.find("nan") != std::string::npos) {
      error(place(n), std::string(what) + " is nan, which no deck field can hold");
      return false;
    }
    if (!to_deck_units(text, units_, q, v)) {
      error(place(n), std::string(what) + " '" + text + "' is not a number the program reads");
      return false;
    }
    return true;
  }

  /// An optional real key of a table; `at` gets where it stands.
  void real_key(const toml::table& t, std::string_view key, std::string_view where, Quantity q,
                float& v, bool required, Place* at = nullptr) {
    const toml::node* n = t.get(key);
    if (!n) {
      if (required)
        error(place(t), "missing key '" + std::string(key) + "' in " + std::string(where));
      if (at) *at = place(t);
      return;
    }
    if (at) *at = place(*n);
    real(*n, "'" + std::string(key) + "' in " + std::string(where), q, v);
  }

  /// The allowable loads of `t` (compression, tension, lateral), each a
  /// force above 0 where given.
  void capacities(const toml::table& t, std::string_view where, PileCapacity& c) {
    struct {
      std::string_view key;
      float& v;
      bool& given;
    } keys[] = {{"compression", c.compression, c.has_compression},
                {"tension", c.tension, c.has_tension},
                {"lateral", c.lateral, c.has_lateral}};
    for (auto& k : keys) {
      const toml::node* n = t.get(k.key);
      if (!n) continue;
      const std::string what = "'" + std::string(k.key) + "' in " + std::string(where);
      if (!real(*n, what, Quantity::kForce, k.v)) continue;
      if (!(k.v > 0)) {
        error(place(*n), what + " must be a load above 0");
        continue;
      }
      k.given = true;
    }
  }

  /// A load factor: a plain number, no units, read as a deck field would be.
  void factor_key(const toml::table& t, std::string_view key, std::string_view where, float& v) {
    const toml::node* n = t.get(key);
    if (!n) return;
    const UnitSystem u = units_;
    units_ = UnitSystem::kFtLb;  // a factor has no unit to convert
    real(*n, "'" + std::string(key) + "' in " + std::string(where), Quantity::kLength, v);
    units_ = u;
  }

  /// The array of tables `key` of `t` (none when left out), at most `max`.
  std::vector<const toml::table*> tables(const toml::table& t, std::string_view key,
                                         std::string_view where, int max, const char* what) {
    std::vector<const toml::table*> list;
    const toml::node* n = t.get(key);
    if (!n) return list;
    const toml::array* a = n->as_array();
    if (!a || !a->is_array_of_tables()) {
      error(place(*n), "'" + std::string(key) + "' in " + std::string(where) +
                           " must be an array of tables, each written [[" +
                           std::string(where_prefix(where)) + std::string(key) + "]]");
      return list;
    }
    for (const toml::node& e : *a) list.push_back(e.as_table());
    if (static_cast<int>(list.size()) > max) {
      error(place(*n), std::to_string(list.size()) + " " + what + ", more than the " +
                           std::to_string(max) + " a problem may have");
      list.resize(max);
    }
    return list;
  }

  /// A table `key` of `t`, or nullptr when left out.
  const toml::table* table(const toml::table& t, std::string_view key, std::string_view where) {
    const toml::node* n = t.get(key);
    if (!n) return nullptr;
    if (!n->is_table()) {
      error(place(*n), "'" + std::string(key) + "' in " + std::string(where) +
                           " must be a table, not " + type_name(n->type()));
      return nullptr;
    }
    return n->as_table();
  }

  /// A set of column loads: one entry per column in each of P, MX, MY, HY, HX.
  void loads(const toml::table& t, std::string_view where, int NCOL, ColumnLoads& set) {
    known(t, where, kLoadKeys);
    float* arrays[] = {set.P, set.MX, set.MY, set.HY, set.HX};
    const Quantity kinds[] = {Quantity::kForce, Quantity::kMoment, Quantity::kMoment,
                              Quantity::kForce, Quantity::kForce};
    int k = 0;
    for (std::string_view key : kLoadKeys) {
      float* v = arrays[k];
      const Quantity q = kinds[k++];
      const toml::node* n = t.get(key);
      if (!n) continue;
      const std::string name = "'" + std::string(key) + "' in " + std::string(where);
      const toml::array* a = n->as_array();
      if (!a) {
        error(place(*n),
              name + " must be an array of one value per column, not " + type_name(n->type()));
        continue;
      }
      if (static_cast<int>(a->size()) != NCOL) {
        error(place(*n), name + " has " + std::to_string(a->size()) + " value" +
                             (a->size() == 1 ? "" : "s") + "; the problem has " +
                             std::to_string(NCOL) + " column" + (NCOL == 1 ? "" : "s"));
        continue;
      }
      for (int j = 1; j <= NCOL; ++j)
        real(*a->get(j - 1), name + " (column " + std::to_string(j) + ")", q, v[j]);
    }
  }

  /// A text key, at most `max` bytes, without line ends.
  void text_key(const toml::table& t, std::string_view key, std::string_view where, std::size_t max,
                bool required, std::string& v) {
    const toml::node* n = t.get(key);
    if (!n) {
      if (required)
        error(place(t), "missing key '" + std::string(key) + "' in " + std::string(where));
      return;
    }
    if (n->is_integer() && key == "number") {
      v = std::to_string(n->as_integer()->get());
    } else if (!n->is_string()) {
      error(place(*n), "'" + std::string(key) + "' in " + std::string(where) +
                           " must be a string, not " + type_name(n->type()));
      return;
    } else {
      v = n->as_string()->get();
    }
    if (v.size() > max)
      error(place(*n), "'" + std::string(key) + "' in " + std::string(where) + " has " +
                           std::to_string(v.size()) + " characters, more than the " +
                           std::to_string(max) + " its card columns hold");
    if (v.find_first_of("\r\n") != std::string::npos)
      error(place(*n), "'" + std::string(key) + "' in " + std::string(where) +
                           " holds a line end, which a card cannot");
  }

  void set_units(UnitSystem u) { units_ = u; }

 private:
  static bool decimal_integer(std::string_view w) {
    return !w.empty() && w.find_first_of("xob") == std::string_view::npos;
  }
  static std::string_view where_prefix(std::string_view where) {
    return where.starts_with("[[problem]]") ? "problem." : "";
  }
  std::size_t byte_of(std::size_t start, std::size_t column) const {
    std::size_t k = start, chars = 1;
    while (k < text_.size() && text_[k] != '\n' && chars < column) {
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

void put_text(std::string_view text, Word* words, int n) {
  for (int k = 0; k < n; ++k)
    for (int c = 0; c < 4; ++c) {
      const std::size_t at = static_cast<std::size_t>(4 * k + c);
      words[k][c] = at < text.size() ? text[at] : ' ';
    }
}

void read_problem(Reader& r, const toml::table& t, int index, FileProblem& fp) {
  Problem& p = fp.problem;
  const std::string where = "[[problem]] " + std::to_string(index);
  fp.at = Reader::place(t);
  r.known(t, where, kProblemKeys);
  std::fill(std::begin(p.XCOL) + 1, std::end(p.XCOL), kEndMarker);

  std::string number, title;
  r.text_key(t, "number", where, kNumberLength, true, number);
  r.text_key(t, "title", where, kTitleLength, false, title);
  put_text(number, &p.PROBNO, 1);
  put_text(title, &p.TITLE[1], 18);

  const std::string footing_where = "[problem.footing] of problem " + std::to_string(index);
  fp.footing_at = fp.at;
  if (const toml::table* f = r.table(t, "footing", where)) {
    fp.footing_at = Reader::place(*f);
    r.known(*f, footing_where, kFootingKeys);
    struct {
      std::string_view key;
      float& v;
      Quantity q;
      bool required;
    } fields[] = {{"length", p.FLEN, Quantity::kLength, true},
                  {"width", p.FWID, Quantity::kLength, true},
                  {"thickness", p.FTHK, Quantity::kLength, true},
                  {"x_offset", p.XOFF, Quantity::kLength, false},
                  {"y_offset", p.YOFF, Quantity::kLength, false},
                  {"lever_arm", p.HARM, Quantity::kLength, false},
                  {"water_unit_weight", p.GAMW, Quantity::kUnitWeight, false},
                  {"surcharge_depth", p.SDEP, Quantity::kLength, false},
                  {"surcharge_unit_weight", p.SGAM, Quantity::kUnitWeight, false}};
    for (auto& f2 : fields) r.real_key(*f, f2.key, footing_where, f2.q, f2.v, f2.required);
    if (f->get("effective_depth")) {
      r.real_key(*f, "effective_depth", footing_where, Quantity::kLength, fp.DEPTH, false);
      if (!(fp.DEPTH > 0))
        r.error(Reader::place(*f->get("effective_depth")),
                "'effective_depth' in " + footing_where + " must be above 0");
    }
  } else if (!t.get("footing")) {
    r.error(fp.at, "missing table [problem.footing] in " + where);
  }

  const auto columns = r.tables(t, "column", where, kMaxCols, "columns");
  p.NCOL = static_cast<int>(columns.size());
  for (int j = 1; j <= p.NCOL; ++j) {
    const toml::table& c = *columns[j - 1];
    const std::string cw =
        "[[problem.column]] " + std::to_string(j) + " of problem " + std::to_string(index);
    r.known(c, cw, kColumnKeys);
    r.real_key(c, "x", cw, Quantity::kLength, p.XCOL[j], true, &fp.column_x[j]);
    r.real_key(c, "y", cw, Quantity::kLength, p.YCOL[j], false, &fp.column_y[j]);
    fp.column_at[j] = Reader::place(c);
    if (const toml::node* size = c.get("size")) {
      const toml::array* a = size->as_array();
      if (!a || a->size() != 2) {
        r.error(Reader::place(*size), "'size' in " + cw +
                                          " must be [along, across]: the column's size along the "
                                          "footing and across it");
      } else {
        r.real(*a->get(0), "'size' in " + cw + " (along)", Quantity::kLength, fp.BX[j]);
        r.real(*a->get(1), "'size' in " + cw + " (across)", Quantity::kLength, fp.BY[j]);
        if (!(fp.BX[j] > 0) || !(fp.BY[j] > 0))
          r.error(Reader::place(*size), "'size' in " + cw + " must be above 0 both ways");
      }
    }
  }

  const auto rows = r.tables(t, "row", where, kMaxRows, "pile rows");
  p.NROW = static_cast<int>(rows.size());
  fp.row_x.assign(rows.size(), fp.at);
  fp.pile_y.assign(rows.size(), {});
  for (int i = 1; i <= p.NROW; ++i) {
    const toml::table& row = *rows[i - 1];
    const std::string rw =
        "[[problem.row]] " + std::to_string(i) + " of problem " + std::to_string(index);
    r.known(row, rw, kRowKeys);
    r.real_key(row, "x", rw, Quantity::kLength, p.XROW[i], true, &fp.row_x[i - 1]);
    r.capacities(row, rw, fp.capacities.row[i]);
    const toml::node* piles = row.get("piles");
    if (!piles) {
      r.error(Reader::place(row), "missing key 'piles' in " + rw);
      continue;
    }
    const toml::array* a = piles->as_array();
    if (!a) {
      r.error(Reader::place(*piles), "'piles' in " + rw +
                                         " must be an array of the piles' y, not " +
                                         type_name(piles->type()));
      continue;
    }
    int n = static_cast<int>(a->size());
    if (n > kMaxPiles) {
      r.error(Reader::place(*piles), std::to_string(n) + " piles in " + rw + ", more than the " +
                                         std::to_string(kMaxPiles) + " a row may have");
      n = kMaxPiles;
    }
    p.NPILE[i] = n;
    for (int j = 1; j <= n; ++j) {
      const toml::node& y = *a->get(j - 1);
      fp.pile_y[i - 1].push_back(Reader::place(y));
      r.real(y, "'piles' in " + rw + " (pile " + std::to_string(j) + ")", Quantity::kLength,
             p.YPILE[i][j]);
    }
  }

  if (const toml::table* piles = r.table(t, "piles", where)) {
    const std::string pw = "[problem.piles] of problem " + std::to_string(index);
    r.known(*piles, pw, kCapacityKeys);
    r.capacities(*piles, pw, fp.capacities.piles);
  }

  fp.dead_at = fp.at;
  if (const toml::table* d = r.table(t, "dead", where)) {
    fp.dead_at = Reader::place(*d);
    r.loads(*d, "[problem.dead] of problem " + std::to_string(index), p.NCOL, p.DL);
  }
  const auto group2 = r.tables(t, "group2", where, kMaxCases, "Group II cases");
  p.NG2 = static_cast<int>(group2.size());
  for (int c = 1; c <= p.NG2; ++c)
    r.loads(*group2[c - 1],
            "[[problem.group2]] " + std::to_string(c) + " of problem " + std::to_string(index),
            p.NCOL, p.G2[c]);
  const auto group3 = r.tables(t, "group3", where, kMaxCases, "Group III cases");
  p.NG3 = static_cast<int>(group3.size());
  for (int c = 1; c <= p.NG3; ++c)
    r.loads(*group3[c - 1],
            "[[problem.group3]] " + std::to_string(c) + " of problem " + std::to_string(index),
            p.NCOL, p.G3[c]);
  const auto combinations = r.tables(t, "combination", where, kMaxCombinations, "combinations");
  for (std::size_t k = 0; k < combinations.size(); ++k) {
    const toml::table& c = *combinations[k];
    const std::string cw =
        "[[problem.combination]] " + std::to_string(k + 1) + " of problem " + std::to_string(index);
    r.known(c, cw, kCombinationKeys);
    Combination x;
    r.text_key(c, "name", cw, kCombinationNameLength, true, x.name);
    struct {
      std::string_view key;
      float& v;
    } factors[] = {{"dead", x.dead}, {"footing", x.footing}, {"surcharge", x.surcharge},
                   {"live", x.live}, {"group2", x.group2},   {"group3", x.group3}};
    for (auto& f : factors) r.factor_key(c, f.key, cw, f.v);
    fp.combinations.push_back(x);
    fp.combination_at.push_back(Reader::place(c));
  }
  const auto live = r.tables(t, "live", where, kMaxSets, "live-load sets");
  p.NLL = static_cast<int>(live.size());
  fp.LL.assign(live.size(), ColumnLoads{});
  for (int s = 1; s <= p.NLL; ++s)
    r.loads(*live[s - 1],
            "[[problem.live]] " + std::to_string(s) + " of problem " + std::to_string(index),
            p.NCOL, fp.LL[s - 1]);
}

}  // namespace

bool is_problem_file_name(std::string_view name) { return name.ends_with(".toml"); }

std::string nearest_key(std::string_view key, const std::vector<std::string_view>& known) {
  // Optimal string alignment distance, letters compared without case.
  const auto distance = [](std::string_view a, std::string_view b) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 1; i <= n; ++i)
      for (std::size_t j = 1; j <= m; ++j) {
        const int cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
        d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
        if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
            lower(a[i - 2]) == lower(b[j - 1]))
          d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    return d[n][m];
  };
  if (key.size() > 64) return {};
  std::string best;
  int best_distance = 0;
  for (std::string_view k : known) {
    const int dk = distance(key, k);
    // Close enough to be a slip: two edits, or one in a short key.
    const int limit = std::min<int>(2, std::max<int>(1, static_cast<int>(k.size()) / 3));
    if (dk <= limit && (best.empty() || dk < best_distance)) {
      best = k;
      best_distance = dk;
    }
  }
  return best;
}

std::vector<FileFinding> read_problem_file(std::string_view text, ProblemFile& file) {
  std::vector<FileFinding> found;
  file.problems.clear();
  toml::table doc;
  if (!parse_toml(text, doc, found)) return found;
  Reader r(text, found);
  r.known(doc, "the file", kTopKeys);
  if (const toml::node* u = doc.get("units")) {
    const auto* s = u->as_string();
    const auto system = s ? unit_system(s->get()) : std::nullopt;
    if (!system) {
      std::string message = "unknown unit system";
      if (s)
        message += " '" + s->get() + "'";
      else
        message += std::string(": 'units' is ") + type_name(u->type());
      message += "; use \"ft-lb\", \"ft-kip\" or \"m-kN\"";
      r.error(Reader::place(*u), message);
    } else {
      file.units = *system;
      r.set_units(*system);
    }
  }
  const toml::node* problems = doc.get("problem");
  const toml::array* list = problems ? problems->as_array() : nullptr;
  if (!problems) {
    r.error({1, 1}, "no problem: each problem opens with [[problem]]");
    return found;
  }
  if (!list || !list->is_array_of_tables()) {
    r.error(Reader::place(*problems),
            "'problem' must be an array of tables: open each problem with [[problem]]");
    return found;
  }
  file.problems.resize(list->size());
  for (std::size_t k = 0; k < list->size(); ++k)
    read_problem(r, *list->get(k)->as_table(), static_cast<int>(k + 1), file.problems[k]);
  std::stable_sort(found.begin(), found.end(), [](const FileFinding& a, const FileFinding& b) {
    return a.at.line < b.at.line || (a.at.line == b.at.line && a.at.column < b.at.column);
  });
  return found;
}

}  // namespace pilefoot
