/*
 * Turns the envelopes of a pile cap's demands into design checks: flexure, minimum steel and crack
 * control at column faces, shear across sections and around perimeters. A CapWork goes through
 * start, which forms the shear depths, layout and plan, then add for each case, then finish, which
 * folds the stored cases into the envelope and runs cap_checks. That walks the plan's sections,
 * works in kips and inches, and writes demands, resistances and stresses back in the design's own
 * units. A ratio is demand over factored resistance, or given spacing over the largest allowed.
 * Notes on columns follow once the sections are done.
 */
#include "analysis/cap_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "analysis/cap_resistance.h"

namespace pilefoot {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// The design's numbers in kips and inches.
struct Kip {
  double L, F;  ///< inches a length, kips a force
  double fc, fy, h;
  double n;  ///< Es/Ec
  double length(double v) const { return v * L; }
  double force(double v) const { return v * F; }
  double moment(double v) const { return v * F * L; }
};

// Strengths are force over area, so they convert by F / L^2.
Kip kip_units(const CapDesign& g, double thickness) {
  Kip k;
  k.L = g.units.inch, k.F = g.units.kip;
  k.fc = g.concrete_strength * k.F / (k.L * k.L);
  k.fy = g.steel_yield * k.F / (k.L * k.L);
  k.h = thickness * k.L;
  // F / L^3 gives kips per cubic inch, and 1728 cubic inches to the cubic foot make it kips per
  // cubic foot. A weight of 0 means none was given, and one is derived from the concrete strength.
  const double wc = g.unit_weight > 0 ? g.unit_weight * k.F / (k.L * k.L * k.L) * 1728
                                      : concrete_unit_weight(k.fc);
  k.n = kSteelModulus / concrete_modulus(k.fc, wc);
  return k;
}

/// The largest positive, the largest negative (as a magnitude) or the
/// largest magnitude of one class's extremes, with its case; 0 where no
/// case reached that sense.
enum class Sense { kPositive, kNegative, kEither };
struct Magnitude {
  double value = 0;
  int code = 0;
  bool found = false;
  bool from_max = true;  ///< the largest demand gave it, not the smallest
};
// With max 50 and min -80, kPositive gives 50, kNegative 80, and kEither 80 with the minimum's
// case and from_max false. Equal magnitudes go to the maximum. An extreme of exactly 0 counts as
// not reached.
Magnitude magnitude(const CapExtreme& e, Sense s) {
  const bool up = e.max > 0 && s != Sense::kNegative, down = e.min < 0 && s != Sense::kPositive;
  if (up && (!down || e.max >= -e.min)) return {e.max, e.max_code, true, true};
  if (down) return {-e.min, e.min_code, true, false};
  return {};
}

/// The strength or the extreme demand, whichever is the larger over its
/// phi.
struct Governing {
  Magnitude m;
  double phi = 0;
  CapStateClass state = kStrengthClass;
};
/// A section's extremes in each class.
using Seen = std::array<CapExtreme, kStateClasses>;

// Demands are compared after dividing by phi, since the classes have different phis: a strength
// demand of 90 at 0.90 counts as 100 and governs over an extreme demand of 95 at 1.0. A tie stays
// with strength. If neither class was reached, the result has m.found false, which callers must
// test before using it.
Governing govern(const Seen& e, Sense s, double phi_strength, double phi_extreme) {
  const Magnitude ms = magnitude(e[kStrengthClass], s);
  const Magnitude me = magnitude(e[kExtremeClass], s);
  if (me.found && (!ms.found || me.value / phi_extreme > ms.value / phi_strength))
    return {me, phi_extreme, kExtremeClass};
  return {ms, phi_strength, kStrengthClass};
}

CapCheck check_at(const CapSection& s, CapCheckKind kind, CapFace face, const char* clause) {
  CapCheck c;
  c.section = s.name, c.dir = s.dir, c.x = s.x, c.y = s.y;
  c.kind = kind, c.face = face, c.clause = clause;
  return c;
}

/// Flexure, its minimum steel and crack control at face section k, for
/// the bottom or the top bars.
void face_checks(const CapDesign& g, const Kip& u, const CapSection& s, const Seen& e, CapFace face,
                 std::vector<CapCheck>& out) {
  const int dir = s.dir == CapDirection::kAlong ? 0 : 1;
  const bool bottom = face == CapFace::kBottom;
  const Sense sense = bottom ? Sense::kPositive : Sense::kNegative;
  const double b = u.length(s.length);
  const double d = u.length(bottom ? g.bottom_depth[dir] : g.top_depth[dir]);
  // Steel is given as area per unit width, which is a length, so a single factor L converts it.
  const double As_w = u.length(bottom ? g.bottom_steel[dir] : g.top_steel[dir]);  // in2 per in
  const double As = As_w * b;
  const Flexure given = flexure(As, b, d, u.fc, u.fy);
  const double phi = As > 0 ? given.phi : 0.90;
  const Governing m = govern(e, sense, phi, g.extreme_phi);
  // A face without bending in this sense adds no checks at all, so the number of checks a section
  // yields varies.
  if (!m.m.found) return;
  const double Mu = u.moment(m.m.value);
  const double Mcr = cracking_moment(b, u.h, u.fc, g.lambda, g.gamma1, g.gamma3);
  // The minimum is the cracking moment, but no more than 1.33 times the demand: with Mcr 500, a Mu
  // of 300 gives 399, while a Mu of 400 would give 532 and so takes 500.
  const double Mmin = std::min(Mcr, 1.33 * Mu);

  CapCheck f = check_at(s, CapCheckKind::kFlexure, face, "5.6.3.2");
  f.demand = m.m.value, f.per_width = f.demand / s.length, f.code = m.m.code, f.state = m.state;
  f.phi = m.phi;
  // The copy carries over the section, case and state. Its phi is then set to the strength value,
  // even where the extreme class governs flexure.
  CapCheck n = f;
  n.kind = CapCheckKind::kMinimumSteel, n.clause = "5.6.3.3";
  n.demand = Mmin / (u.F * u.L), n.per_width = n.demand / s.length, n.phi = phi;
  if (As > 0) {
    f.resistance = m.phi * given.Mn / (u.F * u.L);
    f.ratio = Mu / (m.phi * given.Mn);
    n.resistance = phi * given.Mn / (u.F * u.L);
    n.ratio = Mmin / (phi * given.Mn);
    f.c_over_dt = given.c / d;
    if (!given.tension_controlled) f.note = "not tension-controlled: phi reduced (5.5.4.2)";
  } else {
    // Sized for the larger of Mu and the minimum, phi 0.90 assumed
    // tension-controlled and then checked.
    const double need = std::max(Mu, Mmin);
    // Zero steel asks for a size rather than a check, so no ratio is set here. steel_required()
    // can return NaN, which is tested below before the result is used in flexure().
    const double As_req = steel_required(need, b, d, u.fc, u.fy, m.phi);
    f.steel_required = As_req / b / u.L;
    n.steel_required = steel_required(Mmin, b, d, u.fc, u.fy, phi) / b / u.L;
    // The section is taken as sized to just carry the need, so the resistance reported is the need
    // itself.
    f.resistance = need / (u.F * u.L);
    if (Mmin > Mu) f.note = "the minimum steel governs";
    // The notes below overwrite the one about minimum steel, so the more serious finding is the
    // one kept.
    if (std::isnan(As_req)) {
      f.note = "no singly reinforced section of this depth carries it";
    } else {
      const Flexure at = flexure(As_req, b, d, u.fc, u.fy);
      f.c_over_dt = at.c / d;
      if (!at.tension_controlled)
        f.note = "not tension-controlled at the steel required: deepen the cap (5.5.4.2)";
    }
  }
  out.push_back(f);
  out.push_back(n);

  // Crack control under the service cases, where the steel and its
  // spacing are given and the section cracks.
  const Magnitude service = magnitude(e[kServiceClass], sense);
  // The top bars take the general spacing unless they have one of their own.
  const double spacing =
      bottom || !(g.top_spacing[dir] > 0) ? g.bar_spacing[dir] : g.top_spacing[dir];
  // Flexure and minimum steel are already stored by now; returning here leaves out crack control
  // alone.
  if (!(As > 0) || !(spacing > 0) || !service.found) return;
  const double Ms = u.moment(service.value);
  CapCheck c = check_at(s, CapCheckKind::kCrackControl, face, "5.6.7");
  c.code = service.code, c.state = kServiceClass;
  // For this check the demand and resistance are spacings, not moments: the bars' own spacing
  // against the largest allowed.
  c.demand = spacing;
  // Sc is the section modulus of the gross rectangle, b * h^2 / 6, on the tension side.
  const double fr = modulus_of_rupture(u.fc, g.lambda), Sc = b * u.h * u.h / 6;
  if (!(Ms / Sc > 0.8 * fr)) {
    c.stress = Ms / Sc * u.L * u.L / u.F;
    c.note = "uncracked: the service tension is within 0.8 fr, not required";
    out.push_back(c);
    return;
  }
  // Without a bottom cover, the distance from the face to the bars comes from the deeper of the
  // two directions, the layer nearest that face: depths of 30 and 29 in a 36 thickness give 6.
  const double dc =
      bottom ? (g.bottom_cover > 0 ? u.length(g.bottom_cover)
                                   : u.h - u.length(std::max(g.bottom_depth[0], g.bottom_depth[1])))
             : u.h - u.length(std::max(g.top_depth[0], g.top_depth[1]));
  const double gamma_e = g.exposure == 2 ? 0.75 : 1.00;
  const CrackControl cc = crack_control(Ms, As, b, d, u.h, dc, u.n, gamma_e);
  c.resistance = cc.s_max / u.L;
  const double s_in = u.length(spacing);
  // An s_max of 0 or less would make the quotient meaningless, so the ratio becomes infinite and
  // reads as failed.
  c.ratio = cc.s_max > 0 ? s_in / cc.s_max : std::numeric_limits<double>::infinity();
  c.stress = cc.fss * u.L * u.L / u.F;
  if (!(cc.s_max > 0))
    c.note = "no spacing is close enough: the bars' stress or their cover too large";
  out.push_back(c);
}

// Shear counts by magnitude, whichever its sign. dv holds the shear depths along and across, in
// the design's units as cap_shear_depths() returns them.
void shear_check(const CapDesign& g, const Kip& u, const CapEnvelope& all, int k, const Seen& e,
                 const double dv[2], std::vector<CapCheck>& out) {
  const CapPlan& plan = all.plan();
  const CapSection& s = plan.sections()[k];
  const Governing v = govern(e, Sense::kEither, 0.90, g.extreme_phi);
  double Vn = 0;
  CapCheck c;
  if (s.kind == CapSectionKind::kShear) {
    const double d = u.length(s.dir == CapDirection::kAlong ? dv[0] : dv[1]);
    c = check_at(s, CapCheckKind::kOneWayShear, CapFace::kNone, "5.12.8.6.2");
    Vn = one_way_shear(u.fc, g.lambda, u.length(s.length), d);
  } else {
    c = check_at(s, CapCheckKind::kTwoWayShear, CapFace::kNone, "5.12.8.6.3");
    // A perimeter is cut in both directions, so it takes the mean of the two shear depths.
    Vn = two_way_shear(u.fc, g.lambda, u.length(s.length), u.length((dv[0] + dv[1]) / 2), s.beta_c);
  }
  if (!v.m.found) return;
  c.demand = v.m.value, c.code = v.m.code, c.state = v.state, c.phi = v.phi;
  c.resistance = v.phi * Vn / u.F;
  c.ratio = u.force(c.demand) / (v.phi * Vn);
  if (s.kind == CapSectionKind::kPilePunch) {
    // Named by the pile that governs its perimeter.
    const CapExtreme x = all.at(k, c.state);
    // The pile must come from the same extreme that gave the magnitude. A negative index means no
    // pile is known, and the section's own name and place stay.
    const int pile = v.m.from_max ? x.max_pile : x.min_pile;
    if (pile >= 0) {
      const CapPile& p = plan.layout().piles[pile];
      c.section = pile_name(p, "-punch"), c.x = p.x, c.y = p.y;
    }
    c.piles = static_cast<int>(plan.perimeter_piles(plan.perimeter_of(k)).size());
  }
  out.push_back(c);
}

/// Piles closer to a column's face than twice the cap's thickness.
void strut_and_tie(const CapLayout& l, std::vector<CapNote>& notes) {
  for (int j = 1; j <= l.columns; ++j) {
    if (!l.sized[j]) continue;
    int count = 0, nearest = -1;
    double least = 0;
    const double reach = 2 * l.thickness;
    const CapRect& f = l.column[j];
    for (std::size_t k = 0; k < l.piles.size(); ++k) {
      const double x = l.piles[k].x, y = l.piles[k].y;
      // Distance outside the column's rectangle along x, 0 within its extent: for faces at 10 and
      // 14, a pile at 7 is 3 away and one at 12 is 0.
      const double dx = x < f.x0 ? f.x0 - x : x > f.x1 ? x - f.x1 : 0;
      // This skip relies on the piles being stored row by row with one x to a row. It stops on the
      // row's last pile, and the loop's own step moves to the next row.
      if (!(dx < reach)) {  // nor any pile of its row
        while (k + 1 < l.piles.size() && l.piles[k + 1].row == l.piles[k].row) ++k;
        continue;
      }
      const double dy = y < f.y0 ? f.y0 - y : y > f.y1 ? y - f.y1 : 0;
      // Squares are compared, and the root is taken only for the note. With dx 3 and dy 4, r2 is
      // 25: inside a reach of 6, but not inside a reach of 5, as the limit itself is excluded.
      const double r2 = dx * dx + dy * dy;
      if (!(r2 < reach * reach)) continue;
      ++count;
      if (nearest < 0 || r2 < least) nearest = static_cast<int>(k), least = r2;
    }
    if (count == 0) continue;
    notes.push_back({column_name(j), "5.8.2",
                     "piles closer to the column's faces than twice the cap's thickness: the "
                     "sectional checks may not govern; a strut-and-tie model should be "
                     "considered, not designed here",
                     count, nearest, std::sqrt(least)});
  }
}

}  // namespace

// Gathers all the messages instead of stopping at the first; an empty list means no error was
// found. Conditions written as !(x > 0) also reject NaN, which x <= 0 would let through.
std::vector<std::string> cap_design_errors(const CapDesign& g, const Problem& p) {
  std::vector<std::string> e;
  if (!(g.concrete_strength > 0)) e.push_back("the concrete strength must be above 0");
  if (!(g.steel_yield > 0)) e.push_back("the steel's yield must be above 0");
  if (!(g.lambda > 0 && g.lambda <= 1)) e.push_back("lambda must be above 0 and at most 1");
  if (!(g.pile_size > 0)) e.push_back("the piles' size must be above 0");
  if (g.exposure != 1 && g.exposure != 2) e.push_back("the exposure class must be 1 or 2");
  const char* way[] = {"along", "across"};
  for (int k = 0; k < 2; ++k) {
    for (const auto& [depth, name] :
         {std::pair{g.bottom_depth[k], "bottom"}, {g.top_depth[k], "top"}})
      if (!(depth > 0 && depth < p.FTHK))
        e.push_back(std::string("the ") + name + " depth " + way[k] +
                    " must be above 0 and below the thickness");
    // Zero is allowed because it means "not given": face_checks() then sizes the steel, or leaves
    // out crack control where it has no spacing.
    if (g.bottom_steel[k] < 0 || g.top_steel[k] < 0 || g.bar_spacing[k] < 0 || g.top_spacing[k] < 0)
      e.push_back(std::string("the steel and its spacing ") + way[k] + " must not be negative");
  }
  if (g.bottom_cover < 0 || !(g.bottom_cover < p.FTHK))
    e.push_back("the bottom cover must be at least 0 and below the thickness");
  return e;
}

// Uses the bottom steel and depths only. The depths go out in the design's units, so callers
// convert them again.
void cap_shear_depths(const CapDesign& g, double thickness, double dv[2]) {
  const Kip u = kip_units(g, thickness);
  for (int k = 0; k < 2; ++k) {
    const double d = u.length(g.bottom_depth[k]);
    // a = As*fy/(0.85*fc*b) with As per unit width: b cancels.
    const double a = u.length(g.bottom_steel[k]) * u.fy / (0.85 * u.fc);
    // Without steel the stress block is unknown, so the depth is the larger of 0.9 d and 0.72 h:
    // for h 36, a d of 30 gives 27, and a d of 20 gives 25.92 instead of 18.
    dv[k] = (g.bottom_steel[k] > 0 ? shear_depth(d, a, u.h) : std::max(0.9 * d, 0.72 * u.h)) / u.L;
  }
}

CapPlan cap_plan(const Problem& p, const CapDesign& g, bool each_pile) {
  double dv[2];
  cap_shear_depths(g, p.FTHK, dv);
  CapLayout l = cap_layout(p, g.column, g.pile_size, g.round_piles);
  set_weights(p, g.concrete_unit_weight, g.fill_area, l);
  return CapPlan(l, dv[0], dv[1], each_pile);
}

// The same steps as cap_plan(), but into members that are reused from run to run. The layout needs
// its weights before the plan is built from it, and the envelope and stored cases are emptied so
// nothing carries over.
void CapWork::start(const Problem& p, const CapDesign& g, bool each_pile) {
  double dv[2];
  cap_shear_depths(g, p.FTHK, dv);
  cap_layout(p, g.column, g.pile_size, g.round_piles, layout);
  set_weights(p, g.concrete_unit_weight, g.fill_area, layout);
  plan.replan(layout, dv[0], dv[1], each_pile);
  envelope.reset();
  cases_.clear(), offsets_.clear(), reactions_.clear();
}

// c.reactions is either null or points at one value for each pile of the layout set by start(),
// which must therefore run first.
void CapWork::add(const CapCase& c) {
  cases_.push_back(c);
  if (!c.reactions) {
    offsets_.push_back(-1);
    return;
  }
  // Kept here; pointed at in finish(), once the store no longer grows.
  offsets_.push_back(static_cast<std::ptrdiff_t>(reactions_.size()));
  // Offsets are stored instead of pointers because this insert may move the whole store. With 12
  // piles and reactions in every case, the third case starts at 24.
  reactions_.insert(reactions_.end(), c.reactions, c.reactions + plan.layout().piles.size());
}

void CapWork::finish(const CapDesign& design) {
  for (std::size_t k = 0; k < cases_.size(); ++k)
    if (offsets_[k] >= 0) cases_[k].reactions = reactions_.data() + offsets_[k];
  envelope.add(cases_);
  cap_checks(design, envelope, results);
  // The stored cases point into reactions_, so they are dropped together with it, after the
  // envelope has taken them in.
  cases_.clear(), offsets_.clear(), reactions_.clear();
}

CapResults cap_checks(const CapDesign& g, const CapEnvelope& e) {
  CapResults r;
  cap_checks(g, e, r);
  return r;
}

void cap_checks(const CapDesign& g, const CapEnvelope& e, CapResults& r) {
  r.checks.clear(), r.notes.clear();
  const CapLayout& l = e.plan().layout();
  const Kip u = kip_units(g, l.thickness);
  double dv[2];
  cap_shear_depths(g, l.thickness, dv);
  const CapPlan& plan = e.plan();
  const std::vector<CapSection>& at = plan.sections();
  // Each perimeter's extremes once; each free body's checks once, copied
  // under the name of every other section that shares it.
  std::vector<int> first(plan.bodies(), -1), count(plan.bodies(), 0);
  // An estimate, not a limit: a face section can yield up to six checks, three for each face, and
  // a shear section at most one.
  r.checks.reserve(3 * at.size());
  for (std::size_t k = 0; k < at.size(); ++k) {
    const int i = static_cast<int>(k), b = plan.body_of(i);
    if (b >= 0 && first[b] >= 0) {
      // The bounds are fixed by first and count, so the checks pushed inside the loop do not
      // extend it. A body whose checks begin at 10 with count 3 has 10 to 12 copied, with only
      // name and place changed.
      for (int c = first[b]; c < first[b] + count[b]; ++c) {
        CapCheck copy = r.checks[c];
        copy.section = at[k].name, copy.x = at[k].x, copy.y = at[k].y;
        r.checks.push_back(copy);
      }
      continue;
    }
    Seen seen;
    for (int s = 0; s < kStateClasses; ++s) seen[s] = e.at(i, CapStateClass(s), false);
    const int before = static_cast<int>(r.checks.size());
    if (at[k].kind == CapSectionKind::kFace) {
      face_checks(g, u, at[k], seen, CapFace::kBottom, r.checks);
      face_checks(g, u, at[k], seen, CapFace::kTop, r.checks);
    } else {
      shear_check(g, u, e, i, seen, dv, r.checks);
    }
    // Recorded even when no check was added: count is then 0, and later sections of the same body
    // are skipped without being worked out again.
    if (b >= 0) first[b] = before, count[b] = static_cast<int>(r.checks.size()) - before;
  }
  strut_and_tie(l, r.notes);
  for (int j = 1; j <= l.columns; ++j)
    if (!l.sized[j])
      r.notes.push_back({column_name(j), "",
                         "no size given: no sections at its faces, its loads counted at its "
                         "centre"});
}

}  // namespace pilefoot
