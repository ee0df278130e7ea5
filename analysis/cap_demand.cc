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

/// The piles of `set` at the corners of their convex hull, in their order:
/// a plane's extremes over the set are there.
std::vector<int> hull_of(const std::vector<CapPile>& piles, std::vector<int> set) {
  if (set.size() < 3) return set;
  const auto less = [&](int a, int b) {
    return piles[a].x < piles[b].x || (piles[a].x == piles[b].x && piles[a].y < piles[b].y);
  };
  std::sort(set.begin(), set.end(), less);
  const auto turn = [&](int o, int a, int b) {
    return (piles[a].x - piles[o].x) * (piles[b].y - piles[o].y) -
           (piles[a].y - piles[o].y) * (piles[b].x - piles[o].x);
  };
  // Andrew's monotone chain, the lower hull then the upper.
  std::vector<int> h(2 * set.size());
  std::size_t n = 0;
  for (std::size_t k = 0; k < set.size(); ++k) {
    while (n >= 2 && turn(h[n - 2], h[n - 1], set[k]) <= 0) --n;
    h[n++] = set[k];
  }
  for (std::size_t k = set.size() - 1, lower = n + 1; k-- > 0;) {
    while (n >= lower && turn(h[n - 2], h[n - 1], set[k]) <= 0) --n;
    h[n++] = set[k];
  }
  h.resize(n - 1);
  std::sort(h.begin(), h.end());
  return h;
}

}  // namespace

void set_plane(const PileGroup& g, const PileCoefficients& k, CapCase& c) {
  // P = COEFY*(y - YBAR) + PAVG - COEFX*(x - XBAR).
  c.p0 = double(k.PAVG) - double(k.COEFY) * g.YBAR + double(k.COEFX) * g.XBAR;
  c.px = -double(k.COEFX);
  c.py = k.COEFY;
}

CapPlan::CapPlan(const CapLayout& l, double dv_along, double dv_across) : layout_(l) {
  using K = CapSectionKind;
  using D = CapDirection;
  for (int j = 1; j <= l.columns; ++j) {
    if (!l.sized[j]) continue;
    const std::string c = "C" + std::to_string(j);
    const CapRect& f = l.column[j];
    add_line(c + "-left-d", K::kShear, D::kAlong, j, f.x0 - dv_along, -1);
    add_line(c + "-left-face", K::kFace, D::kAlong, j, f.x0, -1);
    add_line(c + "-right-face", K::kFace, D::kAlong, j, f.x1, +1);
    add_line(c + "-right-d", K::kShear, D::kAlong, j, f.x1 + dv_along, +1);
    add_line(c + "-across-minus-d", K::kShear, D::kAcross, j, f.y0 - dv_across, -1);
    add_line(c + "-across-minus-face", K::kFace, D::kAcross, j, f.y0, -1);
    add_line(c + "-across-plus-face", K::kFace, D::kAcross, j, f.y1, +1);
    add_line(c + "-across-plus-d", K::kShear, D::kAcross, j, f.y1 + dv_across, +1);
  }
  add_perimeters((dv_along + dv_across) / 2);
}

void CapPlan::add_pile(int k, double w, Row& r) {
  if (w == 0) return;
  const CapPile& p = layout_.piles[k];
  pile_index_.push_back(k);
  pile_weight_.push_back(w);
  ++r.count;
  r.w0 += w, r.wx += w * p.x, r.wy += w * p.y;
}

void CapPlan::add_term(int slot, double w, Row& r) {
  if (w == 0) return;
  term_slot_.push_back(slot);
  term_weight_.push_back(w);
  ++r.term_count;
}

void CapPlan::add_line(const std::string& name, CapSectionKind kind, CapDirection dir, int column,
                       double at, int side) {
  const CapLayout& l = layout_;
  const bool along = dir == CapDirection::kAlong;
  const double lo = along ? l.cap.x0 : l.cap.y0, hi = along ? l.cap.x1 : l.cap.y1;
  if (!(lo < at && at < hi)) return;
  CapSection s;
  s.name = name, s.kind = kind, s.dir = dir, s.column = column, s.side = side;
  s.x = along ? at : l.column_x[column];
  s.y = along ? l.column_y[column] : at;
  s.length = along ? l.cap.y1 - l.cap.y0 : l.cap.x1 - l.cap.x0;
  const bool face = kind == CapSectionKind::kFace;
  for (std::size_t k = 0; k < sections_.size(); ++k) {
    if (sections_[k].kind == kind && sections_[k].dir == dir && rows_[k].at == at &&
        rows_[k].side == side) {
      Row r;
      r.same = static_cast<int>(k);
      sections_.push_back(s);
      rows_.push_back(r);
      hull_.emplace_back();
      return;
    }
  }
  // Beyond the section: each pile by its centre (a face) or by its share
  // (a one-way section), the cap's weight and the surcharge over the part
  // of the plan beyond, and the columns whose centres lie beyond.
  Row r;
  r.at = at, r.side = side;
  r.first = static_cast<int>(pile_index_.size());
  r.terms = static_cast<int>(term_slot_.size());
  for (std::size_t k = 0; k < l.piles.size(); ++k) {
    const double t = side * ((along ? l.piles[k].x : l.piles[k].y) - at);
    add_pile(static_cast<int>(k), face ? std::max(t, 0.0) : share_beyond(t, l.pile_size), r);
  }
  const double reach = side > 0 ? hi - at : at - lo, area = reach * s.length;
  const double weight = face ? -area * reach / 2 : -area;
  add_term(kCapSlot, weight * l.cap_weight, r);
  add_term(kSurchargeSlot, weight * l.surcharge, r);
  for (int j = 1; j <= l.columns; ++j) {
    const double t = side * ((along ? l.column_x[j] : l.column_y[j]) - at);
    if (!(t > 0)) continue;
    add_term(slot_P(j), face ? -t : -1, r);
    // A positive MY loads the piles at -x more, a positive MX those at +y.
    if (face) add_term(along ? slot_MY(j) : slot_MX(j), along ? side : -side, r);
  }
  sections_.push_back(s);
  rows_.push_back(r);
  hull_.emplace_back();
}

void CapPlan::add_perimeters(double dv) {
  const CapLayout& l = layout_;
  for (int j = 1; j <= l.columns; ++j) {
    if (!l.sized[j]) continue;
    const CapRect& f = l.column[j];
    const CapRect around = {f.x0 - dv / 2, f.x1 + dv / 2, f.y0 - dv / 2, f.y1 + dv / 2};
    CapSection s;
    s.name = "C" + std::to_string(j) + "-punch";
    s.kind = CapSectionKind::kColumnPunch, s.column = j;
    s.x = l.column_x[j], s.y = l.column_y[j];
    s.length = perimeter_inside(around, l.cap);
    if (!(s.length > 0)) continue;
    const double bx = f.x1 - f.x0, by = f.y1 - f.y0;
    s.beta_c = std::max(bx, by) / std::min(bx, by);
    Row r;
    r.first = static_cast<int>(pile_index_.size());
    r.terms = static_cast<int>(term_slot_.size());
    for (std::size_t k = 0; k < l.piles.size(); ++k)
      add_pile(static_cast<int>(k), -share_inside(around, l.piles[k].x, l.piles[k].y, l.pile_size),
               r);
    add_term(slot_P(j), 1, r);
    sections_.push_back(s);
    rows_.push_back(r);
    hull_.emplace_back();
  }
  // Around piles: the piles whose perimeters have one length share one
  // section, which the largest reaction among them governs.
  const std::size_t first = sections_.size();
  const double half = (l.pile_size + dv) / 2;
  for (std::size_t k = 0; k < l.piles.size(); ++k) {
    const CapPile& p = l.piles[k];
    const double bo =
        l.round_piles ? circle_inside(p.x, p.y, half, l.cap)
                      : perimeter_inside({p.x - half, p.x + half, p.y - half, p.y + half}, l.cap);
    if (!(bo > 0)) continue;
    std::size_t s = first;
    while (s < sections_.size() && !(std::fabs(sections_[s].length - bo) <= 1e-9 * bo)) ++s;
    if (s == sections_.size()) {
      CapSection n;
      n.name = pile_name(p) + "-punch";
      n.kind = CapSectionKind::kPilePunch;
      n.x = p.x, n.y = p.y, n.length = bo;
      sections_.push_back(n);
      rows_.emplace_back();
    }
    sections_[s].piles.push_back(static_cast<int>(k));
  }
  hull_.resize(sections_.size());
  for (std::size_t s = first; s < sections_.size(); ++s)
    hull_[s] = hull_of(l.piles, sections_[s].piles);
}

void CapPlan::demands(const CapCase& c, std::vector<CapExtreme>& out) const {
  double u[kSlots];
  u[kCapSlot] = c.cap_factor, u[kSurchargeSlot] = c.surcharge_factor;
  for (int j = 1; j <= kMaxCols; ++j)
    u[slot_P(j)] = c.P[j], u[slot_MY(j)] = c.MY[j], u[slot_MX(j)] = c.MX[j];
  out.resize(sections_.size());
  const std::vector<CapPile>& piles = layout_.piles;
  for (std::size_t k = 0; k < sections_.size(); ++k) {
    CapExtreme& e = out[k];
    if (sections_[k].kind == CapSectionKind::kPilePunch) {
      e = CapExtreme{};
      for (int i : c.reactions ? sections_[k].piles : hull_[k]) {
        const double R =
            c.reactions ? c.reactions[i] : c.p0 + c.px * piles[i].x + c.py * piles[i].y;
        if (R > e.max) e.max = R, e.max_pile = i;
        if (R < e.min) e.min = R, e.min_pile = i;
      }
      continue;
    }
    const Row& r = rows_[k];
    if (r.same >= 0) {
      e = out[r.same];
      continue;
    }
    double v = 0;
    if (c.reactions) {
      for (int i = r.first; i < r.first + r.count; ++i)
        v += pile_weight_[i] * c.reactions[pile_index_[i]];
    } else {
      v = r.w0 * c.p0 + r.wx * c.px + r.wy * c.py;
    }
    for (int i = r.terms; i < r.terms + r.term_count; ++i) v += term_weight_[i] * u[term_slot_[i]];
    e.max = e.min = v;
  }
}

CapEnvelope::CapEnvelope(const CapPlan& plan) : plan_(plan), extremes_(plan.sections().size()) {}

void CapEnvelope::add(const CapCase& c) {
  const unsigned states = c.states ? c.states : kStrength | kService;
  const bool in[kStateClasses] = {(states & kStrength) != 0, (states & kExtreme) != 0,
                                  (states & kService) != 0};
  if (!in[kStrengthClass] && !in[kExtremeClass] && !in[kServiceClass]) return;
  plan_.demands(c, demand_);
  ++cases_;
  for (int s = 0; s < kStateClasses; ++s) {
    if (!in[s]) continue;
    for (std::size_t k = 0; k < demand_.size(); ++k) {
      const CapExtreme& v = demand_[k];
      CapExtreme& e = extremes_[k][s];
      // The first case to reach an extreme keeps it.
      if (v.max > e.max) e.max = v.max, e.max_code = c.code, e.max_pile = v.max_pile;
      if (v.min < e.min) e.min = v.min, e.min_code = c.code, e.min_pile = v.min_pile;
    }
  }
}

}  // namespace pilefoot
