/*
 * Finds the forces on a cap's critical sections under a load case and keeps their extremes over
 * many cases. CapPlan::replan() reduces the geometry to linear weights: a body gives one value per
 * case, a perimeter the largest and smallest reaction among its piles. demands() applies those
 * weights to one case and demands4() to four at once, the latter for cases given as a plane p0 +
 * px*x + py*y. CapEnvelope folds the values by state class, single cases and lanes in separate
 * stores, and at() merges the two. An envelope takes its sizes from the plan, so a replan() calls
 * for a reset() before the next case.
 */
#include "analysis/cap_demand.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "recio/cpu.h"

namespace pilefoot {
namespace {

// A case's loads other than the piles', by slot: the factors of the cap's
// weight and the surcharge, then each column's P, MY and MX.
constexpr int kCapSlot = 0, kSurchargeSlot = 1;
// Columns count from 1: column 1 takes slots 2, 3 and 4, column 2 takes 5, 6 and 7, and
// slot_MX(kMaxCols) is kSlots - 1, the last slot.
constexpr int slot_P(int j) { return 2 + 3 * (j - 1); }
constexpr int slot_MY(int j) { return 3 + 3 * (j - 1); }
constexpr int slot_MX(int j) { return 4 + 3 * (j - 1); }
constexpr int kSlots = 2 + 3 * kMaxCols;

/// Appends to `out` the piles of `set` at the corners of their convex hull,
/// in their order: a plane's extremes over the set are there.  `sorted`
/// and `h` are room to work in.
void hull_of(const std::vector<CapPile>& piles, std::span<const int> set, std::vector<int>& sorted,
             std::vector<int>& h, std::vector<int>& out) {
  // One or two piles are their own corners, so there is nothing to reduce.
  if (set.size() < 3) {
    out.insert(out.end(), set.begin(), set.end());
    return;
  }
  // The piles of a row share one x: only its ends can be corners.
  sorted.clear();
  // Walks runs of equal `row`, so a row's piles must be adjacent in `set`. Piles at y -4.5, -1.5,
  // 1.5 and 4.5 leave the two outer ones; a row of one pile leaves it once, since low and high
  // stay equal.
  for (std::size_t k = 0; k < set.size();) {
    std::size_t low = k, high = k, end = k + 1;
    while (end < set.size() && piles[set[end]].row == piles[set[k]].row) {
      if (piles[set[end]].y < piles[set[low]].y) low = end;
      if (piles[set[end]].y > piles[set[high]].y) high = end;
      ++end;
    }
    sorted.push_back(set[low]);
    if (high != low) sorted.push_back(set[high]);
    k = end;
  }
  const auto less = [&](int a, int b) {
    return piles[a].x < piles[b].x || (piles[a].x == piles[b].x && piles[a].y < piles[b].y);
  };
  std::sort(sorted.begin(), sorted.end(), less);
  // Positive where o, a, b turn counter-clockwise, zero where they lie on one line. The loops drop
  // a point on <= 0, so points inside an edge go too: a plane is linear along the edge, so one of
  // its ends is at least as extreme.
  const auto turn = [&](int o, int a, int b) {
    return (piles[a].x - piles[o].x) * (piles[b].y - piles[o].y) -
           (piles[a].y - piles[o].y) * (piles[b].x - piles[o].x);
  };
  // Andrew's monotone chain, the lower hull then the upper.
  h.resize(2 * sorted.size());
  std::size_t n = 0;
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    while (n >= 2 && turn(h[n - 2], h[n - 1], sorted[k]) <= 0) --n;
    h[n++] = sorted[k];
  }
  // `lower` stops the pops from eating into the finished lower hull. The pass ends on the first
  // point again, so the last entry is a repeat and is left off below.
  for (std::size_t k = sorted.size() - 1, lower = n + 1; k-- > 0;) {
    while (n >= lower && turn(h[n - 2], h[n - 1], sorted[k]) <= 0) --n;
    h[n++] = sorted[k];
  }
  // Back to pile order, so that among corners with equal reactions pile_at() meets the lowest
  // index first.
  std::sort(h.begin(), h.begin() + (n - 1));
  out.insert(out.end(), h.begin(), h.begin() + (n - 1));
}

}  // namespace

// Multiplies the centred form out into one about the origin. With COEFX 2 and XBAR 3, p0 gains 6
// and px is -2, so at x = 3 the two cancel and PAVG is left. The coefficients are widened first,
// so the products are formed in double.
void set_plane(const PileGroup& g, const PileCoefficients& k, CapCase& c) {
  // P = COEFY*(y - YBAR) + PAVG - COEFX*(x - XBAR).
  c.p0 = double(k.PAVG) - double(k.COEFY) * g.YBAR + double(k.COEFX) * g.XBAR;
  c.px = -double(k.COEFX);
  c.py = k.COEFY;
}

CapPlan::CapPlan(const CapLayout& l, double dv_along, double dv_across, bool each_pile) {
  replan(l, dv_along, dv_across, each_pile);
}

// Rebuilds the plan in place; clear() keeps the vectors' capacity, so a problem no larger than an
// earlier one needs little or no new memory. The order matters: rows before sections, because
// add_weight() reads them, and flatten() last, because it needs the finished bodies.
void CapPlan::replan(const CapLayout& layout, double dv_along, double dv_across, bool each_pile) {
  layout_ = layout;  // into the room the last problem's took
  const CapLayout& l = layout_;
  each_pile_ = each_pile;
  for (auto* v : {&body_of_, &perimeter_of_, &weight_index_, &term_slot_, &members_, &hull_pile_,
                  &flat_body_, &flat_slot_})
    v->clear();
  for (auto* v : {&weight_, &term_weight_, &hull_x_, &hull_y_, &w0_, &wx_, &wy_, &flat_weight_})
    v->clear();
  sections_.clear(), bodies_.clear(), perimeters_.clear();
  // The piles come row by row: where each row starts.
  rows_ = 0;
  // A row starts where `row` changes, so the layout must keep a row's piles adjacent. Rows count
  // from 0 here, and the extra entry past the last holds the pile count, so row i runs from
  // row_first_[i] up to row_first_[i + 1].
  for (std::size_t k = 0; k < l.piles.size(); ++k)
    if (k == 0 || l.piles[k].row != l.piles[k - 1].row) row_first_[rows_++] = static_cast<int>(k);
  row_first_[rows_] = static_cast<int>(l.piles.size());
  for (int i = 0; i < rows_; ++i) {
    row_y_[i] = 0;
    for (int k = row_first_[i]; k < row_first_[i + 1]; ++k) row_y_[i] += l.piles[k].y;
  }
  // Room for the most a plan holds, that it grows by no copy.
  const std::size_t n = l.piles.size(), lines = 8 * kMaxCols;
  sections_.reserve(lines + kMaxCols + n), body_of_.reserve(lines + kMaxCols + n);
  perimeter_of_.reserve(lines + kMaxCols + n), bodies_.reserve(lines + kMaxCols);
  if (each_pile) weight_.reserve(lines * n), weight_index_.reserve(lines * n);
  term_slot_.reserve(lines * kSlots), term_weight_.reserve(lines * kSlots);
  using K = CapSectionKind;
  using D = CapDirection;
  for (int j = 1; j <= l.columns; ++j) {
    // A column without a size has no faces to cut at and gets no sections, but its loads still act
    // on the other columns' sections through add_line().
    if (!l.sized[j]) continue;
    const CapRect& f = l.column[j];
    add_line("-left-d", K::kShear, D::kAlong, j, f.x0 - dv_along, -1);
    add_line("-left-face", K::kFace, D::kAlong, j, f.x0, -1);
    add_line("-right-face", K::kFace, D::kAlong, j, f.x1, +1);
    add_line("-right-d", K::kShear, D::kAlong, j, f.x1 + dv_along, +1);
    add_line("-across-minus-d", K::kShear, D::kAcross, j, f.y0 - dv_across, -1);
    add_line("-across-minus-face", K::kFace, D::kAcross, j, f.y0, -1);
    add_line("-across-plus-face", K::kFace, D::kAcross, j, f.y1, +1);
    add_line("-across-plus-d", K::kShear, D::kAcross, j, f.y1 + dv_across, +1);
  }
  // Two-way shear takes one depth, the mean of the two directions: 3.7 and 3.6 give 3.65.
  add_perimeters((dv_along + dv_across) / 2);
  flatten();
}

// Copies the bodies' sums and terms out of the Body records into plain parallel arrays, which
// demands() and lanes() then run through without going body by body.
void CapPlan::flatten() {
  // Every body's terms by slot, a body's in its order: counted, then placed.
  const std::size_t n = term_slot_.size();
  // A counting sort. Counts go in one place higher, so the running sum leaves start[s] at the
  // first position of slot s; it then serves as that slot's write cursor. Terms in slots 2, 0, 2
  // go to positions 1, 0, 2.
  int start[kSlots + 1] = {};
  for (int slot : term_slot_) ++start[slot + 1];
  for (int k = 0; k < kSlots; ++k) start[k + 1] += start[k];
  flat_body_.resize(n), flat_slot_.resize(n), flat_weight_.resize(n);
  w0_.resize(bodies_.size()), wx_.resize(bodies_.size()), wy_.resize(bodies_.size());
  for (std::size_t b = 0; b < bodies_.size(); ++b) {
    const Body& o = bodies_[b];
    w0_[b] = o.w0, wx_[b] = o.wx, wy_[b] = o.wy;
    for (int t = o.terms; t < o.terms + o.term_count; ++t) {
      const int at = start[term_slot_[t]]++;
      flat_body_[at] = static_cast<int>(b);
      flat_slot_[at] = term_slot_[t];
      flat_weight_[at] = term_weight_[t];
    }
  }
}

// The three vectors run in parallel. One of `body` and `perimeter` is an index and the other is
// -1, which is how at() and section_demands() tell the two sorts of section apart.
void CapPlan::push(CapSection s, int body, int perimeter) {
  sections_.push_back(std::move(s));
  body_of_.push_back(body);
  perimeter_of_.push_back(perimeter);
}

void CapPlan::add_weight(int index, double w, Body& b) {
  if (w == 0) return;
  // The single weights are needed just for cases that bring their own reactions. They must stay
  // contiguous for a body, from b.first on for b.count entries, so one body is finished before the
  // next begins.
  if (each_pile_) {
    weight_index_.push_back(index);
    weight_.push_back(w);
    ++b.count;
  }
  if (!b.by_row) {
    const CapPile& p = layout_.piles[index];
    b.w0 += w, b.wx += w * p.x, b.wy += w * p.y;
    return;
  }
  // A row's piles share x but not y, hence the count times x and the summed y. Four piles at x
  // 13.5 and y -4.5 to 4.5, spaced evenly, with w = 2, add 8 to w0, 108 to wx and 0 to wy.
  const double n = row_first_[index + 1] - row_first_[index];
  b.w0 += w * n, b.wx += w * n * layout_.piles[row_first_[index]].x, b.wy += w * row_y_[index];
}

// Terms of a body are contiguous as the weights are; a zero weight is dropped because it could add
// nothing to a sum.
void CapPlan::add_term(int slot, double w, Body& b) {
  if (w == 0) return;
  term_slot_.push_back(slot);
  term_weight_.push_back(w);
  ++b.term_count;
}

// Adds the section across the whole cap at `at`, with `side` +1 or -1 for the part looked at. The
// body is a free body of that part: pile reactions count positive, and the cap's weight, the
// surcharge and column loads negative.
void CapPlan::add_line(std::string_view suffix, CapSectionKind kind, CapDirection dir, int column,
                       double at, int side) {
  const CapLayout& l = layout_;
  const bool along = dir == CapDirection::kAlong;
  const double lo = along ? l.cap.x0 : l.cap.y0, hi = along ? l.cap.x1 : l.cap.y1;
  // A line on or outside the cap's edge has nothing beyond it, so no section is made. This is
  // common for a line at dv from a column near the edge.
  if (!(lo < at && at < hi)) return;
  CapSection s;
  s.name = column_name(column, suffix), s.kind = kind, s.dir = dir, s.column = column,
  s.side = side;
  s.x = along ? at : l.column_x[column];
  s.y = along ? l.column_y[column] : at;
  s.length = along ? l.cap.y1 - l.cap.y0 : l.cap.x1 - l.cap.x0;
  // Columns in one line across the footing, with equal widths, have the same across lines. Their
  // sections keep their own names but share one body, so it is evaluated once per case. The match
  // is exact, on position as well as side.
  for (std::size_t b = 0; b < bodies_.size(); ++b) {
    const Body& o = bodies_[b];
    if (o.kind == kind && o.dir == dir && o.at == at && o.side == side) {
      push(std::move(s), static_cast<int>(b), -1);
      return;
    }
  }
  const bool face = kind == CapSectionKind::kFace;
  // Beyond the section: each pile by its centre (a face) or by its share
  // (a one-way section), the cap's weight and the surcharge over the part
  // of the plan beyond, and the columns whose centres lie beyond.  Along
  // the footing a pile row's piles share one x, so one weight.
  Body b;
  // Lines across the footing's length can weigh a row as one; lines along it cut through the rows,
  // so there each pile has its own weight.
  b.kind = kind, b.dir = dir, b.at = at, b.side = side, b.by_row = along;
  b.first = static_cast<int>(weight_.size());
  b.terms = static_cast<int>(term_slot_.size());
  // `t` is the distance beyond the line, positive on the chosen side. At a face the weight is the
  // lever arm, so the body is a moment; at a shear line it is a fraction of the reaction, so the
  // body is a force.
  const auto weight = [&](double u) {
    const double t = side * (u - at);
    return face ? std::max(t, 0.0) : share_beyond(t, l.pile_size);
  };
  if (along) {
    for (int i = 0; i < rows_; ++i) add_weight(i, weight(l.piles[row_first_[i]].x), b);
  } else {
    for (std::size_t k = 0; k < l.piles.size(); ++k)
      add_weight(static_cast<int>(k), weight(l.piles[k].y), b);
  }
  // A uniform load's resultant acts at half the reach. With a reach of 6 and a length of 12 the
  // area is 72, so the weight is -216 at a face and -72 at a shear line.
  const double reach = side > 0 ? hi - at : at - lo, area = reach * s.length;
  const double w = face ? -area * reach / 2 : -area;
  add_term(kCapSlot, w * l.cap_weight, b);
  add_term(kSurchargeSlot, w * l.surcharge, b);
  for (int j = 1; j <= l.columns; ++j) {
    // A column whose centre is exactly on the line counts as not beyond it.
    const double t = side * ((along ? l.column_x[j] : l.column_y[j]) - at);
    if (!(t > 0)) continue;
    // The column's load has its lever arm at a face and counts in full for shear. Its moment
    // enters at faces alone, since a moment adds no vertical force to the free body.
    add_term(slot_P(j), face ? -t : -1, b);
    // A positive MY loads the piles at -x more, a positive MX those at +y.
    if (face) add_term(along ? slot_MY(j) : slot_MX(j), along ? side : -side, b);
  }
  bodies_.push_back(b);
  push(std::move(s), static_cast<int>(bodies_.size()) - 1, -1);
}

// Makes the sections around columns, which are bodies, and then those around piles, which are
// perimeters. The bodies must all be in place before an envelope sizes itself, as it stores the
// perimeters after them.
void CapPlan::add_perimeters(double dv) {
  const CapLayout& l = layout_;
  for (int j = 1; j <= l.columns; ++j) {
    if (!l.sized[j]) continue;
    const CapRect& f = l.column[j];
    const CapRect around = {f.x0 - dv / 2, f.x1 + dv / 2, f.y0 - dv / 2, f.y1 + dv / 2};
    CapSection s;
    s.name = column_name(j, "-punch");
    s.kind = CapSectionKind::kColumnPunch, s.column = j;
    s.x = l.column_x[j], s.y = l.column_y[j];
    s.length = perimeter_inside(around, l.cap);
    // Nothing of the perimeter lies inside the cap, so there is no section to resist shear.
    if (!(s.length > 0)) continue;
    const double bx = f.x1 - f.x0, by = f.y1 - f.y0;
    s.beta_c = std::max(bx, by) / std::min(bx, by);
    Body b;
    b.kind = s.kind, b.dir = s.dir;
    b.first = static_cast<int>(weight_.size());
    b.terms = static_cast<int>(term_slot_.size());
    const double reach = l.pile_size / 2;
    for (std::size_t k = 0; k < l.piles.size(); ++k) {
      const CapPile& p = l.piles[k];
      // Passes over a pile whose outline cannot reach into the perimeter, before its share is
      // worked out.
      if (p.x <= around.x0 - reach || p.x >= around.x1 + reach || p.y <= around.y0 - reach ||
          p.y >= around.y1 + reach)
        continue;
      // Reactions inside the perimeter relieve the punching, hence the minus: a column load of 800
      // with shares of the reactions adding to 250 inside leaves 550. The index is a pile's, so
      // the body must not be by row.
      add_weight(static_cast<int>(k), -share_inside(around, p.x, p.y, l.pile_size), b);
    }
    add_term(slot_P(j), 1, b);
    bodies_.push_back(b);
    push(std::move(s), static_cast<int>(bodies_.size()) - 1, -1);
  }
  // Around piles: the piles whose perimeters have one length share one
  // perimeter, which the largest reaction among them governs.
  const double half = (l.pile_size + dv) / 2;
  std::vector<int>& of = scratch_of_;  // each pile's perimeter
  std::vector<CapSection>& named = scratch_named_;
  // `named` and perimeters_ grow together and share an index; -1 in `of` marks a pile with no
  // perimeter inside the cap.
  of.assign(l.piles.size(), -1), named.clear();
  std::size_t last = 0;
  for (std::size_t k = 0; k < l.piles.size(); ++k) {
    const CapPile& p = l.piles[k];
    const bool whole = l.cap.x0 < p.x - half && p.x + half < l.cap.x1 && l.cap.y0 < p.y - half &&
                       p.y + half < l.cap.y1;
    // A perimeter wholly inside the cap has a closed form: 2*pi*half around a round pile, 4 sides
    // of 2*half around a square one. Near an edge just the part within the cap is measured.
    const double bo =
        whole           ? (l.round_piles ? std::numbers::pi * 2 * half : 8 * half)
        : l.round_piles ? circle_inside(p.x, p.y, half, l.cap)
                        : perimeter_inside({p.x - half, p.x + half, p.y - half, p.y + half}, l.cap);
    if (!(bo > 0)) continue;
    // Most piles share the last one's perimeter.
    const auto alike = [&](std::size_t s) { return std::fabs(named[s].length - bo) <= 1e-9 * bo; };
    // Tries the last match first, then searches from the start; ending at named.size() means a new
    // length. The tolerance is relative, so it does not depend on the units.
    std::size_t s = last < named.size() && alike(last) ? last : 0;
    while (s < named.size() && !alike(s)) ++s;
    last = s;
    if (s == named.size()) {
      CapSection n;
      n.name = pile_name(p, "-punch");
      n.kind = CapSectionKind::kPilePunch;
      n.x = p.x, n.y = p.y, n.length = bo;
      named.push_back(n);
      perimeters_.emplace_back();
    }
    of[k] = static_cast<int>(s);
    ++perimeters_[s].count;
  }
  // Each perimeter's piles together, in their order.
  int at = 0;
  // Turns the counts into offsets and sets them back to 0, so that `count` can act as the write
  // cursor in the next loop and ends at its full value again. Counts 4, 2 give firsts 0 and 4.
  for (Perimeter& m : perimeters_) m.first = at, at += m.count, m.count = 0;
  members_.resize(at);
  for (std::size_t k = 0; k < l.piles.size(); ++k) {
    if (of[k] < 0) continue;
    Perimeter& m = perimeters_[of[k]];
    members_[m.first + m.count++] = static_cast<int>(k);
  }
  std::vector<int>& room = scratch_room_;
  std::vector<int>& candidates = scratch_candidates_;
  for (std::size_t s = 0; s < named.size(); ++s) {
    Perimeter& m = perimeters_[s];
    // The corners are appended to a common array, so the start is noted before and the count found
    // from the growth after.
    m.hull = static_cast<int>(hull_pile_.size());
    hull_of(l.piles, perimeter_piles(static_cast<int>(s)), candidates, room, hull_pile_);
    m.hull_count = static_cast<int>(hull_pile_.size()) - m.hull;
    for (int i = m.hull; i < m.hull + m.hull_count; ++i)
      hull_x_.push_back(l.piles[hull_pile_[i]].x), hull_y_.push_back(l.piles[hull_pile_[i]].y);
    push(std::move(named[s]), -1, static_cast<int>(s));
  }
}

// Writes bodies() values to `body` and perimeters() extremes to `perimeter`; the codes and piles
// of the extremes are not set here.
void CapPlan::demands(const CapCase& c, double* body, CapExtreme* perimeter) const {
  double u[kSlots];
  u[kCapSlot] = c.cap_factor, u[kSurchargeSlot] = c.surcharge_factor;
  for (int j = 1; j <= kMaxCols; ++j)
    u[slot_P(j)] = c.P[j], u[slot_MY(j)] = c.MY[j], u[slot_MX(j)] = c.MX[j];
  const double* R = c.reactions;
  // Given reactions need the single weights, which add_weight() keeps only in a plan built with
  // each_pile.
  assert(!R || each_pile_);
  const std::size_t nb = bodies_.size();
  if (R) {
    double row[kMaxRows + 1];  // each pile row's reactions summed
    for (int i = 0; i < rows_; ++i) {
      double sum = 0;
      for (int k = row_first_[i]; k < row_first_[i + 1]; ++k) sum += R[k];
      row[i] = sum;
    }
    // A by-row body's weights index the row sums, any other body's index the reactions themselves,
    // matching how add_weight() stored them.
    for (std::size_t k = 0; k < nb; ++k) {
      const Body& b = bodies_[k];
      const double* from = b.by_row ? row : R;
      double v = 0;
      for (int i = b.first; i < b.first + b.count; ++i) v += weight_[i] * from[weight_index_[i]];
      body[k] = v;
    }
  } else {
    for (std::size_t k = 0; k < nb; ++k) body[k] = w0_[k] * c.p0 + wx_[k] * c.px + wy_[k] * c.py;
  }
  for (std::size_t t = 0; t < flat_slot_.size(); ++t)
    body[flat_body_[t]] += flat_weight_[t] * u[flat_slot_[t]];
  // Given reactions need not lie on a plane, so every member is looked at; a plane's extremes are
  // found at the corners alone.
  for (std::size_t k = 0; k < perimeters_.size(); ++k) {
    const Perimeter& m = perimeters_[k];
    double hi = -std::numeric_limits<double>::infinity(), lo = -hi;
    if (R) {
      for (int i = m.first; i < m.first + m.count; ++i)
        hi = std::max(hi, R[members_[i]]), lo = std::min(lo, R[members_[i]]);
    } else {
      for (int i = m.hull; i < m.hull + m.hull_count; ++i) {
        const double v = c.p0 + c.px * hull_x_[i] + c.py * hull_y_[i];
        hi = std::max(hi, v), lo = std::min(lo, v);
      }
    }
    perimeter[k].max = hi, perimeter[k].min = lo;
  }
}

namespace {

/// Four doubles side by side: plain vector code, four lanes of AVX2 where
/// the caller is built for it, two SSE2 halves otherwise.
using Lanes = double __attribute__((vector_size(32)));
/// The same through a pointer into a vector of doubles, aligned as they are.
using Unaligned = double __attribute__((vector_size(32), aligned(8)));

}  // namespace

// Written once for both targets: inlined into each caller.
[[gnu::always_inline]] inline void CapPlan::lanes(const CapCase* const c[kLanes], double* body,
                                                  double* hi, double* lo) const {
  // Each Lanes value holds one quantity for four cases, so the arithmetic is that of demands()
  // with a lane per case. c[l]->reactions is not read: callers must send cases with reactions
  // through demands().
  Lanes u[kSlots];
  u[kCapSlot] = Lanes{c[0]->cap_factor, c[1]->cap_factor, c[2]->cap_factor, c[3]->cap_factor};
  u[kSurchargeSlot] = Lanes{c[0]->surcharge_factor, c[1]->surcharge_factor, c[2]->surcharge_factor,
                            c[3]->surcharge_factor};
  for (int j = 1; j <= kMaxCols; ++j) {
    u[slot_P(j)] = Lanes{c[0]->P[j], c[1]->P[j], c[2]->P[j], c[3]->P[j]};
    u[slot_MY(j)] = Lanes{c[0]->MY[j], c[1]->MY[j], c[2]->MY[j], c[3]->MY[j]};
    u[slot_MX(j)] = Lanes{c[0]->MX[j], c[1]->MX[j], c[2]->MX[j], c[3]->MX[j]};
  }
  const Lanes p0 = {c[0]->p0, c[1]->p0, c[2]->p0, c[3]->p0};
  const Lanes px = {c[0]->px, c[1]->px, c[2]->px, c[3]->px};
  const Lanes py = {c[0]->py, c[1]->py, c[2]->py, c[3]->py};
  // The results interleave: case l of body k lands at body[4*k + l], so the buffers need four
  // doubles per body and per perimeter. A vector of doubles need not start on a 32-byte boundary,
  // hence the Unaligned type.
  Unaligned* out = reinterpret_cast<Unaligned*>(body);
  for (std::size_t k = 0; k < bodies_.size(); ++k) out[k] = w0_[k] * p0 + wx_[k] * px + wy_[k] * py;
  for (std::size_t t = 0; t < flat_slot_.size(); ++t)
    out[flat_body_[t]] += flat_weight_[t] * u[flat_slot_[t]];
  Unaligned* high = reinterpret_cast<Unaligned*>(hi);
  Unaligned* low = reinterpret_cast<Unaligned*>(lo);
  for (std::size_t k = 0; k < perimeters_.size(); ++k) {
    const Perimeter& m = perimeters_[k];
    // Starts from the first corner instead of infinities, so a perimeter must have at least one.
    Lanes h = p0 + px * hull_x_[m.hull] + py * hull_y_[m.hull], l = h;
    for (int i = m.hull + 1; i < m.hull + m.hull_count; ++i) {
      const Lanes v = p0 + px * hull_x_[i] + py * hull_y_[i];
      h = v > h ? v : h;
      l = v < l ? v : l;
    }
    high[k] = h, low[k] = l;
  }
}

void CapPlan::lanes_avx2(const CapCase* const c[kLanes], double* body, double* hi,
                         double* lo) const {
  lanes(c, body, hi, lo);
}

[[gnu::always_inline]] inline void CapEnvelope::fold4_lanes(const bool (&in)[kStateClasses][L],
                                                            int first) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Places are held as doubles so that they have the same lane width as the values and the same
  // comparison can select both.
  const Lanes at = {double(first), double(first + 1), double(first + 2), double(first + 3)};
  const Unaligned* top = reinterpret_cast<const Unaligned*>(top4_.data());
  const Unaligned* bottom = reinterpret_cast<const Unaligned*>(bottom4_.data());
  for (int s = 0; s < kStateClasses; ++s) {
    // No lane of this block belongs to the class, so its extremes cannot change.
    if (!in[s][0] && !in[s][1] && !in[s][2] && !in[s][3]) continue;
    // A lane outside the class is pushed out of reach.
    const Lanes up = {in[s][0] ? 0 : -inf, in[s][1] ? 0 : -inf, in[s][2] ? 0 : -inf,
                      in[s][3] ? 0 : -inf};
    LaneExtremes& f = four_[s];
    Unaligned* max = reinterpret_cast<Unaligned*>(f.max.data());
    Unaligned* min = reinterpret_cast<Unaligned*>(f.min.data());
    Unaligned* max_at = reinterpret_cast<Unaligned*>(f.max_at.data());
    Unaligned* min_at = reinterpret_cast<Unaligned*>(f.min_at.data());
    for (int k = 0; k < n_; ++k) {
      // The first case to reach an extreme keeps it.
      const Lanes hi = top[k] + up, lo = bottom[k] - up;
      // Both masks are taken before the extremes are overwritten. For a lane outside the class hi
      // is -infinity and lo is +infinity, and neither passes a strict comparison. Each lane keeps
      // its own extreme; at() compares the lanes later.
      const auto above = hi > max[k], below = lo < min[k];
      max[k] = above ? hi : max[k], max_at[k] = above ? at : max_at[k];
      min[k] = below ? lo : min[k], min_at[k] = below ? at : min_at[k];
    }
  }
}

void CapEnvelope::fold4_avx2(const bool (&in)[kStateClasses][L], int first) {
  fold4_lanes(in, first);
}

// The wider build is entered only after avx2_in_use(), as AVX2 instructions stop the program on a
// processor without them.
void CapPlan::demands4(const CapCase* const c[kLanes], double* body, double* hi, double* lo) const {
  if (avx2_in_use()) {
    lanes_avx2(c, body, hi, lo);
  } else {
    lanes(c, body, hi, lo);
  }
}

// Finds which pile of perimeter `k` has the reaction `v`, or -1. The match is exact, so the sum
// must be formed in the same order as in demands() and lanes(); regrouping it could shift the last
// bit and lose the pile.
int CapPlan::pile_at(const CapCase& c, int k, double v) const {
  // The plane's extremes are at the hull's corners.
  const Perimeter& m = perimeters_[k];
  if (c.reactions) {
    for (int i = m.first; i < m.first + m.count; ++i)
      if (c.reactions[members_[i]] == v) return members_[i];
    return -1;
  }
  for (int i = m.hull; i < m.hull + m.hull_count; ++i)
    if (c.p0 + c.px * hull_x_[i] + c.py * hull_y_[i] == v) return hull_pile_[i];
  return -1;
}

// One case's demands section by section, outside any envelope. A body has a single value, so its
// max and min are equal and no pile is looked up.
std::vector<CapExtreme> CapPlan::section_demands(const CapCase& c) const {
  std::vector<double> body(bodies_.size());
  std::vector<CapExtreme> perimeter(perimeters_.size()), out(sections_.size());
  demands(c, body.data(), perimeter.data());
  for (std::size_t k = 0; k < sections_.size(); ++k) {
    if (body_of_[k] >= 0) {
      out[k].max = out[k].min = body[body_of_[k]];
    } else {
      out[k] = perimeter[perimeter_of_[k]];
      out[k].max_pile = pile_at(c, perimeter_of_[k], out[k].max);
      out[k].min_pile = pile_at(c, perimeter_of_[k], out[k].min);
    }
  }
  return out;
}

CapEnvelope::CapEnvelope(const CapPlan& plan) : plan_(plan) { reset(); }

// Sizes the stores for the plan as it now stands and forgets the cases. The infinities make the
// first case of a class win, and place -1 marks an extreme no case has reached. Lane stores hold L
// entries for each body or perimeter.
void CapEnvelope::reset() {
  constexpr double inf = std::numeric_limits<double>::infinity();
  n_ = plan_.bodies() + plan_.perimeters();
  top_.resize(n_), bottom_.resize(n_), top4_.resize(L * n_), bottom4_.resize(L * n_);
  body_.resize(plan_.bodies()), perimeter_.resize(plan_.perimeters());
  for (int s = 0; s < kStateClasses; ++s) {
    Extremes& e = one_[s];
    e.max.assign(n_, -inf), e.min.assign(n_, inf), e.max_at.assign(n_, -1);
    e.min_at.assign(n_, -1), e.max_pile.assign(n_, -1), e.min_pile.assign(n_, -1);
    LaneExtremes& f = four_[s];
    f.max.assign(L * n_, -inf), f.min.assign(L * n_, inf), f.max_at.assign(L * n_, -1);
    f.min_at.assign(L * n_, -1);
  }
  checked_ = 0;
  codes_.clear(), planes_.clear();
}

// A case with no state given counts as strength and service. False means that none of the three
// classes applies, as for a fatigue case, and the case is not checked.
bool CapEnvelope::classes(const CapCase& c, bool (&in)[kStateClasses]) {
  const unsigned states = c.states ? c.states : kStrength | kService;
  in[kStrengthClass] = (states & kStrength) != 0;
  in[kExtremeClass] = (states & kExtreme) != 0;
  in[kServiceClass] = (states & kService) != 0;
  return in[kStrengthClass] || in[kExtremeClass] || in[kServiceClass];
}

// Section `k`'s extremes in class `s`. If no case of the class was folded, the max stays
// -infinity, the min +infinity and the codes 0. Passing `piles` as false skips the search for the
// governing piles.
CapExtreme CapEnvelope::at(int k, CapStateClass s, bool piles) const {
  const int b = plan_.body_of(k), m = b >= 0 ? -1 : plan_.perimeter_of(k);
  const int i = b >= 0 ? b : plan_.bodies() + m;
  const Extremes& e = one_[s];
  const LaneExtremes& f = four_[s];
  // The extreme of the one-at-a-time cases and of each lane; of equals,
  // the earliest case's.
  int max_at = e.max_at[i], min_at = e.min_at[i], max_pile = e.max_pile[i],
      min_pile = e.min_pile[i];
  double max = e.max[i], min = e.min[i];
  for (int l = 0; l < L; ++l) {
    const double hi = f.max[L * i + l], lo = f.min[L * i + l];
    const int hi_at = int(f.max_at[L * i + l]), lo_at = int(f.min_at[L * i + l]);
    // The place guards against lanes never filled. Equal values go to the smaller place, so the
    // answer does not depend on whether a case went alone or in a block. -2 marks a pile still to
    // be found, as the lanes record none.
    if (hi_at >= 0 && (hi > max || (hi == max && hi_at < max_at)))
      max = hi, max_at = hi_at, max_pile = -2;
    if (lo_at >= 0 && (lo < min || (lo == min && lo_at < min_at)))
      min = lo, min_at = lo_at, min_pile = -2;
  }
  CapExtreme x;
  x.max = max, x.min = min;
  x.max_code = max_at >= 0 ? codes_[max_at] : 0, x.min_code = min_at >= 0 ? codes_[min_at] : 0;
  x.max_pile = max_pile, x.min_pile = min_pile;
  // A plane's pile is found again from its plane.
  const auto pile = [&](int at, double v) {
    CapCase c;
    c.p0 = planes_[at][0], c.px = planes_[at][1], c.py = planes_[at][2];
    return plan_.pile_at(c, m, v);
  };
  if (m < 0 || !piles) {
    x.max_pile = x.min_pile = -1;
    return x;
  }
  if (x.max_pile == -2) x.max_pile = pile(max_at, max);
  if (x.min_pile == -2) x.min_pile = pile(min_at, min);
  return x;
}

void CapEnvelope::add(const CapCase& c) {
  bool in[kStateClasses];
  if (!classes(c, in)) return;
  plan_.demands(c, body_.data(), perimeter_.data());
  const int nb = plan_.bodies();
  for (int k = 0; k < nb; ++k) top_[k] = bottom_[k] = body_[k];
  for (int k = 0; k < plan_.perimeters(); ++k)
    top_[nb + k] = perimeter_[k].max, bottom_[nb + k] = perimeter_[k].min;
  fold(c, top_.data(), bottom_.data());
}

// Takes a case that classes() accepts, with its values laid out bodies first, then perimeters. Its
// place is the size of codes_ before the push, and codes_ and planes_ must grow together since
// at() reads both by place.
void CapEnvelope::fold(const CapCase& c, const double* top, const double* bottom) {
  bool in[kStateClasses];
  classes(c, in);
  const int at = static_cast<int>(codes_.size());
  ++checked_;
  codes_.push_back(c.code);
  planes_.push_back({c.p0, c.px, c.py});
  const int nb = plan_.bodies();
  // The first case to reach an extreme keeps it.
  for (int s = 0; s < kStateClasses; ++s) {
    if (!in[s]) continue;
    Extremes& e = one_[s];
    for (int k = 0; k < n_; ++k) {
      if (top[k] > e.max[k]) {
        e.max[k] = top[k], e.max_at[k] = at;
        // The pile is found now, while c.reactions can be read: planes_ keeps just the plane, from
        // which a given reaction could not be traced.
        e.max_pile[k] = k < nb ? -1 : plan_.pile_at(c, k - nb, top[k]);
      }
      if (bottom[k] < e.min[k]) {
        e.min[k] = bottom[k], e.min_at[k] = at;
        e.min_pile[k] = k < nb ? -1 : plan_.pile_at(c, k - nb, bottom[k]);
      }
    }
  }
}

// Takes blocks of four while the next four all come as planes; otherwise one case goes alone and
// the test is made again from the next. Of 7 cases where the first has reactions, that one goes
// alone, the next four as a block, the last two alone.
void CapEnvelope::add(std::span<const CapCase> cases) {
  std::size_t k = 0;
  while (k < cases.size()) {
    bool planes = k + L <= cases.size();
    for (int l = 0; planes && l < L; ++l) planes = !cases[k + l].reactions;
    if (!planes) {
      add(cases[k++]);
      continue;
    }
    const CapCase* c[L] = {&cases[k], &cases[k + 1], &cases[k + 2], &cases[k + 3]};
    fold4(c, static_cast<int>(codes_.size()));
    k += L;
  }
}

void CapEnvelope::fold4(const CapCase* const c[L], int first) {
  bool in[kStateClasses][L];
  // Every lane takes a place, a case not checked too (it folds into no
  // class), so that the lanes' places follow the order.
  int counted = 0;
  for (int l = 0; l < L; ++l) {
    bool lane[kStateClasses];
    counted += classes(*c[l], lane);
    for (int s = 0; s < kStateClasses; ++s) in[s][l] = lane[s];
    codes_.push_back(c[l]->code);
    planes_.push_back({c[l]->p0, c[l]->px, c[l]->py});
  }
  checked_ += counted;
  // The places are already taken, so the block can be left here without upsetting the numbering.
  if (counted == 0) return;
  // Bodies fill the start of top4_, and the perimeters' highs and lows go behind the bodies' room
  // in top4_ and bottom4_. A body's one value serves as both, so the copy below fills the start of
  // bottom4_.
  plan_.demands4(c, top4_.data(), top4_.data() + L * plan_.bodies(),
                 bottom4_.data() + L * plan_.bodies());
  std::copy(top4_.begin(), top4_.begin() + L * plan_.bodies(), bottom4_.begin());
  if (avx2_in_use()) {
    fold4_avx2(in, first);
  } else {
    fold4_lanes(in, first);
  }
}

}  // namespace pilefoot
