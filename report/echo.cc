#include "report/echo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/field_table.h"
#include "model/load_kinds.h"
#include "recio/encode.h"
#include "report/values.h"

namespace pilefoot {
namespace {

/// The values a field holds in one table: 0 for one value, else how many.
int values_of(const ProblemInput& in, const FieldDef& f, int i) {
  switch (f.shape) {
    case Shape::kPair:
    case Shape::kPairs: return 2;
    case Shape::kPerColumn: return count_of(in, TableId::kColumn);
    case Shape::kPerPile:
      return std::clamp(in.problem.NPILE[std::clamp(i, 0, kMaxRows)], 0, kMaxPiles);
    default: return 0;
  }
}

/// Whether value (i, j) of a field is in the input: a capacity where it is
/// given, a value that must be above 0 where it is; any other always.
bool given(const ProblemInput& in, const FieldDef& f, TableId t, int i, int j) {
  const Slot s = slot(const_cast<ProblemInput&>(in), f, t, i, j);
  if (s.given) return *s.given;
  if (f.bounds == Limit::kAbove0 && s.real) return *s.real > 0;
  if (s.choice) return *s.choice >= f.choice_base;
  if (s.combination) return s.combination->by_kind();
  if (s.text && !f.required) return !s.text->empty();
  if (s.real && f.card == 0) return *s.real != f.initial;
  return s.real || s.text || s.count;
}

/// Value (i, j) of a field as the file writes it in system `u`.
std::string value(const ProblemInput& in, const FieldDef& f, TableId t, int i, int j,
                  UnitSystem u) {
  const Slot s = slot(const_cast<ProblemInput&>(in), f, t, i, j);
  if (s.text) return *s.text;
  if (s.choice)
    return *s.choice >= f.choice_base ? f.choices[*s.choice - f.choice_base] : std::string();
  if (s.combination) {  // a combination's factors by kind: "DC 1.25/0.9, LL 1.75"
    std::string text;
    for (int k = 0; k < kKindCount; ++k) {
      const KindFactor& kf = s.combination->factor[k];
      if (!kf.given) continue;
      text += (text.empty() ? "" : ", ") + std::string(load_kinds()[k].name) + " " +
              shortest(static_cast<float>(kf.max));
      if (kf.max != kf.min) text += "/" + shortest(static_cast<float>(kf.min));
    }
    return text;
  }
  if (s.count) return std::to_string(*s.count);
  if (s.flag) return *s.flag ? "true" : "false";
  if (!s.real) return "";
  if (f.kind == ValueKind::kFactor) return shortest(*s.real);
  const std::string d = decimal_in(*s.real, u, f.quantity);
  return d.find_first_of("eEn") == std::string::npos ? group_thousands(d) : d;
}

/// A field's heading: its key, its unit, the deck's name of it.
std::string heading(const FieldDef& f, UnitSystem u) {
  std::string h = f.key;
  if (f.kind == ValueKind::kReal) h += std::string(" (") + unit_name(u, f.quantity) + ")";
  return h;
}

std::string caption(const TableDef& t) {
  std::string c = t.array ? t.plural : t.meaning;
  if (!c.empty() && c[0] >= 'a' && c[0] <= 'z') c[0] = static_cast<char>(c[0] - 'a' + 'A');
  return c + " " + table_header(t);
}

/// The fields of table `t` that its tables give, of the shapes `keep` takes.
/// The instances of table `t`: an array's, a row's tables' rows, or one.
int instances(const ProblemInput& in, const TableDef& t) {
  if (t.parent == TableId::kRow) return count_of(in, TableId::kRow);
  return t.array ? count_of(in, t.id) : 0;
}

template <class Keep>
std::vector<const FieldDef*> shown(const ProblemInput& in, const TableDef& t, Keep keep) {
  std::vector<const FieldDef*> out;
  const int n = instances(in, t);
  const bool many = t.array || t.parent == TableId::kRow;
  for (const FieldDef* f : table_fields(t)) {
    if (f->kind == ValueKind::kTable || f->shape == Shape::kCount || !keep(*f)) continue;
    bool any = false;
    for (int i = many ? 1 : 0; i <= n && !any; ++i) {
      const int values = values_of(in, *f, i);
      for (int j = values ? 1 : 0; j <= values && !any; ++j) any = given(in, *f, t.id, i, j);
    }
    if (any) out.push_back(f);
  }
  return out;
}

void cell(Markup& m, const ProblemInput& in, const FieldDef& f, const TableDef& t, int i, int j,
          UnitSystem u) {
  const std::string v = given(in, f, t.id, i, j) ? value(in, f, t.id, i, j, u) : "";
  if (f.kind == ValueKind::kReal || f.kind == ValueKind::kFactor)
    m.element("td", v);
  else
    m.element("td", v, {{"class", "text"}});
}

/// A table of column loads: a line for each column of each set.
void loads_table(Markup& m, const ProblemInput& in, const TableDef& t,
                 const std::vector<const FieldDef*>& f, UnitSystem u) {
  const int n = t.array ? count_of(in, t.id) : 0, columns = count_of(in, TableId::kColumn);
  m.raw("<tr><th>" + std::string(t.array ? "Set" : "") + "</th><th>Column</th>");
  std::vector<const FieldDef*> per_column;
  for (const FieldDef* d : f)
    if (d->shape == Shape::kPerColumn) per_column.push_back(d), m.element("th", heading(*d, u));
  m.raw("</tr></thead><tbody>");
  for (int i = t.array ? 1 : 0; i <= n; ++i)
    for (int j = 1; j <= columns; ++j) {
      m.open("tr");
      // A named load is named by its name and kind; a set by its number.
      std::string set = t.array ? std::to_string(i) : "";
      if (t.id == TableId::kLoad && i >= 1 && i <= static_cast<int>(in.loads.size()))
        set = in.loads[i - 1].name + " (" + std::string(kind_name(in.loads[i - 1].kind)) + ")";
      if (j == 1) m.element("th", set, {{"rowspan", std::to_string(columns)}});
      m.element("th", "C" + std::to_string(j));
      for (const FieldDef* d : per_column) cell(m, in, *d, t, i, j, u);
      m.close("tr");
    }
  m.raw("</tbody>");
}

/// An array of tables: a line for each, a cell for each value.
void array_table(Markup& m, const ProblemInput& in, const TableDef& t,
                 const std::vector<const FieldDef*>& f, UnitSystem u) {
  const int n = instances(in, t);
  std::vector<int> widths;
  for (const FieldDef* d : f) {
    int most = 0;
    for (int i = 1; i <= n; ++i) most = std::max(most, values_of(in, *d, i));
    widths.push_back(most);
  }
  m.raw("<tr><th></th>");
  for (std::size_t k = 0; k < f.size(); ++k) {
    if (f[k]->shape == Shape::kPerPile) {
      for (int j = 1; j <= widths[k]; ++j)
        m.element("th", f[k]->key + std::string(" ") + std::to_string(j) +
                            (j == 1 ? std::string(" (") + unit_name(u, f[k]->quantity) + ")" : ""));
      continue;
    }
    m.element("th", heading(*f[k], u));
  }
  m.raw("</tr></thead><tbody>");
  for (int i = 1; i <= n; ++i) {
    m.open("tr").element("th", std::to_string(i));
    for (std::size_t k = 0; k < f.size(); ++k) {
      if (f[k]->shape == Shape::kPerPile) {
        for (int j = 1; j <= widths[k]; ++j)
          j <= values_of(in, *f[k], i) ? cell(m, in, *f[k], t, i, j, u) : (void)m.raw("<td></td>");
      } else if (f[k]->shape == Shape::kPair || f[k]->shape == Shape::kPairs) {
        m.element("td",
                  given(in, *f[k], t.id, i, 1)
                      ? value(in, *f[k], t.id, i, 1, u) + " × " + value(in, *f[k], t.id, i, 2, u)
                      : "",
                  {{"class", "num"}});
      } else {
        cell(m, in, *f[k], t, i, 0, u);
      }
    }
    m.close("tr");
  }
  m.raw("</tbody>");
}

/// A single table: a line for each value it gives.
void single_table(Markup& m, const ProblemInput& in, const TableDef& t,
                  const std::vector<const FieldDef*>& f, UnitSystem u) {
  m.raw("</thead><tbody>");
  for (const FieldDef* d : f) {
    m.open("tr").element("th", heading(*d, u) + (*d->deck ? std::string(" ") + d->deck : ""));
    if (d->shape == Shape::kPair)  // along × across, as the arrays' tables give a pair
      m.element("td", value(in, *d, t.id, 0, 1, u) + " × " + value(in, *d, t.id, 0, 2, u),
                {{"class", "num"}});
    else
      cell(m, in, *d, t, 0, 0, u);
    m.close("tr");
  }
  m.raw("</tbody>");
}

/// The count the input gives for the tables `t` (a deck's NLL), which may
/// be more than the tables it holds.
int declared(const ProblemInput& in, const TableDef& t) {
  for (const FieldDef& f : fields())
    if (f.shape == Shape::kCount && f.counts == t.id) {
      const Slot s = slot(const_cast<ProblemInput&>(in), f, f.table, 0, 0);
      if (s.count) return *s.count;
    }
  return count_of(in, t.id);
}

/// Tables the input counts but does not hold: a deck's live-load sets,
/// read card by card as the run reaches them.
void not_held(Markup& m, const ProblemInput& in, const TableDef& t) {
  const int n = declared(in, t), held = t.array ? count_of(in, t.id) : n;
  if (n <= held) return;
  m.element("p",
            caption(t) + ": " + std::to_string(n - held) +
                " not echoed: a deck's cards are read as the run reaches them",
            {{"class", "not-held"}, {"data-table", t.name}});
}

}  // namespace

void echo_input(Markup& m, const ProblemInput& in, UnitSystem u) {
  m.open("section", {{"class", "input"}});
  m.element("h3", std::string("The input, in ") + unit_system_name(u) +
                      " (the problem number and title above)");
  m.open("div", {{"class", "echo-tables"}});
  for (const TableDef& t : tables()) {
    if (t.keys == TableId::kFile || t.id == TableId::kProblem) continue;
    not_held(m, in, t);
    if (t.array && count_of(in, t.id) == 0) continue;
    const bool loads = t.keys == TableId::kLoads || t.more == TableId::kLoads;
    const auto f = shown(in, t, [](const FieldDef&) { return true; });
    if (f.empty() || (loads && count_of(in, TableId::kColumn) == 0)) continue;
    m.open("table", {{"class", "echo"}, {"data-table", t.name}});
    // The title in the heading, so that a table continued on the next
    // printed page repeats it.
    m.raw("<thead><tr class=\"title\"><th colspan=\"99\">");
    m.text(caption(t)).raw("</th></tr>");
    if (loads)
      loads_table(m, in, t, f, u);
    else if (t.array || t.parent == TableId::kRow)
      array_table(m, in, t, f, u);
    else
      single_table(m, in, t, f, u);
    m.close("table");
  }
  m.close("div").close("section");
}

}  // namespace pilefoot
