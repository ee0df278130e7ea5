/*
 * Builds one HTML page from the results of a run. Each problem adds a section to body_ and a row
 * to index_, both numbered by the counter problem_, and the page itself is put together only in
 * finish: head, contents, then the sections. Results in other units than feet and pounds are first
 * copied and converted, so that the drawing code sees one set of units. A writer can also be a
 * part, which keeps its text in memory until another writer appends it; parts must be appended in
 * the order of their problems.
 */
#include "report/html.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "analysis/diagrams.h"
#include "analysis/pile_use.h"
#include "model/field_table.h"
#include "recio/encode.h"
#include "recio/fatal.h"
#include "report/charts.h"
#include "report/echo.h"
#include "report/markup.h"
#include "report/page.h"
#include "report/page_cap.h"
#include "report/page_group3d.h"
#include "report/plan.h"
#include "report/results.h"

namespace pilefoot {
namespace {

// The class names here are those the markup below and the drawing functions write, so the two
// change together. The print rule on `header + style + section.problem` counts on print_header
// putting a style element directly before the section; with contents a nav stands between, and the
// rule does not match.
const char kStyle[] = R"(
body { font: 15px/1.4 system-ui, sans-serif; margin: 0 auto; max-width: 1100px; padding: 12px; color: #222; }
header p { color: #555; margin-top: 0; }
section.problem { border-top: 2px solid #444; margin-top: 24px; padding-top: 8px; }
/* A page of many problems lays out only what is on the screen. */
section.problem { content-visibility: auto; contain-intrinsic-size: auto 3400px; }
h2 { font-size: 1.25em; margin: 0.3em 0; }
h2 .title { font-weight: normal; white-space: pre-wrap; }
h3 { font-size: 1em; margin: 14px 0 4px; }
.message { font-weight: bold; color: #a00; }
.summary li { margin: 2px 0; }
figure { margin: 12px 0; }
svg { width: 100%; height: auto; display: block; }
svg text { font: 11px system-ui, sans-serif; fill: #333; }
.footing { fill: #eee; stroke: #666; stroke-width: 1.5; }
.row-line { stroke: #aaa; stroke-dasharray: 3 3; }
.column-label, .tick-x, svg text.pile-load, svg text.pile-use { text-anchor: middle; }
.pile, .key-pile { stroke: #333; stroke-width: 1; }
.tension { stroke: #7b2cbf; stroke-width: 3; stroke-dasharray: 3 2; }
.governing { stroke: #000; stroke-width: 3.5; }
circle.over { stroke: #000; stroke-width: 1.5; }
.over-mark { fill: none; stroke: #b2182b; stroke-width: 2; }
svg text.pile-number { font-size: 9px; fill: #555; }
svg text.pile-load, svg text.pile-use { font-size: 9px; fill: #111; }
svg text.pile-use { fill: #555; }
.column rect { fill: #555; fill-opacity: 0.35; stroke: #222; stroke-width: 1.5; }
.column-label { font-weight: bold; }
.column.sized rect { fill-opacity: 0.25; }
.origin line { stroke: #c00; stroke-width: 1.5; }
svg text.origin-label { fill: #c00; font-size: 10px; }
svg text.dimension-y, svg text.dimension-label, svg text.legend-label { font-size: 10px; }
.axis-name { text-anchor: middle; font-style: italic; }
.dimension { stroke: #444; }
.axes { fill: none; stroke: #444; }
.grid { stroke: #e4e4e4; }
.zero { stroke: #000; stroke-width: 1.2; }
.section { stroke: #bbb; stroke-dasharray: 2 3; }
.footing-end { stroke: #666; stroke-width: 1.5; }
svg text.end-label { font-size: 10px; fill: #555; }
.design-line { stroke: #b5651d; stroke-dasharray: 1 3; }
svg text.design-label { font-size: 9px; fill: #b5651d; }
.design-point { stroke: #222; stroke-width: 0.8; }
.tick-y { text-anchor: end; }
.axis-label { text-anchor: end; fill: #666; }
.chart-title { font-weight: bold; }
path.line { fill: none; stroke-width: 2; }
.legend-groups .key { margin-right: 1.2em; font-size: 0.9em; }
h3.drawing-title { margin-bottom: 0; }
.echo-tables { display: flex; flex-wrap: wrap; gap: 0 24px; align-items: flex-start; }
.tables { display: flex; flex-wrap: wrap; gap: 0 28px; align-items: flex-start; }
table { border-collapse: collapse; margin: 10px 0 4px; font-size: 0.85em; }
table.echo { font-size: 0.8em; margin: 4px 0; }
tr.title th { text-align: left; background: none; border-bottom: 1px solid #999; padding-left: 0; }
th, td { padding: 2px 6px; border-bottom: 1px solid #ddd; }
th { background: #f3f3f3; }
tbody th { text-align: left; white-space: nowrap; }
tbody th .at { display: block; font-weight: normal; color: #666; font-size: 0.9em; }
tbody.columns tr:first-child > *, tbody.design tr:first-child > * { border-top: 2px solid #bbb; }
/* A cell is a number unless it says otherwise: the tables are most of a page's text. */
td { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
td.text, nav.contents td { text-align: left; white-space: normal; }
nav.contents td.num { text-align: right; }
circle.point { r: 2.5px; }
td.case { color: #666; font-size: 0.9em; text-align: center; }
tr.over td { color: #a00; font-weight: bold; }
p.case-key { font-size: 0.75em; color: #555; max-width: 60em; margin: 0 0 10px; }
p.case-key .code { font-weight: bold; }
nav.contents { margin: 12px 0 20px; }
nav.contents td.title { white-space: pre-wrap; max-width: 34em; }
nav.contents tr.over td, nav.contents tr.abandoned td.message { color: #a00; font-weight: bold; }
nav.contents tr.tension td:last-child { color: #7b2cbf; }
@media print {
  @page { size: landscape; margin: 12mm 10mm 9mm; }
  @page { @top-left { font: 8pt system-ui, sans-serif; color: #444; }
          @top-right { font: 8pt system-ui, sans-serif; color: #444; } }
  body { max-width: none; padding: 0; font-size: 11px; }
  header p { margin-bottom: 4px; }
  nav.contents { break-after: page; }
  section.problem { border-top: none; margin-top: 0; padding-top: 0; content-visibility: visible; }
  section.problem ~ section.problem, section.stopped { break-before: page; }
  h2 { margin-top: 0; break-after: avoid; }
  header p { font-size: 0.85em; }
  /* One problem without contents: the run's heading on its first page. */
  header + style + section.problem figure.plan svg { max-height: 112mm; }
  .overview { break-inside: avoid; }
  ul.summary { columns: 2; column-gap: 24px; margin: 4px 0; padding-left: 16px; }
  ul.summary li { break-inside: avoid; }
  figure.plan { margin: 4px 0; }
  figure.plan svg { max-height: 138mm; }
  figcaption { font-size: 0.9em; }
  section.input { break-inside: avoid; }
  .drawing { break-inside: avoid; display: grid; grid-template-columns: 1fr 1fr; gap: 0 12px; }
  .drawing > h3, .drawing > .legend-groups { grid-column: 1 / 3; }
  svg.diagram { max-height: 74mm; }
  table { font-size: 0.9em; margin-top: 6px; }
  table.echo { font-size: 0.85em; }
  .table-block { break-inside: auto; }
  p.case-key { break-before: avoid; }
  th, td { padding: 1px 5px; }
}
)";

// TITLE holds the title in 18 pieces, counted from 1. Blanks are trimmed only after joining, since
// a blank at the end of a piece may separate two words.
std::string title_of(const Problem& p) {
  std::string t;
  for (int k = 1; k <= 18; ++k) t += view(p.TITLE[k]);
  return std::string(trim_blanks(t));
}

/// The governing values of a problem, for its summary.
/// A problem's line in the contents: what an engineer looks at first.
struct Verdict {
  // Needed beside `most`, as 0 or a negative number can be a real largest load.
  bool found = false;        ///< a pile load was reached
  float most = 0;            ///< the largest pile load
  double use = -1;           ///< the largest utilisation (-1: no capacity given)
  int tension = 0;           ///< piles in tension
  int over = 0;              ///< piles over a capacity
  // A view, not a copy, so the text must outlive the verdict. Not empty, it makes index_line write
  // the row of an abandoned problem.
  std::string_view message;  ///< why the problem has no results
};

// Goes once over the piles of every row, 1-based. KMAX and KMIN are zero where no case set the
// value, and such a pile counts neither for the largest load nor as in tension.
Verdict verdict_of(const Problem& p, const ProblemResults& results) {
  const PileEnvelope& piles = *results.piles;
  const Capacities& capacities = *results.capacities;
  Verdict v;
  const bool capacities_given = capacities.any(p.NROW);
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      // The first finite load is taken whatever its sign, the later ones only if larger: with -5
      // and then -2 the result is -2, where a start from 0 would have given 0.
      if (piles.KMAX[i][j] && std::isfinite(piles.PMAX[i][j]) &&
          (!v.found || piles.PMAX[i][j] > v.most))
        v.found = true, v.most = piles.PMAX[i][j];
      if (piles.KMIN[i][j] && piles.PMIN[i][j] < 0) ++v.tension;
      if (!capacities_given) continue;
      const PileUse u = pile_use(results, i, j);
      // Ratios that are not finite are passed over; if none is finite, `use` stays -1 and the
      // contents show a dash.
      for (float r : {u.UC, u.UT, u.UL})
        if (std::isfinite(r)) v.use = std::max(v.use, static_cast<double>(r));
      // Counted by pile, not by ratio: a pile over in both compression and lateral load adds one.
      if (u.over()) ++v.over;
    }
  return v;
}

std::string count_text(int n, const char* what) {
  return std::to_string(n) + (n == 1 ? " pile " : " piles ") + what;
}

/// Problem `seq`'s row of the contents, linked to its section.
void index_line(std::string& out, int seq, const Problem& p,
                const std::function<std::string(float)>& number, const Verdict& v) {
  Markup m(out);
  // The order decides the row's colour: a problem with piles both over a capacity and in tension
  // is marked as over, though its words name both.
  std::string cls = !v.message.empty() ? "abandoned"
                    : v.over           ? "over"
                    : v.tension        ? "tension"
                                       : "ok";
  m.open("tr", {{"class", cls}});
  m.element("td", std::to_string(seq), {{"class", "num"}});
  // The target is the id that begin_problem gives the section, so both must come from the same
  // value of problem_.
  m.open("td").open("a", {{"href", "#problem-" + std::to_string(seq)}});
  m.text(trim_blanks(view(p.PROBNO)).empty() ? "(no number)"
                                             : std::string(trim_blanks(view(p.PROBNO))));
  m.close("a").close("td");
  m.element("td", title_of(p), {{"class", "title"}});
  // This row ends before `number` is called: abandoned passes an empty function, and calling that
  // would throw. The two empty cells stand for load and utilisation and keep the message under the
  // sixth heading, the verdict.
  if (!v.message.empty()) {
    m.raw("<td></td><td></td>");
    m.element("td", std::string(v.message), {{"class", "message"}});
    m.close("tr");
    return;
  }
  m.element("td", v.found ? number(v.most) : "-", {{"class", "num"}});
  // Zero is a real utilisation and is printed as a percentage; only the -1 of no value gives the
  // dash.
  m.element("td", v.use >= 0 ? percent_text(v.use) : "-", {{"class", "num"}});
  // With two piles in tension and one over, this reads "2 piles in tension; 1 pile over a
  // capacity". With neither, capacities are mentioned only if a utilisation was found.
  std::string words;
  if (v.tension) words = count_text(v.tension, "in tension");
  if (v.over) words += (words.empty() ? "" : "; ") + count_text(v.over, "over a capacity");
  if (words.empty())
    words = v.use >= 0 ? "no pile in tension or over a capacity" : "no pile in tension";
  m.element("td", words);
  m.close("tr");
}

}  // namespace

namespace {

/// The folder of the file `name`, where its spools go.
std::string folder_of(const std::string& name) {
  // "out/page.html" gives "out", a bare "page.html" gives ".", and "/page.html" gives "/", where
  // cutting at the slash would leave an empty name.
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

}  // namespace

HtmlWriter::HtmlWriter(std::FILE* stream, std::string name)
    : file_(kUnit, stream, std::move(name)) {}

// Here `name` is not moved into file_, since folder_of still reads it for both spools.
HtmlWriter::HtmlWriter(std::string name)
    : file_(kUnit, name), body_(folder_of(name)), index_(folder_of(name)) {}

// Has to come before part_writer and finish, which use deck_ and stamp_. The date and time are
// taken by fixed length, 9 and 8 characters, and need no closing null.
void HtmlWriter::begin_run(const std::string& deck, const RunStamp& stamp) {
  deck_ = deck;
  stamp_ = std::string(stamp.IDATE, 9) + " " + std::string(stamp.ITIME, 8);
}

// Makes a writer for a run of problems that follow the first `before` ones. Its counter starts
// there, so with 40 before it the first section is problem-41, and ids, page names and links are
// already right for the joined page.
std::unique_ptr<OutputSink> HtmlWriter::part_writer(int before) const {
  auto part = std::make_unique<HtmlWriter>(std::string());
  part->part_ = true;
  part->deck_ = deck_;
  part->stamp_ = stamp_;
  part->problem_ = before;
  part->units_ = units_;
  return part;
}

// Works because spill does nothing in a part, so all its text is still in memory. The text is
// moved out: take it once, after the part's last problem.
PartText HtmlWriter::take_part() { return {std::move(body_.text()), std::move(index_.text())}; }

// `problems` must be the number the part counted itself. After parts of 40 and 35 problems
// problem_ is 75, which the contents print as their count and the next problem's number follows.
void HtmlWriter::append_part(const PartText& part, int problems) {
  body_.text() += part.text;
  index_.text() += part.index;
  problem_ += problems;
  spill();
}

// Called once a section and its row are complete. A part returns early to keep its text for
// take_part; elsewhere a failure of either spool is raised as a write error on the page's file.
void HtmlWriter::spill() {
  if (part_) return;
  if (!body_.spill() || !index_.spill()) throw record_error(kWriteError, kUnit, file_.name());
}

// Written by finish, when problem_ is final, since the style depends on whether the page has
// exactly one problem. The units sentence begins with a full stop because it closes the sentence
// on the run.
void HtmlWriter::head(Markup& m) const {
  m.raw(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  m.element("title", "pilefoot: " + deck_);
  m.open("style").raw(kStyle);
  // The run on every printed page: its date, and the page's number.
  m.raw("@page { @top-left { content: " + css_string("pilefoot: " + deck_) +
        "; } @top-right { content: " + css_string("run " + stamp_ + ", page ") +
        " counter(page); } }\n");
  // Without contents the run's heading shares the first problem's page, so
  // that it holds no page alone.
  if (problem_ == 1) m.raw("header { page: problem-1; }\n");
  m.close("style");
  m.raw("</head>\n<body>\n<header>\n");
  m.element("h1", "The analysis of continuous pile footings");
  const std::string units =
      units_ == UnitSystem::kFtLb
          ? ". Loads in pounds, moments in pound-feet, as the deck gives them. "
          : std::string(". Lengths in ") + unit_name(units_, Quantity::kLength) + ", loads in " +
                unit_name(units_, Quantity::kForce) + ", moments in " +
                unit_name(units_, Quantity::kMoment) + ", as the problem file gives them (" +
                unit_system_name(units_) + "; the printed report keeps pounds and feet). ";
  // In feet and pounds a problem file's page is its deck's, but for the name.
  m.element("p", std::string(units_ == UnitSystem::kFtLb ? "Deck " : "Problem file ") + deck_ +
                     ", run " + stamp_ + units +
                     "A case is named in words; a table writes it as the report's code, "
                     "LOAD GROUP/LL CASE/WL CASE, and the key under the table gives its words.");
  m.raw("</header>\n");
}

// The name must equal the `page:` value that begin_problem sets on the section, or the margins
// would not apply. Number and title go raw into the style, so css_string has to supply the quotes
// around them.
void HtmlWriter::print_header(Markup& m, const Problem& p) const {
  // A page of its own name for each problem, whose margins carry its number
  // and title: the print's header on every page of it.
  const std::string name = "problem-" + std::to_string(problem_);
  const std::string number(trim_blanks(view(p.PROBNO)));
  m.open("style").raw("@page " + name + " { @top-left { content: " +
                      css_string("Problem " + number + "  " + title_of(p)) + "; } }");
  m.close("style");
}

// Shared by analysed and abandoned problems. The counter goes up first, as the page name and the
// id are both made from it. The section is left open, and the caller has to close it.
void HtmlWriter::begin_problem(const Problem& p) {
  Markup m(body_.text());
  ++problem_;
  print_header(m, p);
  const std::string id = "problem-" + std::to_string(problem_);
  m.open("section", {{"class", "problem"}, {"id", id}, {"style", "page: " + id}});
  m.open("h2");
  m.text("Problem " + std::string(trim_blanks(view(p.PROBNO))) + " ");
  m.element("span", title_of(p), {{"class", "title"}});
  m.close("h2");
}

void HtmlWriter::analysed(const ProblemInput& in, const ProblemResults& r) {
  converted_page(in, r, PageNames{r.cases});
}

// Converts copies and leaves the results as they were, for other readers of them. `names` is taken
// by value, so its units and number format change for this page alone. In feet and pounds nothing
// is copied.
void HtmlWriter::converted_page(const ProblemInput& in, const ProblemResults& r, PageNames names) {
  if (units_ == UnitSystem::kFtLb) {
    problem_page(in, in.problem, r, names);
    return;
  }
  const UnitSystem u = units_;
  const auto L = [u](float v) { return from_deck_units(v, u, Quantity::kLength); };
  const auto F = [u](float v) { return from_deck_units(v, u, Quantity::kForce); };
  const auto M = [u](float v) { return from_deck_units(v, u, Quantity::kMoment); };
  // Three decimals: a pound's or a newton's precision in kips or kilonewtons.
  names.number = [](float v) { return page_number(v, 3); };
  names.force = unit_name(u, Quantity::kForce);
  names.moment = unit_name(u, Quantity::kMoment);
  names.length = unit_name(u, Quantity::kLength);
  // From here there are two problems: `p` in deck units, used below only for its counts, and
  // q->problem in the page's units, which is what gets drawn.
  auto q = std::make_unique<ProblemInput>(in);
  to_units(*q, u);
  const Problem& p = in.problem;
  // Only the loads are scaled; the case codes KMAX and KMIN come over with the copy, so the page
  // still names the cases and knows which piles were reached.
  auto pe = std::make_unique<PileEnvelope>(*r.piles);
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j)
      pe->PMAX[i][j] = F(r.piles->PMAX[i][j]), pe->PMIN[i][j] = F(r.piles->PMIN[i][j]);
  LateralEnvelope h = *r.lateral;
  h.HPILE = F(h.HPILE);
  std::unique_ptr<PileLaterals> own;  // the piles' own, where they differ
  if (h.piles) {
    // Copying the envelope copied only the pointer to this table, so the table needs its own copy
    // before its values can change.
    own = std::make_unique<PileLaterals>(*h.piles);
    for (auto& row : own->H)
      for (float& x : row) x = F(x);
    h.piles = own.get();
  }
  // Capacities change with the loads, which keeps each utilisation as it was: 50,000 over 100,000
  // pounds and 50 over 100 kips are both 0.5.
  Capacities c = *r.capacities;
  for (PileCapacity* x : {&c.piles})
    x->compression = F(x->compression), x->tension = F(x->tension), x->lateral = F(x->lateral);
  for (PileCapacity& x : c.row)
    x.compression = F(x.compression), x.tension = F(x.tension), x.lateral = F(x.lateral);
  const auto section = [&](SectionEnvelope s) {
    s.MMAX = M(s.MMAX), s.MMIN = M(s.MMIN), s.VLMAX = F(s.VLMAX), s.VRMAX = F(s.VRMAX);
    return s;
  };
  std::vector<std::vector<SectionEnvelope>> rows(r.sets.size()), cols(r.sets.size());
  // A shallow copy: its pointers lead to the unconverted values until they are redirected one by
  // one below. A pointer added to ProblemResults needs the same care, or the page would mix units.
  ProblemResults converted = r;
  for (std::size_t k = 0; k < r.sets.size(); ++k) {
    // Sized before data() is taken and not again after, so the pointers stay valid. The extra
    // element is for indices that start at 1.
    rows[k].resize(kMaxRows + 1), cols[k].resize(kMaxCols + 1);
    for (int i = 1; i <= p.NROW; ++i) rows[k][i] = section(r.sets[k].row[i]);
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) cols[k][j] = section(r.sets[k].col[j]);
    converted.sets[k].row = rows[k].data(), converted.sets[k].col = cols[k].data();
    // Null rather than left pointing at values in pounds.
    converted.sets[k].piles = nullptr, converted.sets[k].lateral = nullptr;  // not converted
  }
  // Each limit state's piles, as the overall envelope.
  std::vector<std::unique_ptr<PileEnvelope>> state_piles;
  // Sized at once because converted.states keeps addresses of its elements, which a growing vector
  // would move. The envelopes in state_piles sit behind unique_ptr and may be added one at a time.
  std::vector<LateralEnvelope> state_lateral(r.states.size());
  for (std::size_t k = 0; k < r.states.size(); ++k) {
    auto& e = state_piles.emplace_back(std::make_unique<PileEnvelope>(*r.states[k].piles));
    for (int i = 1; i <= p.NROW; ++i)
      for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j)
        e->PMAX[i][j] = F(e->PMAX[i][j]), e->PMIN[i][j] = F(e->PMIN[i][j]);
    state_lateral[k] = *r.states[k].lateral;
    state_lateral[k].HPILE = F(state_lateral[k].HPILE);
    converted.states[k].piles = e.get(), converted.states[k].lateral = &state_lateral[k];
  }
  DesignEnvelopes d = *r.design;
  for (DesignSection& s : d.at) s.X = L(s.X);
  for (int j = 1; j <= kMaxCols; ++j) d.BX[j] = L(d.BX[j]), d.BY[j] = L(d.BY[j]);
  for (auto& set : d.by_set)
    for (SectionEnvelope& s : set) s = section(s);
  // Stays null if the run computed no diagrams, and diagrams_svg then joins the values at the
  // sections.
  std::unique_ptr<Diagrams> along;
  if (r.diagrams) {
    along = std::make_unique<Diagrams>(*r.diagrams);
    for (float& x : along->X) x = L(x);
    for (DiagramEnvelope& e : along->by_set) {
      for (auto* v : {&e.MMAX, &e.MMIN})
        for (float& x : *v) x = M(x);
      for (auto* v : {&e.VLMAX, &e.VLMIN, &e.VRMAX, &e.VRMIN})
        for (float& x : *v) x = F(x);
    }
  }
  // The converted results point at locals of this function, so problem_page must be done with them
  // when it returns and may not keep them.
  converted.piles = pe.get(), converted.lateral = &h, converted.capacities = &c;
  converted.design = &d, converted.diagrams = along.get();
  problem_page(in, q->problem, converted, names);
}

// `p` is the problem in the page's units and may differ from in.problem, which stays in deck
// units. begin_problem runs first, since index_line needs the new number.
void HtmlWriter::problem_page(const ProblemInput& in, const Problem& p, const ProblemResults& r,
                              const PageNames& names) {
  const PileEnvelope& piles = *r.piles;
  const Capacities& capacities = *r.capacities;
  const DesignEnvelopes& design = *r.design;
  begin_problem(p);
  index_line(index_.text(), problem_, p, names.number, verdict_of(p, r));
  Markup m(body_.text());
  const PageResults at{p, r, names};
  const bool by_use = capacities.any(p.NROW);
  // The functions in the view capture by reference and are for use within this call only.
  PlanView view{[&](int code) { return names.words(code); },
                {},
                names.number,
                names.force,
                names.length,
                design.BX,
                design.BY};
  // Without capacities the function stays empty, by which the plan colours by load; the caption
  // below makes the same choice from by_use.
  if (by_use)
    view.utilisation = [&](int i, int j) {
      const PileUse u = pile_use(r, i, j);
      double most = 0;
      for (float v : {u.UC, u.UT, u.UL})
        if (!(v <= most)) most = v;
      return most;
    };
  m.open("div", {{"class", "overview"}});
  summary(m, at);
  // A size no footing has (zero, negative, not a number, past the range of a
  // drawing) is said plainly: the drawings below keep only what they can.
  const auto drawable = [](float v) { return v > 1e-6f && v < 1e12f; };
  // A value that is not a number fails both comparisons in `drawable`, so it gets the message too.
  // One bad size is enough, and the page goes on with what can be shown.
  if (!drawable(p.FLEN) || !drawable(p.FWID))
    m.element("p",
              "The footing's length (" + names.length_text(p.FLEN) + ") and width (" +
                  names.length_text(p.FWID) +
                  ") cannot be drawn to scale: the plan shows the piles and columns where they "
                  "stand, and the diagrams their values without the footing's outline.",
              {{"class", "message not-drawable"}});
  m.open("figure", {{"class", "plan"}});
  plan_svg(m, p, piles, view);
  m.element("figcaption", by_use ? "Plan, to scale: the piles coloured by their largest "
                                   "utilisation (of compression, tension and lateral capacity)."
                                 : "Plan, to scale: the piles coloured by their largest load.");
  // The div ends after the plan because the print style keeps its contents, summary and plan,
  // together on one sheet.
  m.close("figure").close("div");
  // Takes the input unconverted, with the units to show it in; passing the converted problem would
  // convert twice.
  echo_input(m, in, units_);
  m.open("figure", {{"class", "diagrams"}});
  diagrams_svg(m, p, r.sets, r.diagrams, &design, {names.length, names.force, names.moment});
  m.close("figure");
  result_tables(m, at);
  group3d_section(m, in, at, units_);
  cap_section(m, r, units_);
  m.close("section");
  spill();
}

// Adds a section without a number or a row in the contents, as it belongs to no problem.
void HtmlWriter::stopped(int status, const std::string& why) {
  Markup m(body_.text());
  m.open("section", {{"class", "stopped"}, {"data-status", std::to_string(status)}});
  m.element("h2", "The run stopped here");
  m.element("p",
            why + " (status " + std::to_string(status) +
                "): the problems after this point were not analysed.",
            {{"class", "message"}});
  m.close("section");
  // Keeps finish from saying that the deck holds no problem when the run stopped before the first
  // one.
  stopped_ = true;
}

// The problem is still counted, so it has its number, section and link in the contents like the
// others, with the message in place of results.
void HtmlWriter::abandoned(const ProblemInput& in, Outcome why) {
  const Problem& p = in.problem;
  begin_problem(p);
  Verdict v;
  v.message = message_text(why);
  index_line(index_.text(), problem_, p, {}, v);
  Markup m(body_.text());
  m.element("p", std::string(message_text(why)), {{"class", "message"}});
  m.close("section");
  spill();
}

// Moves a spool to the file block by block, flushing as the buffer fills, so that the whole page
// need not be in memory at once.
void HtmlWriter::write_out(Spool& spool) {
  const bool read = spool.drain([&](std::string_view block) {
    file_.text() += block;
    file_.flush_if_full();
  });
  if (!read) throw record_error(kWriteError, kUnit, file_.name());
}

void HtmlWriter::contents(Markup& m) {
  m.open("nav", {{"class", "contents"}});
  m.open("table", {{"class", "contents"}});
  m.element("caption", std::to_string(problem_) + " problems");
  m.raw("<thead><tr><th>#</th><th>Problem</th><th>Title</th>");
  m.open("th")
      .text(std::string("Largest pile load (") + unit_name(units_, Quantity::kForce) + ")")
      .close("th");
  m.raw("<th>Largest utilisation</th><th>Verdict</th></tr></thead><tbody>\n");
  // The rows go into the same buffer as the markup around them, which puts them inside the open
  // tbody. Their six cells must match the six headings above.
  write_out(index_);
  m.raw("</tbody>").close("table").close("nav");
}

void HtmlWriter::finish(bool keep) {
  if (finished_) return;
  // Set before any writing, so that a call after a failed one does not start the page again.
  finished_ = true;
  // An unwanted page is dropped only where the file would replace another; otherwise it is written
  // in full even with `keep` false.
  if (!keep && file_.replaces()) {
    file_.finish(false);
    return;
  }
  Markup m(file_.text());
  head(m);
  // A single problem gets no contents, and the heading then shares its first printed page, as head
  // and the print style expect.
  if (problem_ >= 2) contents(m);
  // A deck without problems still gives a page that says so.
  if (problem_ == 0 && !stopped_) m.element("p", "The deck " + deck_ + " holds no problem.");
  write_out(body_);
  file_.text() += "</body>\n</html>\n";
  file_.finish(true);
}

}  // namespace pilefoot
