#include "analysis/cap_demand.h"

#include <algorithm>
#include <cmath>

namespace pilefoot {
namespace {

// A case's loads other than the piles', by slot: the factors of the cap's
// weight and the surcharge, then each column's P, MY and MX.
constexpr int kCapSlot = 0, kSurchargeSlot = 1;
constexpr int slot_P(int j) { return 2 + 3 * (j - 1); }
constexpr int slot_MY(int j) { return 3 + 3 * (j - 1); }
constexpr int slot_MX(int j) { return 4 + 3 * (j - 1); }
constexpr int kSlots = 2 + 3 * kMaxCols;

/// Appends to `out` the piles of `set` at the corners of their convex hull,
/// in their order: a plane's extremes over the set are there.  `h` is
/// room to work in.
void hull_of(const std::vector<CapPile>& piles, std::span<const int> set, std::vector<int>& h,
             std::vector<int>& out) {
  if (set.size() < 3) {
    out.insert(out.end(), set.begin(), set.end());
    return;
  }
  std::vector<int> sorted(set.begin(), set.end());
  const auto less = [&](int a, int b) {
    return piles[a].x < piles[b].x || (piles[a].x == piles[b].x && piles[a].y < piles[b].y);
  };
  std::sort(sorted.begin(), sorted.end(), less);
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
  for (std::size_t k = sorted.size() - 1, lower = n + 1; k-- > 0;) {
    while (n >= lower && turn(h[n - 2], h[n - 1], sorted[k]) <= 0) --n;
    h[n++] = sorted[k];
  }
  std::sort(h.begin(), h.begin() + (n - 1));
  out.insert(out.end(), h.begin(), h.begin() + (n - 1));
}

}  // namespace

void set_plane(const PileGroup& g, const PileCoefficients& k, CapCase& c) {
  // P = COEFY*(y - YBAR) + PAVG - COEFX*(x - XBAR).
  c.p0 = double(k.PAVG) - double(k.COEFY) * g.YBAR + double(k.COEFX) * g.XBAR;
  c.px = -double(k.COEFX);
  c.py = k.COEFY;
}

CapPlan::CapPlan(const CapLayout& l, double dv_along, double dv_across) : layout_(l) {
  // The piles come row by row: where each row starts.
  for (std::size_t k = 0; k < l.piles.size(); ++k)
    if (k == 0 || l.piles[k].row != l.piles[k - 1].row) row_first_[rows_++] = static_cast<int>(k);
  row_first_[rows_] = static_cast<int>(l.piles.size());
  for (int i = 0; i < rows_; ++i)
    for (int k = row_first_[i]; k < row_first_[i + 1]; ++k) row_y_[i] += l.piles[k].y;
  // Room for the most a plan holds, that it grows by no copy.
  const std::size_t n = l.piles.size(), lines = 8 * kMaxCols;
  sections_.reserve(lines + kMaxCols + n), body_of_.reserve(lines + kMaxCols + n);
  perimeter_of_.reserve(lines + kMaxCols + n), bodies_.reserve(lines + kMaxCols);
  weight_.reserve(lines * n), weight_index_.reserve(lines * n);
  term_slot_.reserve(lines * kSlots), term_weight_.reserve(lines * kSlots);
  using K = CapSectionKind;
  using D = CapDirection;
  for (int j = 1; j <= l.columns; ++j) {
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
  add_perimeters((dv_along + dv_across) / 2);
  flatten();
}

void CapPlan::flatten() {
  std::vector<std::array<int, 2>> order;  // slot, term
  for (std::size_t b = 0; b < bodies_.size(); ++b) {
    const Body& o = bodies_[b];
    w0_.push_back(o.w0), wx_.push_back(o.wx), wy_.push_back(o.wy);
    for (int t = o.terms; t < o.terms + o.term_count; ++t) {
      order.push_back({term_slot_[t], t});
      flat_body_.push_back(static_cast<int>(b));
    }
  }
  std::vector<int> body_of_term(term_slot_.size());
  for (std::size_t k = 0; k < order.size(); ++k) body_of_term[order[k][1]] = flat_body_[k];
  std::sort(order.begin(), order.end());
  flat_body_.clear();
  for (const auto& [slot, t] : order) {
    flat_body_.push_back(body_of_term[t]);
    flat_slot_.push_back(slot);
    flat_weight_.push_back(term_weight_[t]);
  }
}

void CapPlan::push(CapSection s, int body, int perimeter) {
  sections_.push_back(std::move(s));
  body_of_.push_back(body);
  perimeter_of_.push_back(perimeter);
}

void CapPlan::add_weight(int index, double w, Body& b) {
  if (w == 0) return;
  weight_index_.push_back(index);
  weight_.push_back(w);
  ++b.count;
  if (!b.by_row) {
    const CapPile& p = layout_.piles[index];
    b.w0 += w, b.wx += w * p.x, b.wy += w * p.y;
    return;
  }
  const double n = row_first_[index + 1] - row_first_[index];
  b.w0 += w * n, b.wx += w * n * layout_.piles[row_first_[index]].x, b.wy += w * row_y_[index];
}

void CapPlan::add_term(int slot, double w, Body& b) {
  if (w == 0) return;
  term_slot_.push_back(slot);
  term_weight_.push_back(w);
  ++b.term_count;
}

void CapPlan::add_line(std::string_view suffix, CapSectionKind kind, CapDirection dir, int column,
                       double at, int side) {
  const CapLayout& l = layout_;
  const bool along = dir == CapDirection::kAlong;
  const double lo = along ? l.cap.x0 : l.cap.y0, hi = along ? l.cap.x1 : l.cap.y1;
  if (!(lo < at && at < hi)) return;
  CapSection s;
  s.name = column_name(column, suffix), s.kind = kind, s.dir = dir, s.column = column,
  s.side = side;
  s.x = along ? at : l.column_x[column];
  s.y = along ? l.column_y[column] : at;
  s.length = along ? l.cap.y1 - l.cap.y0 : l.cap.x1 - l.cap.x0;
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
  b.kind = kind, b.dir = dir, b.at = at, b.side = side, b.by_row = along;
  b.first = static_cast<int>(weight_.size());
  b.terms = static_cast<int>(term_slot_.size());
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
  const double reach = side > 0 ? hi - at : at - lo, area = reach * s.length;
  const double w = face ? -area * reach / 2 : -area;
  add_term(kCapSlot, w * l.cap_weight, b);
  add_term(kSurchargeSlot, w * l.surcharge, b);
  for (int j = 1; j <= l.columns; ++j) {
    const double t = side * ((along ? l.column_x[j] : l.column_y[j]) - at);
    if (!(t > 0)) continue;
    add_term(slot_P(j), face ? -t : -1, b);
    // A positive MY loads the piles at -x more, a positive MX those at +y.
    if (face) add_term(along ? slot_MY(j) : slot_MX(j), along ? side : -side, b);
  }
  bodies_.push_back(b);
  push(std::move(s), static_cast<int>(bodies_.size()) - 1, -1);
}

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
      if (p.x <= around.x0 - reach || p.x >= around.x1 + reach || p.y <= around.y0 - reach ||
          p.y >= around.y1 + reach)
        continue;
      add_weight(static_cast<int>(k), -share_inside(around, p.x, p.y, l.pile_size), b);
    }
    add_term(slot_P(j), 1, b);
    bodies_.push_back(b);
    push(std::move(s), static_cast<int>(bodies_.size()) - 1, -1);
  }
  // Around piles: the piles whose perimeters have one length share one
  // perimeter, which the largest reaction among them governs.
  const double half = (l.pile_size + dv) / 2;
  std::vector<int> of(l.piles.size(), -1);  // each pile's perimeter
  std::vector<CapSection> named;
  std::size_t last = 0;
  for (std::size_t k = 0; k < l.piles.size(); ++k) {
    const CapPile& p = l.piles[k];
    const double bo =
        l.round_piles ? circle_inside(p.x, p.y, half, l.cap)
                      : perimeter_inside({p.x - half, p.x + half, p.y - half, p.y + half}, l.cap);
    if (!(bo > 0)) continue;
    // Most piles share the last one's perimeter.
    const auto alike = [&](std::size_t s) { return std::fabs(named[s].length - bo) <= 1e-9 * bo; };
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
  for (Perimeter& m : perimeters_) m.first = at, at += m.count, m.count = 0;
  members_.resize(at);
  for (std::size_t k = 0; k < l.piles.size(); ++k) {
    if (of[k] < 0) continue;
    Perimeter& m = perimeters_[of[k]];
    members_[m.first + m.count++] = static_cast<int>(k);
  }
  std::vector<int> room;
  for (std::size_t s = 0; s < named.size(); ++s) {
    Perimeter& m = perimeters_[s];
    m.hull = static_cast<int>(hull_pile_.size());
    hull_of(l.piles, perimeter_piles(static_cast<int>(s)), room, hull_pile_);
    m.hull_count = static_cast<int>(hull_pile_.size()) - m.hull;
    for (int i = m.hull; i < m.hull + m.hull_count; ++i)
      hull_x_.push_back(l.piles[hull_pile_[i]].x), hull_y_.push_back(l.piles[hull_pile_[i]].y);
    push(std::move(named[s]), -1, static_cast<int>(s));
  }
}

void CapPlan::demands(const CapCase& c, double* body, CapExtreme* perimeter) const {
  double u[kSlots];
  u[kCapSlot] = c.cap_factor, u[kSurchargeSlot] = c.surcharge_factor;
  for (int j = 1; j <= kMaxCols; ++j)
    u[slot_P(j)] = c.P[j], u[slot_MY(j)] = c.MY[j], u[slot_MX(j)] = c.MX[j];
  const double* R = c.reactions;
  const std::size_t nb = bodies_.size();
  if (R) {
    double row[kMaxRows + 1];  // each pile row's reactions summed
    for (int i = 0; i < rows_; ++i) {
      double sum = 0;
      for (int k = row_first_[i]; k < row_first_[i + 1]; ++k) sum += R[k];
      row[i] = sum;
    }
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

void CapEnvelope::Extremes::resize(int n) {
  max.assign(n, -std::numeric_limits<double>::infinity());
  min.assign(n, std::numeric_limits<double>::infinity());
  max_code.assign(n, 0), min_code.assign(n, 0), max_pile.assign(n, -1), min_pile.assign(n, -1);
}

CapEnvelope::CapEnvelope(const CapPlan& plan)
    : plan_(plan), body_(plan.bodies()), perimeter_(plan.perimeters()) {
  for (int s = 0; s < kStateClasses; ++s) {
    bodies_[s].resize(plan.bodies());
    perimeters_[s].resize(plan.perimeters());
  }
}

CapExtreme CapEnvelope::at(int k, CapStateClass s) const {
  const int b = plan_.body_of(k);
  const Extremes& e = b >= 0 ? bodies_[s] : perimeters_[s];
  const int i = b >= 0 ? b : plan_.perimeter_of(k);
  return {e.max[i], e.min[i], e.max_code[i], e.min_code[i], e.max_pile[i], e.min_pile[i]};
}

void CapEnvelope::add(const CapCase& c) {
  const unsigned states = c.states ? c.states : kStrength | kService;
  const bool in[kStateClasses] = {(states & kStrength) != 0, (states & kExtreme) != 0,
                                  (states & kService) != 0};
  if (!in[kStrengthClass] && !in[kExtremeClass] && !in[kServiceClass]) return;
  plan_.demands(c, body_.data(), perimeter_.data());
  ++cases_;
  // The first case to reach an extreme keeps it.
  for (int s = 0; s < kStateClasses; ++s) {
    if (!in[s]) continue;
    Extremes& e = bodies_[s];
    for (std::size_t k = 0; k < body_.size(); ++k) {
      const double v = body_[k];
      if (v > e.max[k]) e.max[k] = v, e.max_code[k] = c.code;
      if (v < e.min[k]) e.min[k] = v, e.min_code[k] = c.code;
    }
    Extremes& p = perimeters_[s];
    for (std::size_t k = 0; k < perimeter_.size(); ++k) {
      const CapExtreme& v = perimeter_[k];
      if (v.max > p.max[k])
        p.max[k] = v.max, p.max_code[k] = c.code, p.max_pile[k] = plan_.pile_at(c, int(k), v.max);
      if (v.min < p.min[k])
        p.min[k] = v.min, p.min_code[k] = c.code, p.min_pile[k] = plan_.pile_at(c, int(k), v.min);
    }
  }
}

}  // namespace pilefoot
