/*
 * Draws a footing as SVG through Markup: a scaled plan of its piles and columns coloured by load
 * or by utilisation, and two charts of moment and shear along its length. Each drawing first
 * gathers the range of its finite values, derives a scale and a pair of mapping functions from
 * that, and then writes the shapes; what is written later is painted on top. The charts share one
 * list of stations, which merges pile rows and columns from left to right, and a series without
 * distances of its own is matched to that list by index. Load sets are numbered from 1 throughout,
 * and the number picks the colour in legend, lines and squares alike. A value that is not finite
 * is left out of ranges and shapes, so that one bad number cannot spoil the scale.
 */
#include "report/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "analysis/diagrams.h"
#include "recio/encode.h"
#include "recio/word.h"
#include "report/results.h"

namespace pilefoot {
namespace {

constexpr double kWidth = 800;  // of every figure, in SVG units

bool finite(double v) { return std::isfinite(v); }

/// The colour of a load on the plan's scale, t from 0 (smallest) to 1.
std::string colour(double t) {
  // Blue, pale yellow, red: a diverging scale readable in print.
  const double stops[3][3] = {{44, 123, 182}, {255, 255, 191}, {215, 25, 28}};
  // A value outside 0 to 1 takes the end colour, which also keeps each channel within two hex
  // digits. NaN passes through clamp and must be kept out by the caller, as plan_svg does by
  // testing the pile's value first.
  t = std::clamp(t, 0.0, 1.0);
  // Picks the half of the scale and the place within it: t = 0.75 gives k = 1 and u = 0.5, midway
  // from pale yellow to red, which is #eb8c6e. The 0.5 added to each channel rounds it, since the
  // cast cuts off.
  const int k = t < 0.5 ? 0 : 1;
  const double u = t < 0.5 ? t * 2 : (t - 0.5) * 2;
  char b[16];
  std::snprintf(b, sizeof b, "#%02x%02x%02x",
                static_cast<int>(stops[k][0] + (stops[k + 1][0] - stops[k][0]) * u + 0.5),
                static_cast<int>(stops[k][1] + (stops[k + 1][1] - stops[k][1]) * u + 0.5),
                static_cast<int>(stops[k][2] + (stops[k + 1][2] - stops[k][2]) * u + 0.5));
  return b;
}

/// The plan's colour scale: the gradient `id`, its bar 200 wide at
/// (x, y), and the texts at its two ends.
void colour_scale(Markup& m, const char* id, double x, double y, const std::string& low,
                  const std::string& high) {
  m.raw(std::string("<defs><linearGradient id=\"") + id + "\">");
  // Five stops, at 0, 25, 50, 75 and 100 %. The one at 50 % falls on the bend between the two
  // halves of colour(), so the bar's straight blending shows the same colours as the piles.
  for (int k = 0; k <= 4; ++k)
    m.empty("stop", {{"offset", std::to_string(k * 25) + "%"}, {"stop-color", colour(k / 4.0)}});
  m.raw("</linearGradient></defs>");
  m.empty("rect", {{"class", "legend"},
                   {"x", coordinate(x)},
                   {"y", coordinate(y)},
                   {"width", "200"},
                   {"height", "10"},
                   {"fill", std::string("url(#") + id + ")"}});
  m.element("text", low,
            {{"class", "legend-label"}, {"x", coordinate(x)}, {"y", coordinate(y - 4)}});
  m.element("text", high,
            {{"class", "legend-label"}, {"x", coordinate(x + 200)}, {"y", coordinate(y - 4)}});
}

/// A step of 1, 2 or 5 times a power of ten giving about `count` ticks.
double nice_step(double span, int count) {
  // Written as a negation so that NaN is caught along with zero and negative spans; the logarithm
  // below needs a positive finite number.
  if (!(span > 0) || !finite(span)) return 1;
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // Takes the first candidate not below the raw step, so there are at most about `count`
  // intervals. A span of 550 in 5 gives raw 110 and power 100: 100 is too small, so the step is
  // 200.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  // Reached when rounding in the logarithm leaves the raw step a hair above ten times the power.
  return 10 * power;
}

/// A tick label: whole numbers with thousands separated, else two decimals.
std::string tick_text(double v) {
  char b[48];
  if (std::fabs(v) >= 1000 || v == std::floor(v)) {
    std::snprintf(b, sizeof b, "%.0f", v);
    const std::string s = group_thousands(b);
    // A negative zero, from rounding or from a product with zero, would print as "-0".
    return s == "-0" ? "0" : s;
  }
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// The extent of a drawing, grown point by point. A point with either coordinate not finite is
// ignored whole. The members start at 0, so a box not given its corners would take in the origin.
struct Box {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  void add(double x, double y) {
    if (!finite(x) || !finite(y)) return;
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
};

/// A section along the footing: a pile row, a column, or both at one place.
struct Station {
  double x;  ///< from the left end of the footing
  // Row and column numbers count from 1; 0 means that there is none here. Row 2 and column 1 at
  // one place are named "R2/C1".
  int row = 0;
  int col = 0;
  std::string name() const {
    std::string s;
    if (row) s += "R" + std::to_string(row);
    if (row && col) s += "/";
    if (col) s += "C" + std::to_string(col);
    return s;
  }
};

// Merges rows and columns into one list ordered by distance from the left end, adding XOFF to turn
// deck coordinates into distances.
std::vector<Station> stations(const Problem& p) {
  std::vector<Station> s;
  for (int i = 1; i <= p.NROW; ++i) s.push_back({double(p.XROW[i]) + p.XOFF, i, 0});
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) {
    const double x = double(p.XCOL[j]) + p.XOFF;
    // Exact equality is enough, as both distances are formed the same way from deck values. A
    // column joins a row's station that has no column yet; a second column at the same place gets
    // a station of its own.
    const auto same = std::find_if(s.begin(), s.end(),
                                   [&](const Station& t) { return t.row && !t.col && t.x == x; });
    if (same != s.end())
      same->col = j;
    else
      s.push_back({x, 0, j});
  }
  // Must come before the sort: NaN compares false with everything and would break the ordering
  // that the sort relies on.
  s.erase(std::remove_if(s.begin(), s.end(), [](const Station& t) { return !finite(t.x); }),
          s.end());
  // Stable, so that stations at equal distance keep rows before columns, as they were added.
  std::stable_sort(s.begin(), s.end(),
                   [](const Station& a, const Station& b) { return a.x < b.x; });
  return s;
}

const char* const kSetColours[] = {"#1b9e77", "#d95f02", "#7570b3", "#e7298a", "#66a61e",
                                   "#e6ab02", "#a6761d", "#1f78b4", "#b2182b", "#4d4d4d"};

}  // namespace

// Sets count from 1 and the ten colours repeat: set 1 gives index 10 % 10 = 0, and set 11 gives 20
// % 10 = 0 again. The size is added before the remainder so that k = 0 lands on the last colour
// instead of before the array.
const char* set_colour(int k) {
  return kSetColours[(k - 1 + std::size(kSetColours)) % std::size(kSetColours)];
}

// Draws the plan in two passes: the first finds the extent and the range of loads or utilisations,
// the second draws with the scale they give. In `view`, the number format, the utilisation and the
// column sizes may be left unset; case_text is called for every pile drawn and must be set.
void plan_svg(Markup& m, const Problem& p, const PileEnvelope& e, const PlanView& view) {
  const auto number = view.number ? view.number : [](float v) { return page_number(v, 0); };
  // Deck coordinates: the footing from -XOFF to FLEN-XOFF along x, from
  // -YOFF to FWID-YOFF across; every pile and column is drawn even outside.
  const double fx0 = -double(p.XOFF), fx1 = double(p.FLEN) - p.XOFF;
  const double fy0 = -double(p.YOFF), fy1 = double(p.FWID) - p.YOFF;
  Box box{fx0, fx1, fy0, fy1};
  // With a footing edge that is not finite, a unit box stands in so that the scale stays finite.
  // Piles and columns still enlarge it, and the footing's outline is left out below.
  if (!finite(fx0) || !finite(fx1) || !finite(fy0) || !finite(fy1)) box = {0, 1, 0, 1};
  // Starts inverted, so hi stays below lo when no pile has a load; the test before the load scale
  // relies on that.
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  int best_i = 0, best_j = 0;
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      // Added before the test for a load, so that a pile no case has reached still lies inside the
      // drawing.
      box.add(p.XROW[i], p.YPILE[i][j]);
      const double v = e.PMAX[i][j];
      if (!e.KMAX[i][j] || !finite(v)) continue;
      lo = std::min(lo, v);
      // Strictly greater, so of several piles with the same largest load the first in row and pile
      // order is marked as governing.
      if (v > hi) {
        hi = v;
        best_i = i;
        best_j = j;
      }
    }
  // By utilisation: from 0 to the largest, 100 % marked.
  const bool by_use = static_cast<bool>(view.utilisation);
  double use_max = 0;
  if (by_use)
    for (int i = 1; i <= p.NROW; ++i)
      for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
        const double u = view.utilisation(i, j);
        if (finite(u)) use_max = std::max(use_max, u);
      }
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) box.add(p.XCOL[j], p.YCOL[j]);
  // The scale that fits both the length and the width: a wide footing is
  // drawn smaller, never cut.
  const double span = std::max(box.x1 - box.x0, 1e-6);
  const double across = std::max(box.y1 - box.y0, 1e-6);
  // The margins taken off here must match the layout: 120 is the 76 on the left and 44 on the
  // right, 170 the 40 above and 130 below. A box of 40 by 12 gives the smaller of 680 / 40 = 17
  // and 1230 / 12 = 102.5, so s = 17 and the height is 40 + 204 + 130 = 374.
  const double s = std::min((kWidth - 120) / span, (1400.0 - 170) / across);
  const double left = 76, top = 40;
  const double height = std::min(top + (box.y1 - box.y0) * s + 130, 1400.0);
  const auto X = [&](double x) { return left + (x - box.x0) * s; };
  // Turned over, as SVG measures y downwards while the deck's y grows upwards on the plan.
  const auto Y = [&](double y) { return top + (box.y1 - y) * s; };
  // The radius follows the scale within limits, so piles stay visible on a long footing. At s = 17
  // it is 5.1, below the 6 from which piles are numbered.
  const double r = std::clamp(0.3 * s, 4.0, 12.0);

  m.open("svg", {{"class", "plan"},
                 {"viewBox", "0 0 " + coordinate(kWidth) + " " + coordinate(height)},
                 {"role", "img"},
                 {"aria-label", "plan of the footing"}});
  m.element("title", "Plan of the footing, to scale, x along the footing");
  // The smaller and larger edge are chosen afresh, since a negative length or width would
  // otherwise give the rectangle a negative size, which SVG does not draw.
  if (finite(fx0) && finite(fx1) && finite(fy0) && finite(fy1))
    m.empty("rect", {{"class", "footing"},
                     {"x", coordinate(X(std::min(fx0, fx1)))},
                     {"y", coordinate(Y(std::max(fy0, fy1)))},
                     {"width", coordinate(std::fabs(fx1 - fx0) * s)},
                     {"height", coordinate(std::fabs(fy1 - fy0) * s)}});
  for (int i = 1; i <= p.NROW; ++i) {
    if (!finite(p.XROW[i])) continue;
    const std::string x = coordinate(X(p.XROW[i]));
    m.empty("line", {{"class", "row-line"},
                     {"x1", x},
                     {"x2", x},
                     {"y1", coordinate(top - 8)},
                     {"y2", coordinate(Y(box.y0) + 8)}});
    m.element("text", "R" + std::to_string(i),
              {{"class", "row-label"}, {"x", x}, {"y", coordinate(top - 14)}});
  }
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      const double x = p.XROW[i], y = p.YPILE[i][j];
      if (!finite(x) || !finite(y)) continue;
      // Case number 0 marks a value that no case has set, so the load beside it must not colour
      // the pile or mark it as in tension.
      const bool reached = e.KMAX[i][j] != 0;
      const bool tension = e.KMIN[i][j] != 0 && e.PMIN[i][j] < 0;
      const double u = by_use ? view.utilisation(i, j) : 0;
      std::string cls = "pile";
      if (tension) cls += " tension";
      if (i == best_i && j == best_j) cls += " governing";
      // Exactly 100 % is not over. The negated test also puts a utilisation that is NaN among
      // those over, where u > 1 would let it pass unmarked.
      if (by_use && !(u <= 1)) cls += " over";
      // When all loads are equal there is no range to divide by, and the piles take the colour of
      // the largest load.
      double t = hi > lo ? (e.PMAX[i][j] - lo) / (hi - lo) : 1.0;
      bool coloured = reached && finite(e.PMAX[i][j]);
      if (by_use) {
        // By utilisation the scale starts at 0, not at the smallest value, to agree with the "0 %"
        // end of the bar. With a largest value of 0.8, a pile at 0.4 gets the middle colour.
        t = use_max > 0 ? u / use_max : 0;
        coloured = reached && finite(u);
      }
      m.open("circle", {{"class", cls},
                        {"cx", coordinate(X(x))},
                        {"cy", coordinate(Y(y))},
                        {"r", coordinate(r)},
                        {"fill", coloured ? colour(t) : "#bbbbbb"},
                        {"data-row", std::to_string(i)},
                        {"data-pile", std::to_string(j)}});
      std::string title = "row " + std::to_string(i) + ", pile " + std::to_string(j) +
                          ": maximum " + number(e.PMAX[i][j]) + " (case " +
                          view.case_text(e.KMAX[i][j]) + "), minimum " + number(e.PMIN[i][j]) +
                          " (case " + view.case_text(e.KMIN[i][j]) + ")" +
                          (tension ? ", in tension" : "");
      if (by_use) title += ", utilisation " + percent_text(u);
      m.element("title", title);
      m.close("circle");
      // The pile's number beside it, where the plan has room for it (else
      // on hover, in the circle's title).
      if (r >= 6)
        m.element("text", std::to_string(j),
                  {{"class", "pile-number"},
                   {"x", coordinate(X(x) + r + 2)},
                   {"y", coordinate(Y(y) - r + 2)}});
    }
  // The columns to their size where it is given, else as a symbol.
  const double side = std::clamp(1.2 * s, 10.0, 26.0);
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) {
    const double x = p.XCOL[j], y = p.YCOL[j];
    if (!finite(x) || !finite(y)) continue;
    // Both sizes must be given, positive and finite once scaled; otherwise both sides fall back to
    // the symbol's. Mixing a real size with a symbolic one would draw a column of false
    // proportions.
    const bool sized = view.BX && view.BY && view.BX[j] > 0 && view.BY[j] > 0 &&
                       finite(view.BX[j] * s) && finite(view.BY[j] * s);
    const double w = sized ? view.BX[j] * s : side, h = sized ? view.BY[j] * s : side;
    m.open("g", {{"class", sized ? "column sized" : "column"}, {"data-column", std::to_string(j)}});
    m.empty("rect", {{"x", coordinate(X(x) - w / 2)},
                     {"y", coordinate(Y(y) - h / 2)},
                     {"width", coordinate(w)},
                     {"height", coordinate(h)}});
    m.element("text", "C" + std::to_string(j),
              {{"class", "column-label"}, {"x", coordinate(X(x))}, {"y", coordinate(Y(y) + 4)}});
    m.close("g");
  }
  // The deck's origin, where it falls on the drawing.
  if (box.x0 <= 0 && 0 <= box.x1 && box.y0 <= 0 && 0 <= box.y1) {
    const double ox = X(0), oy = Y(0);
    m.open("g", {{"class", "origin"}});
    m.element("title", "the origin of the deck's coordinates: x = 0, y = 0");
    m.empty("line", {{"x1", coordinate(ox - 9)},
                     {"x2", coordinate(ox + 9)},
                     {"y1", coordinate(oy)},
                     {"y2", coordinate(oy)}});
    m.empty("line", {{"x1", coordinate(ox)},
                     {"x2", coordinate(ox)},
                     {"y1", coordinate(oy - 9)},
                     {"y2", coordinate(oy + 9)}});
    m.element("text", "0,0",
              {{"class", "origin-label"}, {"x", coordinate(ox + 4)}, {"y", coordinate(oy + 14)}});
    m.close("g");
  }
  // Dimensions across: the footing's edges, the piles' and the columns' y,
  // in the deck's coordinates, each label where the last leaves room.
  {
    // The box's left edge is at 76, so this axis stands at 52, with its labels further left.
    const double ax = X(box.x0) - 24;
    m.empty("line", {{"class", "dimension"},
                     {"x1", coordinate(ax)},
                     {"x2", coordinate(ax)},
                     {"y1", coordinate(Y(box.y1))},
                     {"y2", coordinate(Y(box.y0))}});
    m.element("text", "y",
              {{"class", "axis-name"}, {"x", coordinate(ax)}, {"y", coordinate(Y(box.y1) - 8)}});
    std::vector<double> ys;
    if (finite(fy0) && finite(fy1)) ys = {fy0, fy1};
    for (int i = 1; i <= p.NROW; ++i)
      for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j)
        if (finite(p.YPILE[i][j])) ys.push_back(p.YPILE[i][j]);
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j)
      if (finite(p.YCOL[j])) ys.push_back(p.YCOL[j]);
    // Sorting brings equal values together, which unique needs, and lets the loop below compare
    // each label with just the last one drawn.
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    double last = -1e9;
    for (double y : ys) {
      const double py = Y(y);
      // Labels run upwards from the lowest y, and one closer than 12 units to the last is dropped
      // with its tick. At 17 units to the foot or metre of the deck, marks 0.5 apart are 8.5 units
      // apart and the upper is dropped; marks 1 apart are both drawn.
      if (std::fabs(py - last) < 12) continue;
      last = py;
      m.empty("line", {{"class", "dimension"},
                       {"x1", coordinate(ax - 4)},
                       {"x2", coordinate(ax + 4)},
                       {"y1", coordinate(py)},
                       {"y2", coordinate(py)}});
      // Rounded to hundredths first, so that a value such as 2.9999998 counts as whole and reads
      // "3", not "3.00".
      m.element("text", tick_text(std::round(y * 100) / 100),
                {{"class", "dimension-y"}, {"x", coordinate(ax - 7)}, {"y", coordinate(py + 4)}});
    }
  }
  // Dimensions along the footing, from its left end.
  const double dim = Y(box.y0) + 30;
  if (finite(fx0) && finite(fx1)) {
    m.empty("line", {{"class", "dimension"},
                     {"x1", coordinate(X(fx0))},
                     {"x2", coordinate(X(fx1))},
                     {"y1", coordinate(dim)},
                     {"y2", coordinate(dim)}});
    std::vector<double> marks = {fx0, fx1};
    // Rows are held in deck coordinates, and subtracting fx0 below makes them distances from the
    // left end: with XOFF = 2, a row at x = 3 is labelled 5.
    for (int i = 1; i <= p.NROW; ++i) marks.push_back(p.XROW[i]);
    for (double x : marks) {
      if (!finite(x)) continue;
      m.empty("line", {{"class", "dimension"},
                       {"x1", coordinate(X(x))},
                       {"x2", coordinate(X(x))},
                       {"y1", coordinate(dim - 5)},
                       {"y2", coordinate(dim + 5)}});
      m.element(
          "text", tick_text(std::round((x - fx0) * 100) / 100),
          {{"class", "dimension-label"}, {"x", coordinate(X(x))}, {"y", coordinate(dim + 18)}});
    }
  }
  if (by_use) {
    // The scale of the utilisations, 100 % marked where it falls on it.
    const double ly = height - 40;
    colour_scale(m, "use-scale", left, ly, "0 %", percent_text(use_max) + " (largest utilisation)");
    // Below 100 % the mark would fall beyond the bar's right end. The bar's 200 units stand for
    // use_max: at 1.25 the mark is 200 / 1.25 = 160 units from its left end.
    if (use_max >= 1) {
      const double x100 = left + 200 / use_max;
      m.empty("line", {{"class", "use-100"},
                       {"x1", coordinate(x100)},
                       {"x2", coordinate(x100)},
                       {"y1", coordinate(ly - 2)},
                       {"y2", coordinate(ly + 12)}});
      m.element("text", "100 %",
                {{"class", "legend-label"}, {"x", coordinate(x100)}, {"y", coordinate(ly + 24)}});
    }
    m.element(
        "text",
        std::string("ringed: a pile in tension; red: over a capacity") +
            (r >= 6 ? "" : "; piles too close to number: point at one for its row and number"),
        {{"class", "legend-label"}, {"x", coordinate(left)}, {"y", coordinate(ly + 38)}});
  } else if (hi >= lo) {  // the scale of the largest loads
    const double ly = height - 40;
    colour_scale(m, "load-scale", left, ly, number(static_cast<float>(lo)),
                 number(static_cast<float>(hi)) + " (largest pile load)");
    m.element(
        "text",
        std::string("ringed: a pile in tension; outlined: the largest load") +
            (r >= 6 ? "" : "; piles too close to number: point at one for its row and number"),
        {{"class", "legend-label"}, {"x", coordinate(left)}, {"y", coordinate(ly + 26)}});
  }
  m.close("svg");
}

namespace {

/// One chart: a quantity along the footing, a line per group and kind.
struct Series {
  Series(int g, const char* k) : group(g), kind(k) {}
  // The set's number from 1, which gives the colour and the class, "g1" for set 1.
  int group;
  const char* kind;  ///< "max" or "min", "left" or "right"
  // One value for each distance in `x`, or for each station in order when `x` is empty. A value
  // that is not finite breaks the line there.
  std::vector<double> y;
  std::vector<double> x;  ///< the points' distances; empty: the stations'
  bool line = true;       ///< drawn as a line
  bool points = true;     ///< its points marked
};

/// A design section on a chart: where it is, its name, and each set's
/// values there.
struct DesignMark {
  double x;                                    ///< from the left end of the footing
  std::string label;                           ///< "C2-left-face"
  std::vector<std::pair<int, double>> values;  ///< (set, value)
};

// Draws one chart: range, axes and ticks, stations, design sections, then the series on top. `at`
// must be the list the series were filled from, since a series without its own distances takes
// them from it by index.
void chart(Markup& m, const char* title, const char* quantity, const std::vector<Station>& at,
           const std::vector<Series>& series, double length,
           const std::vector<DesignMark>& design) {
  const double height = 280, left = 90, right = 20, top = 30, bottom = 50;
  // Both ranges start at 0, so the zero line is always within the chart and the heights can be
  // compared with it. The footing's whole length is included even when no station stands at its
  // end.
  double y0 = 0, y1 = 0, x0 = 0, x1 = length > 0 && finite(length) ? length : 0;
  for (const Station& s : at) {
    x0 = std::min(x0, s.x);
    x1 = std::max(x1, s.x);
  }
  for (const DesignMark& d : design) {
    if (finite(d.x)) x0 = std::min(x0, d.x), x1 = std::max(x1, d.x);
    for (const auto& [set, v] : d.values)
      if (finite(v)) y0 = std::min(y0, v), y1 = std::max(y1, v);
  }
  for (const Series& s : series) {
    for (double v : s.y)
      if (finite(v)) {
        y0 = std::min(y0, v);
        y1 = std::max(y1, v);
      }
    for (double v : s.x)
      if (finite(v)) {
        x0 = std::min(x0, v);
        x1 = std::max(x1, v);
      }
  }
  // All values are zero or absent: a range from -1 to 1 puts the line in the middle and keeps Y
  // from dividing by zero.
  if (y1 - y0 <= 0) {
    y0 -= 1;
    y1 += 1;
  }
  // The ends are moved outwards to whole steps, so that the frame falls on grid lines. Values from
  // -130 to 420 give a step of 200 and a range from -200 to 600.
  const double ystep = nice_step(y1 - y0, 5);
  y0 = std::floor(y0 / ystep) * ystep;
  y1 = std::ceil(y1 / ystep) * ystep;
  if (x1 - x0 <= 0) x1 = x0 + 1;
  const double pw = kWidth - left - right, ph = height - top - bottom;
  const auto X = [&](double x) { return left + (x - x0) / (x1 - x0) * pw; };
  const auto Y = [&](double y) { return top + (y1 - y) / (y1 - y0) * ph; };

  m.open("svg", {{"class", std::string("diagram ") + quantity},
                 {"viewBox", "0 0 " + coordinate(kWidth) + " " + coordinate(height)},
                 {"role", "img"},
                 {"aria-label", title}});
  m.element("title", title);
  m.element("text", title, {{"class", "chart-title"}, {"x", coordinate(left)}, {"y", "18"}});
  m.empty("rect", {{"class", "axes"},
                   {"x", coordinate(left)},
                   {"y", coordinate(top)},
                   {"width", coordinate(pw)},
                   {"height", coordinate(ph)}});
  // Ticks counted, not stepped: a step too small for the values' magnitude
  // would leave them where they are.
  const double yticks = std::min(std::floor((y1 - y0) / ystep + 0.5), 50.0);
  for (int t = 0; t <= yticks; ++t) {
    const double v = y0 + t * ystep;
    const std::string y = coordinate(Y(v));
    m.empty("line", {{"class", "grid"},
                     {"x1", coordinate(left)},
                     {"x2", coordinate(left + pw)},
                     {"y1", y},
                     {"y2", y}});
    m.element("text", tick_text(v),
              {{"class", "tick-y"}, {"x", coordinate(left - 6)}, {"y", coordinate(Y(v) + 4)}});
  }
  const double xstep = nice_step(x1 - x0, 8);
  // Unlike the y range, the x range keeps its true ends, so the first label is the first multiple
  // of the step at or after x0.
  const double xfirst = std::ceil(x0 / xstep) * xstep;
  // The small addition keeps the last tick when the quotient falls a hair short of a whole number.
  const double xticks = std::min(std::floor((x1 - xfirst) / xstep + 1e-9), 50.0);
  for (int t = 0; t <= xticks; ++t) {
    const double v = xfirst + t * xstep;
    m.element("text", tick_text(v),
              {{"class", "tick-x"}, {"x", coordinate(X(v))}, {"y", coordinate(top + ph + 34)}});
  }
  m.element("text", "distance from the left end of the footing",
            {{"class", "axis-label"}, {"x", coordinate(left + pw)}, {"y", coordinate(height - 2)}});
  if (y0 <= 0 && y1 >= 0) {
    const std::string y = coordinate(Y(0));
    m.empty("line", {{"class", "zero"},
                     {"x1", coordinate(left)},
                     {"x2", coordinate(left + pw)},
                     {"y1", y},
                     {"y2", y}});
  }
  for (const Station& s : at) {
    const std::string x = coordinate(X(s.x));
    m.empty("line", {{"class", "section"},
                     {"x1", x},
                     {"x2", x},
                     {"y1", coordinate(top)},
                     {"y2", coordinate(top + ph)}});
    m.element("text", s.name(),
              {{"class", "section-label"}, {"x", x}, {"y", coordinate(top + ph + 16)}});
  }
  // The design sections: a line, "face" or "d" above the axes (the whole
  // name on hover), and each set's values as squares.
  for (const DesignMark& d : design) {
    if (!finite(d.x)) continue;
    const std::string x = coordinate(X(d.x));
    m.open("g", {{"class", "design-section"}, {"data-section", d.label}});
    m.element("title", "design section " + d.label);
    m.empty("line", {{"x1", x}, {"x2", x}, {"y1", coordinate(top)}, {"y2", coordinate(top + ph)}});
    // The label's own text decides: one containing "-d" is a section at the effective depth, any
    // other is at a face, as "C2-left-face" is.
    m.element("text", d.label.find("-d") != std::string::npos ? "d" : "face",
              {{"class", "design-label"}, {"x", x}, {"y", coordinate(top - 3)}});
    for (const auto& [set, v] : d.values)
      if (finite(v))
        m.empty("rect", {{"class", "design-point"},
                         {"x", coordinate(X(d.x) - 3)},
                         {"y", coordinate(Y(v) - 3)},
                         {"width", "6"},
                         {"height", "6"},
                         {"fill", set_colour(set)},
                         {"data-group", std::to_string(set)},
                         {"data-value", shortest(static_cast<float>(v))}});
    m.close("g");
  }
  for (const Series& s : series) {
    const auto xk = [&](size_t k) { return s.x.empty() ? at[k].x : s.x[k]; };
    if (s.line) {
      std::string d;
      // Whether the path stands at the point before. A gap lifts the pen and the next good point
      // starts a new stretch, so 1, 2, NaN, 3 becomes M, L, M and no line crosses the gap.
      bool pen = false;
      for (size_t k = 0; k < s.y.size(); ++k) {
        if (!finite(s.y[k]) || !finite(xk(k))) {
          pen = false;
          continue;
        }
        d += pen ? " L" : (d.empty() ? "M" : " M");
        d += coordinate(X(xk(k))) + "," + coordinate(Y(s.y[k]));
        pen = true;
      }
      // The second of each pair is dashed, as the legend in diagrams_svg says; the two must change
      // together.
      const bool second = std::string_view(s.kind) == "min" || std::string_view(s.kind) == "right";
      // A set without a finite point still gets its path element; a lone move draws nothing.
      m.empty("path", {{"class", std::string("line g") + std::to_string(s.group) + " " + s.kind},
                       {"d", d.empty() ? "M0,0" : d},
                       {"stroke", set_colour(s.group)},
                       {"stroke-dasharray", second ? "6 4" : "none"},
                       {"data-group", std::to_string(s.group)}});
    }
    if (s.points)
      for (size_t k = 0; k < s.y.size(); ++k)
        if (finite(s.y[k]) && finite(xk(k)))
          m.empty("circle", {{"class", "point"},
                             {"cx", coordinate(X(xk(k)))},
                             {"cy", coordinate(Y(s.y[k]))},
                             {"r", "2.5"},
                             {"fill", set_colour(s.group)},
                             {"data-group", std::to_string(s.group)},
                             {"data-kind", s.kind},
                             {"data-value", shortest(static_cast<float>(s.y[k]))}});
  }
  m.close("svg");
}

}  // namespace

// Builds the series for both charts set by set, then the legend and the design marks. `along` and
// `design` may be null: without the first, straight lines join the report's values at the
// stations; without the second, there are no squares. Sets are at g - 1 in `sets` but at g in both
// by_set lists.
void diagrams_svg(Markup& m, const Problem& p, const std::vector<LoadSet>& sets,
                  const Diagrams* along, const DesignEnvelopes* design) {
  const std::vector<Station> at = stations(p);
  std::vector<Series> moments, shears;
  const int n = static_cast<int>(sets.size());
  for (int g = 1; g <= n; ++g) {
    const LoadSet& e = sets[g - 1];
    // A set counts as run if any of its stations has a case number. One that has none is left out
    // of the charts, though the legend still names it.
    bool ran = false;
    for (const Station& s : at) {
      // Where a row and a column share a station, the row's envelope is used, here and in the loop
      // below.
      const SectionEnvelope& v = s.row ? e.row[s.row] : e.col[s.col];
      ran = ran || v.KMMAX || v.KMMIN || v.KVLMAX || v.KVRMAX;
    }
    if (!ran) continue;
    // The report's values at its sections, marked.
    Series mx(g, "max"), mn(g, "min"), vl(g, "left"), vr(g, "right");
    for (const Station& s : at) {
      const SectionEnvelope& v = s.row ? e.row[s.row] : e.col[s.col];
      mx.y.push_back(v.MMAX);
      mn.y.push_back(v.MMIN);
      vl.y.push_back(v.VLMAX);
      vr.y.push_back(v.VRMAX);
    }
    if (along && g < static_cast<int>(along->by_set.size()) && along->by_set[g].ran) {
      // The diagrams computed along the footing: the moment as the curve it
      // is, the shear in steps; at the report's sections the report's values.
      const DiagramEnvelope& d = along->by_set[g];
      const std::size_t count = along->X.size();
      Series m_hi(g, "max"), m_lo(g, "min"), v_hi(g, "left"), v_lo(g, "right");
      // The curves have too many points to mark one by one; the report's own values carry the
      // marks. For the shears, "left" and "right" here serve to choose the stroke: solid for the
      // largest, dashed for the smallest.
      for (Series* s : {&m_hi, &m_lo, &v_hi, &v_lo}) s->points = false;
      for (std::size_t k = 0; k < count; ++k) {
        const double x = double(along->X[k]) + p.XOFF;
        double MMAX = d.MMAX[k], MMIN = d.MMIN[k];
        double VLMAX = d.VLMAX[k], VLMIN = d.VLMIN[k], VRMAX = d.VRMAX[k], VRMIN = d.VRMIN[k];
        const int row = along->row[k], col = along->col[k];
        // A point with a row or column number is one of the report's sections, and takes the
        // report's values so that curve and marks meet. The report gives one signed shear on each
        // side, so its sign chooses which curve it replaces: -35 on the left replaces VLMIN and
        // leaves VLMAX as computed.
        if (row || col) {
          const SectionEnvelope& v = row ? e.row[row] : e.col[col];
          MMAX = v.MMAX, MMIN = v.MMIN;
          (v.VLMAX >= 0 ? VLMAX : VLMIN) = v.VLMAX;
          (v.VRMAX >= 0 ? VRMAX : VRMIN) = v.VRMAX;
        }
        m_hi.x.push_back(x), m_hi.y.push_back(MMAX);
        m_lo.x.push_back(x), m_lo.y.push_back(MMIN);
        // A step at every point: just left, then just right.
        v_hi.x.insert(v_hi.x.end(), {x, x}), v_hi.y.insert(v_hi.y.end(), {VLMAX, VRMAX});
        // Each distance goes in twice, so the line drops vertically where the shear jumps: 30 on
        // the left and -20 on the right at x = 10 give the points (10, 30) and (10, -20).
        v_lo.x.insert(v_lo.x.end(), {x, x}), v_lo.y.insert(v_lo.y.end(), {VLMIN, VRMIN});
      }
      // The curves now carry the lines, so the report's series are reduced to marks; inserted
      // after the curves, they are painted over them.
      for (Series* s : {&mx, &mn, &vl, &vr}) s->line = false;
      moments.insert(moments.end(), {m_hi, m_lo, mx, mn});
      shears.insert(shears.end(), {v_hi, v_lo, vl, vr});
      continue;
    }
    moments.push_back(mx);
    moments.push_back(mn);
    shears.push_back(vl);
    shears.push_back(vr);
  }
  m.open("div", {{"class", "legend-groups"}});
  for (int g = 1; g <= n; ++g)
    m.open("span", {{"class", "key"}, {"style", std::string("color:") + set_colour(g)}})
        .raw("&#8212; ")
        .text(sets[g - 1].name)
        .close("span");
  std::string key = along ? "solid: the largest moment or shear along the footing; dashed: the "
                            "smallest; points: the report's values at its sections"
                          : "solid: maximum moment, V LT; dashed: minimum moment, V RT";
  if (design && !design->at.empty())
    key +=
        "; squares: the design sections' values (face: a column's face; d: the effective "
        "depth beyond it)";
  m.element("span", key, {{"class", "key"}});
  m.close("div");
  std::vector<DesignMark> design_moments, design_shears;
  if (design)
    for (std::size_t k = 0; k < design->at.size(); ++k) {
      const double x = double(design->at[k].X) + p.XOFF;
      DesignMark dm{x, design->at[k].label, {}}, dv = dm;
      // Either list may be shorter than the sets or the sections; what it lacks is passed over.
      for (int g = 1; g <= n && g < static_cast<int>(design->by_set.size()); ++g) {
        if (k >= design->by_set[g].size()) continue;
        const SectionEnvelope& v = design->by_set[g][k];
        // A value without a case number was not set by a case and gets no square.
        if (v.KMMAX) dm.values.push_back({g, v.MMAX});
        if (v.KMMIN) dm.values.push_back({g, v.MMIN});
        if (v.KVLMAX) dv.values.push_back({g, v.VLMAX});
        if (v.KVRMAX) dv.values.push_back({g, v.VRMAX});
      }
      // Added even when no set has a value there, so that the section's line and label still
      // appear.
      design_moments.push_back(std::move(dm));
      design_shears.push_back(std::move(dv));
    }
  chart(m, "Moment along the footing (positive: tension at the bottom)", "moment", at, moments,
        p.FLEN, design_moments);
  chart(m, "Shear along the footing (the forces on the left, upward positive)", "shear", at, shears,
        p.FLEN, design_shears);
}

}  // namespace pilefoot
