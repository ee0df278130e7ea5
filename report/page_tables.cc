/*
 * Turns the results of one problem into page markup: first a list of the values that govern, then
 * tables of pile loads and of section moments and shears. For the list, the envelopes are scanned
 * once per quantity, a running Extreme keeps the winner with its case and place, and
 * summary_item() writes it out. The tables start with the piles over every case, go on with one
 * pile table per limit state, and end with one section table per load set. Each table collects its
 * case codes in its own CodeKey while its cells are written, so the key can only be written
 * afterwards. Rows, piles, columns and load sets count from 1, and a case code of 0 means that no
 * case gave the value.
 */
#include "report/page_tables.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "analysis/pile_use.h"
#include "recio/encode.h"

namespace pilefoot {
namespace {

/// A governing value of a problem, for its summary.
struct Extreme {
  // False until consider() accepts a first value; until then the other fields are only defaults,
  // and summary_item() writes "none".
  bool found = false;
  float value = 0;
  int code = 0;
  const char* table = "";  ///< "pile", "row", "column" or "design"
  // Counts from 1 for a row or a column but from 0 for a design section, where it indexes
  // design->at directly.
  int index = 0;           ///< the row, the column, or the design section
  // 0 for a value that belongs to a whole section; summary_item() then passes an empty data-pile.
  int pile = 0;
  // The load set, from 1, or 0 for a pile's value, which is not tied to one set.
  int group = 0;
  const char* quantity = "";
};

// The caller works out `better` before the call, so its comparison must itself let the first value
// through by testing x.found. A value without a case, or one that is not finite, is refused here:
// a NaN kept in x would make every later comparison false and block the real extreme. The callers
// compare strictly, so the first of several equal values stays.
void consider(Extreme& x, bool better, float v, int code, const char* table, int index, int pile,
              int group, const char* quantity) {
  if (!code || !std::isfinite(v) || !better) return;
  x = {true, v, code, table, index, pile, group, quantity};
}

// Call it only for a found Extreme: a table that is none of the three tested is taken as "design",
// so the default empty name would index design->at.
std::string where_text(const Extreme& x, const PageResults& at) {
  const std::string_view t = x.table;
  if (t == "pile") return "row " + std::to_string(x.index) + ", pile " + std::to_string(x.pile);
  if (t == "row") return "pile row R" + std::to_string(x.index);
  if (t == "column") return "column C" + std::to_string(x.index);
  const DesignSection& d = at.r.design->at[x.index];
  return "design section " + d.label + " (x = " + at.names.length_text(d.X) + " " +
         at.names.length + ")";
}

void summary_item(Markup& m, const char* label, const Extreme& x, const std::string& unit,
                  const PageResults& at) {
  if (!x.found) {
    m.open("li").text(std::string(label) + ": none").close("li");
    return;
  }
  const std::string_view t = x.table;
  const bool design = t == "design";
  const std::string index = std::to_string(x.index);
  // The attributes repeat the text in a form a script can read. Those that do not fit the kind of
  // place are passed as empty strings, and data-value carries the value itself where the visible
  // text has it formatted. A design section also reports the column it belongs to, from JCOL.
  m.open("li", {{"class", "governing"},
                {"data-table", x.table},
                {"data-quantity", x.quantity},
                {"data-row", t == "pile" || t == "row" ? index : ""},
                {"data-pile", x.pile ? std::to_string(x.pile) : ""},
                {"data-column", t == "column" ? index
                                : design      ? std::to_string(at.r.design->at[x.index].JCOL)
                                              : ""},
                {"data-section", design ? at.r.design->at[x.index].label : ""},
                {"data-group", x.group ? std::to_string(x.group) : ""},
                {"data-value", shortest(x.value)},
                {"data-case", at.names.text(x.code)}});
  m.text(std::string(label) + ": ");
  m.element("strong", at.names.number(x.value));
  m.text(" " + unit + " at " + where_text(x, at) + " (" + at.names.words(x.code) + ")");
  m.close("li");
}

/// The largest shear: at the design sections where there are any (the
/// sections the cap is designed at), else at the rows and the columns.
Extreme largest_shear(const PageResults& at) {
  Extreme shear;
  const auto add = [&](const SectionEnvelope& s, const char* table, int k, int g) {
    // Compared by size but stored with its sign: after a shear of 40, one of -55 takes its place
    // and is shown as -55. The left shear is tried first, so a right shear of the same size does
    // not displace it.
    consider(shear, !shear.found || std::fabs(s.VLMAX) > std::fabs(shear.value), s.VLMAX, s.KVLMAX,
             table, k, 0, g, "left_shear");
    consider(shear, !shear.found || std::fabs(s.VRMAX) > std::fabs(shear.value), s.VRMAX, s.KVRMAX,
             table, k, 0, g, "right_shear");
  };
  const DesignEnvelopes& d = *at.r.design;
  const int nsets = static_cast<int>(at.r.sets.size());
  if (!d.at.empty()) {
    // by_set is indexed by the set's number itself, unlike sets, which needs g - 1. The extra
    // bounds stop the scan where by_set, or one set's list, is shorter than expected.
    for (int g = 1; g <= nsets && g < static_cast<int>(d.by_set.size()); ++g)
      for (std::size_t k = 0; k < d.at.size() && k < d.by_set[g].size(); ++k)
        add(d.by_set[g][k], "design", static_cast<int>(k), g);
    // Returns even if nothing was found, so that the result agrees with the label summary()
    // chooses by the same test on d.at.
    return shear;
  }
  for (int g = 1; g <= nsets; ++g) {
    for (int i = 1; i <= at.p.NROW; ++i) add(at.r.sets[g - 1].row[i], "row", i, g);
    // NCOL is capped at kMaxCols, so a larger count does not index past that column.
    for (int j = 1; j <= std::min(at.p.NCOL, kMaxCols); ++j)
      add(at.r.sets[g - 1].col[j], "column", j, g);
  }
  return shear;
}

// Keeps the two signs apart: a maximum counts only above 0 and a minimum only below 0. If no
// section has a positive MMAX, `most` stays unfound and the summary says "none" rather than giving
// the least negative moment. Only rows and columns are scanned here, not the design sections.
void moments(Extreme& most, Extreme& least, const PageResults& at) {
  const auto add = [&](const SectionEnvelope& s, const char* table, int k, int g) {
    consider(most, s.MMAX > 0 && (!most.found || s.MMAX > most.value), s.MMAX, s.KMMAX, table, k, 0,
             g, "max_moment");
    consider(least, s.MMIN < 0 && (!least.found || s.MMIN < least.value), s.MMIN, s.KMMIN, table, k,
             0, g, "min_moment");
  };
  for (int g = 1; g <= static_cast<int>(at.r.sets.size()); ++g) {
    for (int i = 1; i <= at.p.NROW; ++i) add(at.r.sets[g - 1].row[i], "row", i, g);
    for (int j = 1; j <= std::min(at.p.NCOL, kMaxCols); ++j)
      add(at.r.sets[g - 1].col[j], "column", j, g);
  }
}

void pile_extremes(Markup& m, const PageResults& at) {
  const Problem& p = at.p;
  const PileEnvelope& pe = *at.r.piles;
  Extreme most, least;
  std::string tension;
  int count = 0;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      // Both extremes are signed. With loads of 120, 40 and -15, the largest is 120 and the
      // smallest -15, and the pile with -15 also enters the tension list below.
      consider(most, !most.found || pe.PMAX[i][j] > most.value, pe.PMAX[i][j], pe.KMAX[i][j],
               "pile", i, j, 0, "max_load");
      consider(least, !least.found || pe.PMIN[i][j] < least.value, pe.PMIN[i][j], pe.KMIN[i][j],
               "pile", i, j, 0, "min_load");
      // Without a case in KMIN the minimum is no result, so its sign must not count as tension.
      if (pe.KMIN[i][j] && pe.PMIN[i][j] < 0) {
        ++count;
        tension += (tension.empty() ? "" : ", ") + std::string("row ") + std::to_string(i) +
                   " pile " + std::to_string(j);
      }
    }
  summary_item(m, "Largest pile load", most, at.names.force, at);
  summary_item(m, "Smallest pile load", least, at.names.force, at);
  m.open("li", {{"class", "tension"}, {"data-count", std::to_string(count)}});
  m.text(count ? "Piles in tension: " + std::to_string(count) + " (" + tension + ")"
               : "Piles in tension: none");
  m.close("li");
}

/// The horizontal share of the piles, and, where capacities are given, the
/// largest utilisation of each kind and every pile over a capacity.
void use_summary(Markup& m, const PageResults& at) {
  const Problem& p = at.p;
  const LateralEnvelope& lateral = *at.r.lateral;
  const PageNames& names = at.names;
  m.open("li", {{"class", "lateral"}, {"data-value", shortest(lateral.HPILE)}});
  // The three-dimensional group gives each pile its own shear.
  m.text(at.r.group3d ? "Largest horizontal load of a pile (its own shear square to its axis): "
                      : "Largest horizontal load of a pile (the case's horizontal force shared "
                        "equally): ");
  m.element("strong", names.number(lateral.HPILE));
  m.text(" " + names.force + " (" + names.words(lateral.KHPILE) + ")");
  m.close("li");
  // Utilisations need at least one capacity; without any, the list ends with the horizontal load.
  if (!at.r.capacities->any(p.NROW)) return;
  // The ratio starts at -1 so that a utilisation of 0 still registers. One that stays below 0
  // marks a kind for which no pile had both a capacity and a finite ratio.
  struct Most {
    double ratio = -1;
    int i = 0, j = 0, code = 0;
  } most[3];
  std::string over, pulled;
  int over_count = 0, pulled_count = 0;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      const PileUse u = pile_use(at.r, i, j);
      // These three arrays, `most` and kKinds share one order: compression, tension, lateral. A
      // change to one must be made in all of them.
      const bool given[] = {u.capacity.has_compression, u.capacity.has_tension,
                            u.capacity.has_lateral};
      const float ratio[] = {u.UC, u.UT, u.UL};
      const int code[] = {u.KC, u.KT, u.KL};
      for (int k = 0; k < 3; ++k)
        if (given[k] && std::isfinite(ratio[k]) && ratio[k] > most[k].ratio)
          most[k] = {ratio[k], i, j, code[k]};
      const std::string pile = "row " + std::to_string(i) + " pile " + std::to_string(j);
      // The comma operator puts the count and the list under the same condition, so the number
      // shown agrees with the piles named.
      if (u.over()) ++over_count, over += (over.empty() ? "" : ", ") + pile;
      if (u.tension_without_capacity) ++pulled_count, pulled += (pulled.empty() ? "" : ", ") + pile;
    }
  static const char* const kKinds[] = {"compression", "tension", "lateral"};
  for (int k = 0; k < 3; ++k) {
    // No item at all where the kind has no capacity to measure against; a capacity that exists but
    // is not used gets an item saying "none" instead.
    if (most[k].ratio < 0) continue;
    if (most[k].code == 0) {  // no pile takes that kind of load
      m.element("li", std::string("Largest ") + kKinds[k] + " utilisation: none",
                {{"class", "utilisation"}, {"data-kind", kKinds[k]}, {"data-value", "0"}});
      continue;
    }
    m.open("li", {{"class", "utilisation"},
                  {"data-kind", kKinds[k]},
                  {"data-value", shortest(static_cast<float>(most[k].ratio))}});
    m.text(std::string("Largest ") + kKinds[k] + " utilisation: ");
    m.element("strong", percent_text(most[k].ratio));
    m.text(" at row " + std::to_string(most[k].i) + ", pile " + std::to_string(most[k].j) + " (" +
           names.words(most[k].code) + ")");
    m.close("li");
  }
  m.open("li", {{"class", "over"}, {"data-count", std::to_string(over_count)}});
  m.text(over_count ? "Piles over a capacity: " + std::to_string(over_count) + " (" + over + ")"
                    : "Piles over a capacity: none");
  m.close("li");
  if (pulled_count)
    m.element("li",
              "Piles in tension with no tension capacity: " + std::to_string(pulled_count) + " (" +
                  pulled + ")",
              {{"class", "tension-without-capacity"}});
}

/// The codes a table uses, for the key under it.
class CodeKey {
 public:
  explicit CodeKey(const PageNames& names) : names_(names) {}
  /// A case's cell: its code, its words on hover.
  void cell(Markup& m, int code) {
    // The cell is written for code 0 too, but only a real case enters the key. Storing by text
    // means that a case found in many cells is explained once.
    const std::string text = names_.text(code);
    if (code) used_[text] = names_.words(code);
    m.element("td", text, {{"class", "case"}});
  }
  // Call it after the table's last cell, since it lists only what cell() has stored by then. The
  // map orders entries as strings, so "10/1/0" comes before "2/1/0".
  void write(Markup& m) const {
    if (used_.empty()) return;
    m.open("p", {{"class", "case-key"}});
    m.element("strong", "Cases: ");
    bool first = true;
    for (const auto& [text, words] : used_) {
      if (!first) m.text("; ");
      first = false;
      m.element("span", text, {{"class", "code"}}).text(" " + words);
    }
    m.close("p");
  }

 private:
  // Held by reference, so the names must outlive the key; both users keep the key local to one
  // table.
  const PageNames& names_;
  std::map<std::string, std::string> used_;
};

/// A table's head: its title in a row of the heading, so that a table
/// continued on the next printed page repeats it, then its column heads.
void table_head(Markup& m, const std::string& title, int columns,
                const std::vector<std::string>& heads) {
  // `columns` is passed apart from `heads` and must equal the cells in a row for the title to span
  // the table. section_table() gives 9: one heading and four pairs of value and case.
  m.raw("<thead><tr class=\"title\">");
  m.element("th", title, {{"colspan", std::to_string(columns)}});
  m.raw("</tr><tr>");
  for (const std::string& h : heads) m.element("th", h);
  m.raw("</tr></thead>\n");
}

/// The pile table over every case, or (`state`) over the combinations of
/// one limit state against its resistances.
void pile_table(Markup& m, const PageResults& at, const StateEnvelope* state = nullptr) {
  const Problem& p = at.p;
  // A limit state brings its own load envelope; the capacities come from the same place either
  // way, and pile_use() is told the state.
  const PileEnvelope& e = state ? *state->piles : *at.r.piles;
  const PageNames& names = at.names;
  // Decided once for the whole table, so that each row has as many cells as there are heads: 8, or
  // 11 with the utilisations.
  const bool use = at.r.capacities->any(p.NROW);
  std::vector<std::string> heads = {"Row",
                                    "Pile",
                                    "Maximum load (" + names.force + ")",
                                    "Case",
                                    "Minimum load (" + names.force + ")",
                                    "Case",
                                    "Lateral (" + names.force + ")",
                                    "Case"};
  if (use) heads.insert(heads.end(), {"Use C", "Use T", "Use L"});
  CodeKey key(names);
  m.open("div", {{"class", "table-block"}});
  // kNone needs wording of its own, because the other branch builds the phrase from the state's
  // name followed by "limit state".
  const std::string of =
      state ? std::string(" at the ") +
                  (state->state == LimitState::kNone
                       ? "combinations of no limit state"
                       : std::string(limit_state_name(state->state)) + " limit state")
            : "";
  m.open("table", {{"class", "piles"},
                   {"data-limit-state", state ? std::string(limit_state_name(state->state)) : ""}});
  table_head(m,
             "Pile loads" + of +
                 (use ? ": the largest and the smallest of every pile, its horizontal share, "
                        "its utilisations (C compression, T tension, L lateral)"
                      : ": the largest and the smallest of every pile, its horizontal share"),
             static_cast<int>(heads.size()), heads);
  m.raw("<tbody>\n");
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      // The state's loads and lateral envelope are handed over explicitly, so that its
      // utilisations rest on the same combinations as the loads in the row.
      const PileUse u = state ? pile_use(e, *state->lateral, *at.r.capacities, i, j, state->state)
                              : pile_use(at.r, i, j);
      m.open("tr", {{"class", use && u.over() ? "over" : "pile"}});
      m.element("td", std::to_string(i));
      m.element("td", std::to_string(j));
      m.element("td", names.number(e.PMAX[i][j]));
      key.cell(m, e.KMAX[i][j]);
      m.element("td", names.number(e.PMIN[i][j]));
      key.cell(m, e.KMIN[i][j]);
      m.element("td", names.number(u.lateral));
      key.cell(m, u.KL);
      if (use) {
        const bool given[] = {u.capacity.has_compression, u.capacity.has_tension,
                              u.capacity.has_lateral};
        const float ratio[] = {u.UC, u.UT, u.UL};
        // A kind without a capacity shows a dash rather than a ratio: a pile with only a
        // compression capacity reads as a percentage and two dashes.
        for (int k = 0; k < 3; ++k) m.element("td", given[k] ? percent_text(ratio[k]) : "-");
      }
      m.close("tr");
    }
  m.raw("</tbody>").close("table");
  // Written once the rows have filled the key, and inside the block so that it stays with its
  // table.
  key.write(m);
  m.close("div");
}

/// One section's four values and their cases, after its heading cell.
void section_cells(Markup& m, const SectionEnvelope& s, const PageNames& names, CodeKey& key) {
  // Values and codes are paired by position, and their order must match the column heads in
  // section_table().
  const float v[] = {s.MMAX, s.MMIN, s.VLMAX, s.VRMAX};
  const int c[] = {s.KMMAX, s.KMMIN, s.KVLMAX, s.KVRMAX};
  for (int q = 0; q < 4; ++q) {
    m.element("td", names.number(v[q]));
    key.cell(m, c[q]);
  }
}

/// The sections of set `g` in one table, narrow enough for any window: the
/// pile rows, the columns and the design sections, each value with its case
/// and each heading with its unit.
void section_table(Markup& m, const PageResults& at, int g) {
  const Problem& p = at.p;
  // `g` is the set's number from 1: sets needs g - 1, while by_set below takes g as it is.
  const LoadSet& set = at.r.sets[g - 1];
  const DesignEnvelopes& design = *at.r.design;
  const PageNames& names = at.names;
  CodeKey key(names);
  m.open("div", {{"class", "table-block"}});
  m.open("table", {{"class", "sections"}, {"data-set", std::to_string(g)}});
  table_head(
      m, set.name + ": moments and shears at the sections", 9,
      {"Section", "Max moment (" + names.moment + ")", "Case", "Min moment (" + names.moment + ")",
       "Case", "V LT (" + names.force + ")", "Case", "V RT (" + names.force + ")", "Case"});
  m.open("tbody", {{"class", "rows"}});
  for (int i = 1; i <= p.NROW; ++i) {
    m.open("tr", {{"data-row", std::to_string(i)}});
    m.element("th", "R" + std::to_string(i), {{"scope", "row"}});
    section_cells(m, set.row[i], names, key);
    m.close("tr");
  }
  m.close("tbody");
  m.open("tbody", {{"class", "columns"}});
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) {
    m.open("tr", {{"data-column", std::to_string(j)}});
    m.element("th", "C" + std::to_string(j), {{"scope", "row"}});
    section_cells(m, set.col[j], names, key);
    m.close("tr");
  }
  m.close("tbody");
  // The design body is left out where there are no design sections or by_set has no entry for this
  // set; the rows and columns are still listed.
  if (!design.at.empty() && static_cast<std::size_t>(g) < design.by_set.size()) {
    m.open("tbody", {{"class", "design"}});
    for (std::size_t k = 0; k < design.at.size() && k < design.by_set[g].size(); ++k) {
      m.open("tr", {{"data-section", design.at[k].label}});
      m.open("th", {{"scope", "row"}});
      m.text(design.at[k].label);
      m.element("span", "x = " + names.length_text(design.at[k].X) + " " + names.length,
                {{"class", "at"}});
      m.close("th");
      section_cells(m, design.by_set[g][k], names, key);
      m.close("tr");
    }
    m.close("tbody");
  }
  m.close("table");
  key.write(m);
  m.close("div");
}

}  // namespace

// pile_extremes() and use_summary() write list items of their own, so both must run while the list
// is open. The order of the calls is the order on the page.
void summary(Markup& m, const PageResults& at) {
  Extreme most, least;
  moments(most, least, at);
  const Extreme shear = largest_shear(at);
  m.open("ul", {{"class", "summary"}});
  pile_extremes(m, at);
  summary_item(m, "Largest positive moment", most, at.names.moment, at);
  summary_item(m, "Largest negative moment", least, at.names.moment, at);
  // The label uses the same test as largest_shear(), so it names the kind of section that was
  // really scanned.
  summary_item(m,
               at.r.design->at.empty() ? "Largest shear at a pile row or column (no design "
                                         "sections: the columns' sizes are not given)"
                                       : "Largest shear at a design section",
               shear, at.names.force, at);
  use_summary(m, at);
  m.close("ul");
}

// The table over every case comes first, with no state passed; each limit state then repeats it
// with its own envelope, and the section tables follow in set order.
void result_tables(Markup& m, const PageResults& at) {
  m.open("div", {{"class", "tables"}});
  pile_table(m, at);
  for (const StateEnvelope& st : at.r.states) pile_table(m, at, &st);
  for (int g = 1; g <= static_cast<int>(at.r.sets.size()); ++g) section_table(m, at, g);
  m.close("div");
}

}  // namespace pilefoot
