/*
 * Draws the footing to scale as SVG: outline, pile rows, piles coloured by utilisation or load,
 * columns, origin, dimensions and a legend. plan_svg() first fixes the scale in a Frame and
 * surveys the loads, and the drawing steps then map deck coordinates through that one Frame. They
 * also share a Placer, which refuses a text that has no room, so the order of the calls decides
 * which labels win. Pile values and dimensions that find no room are counted and reported in the
 * legend, which therefore comes last. Whether the view supplies a utilisation function switches
 * the colours, the choice of governing pile and the legend's wording together.
 */
#include "report/plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "recio/encode.h"
#include "report/labels.h"
#include "report/values.h"

namespace pilefoot {
namespace {

constexpr double kWidth = 800;  // of the drawing, in SVG units
constexpr double kMaxHeight = 1400;
// The left margin holds the y dimensions and their labels, the top margin the rows' names, which
// may take two lines.
constexpr double kLeft = 84, kTop = 40;
constexpr double kText = 9;     // the size of a pile's texts
// The legend's last baseline lies 22 + 32 + 22 = 76 into this strip, 10 above the drawing's lower
// edge, so another line would need a larger value.
constexpr double kLegend = 86;  // the legend's height below the dimensions
const char kOverColour[] = "#b2182b";
const char kGrey[] = "#bbbbbb";

bool finite(double v) { return std::isfinite(v); }

/// A colour between stops `a` and `b`, u from 0 to 1.
std::string blend(const int a[3], const int b[3], double u) {
  // Seven characters and the terminator fit easily as long as u stays within 0 to 1, which keeps
  // each part within two hex digits. Adding 0.5 before the cast rounds to the nearest: halfway
  // from 229 to 254 is 241.5, which becomes 242, or f2.
  char s[16];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", static_cast<int>(a[0] + (b[0] - a[0]) * u + 0.5),
                static_cast<int>(a[1] + (b[1] - a[1]) * u + 0.5),
                static_cast<int>(a[2] + (b[2] - a[2]) * u + 0.5));
  return s;
}

/// A three-stop scale at t from 0 to 1.
std::string scale_colour(const int stops[3][3], double t) {
  // Values outside the range take the end colours. The clamp does not turn NaN into a number, so
  // callers test for a finite value first.
  t = std::clamp(t, 0.0, 1.0);
  // Each half of the range is stretched to 0 to 1 between two neighbouring stops: t = 0.75 gives
  // the colour midway between the second and the third.
  return t < 0.5 ? blend(stops[0], stops[1], t * 2) : blend(stops[1], stops[2], (t - 0.5) * 2);
}

// Utilisation: pale green, yellow, orange; red is kept for over 100 %.
const int kUseStops[3][3] = {{229, 245, 224}, {254, 224, 139}, {244, 109, 67}};
// Load, without capacities: pale yellow to dark blue, no red at all.
const int kLoadStops[3][3] = {{255, 255, 204}, {65, 182, 196}, {37, 52, 148}};

std::string load_colour(double t) { return scale_colour(kLoadStops, t); }

/// Where the drawing puts the footing: the deck's coordinates to SVG.
struct Frame {
  double x0 = 0, x1 = 1, y0 = 0, y1 = 1;  ///< what is drawn, deck coordinates
  double s = 1;                           ///< SVG units a foot (or a metre)
  double r = 4;                           ///< a pile's radius
  double height = 0;
  double X(double x) const { return kLeft + (x - x0) * s; }
  // SVG's y grows downwards and the deck's upwards, so the largest deck y lands at kTop and
  // smaller ones below it.
  double Y(double y) const { return kTop + (y1 - y) * s; }
  double bottom() const { return Y(y0); }
  // Skips a point that is not finite, so that one bad coordinate does not spoil the scale of the
  // whole drawing.
  void add(double x, double y) {
    if (!finite(x) || !finite(y)) return;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
};

// Keeps the loops over a row inside the arrays; a negative count is treated as an empty row.
int piles_of(const Problem& p, int i) { return std::clamp(p.NPILE[i], 0, kMaxPiles); }

Frame frame_of(const Problem& p) {
  // The offsets run from the footing's edges to the deck's origin: a length of 30 with XOFF 10
  // spans x from -10 to 20.
  Frame f{-double(p.XOFF), double(p.FLEN) - p.XOFF, -double(p.YOFF), double(p.FWID) - p.YOFF};
  // If any edge is not finite, a unit square stands in for the footing, and the piles and columns
  // added below widen it.
  if (!finite(f.x0) || !finite(f.x1) || !finite(f.y0) || !finite(f.y1)) f = {0, 1, 0, 1};
  // A negative length or width would give reversed edges; add() and the scale both rely on x0 <=
  // x1 and y0 <= y1.
  if (f.x0 > f.x1) std::swap(f.x0, f.x1);
  if (f.y0 > f.y1) std::swap(f.y0, f.y1);
  // Piles and columns outside the footing widen the frame, so they are drawn too instead of
  // falling off the edge.
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= piles_of(p, i); ++j) f.add(p.XROW[i], p.YPILE[i][j]);
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) f.add(p.XCOL[j], p.YCOL[j]);
  // The scale that fits both the length and the width: a wide footing is
  // drawn smaller, never cut.
  const double span = std::max(f.x1 - f.x0, 1e-6), across = std::max(f.y1 - f.y0, 1e-6);
  // The room is 800 - 84 - 40 = 676 across and 1400 - 40 - 72 - 86 = 1202 down. A frame of 26 by
  // 20 gives min(676 / 26, 1202 / 20) = 26 units a foot, a pile radius of 7.8 and a height of 40 +
  // 520 + 72 + 86 = 718. The floor of 1e-6 on both spans avoids dividing by zero.
  f.s = std::min((kWidth - kLeft - 40) / span, (kMaxHeight - kTop - 72 - kLegend) / across);
  f.r = std::clamp(0.3 * f.s, 4.0, 12.0);
  // The 72 is the strip for the dimensions along x, whose lowest label sits 22 + 46 = 68 below the
  // frame. The same 72 must stand in the scale above, or the drawing could exceed kMaxHeight.
  f.height = kTop + across * f.s + 72 + kLegend;
  return f;
}

/// A text of the drawing, placed where it covers nothing; false where there
/// is no room.
bool place_text(Markup& m, Placer& placer, const std::string& text, const char* cls, double x,
                double y, Anchor a, double size = kText) {
  // The box is asked for before anything is written, so a refused text leaves no trace and the
  // caller may try another spot.
  if (!placer.take(text_box(text, size, x, y, a))) return false;
  // The box and the text must use the same anchor, or the space reserved would not be the space
  // drawn on.
  const char* anchor = a == Anchor::kStart ? "start" : a == Anchor::kMiddle ? "middle" : "end";
  m.element("text", text,
            {{"class", cls}, {"x", coordinate(x)}, {"y", coordinate(y)}, {"text-anchor", anchor}});
  return true;
}

/// What the plan knows of the piles before it draws them.
struct Piles {
  // The range starts inverted, so hi < lo afterwards means that no pile had a usable load;
  // legend() relies on this. `hi` is set from `lo` and must be declared after it.
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;  ///< the loads' range
  // Piles count from 1, so 0, 0 matches none and no pile is marked as governing.
  int gi = 0, gj = 0;  ///< the governing pile: the largest utilisation, else load
  int unwritten = 0;   ///< piles whose values found no room
};

Piles survey(const Problem& p, const PileEnvelope& e, const PlanView& view) {
  Piles s;
  double most = -std::numeric_limits<double>::infinity();
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= piles_of(p, i); ++j) {
      const double v = e.PMAX[i][j];
      // A pile without a case or a finite load takes no part in the range, and cannot govern even
      // where a utilisation could be asked for.
      if (!e.KMAX[i][j] || !finite(v)) continue;
      s.lo = std::min(s.lo, v), s.hi = std::max(s.hi, v);
      const double key = view.utilisation ? view.utilisation(i, j) : v;
      // The strict comparison keeps the first of equal piles, so just one is marked.
      if (finite(key) && key > most) most = key, s.gi = i, s.gj = j;
    }
  return s;
}

void footing_and_rows(Markup& m, const Problem& p, const Frame& f, Placer& placer) {
  // The outline uses the footing's own edges, not the frame's, which outlying piles or columns may
  // have widened.
  const double fx0 = -double(p.XOFF), fx1 = double(p.FLEN) - p.XOFF;
  const double fy0 = -double(p.YOFF), fy1 = double(p.FWID) - p.YOFF;
  // Without finite edges there is no outline, but the rows are still drawn. A rectangle in SVG
  // starts at its top left corner, hence the smaller x and the larger deck y.
  if (finite(fx0) && finite(fx1) && finite(fy0) && finite(fy1))
    m.empty("rect", {{"class", "footing"},
                     {"x", coordinate(f.X(std::min(fx0, fx1)))},
                     {"y", coordinate(f.Y(std::max(fy0, fy1)))},
                     {"width", coordinate(std::fabs(fx1 - fx0) * f.s)},
                     {"height", coordinate(std::fabs(fy1 - fy0) * f.s)}});
  for (int i = 1; i <= p.NROW; ++i) {
    if (!finite(p.XROW[i])) continue;
    const double x = f.X(p.XROW[i]);
    m.empty("line", {{"class", "row-line"},
                     {"x1", coordinate(x)},
                     {"x2", coordinate(x)},
                     {"y1", coordinate(kTop - 8)},
                     {"y2", coordinate(f.bottom() + 8)}});
    // A row's name where the last leaves room, else one line higher.
    const std::string name = "R" + std::to_string(i);
    // A name that fits on neither line is dropped without being counted; its row line remains.
    if (!place_text(m, placer, name, "row-label", x, kTop - 14, Anchor::kMiddle, 11))
      place_text(m, placer, name, "row-label", x, kTop - 26, Anchor::kMiddle, 11);
  }
}

/// Pile (i, j): its circle, coloured, and its marks.
void pile_mark(Markup& m, const Problem& p, const PileEnvelope& e, const PlanView& view,
               const Frame& f, const Piles& s, int i, int j) {
  const double cx = f.X(p.XROW[i]), cy = f.Y(p.YPILE[i][j]);
  // The load of a pile that no case reached is no result: such a pile stays grey and is never
  // marked as over.
  const bool reached = e.KMAX[i][j] != 0;
  const bool tension = e.KMIN[i][j] != 0 && e.PMIN[i][j] < 0;
  const double u = view.utilisation ? view.utilisation(i, j) : 0;
  // Written as !(u <= 1) rather than u > 1 so that a NaN utilisation is marked as well.
  const bool over = view.utilisation && reached && !(u <= 1);
  std::string cls = "pile";
  if (tension) cls += " tension";
  if (i == s.gi && j == s.gj) cls += " governing";
  if (over) cls += " over";
  std::string fill = kGrey;
  if (view.utilisation && reached && finite(u)) fill = use_colour(u);
  // The load's place in the footing's range picks the colour: with loads from 40 to 120, a pile at
  // 80 gets (80 - 40) / 80 = 0.5, the middle stop. If all loads are equal the division would be 0
  // / 0, so they take the top colour.
  if (!view.utilisation && reached && finite(e.PMAX[i][j]))
    fill = load_colour(s.hi > s.lo ? (e.PMAX[i][j] - s.lo) / (s.hi - s.lo) : 1.0);
  if (over) {  // a shape besides the colour: a square around the pile
    // Drawn before the circle, since SVG paints in document order, and 3.5 wider than the radius
    // on each side so that it shows around the pile.
    const double h = f.r + 3.5;
    m.empty("rect", {{"class", "over-mark"},
                     {"x", coordinate(cx - h)},
                     {"y", coordinate(cy - h)},
                     {"width", coordinate(2 * h)},
                     {"height", coordinate(2 * h)}});
  }
  // Left open to take the title as its child, which browsers show as a tooltip over the pile.
  m.open("circle", {{"class", cls},
                    {"cx", coordinate(cx)},
                    {"cy", coordinate(cy)},
                    {"r", coordinate(f.r)},
                    {"fill", fill},
                    {"data-row", std::to_string(i)},
                    {"data-pile", std::to_string(j)}});
  std::string title = "row " + std::to_string(i) + ", pile " + std::to_string(j) + ": maximum " +
                      view.number(e.PMAX[i][j]) + " " + view.force + " (" +
                      view.case_words(e.KMAX[i][j]) + "), minimum " + view.number(e.PMIN[i][j]) +
                      " " + view.force + " (" + view.case_words(e.KMIN[i][j]) + ")" +
                      (tension ? ", in tension" : "");
  if (view.utilisation) title += ", utilisation " + percent_text(u);
  m.element("title", title);
  m.close("circle");
}

/// The values of pile (i, j) below it (or above it), its number beside it:
/// each where it has room.  False where its values found none.
bool pile_texts(Markup& m, const Problem& p, const PileEnvelope& e, const PlanView& view,
                const Frame& f, Placer& placer, int i, int j) {
  const double cx = f.X(p.XROW[i]), cy = f.Y(p.YPILE[i][j]);
  // A pile that no case reached has no values to write, so it must not count as one whose values
  // found no room.
  bool written = true;
  if (e.KMAX[i][j]) {
    const std::string load = view.number(e.PMAX[i][j]);
    const std::string use = view.utilisation ? percent_text(view.utilisation(i, j)) : "";
    // These are baselines for the first line. With cy = 100, r = 6 and a utilisation to show,
    // `below` is 116 with the second line at 126. `above` is 82 with the second line at 92, just
    // clear of the circle's top at 94.
    const double below = cy + f.r + kText + 1, above = cy - f.r - 3 - (use.empty() ? 0 : kText);
    written = false;
    for (double y : {below, above}) {
      const Rect a = text_box(load, kText, cx, y, Anchor::kMiddle);
      Rect b = use.empty() ? a : text_box(use, kText, cx, y + kText + 1, Anchor::kMiddle);
      // One box around both lines, so that load and utilisation are placed together or not at all.
      // It takes its top from the load and its bottom from the utilisation, which is always the
      // lower line.
      const Rect both{std::min(a.x0, b.x0), a.y0, std::max(a.x1, b.x1), b.y1};
      if (!placer.take(both)) continue;
      m.element("text", load,
                {{"class", "pile-load"}, {"x", coordinate(cx)}, {"y", coordinate(y)}});
      if (!use.empty())
        m.element("text", use,
                  {{"class", "pile-use"}, {"x", coordinate(cx)}, {"y", coordinate(y + kText + 1)}});
      written = true;
      break;
    }
  }
  const std::string n = std::to_string(j);
  // The number tries the right side, then the left. Its failure is not reported: the return value
  // speaks only for the load and the utilisation.
  if (!place_text(m, placer, n, "pile-number", cx + f.r + 2, cy - f.r + 3, Anchor::kStart))
    place_text(m, placer, n, "pile-number", cx - f.r - 2, cy - f.r + 3, Anchor::kEnd);
  return written;
}

void columns(Markup& m, const Problem& p, const PlanView& view, const Frame& f, Placer& placer) {
  const double side = std::clamp(1.2 * f.s, 10.0, 26.0);
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) {
    const double x = p.XCOL[j], y = p.YCOL[j];
    if (!finite(x) || !finite(y)) continue;
    // The size arrays may be null, so they are tested before being indexed. A column is drawn to
    // scale only if both sides are positive and finite; otherwise both fall back to `side`.
    const bool sized = view.BX && view.BY && view.BX[j] > 0 && view.BY[j] > 0 &&
                       finite(view.BX[j] * f.s) && finite(view.BY[j] * f.s);
    const double w = sized ? view.BX[j] * f.s : side, h = sized ? view.BY[j] * f.s : side;
    m.open("g", {{"class", sized ? "column sized" : "column"}, {"data-column", std::to_string(j)}});
    m.empty("rect", {{"x", coordinate(f.X(x) - w / 2)},
                     {"y", coordinate(f.Y(y) - h / 2)},
                     {"width", coordinate(w)},
                     {"height", coordinate(h)}});
    const std::string name = "C" + std::to_string(j);
    // The name is always written, so its box is blocked rather than asked for, and later texts
    // must avoid it. Only the name is reserved, not the column's whole rectangle.
    placer.block(text_box(name, 11, f.X(x), f.Y(y) + 4, Anchor::kMiddle));
    m.element(
        "text", name,
        {{"class", "column-label"}, {"x", coordinate(f.X(x))}, {"y", coordinate(f.Y(y) + 4)}});
    m.close("g");
  }
}

/// The deck's origin, where it falls on the drawing.
void origin(Markup& m, const Frame& f, Placer& placer) {
  // The frame follows the footing, piles and columns, so with a negative offset, for example, the
  // origin can lie outside it; nothing is drawn then.
  if (!(f.x0 <= 0 && 0 <= f.x1 && f.y0 <= 0 && 0 <= f.y1)) return;
  const double ox = f.X(0), oy = f.Y(0);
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
  // Its name where it covers no value, else left out: the cross says it.
  if (!place_text(m, placer, "0,0", "origin-label", ox + 4, oy + 14, Anchor::kStart, 10))
    place_text(m, placer, "0,0", "origin-label", ox - 4, oy - 4, Anchor::kEnd, 10);
  m.close("g");
}

// Serves for the long dimension lines as well as the short marks across them. The arguments come
// as both x values, then both y values.
void tick(Markup& m, double x1, double x2, double y1, double y2) {
  m.empty("line", {{"class", "dimension"},
                   {"x1", coordinate(x1)},
                   {"x2", coordinate(x2)},
                   {"y1", coordinate(y1)},
                   {"y2", coordinate(y2)}});
}

/// The sorted distinct finite values of `v`.
std::vector<double> distinct(std::vector<double> v) {
  // Values that are not finite must go before the sort, because NaN has no place in its ordering.
  // Only exactly equal values merge afterwards, since std::unique compares neighbours.
  v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return !finite(x); }), v.end());
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

/// Dimensions across: the footing's edges, the piles' and the columns' y, in
/// the deck's coordinates; a label that would cover another left out.
int dimensions_across(Markup& m, const Problem& p, const PlanView& view, const Frame& f,
                      Placer& placer) {
  const double ax = kLeft - 26;
  tick(m, ax, ax, f.Y(f.y1), f.Y(f.y0));
  m.element("text", "y (" + view.length + ")",
            {{"class", "axis-name"}, {"x", coordinate(ax)}, {"y", coordinate(f.Y(f.y1) - 10)}});
  std::vector<double> ys = {-double(p.YOFF), double(p.FWID) - p.YOFF};
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= piles_of(p, i); ++j) ys.push_back(p.YPILE[i][j]);
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) ys.push_back(p.YCOL[j]);
  int left_out = 0;
  // The values come in ascending order, so where two labels collide the one with the smaller y
  // stays.
  for (double y : distinct(ys)) {
    const double py = f.Y(y);
    if (!place_text(m, placer, value_text(static_cast<float>(y), 3), "dimension-y", ax - 7, py + 4,
                    Anchor::kEnd, 10)) {
      // Here a value without a label gets no tick either; it is only counted for the legend's
      // note.
      ++left_out;
      continue;
    }
    tick(m, ax - 4, ax + 4, py, py);
  }
  return left_out;
}

/// Dimensions along, in the deck's coordinates as the tables give x: the
/// footing's ends marked as such, every row's x.
int dimensions_along(Markup& m, const Problem& p, const PlanView& view, const Frame& f,
                     Placer& placer) {
  const double fx0 = -double(p.XOFF), fx1 = double(p.FLEN) - p.XOFF;
  const double dim = f.bottom() + 22;
  // Without finite ends there is no line to measure along, so the rows' x are left out as well and
  // nothing is counted.
  if (!finite(fx0) || !finite(fx1)) return 0;
  tick(m, f.X(fx0), f.X(fx1), dim, dim);
  m.element("text", "x (" + view.length + ")",
            {{"class", "axis-name"}, {"x", coordinate(f.X(fx1) + 18)}, {"y", coordinate(dim + 4)}});
  int left_out = 0;
  // The ends first: they are what a row's x is measured against.
  for (double x : {fx0, fx1}) {
    tick(m, f.X(x), f.X(x), dim - 8, dim + 8);
    // The left end's label starts at its mark and the right end's finishes at its own, so both run
    // inwards along the footing.
    const std::string end =
        value_text(static_cast<float>(x), 3) + (x == fx0 ? " left end" : " right end");
    if (!place_text(m, placer, end, "dimension-label end", f.X(x), dim + 34,
                    x == fx0 ? Anchor::kStart : Anchor::kEnd, 10))
      ++left_out;
  }
  std::vector<double> xs;
  for (int i = 1; i <= p.NROW; ++i) xs.push_back(p.XROW[i]);
  // A row's x tries just under the line, then 46 below it, past the ends' labels at 34. It counts
  // as left out only if both fail, and its tick is drawn in any case.
  for (double x : distinct(xs)) {
    tick(m, f.X(x), f.X(x), dim - 5, dim + 5);
    if (!place_text(m, placer, value_text(static_cast<float>(x), 3), "dimension-label", f.X(x),
                    dim + 20, Anchor::kMiddle, 10) &&
        !place_text(m, placer, value_text(static_cast<float>(x), 3), "dimension-label", f.X(x),
                    dim + 46, Anchor::kMiddle, 10))
      ++left_out;
  }
  return left_out;
}

/// A sample of a mark in the legend and its words; the x after them.
double legend_mark(Markup& m, double x, double y, const std::string& cls, const std::string& fill,
                   const std::string& words) {
  // This sample is made of two shapes, a square and then a circle over it, as pile_mark() draws a
  // pile over its capacity.
  if (cls == "over-mark")
    m.empty("rect", {{"class", cls},
                     {"x", coordinate(x - 1)},
                     {"y", coordinate(y - 10)},
                     {"width", "15"},
                     {"height", "15"}});
  m.empty("circle", {{"class", cls == "over-mark" ? "key-pile over" : cls},
                     {"cx", coordinate(x + 6.5)},
                     {"cy", coordinate(y - 2.5)},
                     {"r", "5"},
                     {"fill", fill}});
  m.element("text", words,
            {{"class", "legend-label"}, {"x", coordinate(x + 18)}, {"y", coordinate(y + 1)}});
  // The text starts 18 after the mark, and 16 more separates it from the next sample. Passing the
  // result on as the next x lays the samples out in a row.
  return x + 18 + text_width(words, 10) + 16;
}

/// The colour scale: its bar 200 wide at (x, y), its stops, its words.
void colour_bar(Markup& m, const char* id, double x, double y, bool by_use) {
  // The fill refers to the gradient by this id, and ids are shared by the whole page, so the two
  // scales need different ones.
  m.raw(std::string("<defs><linearGradient id=\"") + id + "\">");
  // Stops at 0, 25, 50, 75 and 100 %. The scale changes direction at one half, which is itself a
  // stop, so the bar shows the colours the piles get.
  for (int k = 0; k <= 4; ++k)
    m.empty("stop", {{"offset", std::to_string(k * 25) + "%"},
                     {"stop-color", by_use ? use_colour(k / 4.0) : load_colour(k / 4.0)}});
  m.raw("</linearGradient></defs>");
  m.empty("rect", {{"class", "legend"},
                   {"x", coordinate(x)},
                   {"y", coordinate(y)},
                   {"width", "200"},
                   {"height", "10"},
                   {"fill", std::string("url(#") + id + ")"}});
}

struct LegendText {
  std::string low, middle, high, scale;
};

/// The legend: the colour scale, a sample of every mark, and what was left
/// out for lack of room.
void legend(Markup& m, const PlanView& view, const Frame& f, const Piles& s, int left_out) {
  const bool by_use = static_cast<bool>(view.utilisation);
  const double y = f.height - kLegend + 22;
  m.open("g", {{"class", by_use ? "plan-legend by-use" : "plan-legend by-load"}});
  colour_bar(m, by_use ? "use-scale" : "load-scale", kLeft, y, by_use);
  LegendText t;
  // With utilisations the scale is fixed, so plans can be compared; with loads it runs over this
  // footing's own range. If the survey found no usable load, neither branch applies and the texts
  // stay empty.
  if (by_use)
    t = {"0 %", "50 %", "100 %",
         "colour: the pile's largest utilisation (compression, tension or lateral), a fixed scale"};
  else if (s.hi >= s.lo)
    t = {view.number(static_cast<float>(s.lo)), "", view.number(static_cast<float>(s.hi)),
         "colour: the pile's largest load (" + view.force +
             "), from this footing's smallest to its largest; no capacities given"};
  // Holds pointers into `t`, so `t` must be filled before this and not changed until the loop is
  // done.
  const std::pair<double, const std::string*> ends[] = {
      {kLeft, &t.low}, {kLeft + 100, &t.middle}, {kLeft + 200, &t.high}};
  for (const auto& [x, text] : ends)
    m.element("text", *text,
              {{"class", "legend-label scale"}, {"x", coordinate(x)}, {"y", coordinate(y - 4)}});
  double x = kLeft + 200 + 14;
  if (by_use) x = legend_mark(m, x, y + 9, "key-pile", kOverColour, "over 100 %");
  m.element("text", t.scale,
            {{"class", "legend-label"}, {"x", coordinate(x)}, {"y", coordinate(y + 9)}});
  x = kLeft;
  const double y2 = y + 32;
  x = legend_mark(m, x, y2, "key-pile governing", "#ffffff",
                  by_use ? "the largest utilisation" : "the largest load");
  // Being over a capacity is only judged where there are utilisations, so the sample appears only
  // with them.
  if (by_use) x = legend_mark(m, x, y2, "over-mark", kOverColour, "over a capacity");
  x = legend_mark(m, x, y2, "key-pile tension", "#ffffff", "in tension");
  legend_mark(m, x, y2, "key-pile", kGrey, "no case reached it");
  std::string note = by_use ? "beside a pile: its number, its largest load (" + view.force +
                                  ") and its largest utilisation"
                            : "beside a pile: its number and its largest load (" + view.force + ")";
  // Adds the piles without values to the dimensions without labels: 2 and 1 give "3 values". A
  // pile counts once even if both its load and its utilisation are missing.
  if (s.unwritten || left_out)
    note += "; " + std::to_string(s.unwritten + left_out) +
            (s.unwritten + left_out == 1 ? " value" : " values") +
            " left out for lack of room: the tables give them all";
  m.element("text", note,
            {{"class", "legend-label note"}, {"x", coordinate(kLeft)}, {"y", coordinate(y2 + 22)}});
  m.close("g");
}

}  // namespace

// Exactly 1 still gets the scale's last stop; only values above it leave the scale for the colour
// of an exceeded capacity.
std::string use_colour(double u) {
  if (!finite(u)) return kGrey;
  return u > 1 ? kOverColour : scale_colour(kUseStops, u);
}

void plan_svg(Markup& m, const Problem& p, const PileEnvelope& e, const PlanView& view) {
  const Frame f = frame_of(p);
  // Not const: `unwritten` is counted while the texts are placed, and legend() reads it at the
  // end.
  Piles s = survey(p, e, view);
  m.open("svg", {{"class", "plan"},
                 {"viewBox", "0 0 " + coordinate(kWidth) + " " + coordinate(f.height)},
                 {"role", "img"},
                 {"aria-label", "plan of the footing"}});
  m.element("title", "Plan of the footing, to scale, in the deck's coordinates");
  Placer placer;
  footing_and_rows(m, p, f, placer);
  // Each drawable pile's circle is blocked, with a margin of 1, before the values, numbers and
  // dimensions look for room, so that those texts avoid piles not yet drawn.
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= piles_of(p, i); ++j)
      if (finite(f.X(p.XROW[i])) && finite(f.Y(p.YPILE[i][j]))) {
        const double cx = f.X(p.XROW[i]), cy = f.Y(p.YPILE[i][j]);
        placer.block({cx - f.r - 1, cy - f.r - 1, cx + f.r + 1, cy + f.r + 1});
      }
  columns(m, p, view, f, placer);
  // The circles come after the columns, so that a column's rectangle does not hide a pile beneath
  // it.
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= piles_of(p, i); ++j)
      if (finite(p.XROW[i]) && finite(p.YPILE[i][j])) pile_mark(m, p, e, view, f, s, i, j);
  // A second pass, so that no circle drawn later paints over a neighbour's text.
  for (int i = 1; i <= p.NROW; ++i)
    for (int j = 1; j <= piles_of(p, i); ++j)
      if (finite(p.XROW[i]) && finite(p.YPILE[i][j]) && !pile_texts(m, p, e, view, f, placer, i, j))
        ++s.unwritten;
  // The origin's name and the dimensions come after the piles' values, which thus have first claim
  // on the space.
  origin(m, f, placer);
  int left_out = dimensions_across(m, p, view, f, placer);
  left_out += dimensions_along(m, p, view, f, placer);
  legend(m, view, f, s, left_out);
  m.close("svg");
}

}  // namespace pilefoot
