/*
 * Writes one problem's cap checks as a page section: a summary, a plan to scale, a table with the
 * governing check of each kind, a table of the whole list, and the notes. cap_section picks the
 * governing checks and hands the run to plan, while both tables are built from rows that check_row
 * formats. A NaN ratio marks a check that was not made, and comparisons with NaN being false keep
 * it out of the count and the red marks. The tables work through pointers into the results' vector
 * of checks, which must stay unchanged until they are written.
 */
#include "report/page_cap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/cap_walk.h"
#include "report/cap_words.h"
#include "report/values.h"

namespace pilefoot {
namespace {

const char* kind_words(CapCheckKind k) {
  switch (k) {
    case CapCheckKind::kFlexure: return "flexure";
    case CapCheckKind::kMinimumSteel: return "minimum steel";
    case CapCheckKind::kCrackControl: return "crack control";
    case CapCheckKind::kOneWayShear: return "one-way shear";
    case CapCheckKind::kTwoWayShear: return "two-way shear";
  }
  return "";
}
// Sizes the array that cap_section indexes with a kind's enum value, so it must stay above the
// largest of those values.
constexpr int kKinds = 5;

/// The plan in SVG: x along to the right, y across upward, in feet scaled
/// to the drawing's width.
class CapPlanView {
 public:
  // Keeps a reference to the layout, which must outlive the view. The tighter of the two fits sets
  // one scale for both directions: a cap 16 by 8 gives min(640/16, 360/8) = 40, so the drawing is
  // 664 by 344 with its margins. A cap without area falls back to a scale of 1 rather than
  // dividing by zero.
  CapPlanView(const CapLayout& l) : l_(l) {
    const double w = l.cap.x1 - l.cap.x0, h = l.cap.y1 - l.cap.y0;
    scale_ = w > 0 && h > 0 ? std::min(kWidth / w, kHeight / h) : 1;
  }
  double px(double x) const { return kMargin + (x - l_.cap.x0) * scale_; }
  // SVG's y runs downward, so y is measured from the cap's upper edge, which lands on the margin.
  double py(double y) const { return kMargin + (l_.cap.y1 - y) * scale_; }
  double width() const { return px(l_.cap.x1) + kMargin; }
  double height() const { return py(l_.cap.y0) + kMargin; }
  /// Rectangle `r` cut to the cap.
  void rect(Markup& m, CapRect r, const char* cls) const {
    // r is a copy, so the cut leaves the caller's rectangle alone. One wholly outside the cap ends
    // with its edges reversed and is dropped by the test below, as is one with a NaN edge.
    r.x0 = std::max(r.x0, l_.cap.x0), r.x1 = std::min(r.x1, l_.cap.x1);
    r.y0 = std::max(r.y0, l_.cap.y0), r.y1 = std::min(r.y1, l_.cap.y1);
    if (!(r.x1 >= r.x0 && r.y1 >= r.y0)) return;
    m.empty("rect", {{"class", cls},
                     {"x", coordinate(px(r.x0))},
                     {"y", coordinate(py(r.y1))},
                     {"width", coordinate((r.x1 - r.x0) * scale_)},
                     {"height", coordinate((r.y1 - r.y0) * scale_)}});
  }
  void line(Markup& m, double x0, double y0, double x1, double y1, const std::string& cls) const {
    m.empty("line", {{"class", cls},
                     {"x1", coordinate(px(x0))},
                     {"y1", coordinate(py(y0))},
                     {"x2", coordinate(px(x1))},
                     {"y2", coordinate(py(y1))}});
  }
  // d is a diameter, and unlike rect() nothing is cut at the cap's edge.
  void circle(Markup& m, double x, double y, double d, const char* cls) const {
    m.empty("circle", {{"class", cls},
                       {"cx", coordinate(px(x))},
                       {"cy", coordinate(py(y))},
                       {"r", coordinate(d / 2 * scale_)}});
  }

 private:
  static constexpr double kWidth = 640, kHeight = 360, kMargin = 12;
  const CapLayout& l_;
  double scale_ = 1;
};

/// The cap's plan: its piles and columns, each line section across the cap
/// (faces solid, dv beyond dashed) and each perimeter, a check over its
/// resistance in red.
void plan(Markup& m, const CapRun& cap) {
  const CapLayout& l = cap.work.layout;
  const CapPlanView v(l);
  double dv[2];
  cap_shear_depths(cap.design, l.thickness, dv);
  // The sum over 4 is half of the mean: depths of 3 and 2 have a mean of 2.5 and give 1.25.
  const double half = (dv[0] + dv[1]) / 4;  // half the mean dv
  m.open("svg", {{"class", "cap-plan"},
                 {"viewBox", "0 0 " + coordinate(v.width()) + " " + coordinate(v.height())},
                 {"role", "img"},
                 {"aria-label", "The cap's critical sections and perimeters on its plan"}});
  // .cap-over has to stay last: its selector weighs the same as .cap-face and .cap-d, so its
  // stroke wins only by coming after theirs. The dashes of .cap-d survive, since .cap-over does
  // not set them.
  m.raw(
      "<style>.cap-edge{fill:#f4f1ea;stroke:#333}.cap-col{fill:#c9c3b8;stroke:#333}"
      ".cap-pile{fill:#fff;stroke:#555}.cap-face{stroke:#1f5fa8;stroke-width:1.5}"
      ".cap-d{stroke:#1f5fa8;stroke-dasharray:6 4}.cap-punch{fill:none;stroke:#6a3d9a;"
      "stroke-dasharray:2 3}.cap-over{stroke:#c00;stroke-width:2.5}</style>");
  // SVG paints in document order, so the cap goes first, and the piles, columns and section lines
  // follow on top of it.
  v.rect(m, l.cap, "cap-edge");
  for (const CapPile& p : l.piles) {
    if (l.round_piles)
      v.circle(m, p.x, p.y, l.pile_size, "cap-pile");
    else
      v.rect(m,
             {p.x - l.pile_size / 2, p.x + l.pile_size / 2, p.y - l.pile_size / 2,
              p.y + l.pile_size / 2},
             "cap-pile");
  }
  // Columns count from 1; one that is not marked as sized gets no rectangle.
  for (int j = 1; j <= l.columns; ++j)
    if (l.sized[j]) v.rect(m, l.column[j], "cap-col");
  // Each section once, marked where any of its checks is over.
  const std::vector<CapCheck>& checks = cap.work.results.checks;
  // Checks are matched to a section by name, so a single check above 1 marks it whatever the
  // others give. A ratio of exactly 1 is not over.
  const auto over = [&](std::string_view name) {
    for (const CapCheck& c : checks)
      if (c.section.view() == name && c.ratio > 1) return true;
    return false;
  };
  for (const CapSection& s : cap.work.plan.sections()) {
    const bool bad = over(s.name.view());
    if (s.kind == CapSectionKind::kFace || s.kind == CapSectionKind::kShear) {
      std::string cls = s.kind == CapSectionKind::kFace ? "cap-face" : "cap-d";
      if (bad) cls += " cap-over";
      // An along-direction section sits at a fixed x, so its line crosses the cap in y; the other
      // direction is the reverse.
      if (s.dir == CapDirection::kAlong)
        v.line(m, s.x, l.cap.y0, s.x, l.cap.y1, cls);
      else
        v.line(m, l.cap.x0, s.y, l.cap.x1, s.y, cls);
    } else if (s.kind == CapSectionKind::kColumnPunch) {
      const CapRect& f = l.column[s.column];
      v.rect(m, {f.x0 - half, f.x1 + half, f.y0 - half, f.y1 + half}, "cap-punch");
    }
  }
  // The piles' perimeters that govern, one each.
  for (const CapCheck& c : checks) {
    // The R that begins a section's name tells these perimeters from the column ones, which the
    // loop above has drawn.
    if (c.kind != CapCheckKind::kTwoWayShear || c.section.text[0] != 'R') continue;
    // Half the mean dv is added on both sides: a pile of 1 with half = 1.25 gives 3.5, used as the
    // diameter for a round pile and as the side for a square one.
    const double side = l.pile_size + 2 * half;
    if (l.round_piles)
      v.circle(m, c.x, c.y, side, "cap-punch");
    else
      v.rect(m, {c.x - side / 2, c.x + side / 2, c.y - side / 2, c.y + side / 2}, "cap-punch");
  }
  m.close("svg");
}

/// One row of a table of checks.
void check_row(Markup& m, const CapCheck& c, const ProblemResults& r, UnitSystem u) {
  // The kind of check decides the quantity, and so the unit shared by demand and resistance.
  const Quantity q = cap_measure(c.kind);
  const auto value = [&](double v) {
    return std::isnan(v) ? std::string("–") : unit_text(static_cast<float>(v), u, q);
  };
  std::string kind = kind_words(c.kind);
  if (c.face != CapFace::kNone) kind += c.face == CapFace::kBottom ? ", bottom" : ", top";
  // These two flags settle the row's class and its verdict. A ratio of exactly 1 passes, in step
  // with the strict test cap_section counts by.
  const bool checked = !std::isnan(c.ratio);
  const bool passes = checked && c.ratio <= 1;
  std::string resistance = checked ? value(c.resistance) + " " + unit_name(u, q) : "–";
  // Where a required steel area is present it takes the resistance's place in the cell, whether or
  // not there is a ratio.
  if (!std::isnan(c.steel_required))
    resistance = "steel " +
                 unit_text(static_cast<float>(c.steel_required * 144), u, Quantity::kSteelArea) +
                 " " + unit_name(u, Quantity::kSteelArea);
  m.open("tr", {{"class", !checked ? "cap-unchecked" : passes ? "cap-pass" : "cap-fail"}});
  // The page's own classes: text cells left and wrapping, numbers right.
  m.element("td", std::string(c.section.view()), {{"class", "text"}});
  m.element("td", kind, {{"class", "text"}});
  // The cell stays empty for two-way shear but is still written, so that later cells keep their
  // columns.
  m.element("td", c.kind == CapCheckKind::kTwoWayShear ? "" : direction_name(c.dir),
            {{"class", "text"}});
  m.element("td", value(c.demand) + " " + unit_name(u, q));
  m.element("td", resistance);
  m.element("td", checked ? percent_text(c.ratio) : "–");
  // What an unchecked row is, in a word or two; the note in full on hover.
  const char* verdict = passes                                  ? "pass"
                        : checked                               ? "fail"
                        : c.kind == CapCheckKind::kCrackControl ? "not required"
                        : !std::isnan(c.steel_required)         ? "steel found"
                                                                : "not checked";
  // Reads the note's first character, so a check without a note needs an empty string here, not a
  // null pointer.
  if (*c.note)
    m.element("td", verdict, {{"class", "text"}, {"title", c.note}});
  else
    m.element("td", verdict, {{"class", "text"}});
  m.element("td", r.cases->words(c.code), {{"class", "text"}});
  m.element("td", c.clause, {{"class", "text"}});
  m.close("tr");
}

void table(Markup& m, const std::vector<const CapCheck*>& list, const ProblemResults& r,
           UnitSystem u, const char* caption, const char* cls) {
  m.open("table", {{"class", cls}});
  m.element("caption", caption);
  m.raw(
      "<thead><tr><th>Section</th><th>Check</th><th>Direction</th><th>Demand</th>"
      "<th>φRn</th><th>Ratio</th><th>Verdict</th><th>Governing case</th><th>Clause</th></tr>"
      "</thead><tbody>");
  // Rows keep the order of the list they are given; no sorting happens here.
  for (const CapCheck* c : list) check_row(m, *c, r, u);
  m.raw("</tbody>").close("table");
}

}  // namespace

void cap_section(Markup& m, const ProblemResults& r, UnitSystem u) {
  if (!r.cap) return;
  const CapRun& cap = *r.cap;
  const std::vector<CapCheck>& checks = cap.work.results.checks;
  m.open("section", {{"class", "cap-design"}});
  m.element("h3", "Cap design");
  // The governing check of each kind: the largest ratio, or where none is
  // checked the first of its kind.
  const CapCheck* governing[kKinds] = {};
  int over = 0;
  for (const CapCheck& c : checks) {
    const CapCheck*& g = governing[static_cast<int>(c.kind)];
    // The first check of a kind takes the place, then only a checked one can replace it. The
    // negated <= also holds when the held ratio is NaN, so any checked ratio displaces an
    // unchecked one. With NaN, 0.8, 0.8, 1.1 the choice moves to the first 0.8, stays there on the
    // tie, and ends at 1.1.
    if (!g || (!std::isnan(c.ratio) && !(c.ratio <= g->ratio))) g = &c;
    if (c.ratio > 1) ++over;
  }
  m.element("p",
            std::to_string(checks.size()) + " checks, " +
                (over ? std::to_string(over) + " over their resistance"
                      : std::string("none over its resistance")) +
                ". Faces of the columns in solid lines, the one-way shear sections at dv "
                "beyond them dashed, the two-way shear perimeters dotted; a section over its "
                "resistance in red.",
            {{"class", over ? "cap-summary cap-fails" : "cap-summary"}});
  m.open("figure", {{"class", "cap-plan"}});
  plan(m, cap);
  m.element("figcaption", "The cap's critical sections and perimeters, to scale.");
  m.close("figure");
  std::vector<const CapCheck*> first, all;
  // A kind without checks has left its pointer null and gets no row; the rest come in the enum's
  // order.
  for (const CapCheck* g : governing)
    if (g) first.push_back(g);
  for (const CapCheck& c : checks) all.push_back(&c);
  table(m, first, r, u, "The governing check of each kind", "cap-governing");
  table(m, all, r, u, "Every check", "cap-checks");
  // The list is opened only when there are notes, so the page never holds an empty one.
  if (!cap.work.results.notes.empty()) {
    m.open("ul", {{"class", "cap-notes"}});
    for (const CapNote& n : cap.work.results.notes)
      m.element("li", std::string(n.section.view()) + ": " + n.text +
                          (*n.clause ? std::string(" (") + n.clause + ")" : std::string()));
    m.close("ul");
  }
  m.close("section");
}

}  // namespace pilefoot
