/*
 * Writes the page section of a three-dimensional pile group: a plan of the piles with their
 * batter, a table of peak head forces, a table of the cap's movements, and a closing list of
 * dropped piles and solve counts. The plan is drawn from the problem's input and geometry, while
 * the tables read the stored results, converting forces, moments and lengths to the page's units
 * as they go. Peaks carry the code of their case, which becomes the hover text of their cell.
 */
#include "report/page_group3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "recio/encode.h"

namespace pilefoot {
namespace {

std::string svg_number(double v) {
  char b[32];
  // Values that would round to zero are set to it first, since -0.04 would otherwise print as
  // "-0.0".
  std::snprintf(b, sizeof b, "%.1f", std::abs(v) < 0.05 ? 0.0 : v);
  return b;
}

/// The piles in plan, to scale, each battered pile with a line the way its
/// axis goes down (the length of its horizontal run over 4 ft, drawn
/// longer).
void batter_plan(Markup& m, const ProblemInput& in, const Problem& p) {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool any = false;
  // A first pass over the piles finds their extent, because the scale and the view box must be
  // known before anything is written. A coordinate that is not finite ends the drawing here, with
  // no svg element left open.
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      const double x = p.XROW[i], y = p.YPILE[i][j];
      if (!std::isfinite(x) || !std::isfinite(y)) return;
      // The first pile sets all four bounds; starting from the zeros would stretch the extent to
      // the origin.
      x0 = any ? std::min(x0, x) : x, x1 = any ? std::max(x1, x) : x;
      y0 = any ? std::min(y0, y) : y, y1 = any ? std::max(y1, y) : y;
      any = true;
    }
  if (!any) return;
  // The larger extent sets the scale for both directions, and the floor keeps the division defined
  // when the piles share one point. Piles 14 apart along x give 560/14 = 40 and a drawing 640 wide
  // with its padding.
  const double span = std::max({x1 - x0, y1 - y0, 1e-9});
  const double scale = 560 / span, pad = 40;
  const auto X = [&](double x) { return pad + (x - x0) * scale; };
  // y is not flipped, so it grows down the drawing, and batter_y below is applied in the same
  // sense.
  const auto Y = [&](double y) { return pad + (y - y0) * scale; };
  const double w = 2 * pad + (x1 - x0) * scale, h = 2 * pad + (y1 - y0) * scale;
  m.open("svg", {{"class", "batter-plan"},
                 {"viewBox", "0 0 " + svg_number(w) + " " + svg_number(h)},
                 {"width", svg_number(w)},
                 {"role", "img"},
                 {"aria-label", "the piles in plan, each battered pile's direction drawn"}});
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      const PileModel pm = in.pile_model.of(i, j);
      const double cx = X(p.XROW[i]), cy = Y(p.YPILE[i][j]);
      const double run = std::hypot(pm.batter_x, pm.batter_y);
      // A vertical pile gets no line, which also avoids dividing by a zero run. Dividing by run
      // makes len a multiplier for the batter's components: a batter of 0.25 at scale 40 gives 4 *
      // 0.25 * 40 = 40 px, so len is 160 and the line ends 0.25 * 160 = 40 px away. At scale 10
      // the 10 px become 12.
      if (run > 0) {
        // At least 12 px, whatever the scale, so that the way shows.
        const double len = std::max(12.0, 4 * run * scale) / run;
        m.open("line", {{"x1", svg_number(cx)},
                        {"y1", svg_number(cy)},
                        {"x2", svg_number(cx + pm.batter_x * len)},
                        {"y2", svg_number(cy + pm.batter_y * len)},
                        {"stroke", "#b0413e"},
                        {"stroke-width", "2"},
                        {"data-batter", shortest(pm.batter_x) + "," + shortest(pm.batter_y)}})
            .close("line");
      }
      // Drawn after the line so that the circle covers its start, and opened rather than written
      // empty because it holds a title, which browsers show on hover.
      m.open("circle", {{"cx", svg_number(cx)},
                        {"cy", svg_number(cy)},
                        {"r", "4"},
                        {"fill", pm.takes_tension ? "#333" : "#fff"},
                        {"stroke", "#333"}})
          .element("title", "pile " + std::to_string(j) + " of row " + std::to_string(i))
          .close("circle");
    }
  m.close("svg");
}

}  // namespace

void group3d_section(Markup& m, const ProblemInput& in, const PageResults& at, UnitSystem u) {
  if (!at.r.group3d) return;
  const Group3dResults& g = *at.r.group3d;
  const PageNames& names = at.names;
  const auto F = [u](double v) {
    return from_deck_units(static_cast<float>(v), u, Quantity::kForce);
  };
  const auto M = [u](double v) {
    return from_deck_units(static_cast<float>(v), u, Quantity::kMoment);
  };
  const auto L = [u](double v) {
    return from_deck_units(static_cast<float>(v), u, Quantity::kLength);
  };
  m.open("section", {{"class", "group3d"}});
  m.element("h3", "Three-dimensional pile group");
  m.element("p",
            "Analysed on the three-dimensional pile group: a rigid cap on piles of their own "
            "batter and stiffness. The pile loads are axial forces (compression positive); "
            "the lateral load is each pile's own shear square to its axis.",
            {{"class", "analysis"}});
  m.open("figure", {{"class", "batter-plan"}});
  batter_plan(m, in, at.p);
  m.element("figcaption",
            "The piles in plan: a line from each battered pile the way its axis goes down; "
            "an open circle a pile that takes no tension.");
  m.close("figure");

  m.open("table", {{"class", "group3d-piles"}});
  m.element("caption", "Each pile's head forces, the largest of each over the cases (" +
                           names.force + ", " + names.moment + ")");
  m.raw(
      "<thead><tr><th>Row</th><th>Pile</th><th>Axial max</th><th>Axial min</th>"
      "<th>Shear along</th><th>Shear across</th><th>Moment along</th><th>Moment across</th>"
      "<th>Lateral</th></tr></thead><tbody>");
  // index runs parallel to piles: entry k of one names the row and pile whose peaks are entry k of
  // the other.
  for (std::size_t k = 0; k < g.piles.size(); ++k) {
    const PilePeaks& e = g.piles[k];
    m.open("tr")
        .element("th", std::to_string(g.index[k].row))
        .element("th", std::to_string(g.index[k].pile));
    // The order must match the header cells above. The flag picks the moment conversion over the
    // force one.
    const std::pair<const Peak*, bool> cells[] = {{&e.max_axial, false},   {&e.min_axial, false},
                                                  {&e.shear_along, false}, {&e.shear_across, false},
                                                  {&e.moment_along, true}, {&e.moment_across, true},
                                                  {&e.lateral, false}};
    for (const auto& [peak, moment] : cells)
      m.element("td", names.number(moment ? M(peak->value) : F(peak->value)),
                {{"title", names.words(peak->code)}});
    m.close("tr");
  }
  m.raw("</tbody>").close("table");

  m.open("table", {{"class", "cap-motion"}});
  m.element("caption", "The cap's movement at the piles' centroid, largest and smallest (" +
                           names.length + ", rad; z down)");
  m.raw("<thead><tr><th>Load set</th><th></th>");
  for (const char* n : kCapMotionNames) m.element("th", n);
  m.raw("</tr></thead><tbody>");
  // Stops at the shorter of the two lists, since the movements and the set names are kept apart
  // and joined only by position.
  for (std::size_t k = 0; k < g.sets.size() && k < at.r.sets.size(); ++k)
    for (bool most : {true, false}) {
      m.open("tr");
      // The name spans both rows of its set, so the second row leaves it out; writing it again
      // would push that row's cells one column over.
      if (most) m.element("th", at.r.sets[k].name, {{"rowspan", "2"}});
      m.element("th", most ? "max" : "min");
      for (int q = 0; q < kCapMotions; ++q) {
        const Peak& e = most ? g.sets[k].max[q] : g.sets[k].min[q];
        // The first three motions are lengths and are converted; the others are rotations and stay
        // in radians.
        const double v = q < 3 ? L(e.value) : e.value;
        char b[32];
        std::snprintf(b, sizeof b, "%.6g", v);
        // A code of 0 stands for no governing case, and then both the cell and its hover text stay
        // empty.
        m.element("td", e.code ? b : "", {{"title", e.code ? names.words(e.code) : ""}});
      }
      m.close("tr");
    }
  m.raw("</tbody>").close("table");

  m.open("ul", {{"class", "dropped"}});
  // Each code listed here is looked up in dropped, so it needs an entry there.
  for (int code : g.governing_dropped())
    m.element("li", names.words(code) + ": dropped: " + g.pile_names(g.dropped.at(code)));
  // This item is written even when no pile was dropped, so the list is never empty.
  m.element("li", "At most " + std::to_string(g.most_passes) + " solve" +
                      (g.most_passes == 1 ? "" : "s") + " a case (the bound " +
                      std::to_string(g.pass_bound) + "), " + std::to_string(g.passes) + " over " +
                      std::to_string(g.cases) + " cases.");
  m.close("ul");
  m.close("section");
}

}  // namespace pilefoot
