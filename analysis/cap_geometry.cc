/*
 * Lays out a footing cap in plan from a problem's data and measures what the cap's edges leave of
 * a rectangle's sides or a circle. cap_layout() fills the plan and ends with set_weights() at the
 * default weights; a caller with other weights calls set_weights() again on the same layout. The
 * measuring functions keep no state, so their arguments need only share one coordinate system.
 */
#include "analysis/cap_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

namespace pilefoot {

double equivalent_square_side(double diameter) {
  return diameter * std::sqrt(std::numbers::pi) / 2;
}

CapLayout cap_layout(const Problem& p, const CapColumnSize (&size)[kMaxCols + 1], double pile_size,
                     bool round_piles) {
  CapLayout l;
  cap_layout(p, size, pile_size, round_piles, l);
  return l;
}

void cap_layout(const Problem& p, const CapColumnSize (&size)[kMaxCols + 1], double pile_size,
                bool round_piles, CapLayout& l) {
  // The layout may hold an earlier problem's piles, and the loop below only appends.
  l.piles.clear();
  // The origin lies XOFF and YOFF in from the cap's low corner: a 30 ft length with XOFF 5 runs
  // from -5 to 25.
  l.cap = {-double(p.XOFF), double(p.FLEN) - p.XOFF, -double(p.YOFF), double(p.FWID) - p.YOFF};
  l.thickness = p.FTHK;
  l.pile_size = pile_size;
  l.round_piles = round_piles;
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j)
      l.piles.push_back({p.XROW[i], p.YPILE[i][j], i, j});
  l.columns = std::min(p.NCOL, kMaxCols);
  for (int j = 1; j <= l.columns; ++j) {
    const double x = p.XCOL[j], y = p.YCOL[j];
    double bx = size[j].along, by = size[j].across;
    // A diameter overrides any along and across given with it: 4 ft becomes a square of about
    // 3.545 ft.
    if (size[j].diameter > 0) bx = by = equivalent_square_side(size[j].diameter);
    l.column_x[j] = x, l.column_y[j] = y;
    l.sized[j] = bx > 0 && by > 0;
    // One dimension alone does not size a column; clearing both makes the footprint a point, not a
    // line.
    if (!l.sized[j]) bx = by = 0;
    l.column[j] = {x - bx / 2, x + bx / 2, y - by / 2, y + by / 2};
  }
  set_weights(p, 150.0, kFillAreas, l);
}

void set_weights(const Problem& p, double concrete_unit_weight, const double (&fill)[kMaxCols + 1],
                 CapLayout& l) {
  const double area = double(p.FLEN) * p.FWID;
  double filled = 0;
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) filled += fill[j];
  l.cap_weight = double(p.FTHK) * (concrete_unit_weight - p.GAMW);
  // With 360 ft² of plan, three columns at 10 ft² and 2 ft of soil at 120 pcf, this is 330 * 240 /
  // 360 = 220 lb/ft². A plan without area gets 0 instead of a division by zero.
  l.surcharge = area > 0 ? (area - filled) * p.SGAM * p.SDEP / area : 0;
}

namespace {

/// Appends `text` to `n` at `at`, as much as fits.
void append(CapName& n, std::size_t& at, std::string_view text) {
  // Holding back one byte keeps the last zero of `text`, which view() needs to find the end. It
  // also keeps `at` at 23 or less, so the unsigned subtraction cannot wrap.
  const std::size_t k = std::min(text.size(), sizeof n.text - 1 - at);
  std::memcpy(n.text + at, text.data(), k);
  at += k;
}
void append(CapName& n, std::size_t& at, int v) {
  char digits[12];
  const auto r = std::to_chars(digits, digits + sizeof digits, v);
  // to_chars writes no terminator, so the length comes from the end it returns.
  append(n, at, std::string_view(digits, r.ptr - digits));
}

}  // namespace

CapName pile_name(const CapPile& pile, std::string_view suffix) {
  CapName n;
  std::size_t at = 0;
  append(n, at, "R"), append(n, at, pile.row), append(n, at, "P"), append(n, at, pile.pile);
  append(n, at, suffix);
  return n;
}

CapName column_name(int j, std::string_view suffix) {
  CapName n;
  std::size_t at = 0;
  append(n, at, "C"), append(n, at, j), append(n, at, suffix);
  return n;
}

namespace {

/// The length of [a0, a1] within [b0, b1].
double overlap(double a0, double a1, double b0, double b1) {
  // Intervals that are apart give a negative difference, which the outer max turns into 0.
  return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

bool within(double v, double lo, double hi) { return lo < v && v < hi; }

}  // namespace

double perimeter_inside(const CapRect& r, const CapRect& cap) {
  // A side parallel to y counts for its overlap across, one parallel to x for its overlap along.
  // For {-1, 3, 4, 8} in a cap {0, 30, -6, 6}, along is 3 and across 2; only the sides x = 3 and y
  // = 4 lie inside, so the length is 5.
  const double along = overlap(r.x0, r.x1, cap.x0, cap.x1);
  const double across = overlap(r.y0, r.y1, cap.y0, cap.y1);
  double length = 0;
  if (within(r.x0, cap.x0, cap.x1)) length += across;
  if (within(r.x1, cap.x0, cap.x1)) length += across;
  if (within(r.y0, cap.y0, cap.y1)) length += along;
  if (within(r.y1, cap.y0, cap.y1)) length += along;
  return length;
}

double circle_inside(double cx, double cy, double radius, const CapRect& cap) {
  // The angles where the circle crosses the edges' lines split it into
  // arcs that lie wholly inside or wholly outside; each is tested at its
  // middle.
  std::vector<double> at = {0, 2 * std::numbers::pi};
  // `offset` is the signed distance from the centre to an edge's line. A phase of pi/2 turns the
  // cosine into a sine, so the same solution serves the edges in y.
  const auto cross = [&](double offset, double phase) {
    // A line that misses or just touches the circle does not split it; this also keeps a zero
    // radius out of the division.
    if (std::fabs(offset) >= radius) return;
    const double t = std::acos(offset / radius);
    // Both crossings are brought into 0 to 2*pi, the range of the two end angles: -60 degrees
    // becomes 300.
    for (double a : {phase + t, phase - t})
      at.push_back(std::remainder(a - std::numbers::pi, 2 * std::numbers::pi) + std::numbers::pi);
  };
  cross(cap.x0 - cx, 0), cross(cap.x1 - cx, 0);
  cross(cap.y0 - cy, std::numbers::pi / 2), cross(cap.y1 - cy, std::numbers::pi / 2);
  // Neighbours in the list must bound one arc. Equal angles do no harm, as their arc has no
  // length.
  std::sort(at.begin(), at.end());
  double length = 0;
  for (std::size_t k = 1; k < at.size(); ++k) {
    const double mid = (at[k - 1] + at[k]) / 2;
    const double x = cx + radius * std::cos(mid), y = cy + radius * std::sin(mid);
    if (within(x, cap.x0, cap.x1) && within(y, cap.y0, cap.y1))
      length += radius * (at[k] - at[k - 1]);
  }
  return length;
}

double distance_to(const CapRect& r, double x, double y) {
  // Within the rectangle's width both differences are at most 0 and the 0.0 wins. From (5, 6) to
  // the square 0 to 2, dx is 3 and dy 4, so the distance is 5.
  const double dx = std::max({r.x0 - x, 0.0, x - r.x1});
  const double dy = std::max({r.y0 - y, 0.0, y - r.y1});
  return std::hypot(dx, dy);
}

}  // namespace pilefoot
