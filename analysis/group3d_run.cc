/*
 * Solves the load cases of a three-dimensional pile group and folds the results into the
 * envelopes. After begin has built the group and start has named the section plan and envelopes,
 * each case takes two calls: the engine's add marks it pending, then the walk's add solves it.
 * That second call folds the axial loads, follows the footing as a beam through walk, and folds
 * head forces and cap movements through fold_case. A flat pile index, the same in piles_,
 * vertical_, out_.index and the solution, ties the steps together.
 */
#include "analysis/group3d_run.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/combinations.h"
#include "analysis/piles.h"
#include "analysis/real.h"
#include "analysis/walk.h"

namespace pilefoot {
namespace {

/// A later case's load folded into one pile's envelope, with the rigid-cap
/// engine's tie rules: a new maximum must exceed the one held (by the
/// rounded difference), a new minimum may equal it.
void fold_pile(float P, int code, bool sets, float& PMAX, float& PMIN, int& KMAX, int& KMIN) {
  // The setting case overwrites whatever is held. Afterwards, with 100 lb held from case 1,
  // another 100 lb from case 2 leaves KMAX at 1 but moves KMIN to 2.
  if (sets) {
    PMAX = PMIN = P;
    KMAX = KMIN = code;
    return;
  }
  if (!(PMAX > P) && !(r4(d(PMAX) - d(P)) >= 0)) PMAX = P, KMAX = code;
  if (!(PMIN < P) && r4(d(PMIN) - d(P)) >= 0) PMIN = P, KMIN = code;
}

/// A section's values folded as the walk folds them: the first case of a
/// set sets them, later ones replace only strictly, the earliest keeping a
/// tie.
void fold_section(bool first, float SMAX, float SMIN, float VL, float VR, int code,
                  SectionEnvelope& e) {
  if (first) {
    // The list fills SectionEnvelope by position, so it depends on the order of that struct's
    // fields.
    e = {SMAX, SMIN, VL, VR, code, code, code, code};
    return;
  }
  if (!(SMAX <= e.MMAX)) e.MMAX = SMAX, e.KMMAX = code;
  if (!(SMIN >= e.MMIN)) e.MMIN = SMIN, e.KMMIN = code;
  // Magnitudes are compared but the signed value is stored: a held -50 stays against 40 or 50 and
  // gives way to 60.
  if (!(std::fabs(VL) <= std::fabs(e.VLMAX))) e.VLMAX = VL, e.KVLMAX = code;
  if (!(std::fabs(VR) <= std::fabs(e.VRMAX))) e.VRMAX = VR, e.KVRMAX = code;
}

// The first case must set the value, because a Peak starts at 0: a pile in tension in all cases
// would otherwise show a largest axial load of 0 with no case. Later ties keep the earlier code.
void fold_max(Peak& e, double v, int code, bool first) {
  if (first || v > e.value) e = {v, code};
}
void fold_min(Peak& e, double v, int code, bool first) {
  if (first || v < e.value) e = {v, code};
}
void fold_magnitude(Peak& e, double v, int code, bool first) {
  if (first || std::fabs(v) > std::fabs(e.value)) e = {v, code};
}

// Assigns the two fields alone, so that the `piles` pointer set in begin survives; replacing the
// whole struct would clear it.
void fold_lateral(LateralEnvelope& e, double v, int code, bool first) {
  if (first || v > e.HPILE) e.HPILE = static_cast<float>(v), e.KHPILE = code;
}

}  // namespace

// Lists the piles row by row with positions from the centroid. begin numbers its flat index with
// the same loops and the same limits, so a change to either order or limit must be made in both.
std::vector<GroupPile> group_piles(const ProblemInput& in, const PileGroup& g) {
  const Problem& p = in.problem;
  std::vector<GroupPile> piles;
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      const PileModel m = in.pile_model.of(i, j);
      GroupPile q;
      q.x = d(g.XROW[i]);
      q.y = d(g.YPILE[i][j]);
      q.batter_x = d(m.batter_x);
      q.batter_y = d(m.batter_y);
      // None given: equal stiffness, which vertical pinned piles need alone.
      if (m.has_axial) q.axial_stiffness = d(m.axial);
      if (m.has_lateral) q.lateral_stiffness = d(m.lateral);
      q.head = m.head == kHeadFixed ? PileHead::kFixed : PileHead::kPinned;
      q.rotational_stiffness = d(m.rotational);
      q.coupling_stiffness = d(m.coupling);
      q.takes_tension = m.takes_tension;
      piles.push_back(q);
    }
  return piles;
}

// Loads about the pile centroid, with FACT applied to all of them. The vertical load and moments
// add the resultants in r.DLT to the case's totals, while HXT and HYT are used as they stand. HX
// and HY are read from index 1 and must come unmultiplied by FACT, since the torsion sum is
// multiplied by it here.
GroupLoad group_load(const LoadCase& c, const Resultants& r, const PileGroup& g, int NCOL,
                     const double* HX, const double* HY) {
  const double F = d(c.FACT);
  GroupLoad l;
  l.V = F * (d(c.T.TP) + d(r.DLT.TP));
  l.TMX = F * (d(c.T.TMX) + d(r.DLT.TMX));
  l.TMY = F * (d(c.T.TMY) + d(r.DLT.TMY));
  l.HX = F * d(c.HXT);
  l.HY = F * d(c.HYT);
  double T = 0;
  for (int j = 1; j <= std::min(NCOL, kMaxCols); ++j)
    T += torsion(d(g.XCOL[j]), d(g.YCOL[j]), HX[j], HY[j]);
  l.T = F * T;
  return l;
}

bool Group3dRun::begin(const ProblemInput& in, const PileGroup& g, int sets,
                       const CombinationCases* cases) {
  // Only pointers are kept, so the input, the geometry and the combination cases must outlive the
  // run. A null `cases` means load groups rather than combinations.
  in_ = &in, g_ = &g, cases_ = cases;
  has_pending_ = false;
  out_ = Group3dResults{};
  piles_ = group_piles(in, g);
  const Problem& p = in.problem;
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      out_.flat[i][j] = static_cast<int>(out_.index.size());
      out_.index.push_back({i, j});
    }
  out_.piles.assign(piles_.size(), PilePeaks{});
  out_.sets.assign(sets, CapPeaks{});
  out_.set_lateral.assign(sets, PileLaterals{});
  out_.set_envelopes.assign(sets, LateralEnvelope{});
  // These envelopes point into out_ itself, so set_lateral must have its final size before its
  // addresses are taken and must not be resized later.
  out_.lateral_envelope.piles = &out_.lateral;
  for (int k = 0; k < sets; ++k) out_.set_envelopes[k].piles = &out_.set_lateral[k];
  for (int s = 0; s < kLimitStates; ++s) out_.state_envelopes[s].piles = &out_.state_lateral[s];
  // The counts of cases folded so far, by set and by limit state; a count of 0 tells fold_case to
  // set an envelope instead of comparing with it.
  set_cases_.assign(sets, 0);
  for (int s = 0; s < kLimitStates; ++s) state_cases_[s] = 0;
  vertical_.clear();
  for (const GroupPile& q : piles_) {
    const PileAxes a = pile_axes(q);
    // Keeps just the parts of the pile's axes that walk needs: the z parts turn head forces into a
    // vertical reaction, the y parts turn head moments into a moment about y.
    vertical_.push_back({a.axis.z(), a.along.z(), a.across.z(), a.along.y(), a.across.y()});
    // Counts up from 1, so three piles that take no tension give a bound of 4.
    if (!q.takes_tension) ++out_.pass_bound;
  }
  group_ = std::make_unique<PileGroup3d>(piles_);
  out_.error = group_->error();
  if (!out_.error.empty()) return false;
  out_.unsupported = group_->unsupported();
  return true;
}

// Resets the envelopes shared with the report but not out_, which begin resets. The geometry and
// resultants passed here are unused: the geometry comes from begin, the resultants with each case.
void Group3dRun::start(const Problem& p, const PileGroup&, const Resultants&,
                       const SectionPlan& plan, Envelopes& e) {
  plan_ = &plan;
  e_ = &e;
  init_pile_envelope(p, e.piles);
  e.sections = SectionEnvelopes{};
}

void Group3dRun::add(const LoadCase&, bool sets_piles) {
  // Solved when the walk is told of it, with its set and code.
  sets_piles_ = sets_piles;
  has_pending_ = true;
}

/// Each column's horizontal forces in the case, for its torsion: the
/// groups' as the sequence sums them, a combination's case as formed.
void Group3dRun::torsion_forces(const LoadCase& c, int set, int code) {
  const Problem& p = in_->problem;
  const int NCOL = std::min(p.NCOL, kMaxCols);
  // HX comes from the case either way. HY starts at 0 for the combination's sum and is set afresh
  // from the dead load for a group.
  for (int j = 1; j <= NCOL; ++j) HX_[j] = d(c.CHX[j]), HY_[j] = 0;
  if (cases_) {
    cases_->form(set, static_cast<std::uint64_t>(sequence_of(code)), formed_);
    for (const auto* list : {&formed_.permanent, &formed_.transient})
      for (const LoadFactor& lf : *list)
        if (const ColumnLoads* L = cases_->loads()[lf.load].loads)
          for (int j = 1; j <= NCOL; ++j) HY_[j] += lf.factor * d(L->HY[j]);
    return;
  }
  // Picks the loads that act with the dead load: group 2 takes its own case and no live load,
  // group 3 a live load set and its own case, other groups the live load set alone. LLSET counts
  // from 1, and 0 means none. Group 3 with LLSET 2 and KCASE 1 thus sums DL, LL[1] and G3[1].
  const ColumnLoads* own[2] = {};
  if (c.IGRP == 2) own[0] = &p.G2[c.KCASE];
  if (c.IGRP != 2 && c.LLSET >= 1 && c.LLSET <= static_cast<int>(in_->LL.size()))
    own[0] = &in_->LL[c.LLSET - 1];
  if (c.IGRP == 3) own[1] = &p.G3[c.KCASE];
  for (int j = 1; j <= NCOL; ++j) {
    HY_[j] = d(p.DL.HY[j]);
    for (const ColumnLoads* L : own)
      if (L) HY_[j] += d(L->HY[j]);
  }
}

void Group3dRun::add(const LoadCase& c, const Resultants& r, int set, int code, bool) {
  // Without a pending case there is nothing to solve, and clearing the flag below keeps one case
  // from being folded twice.
  if (!has_pending_ || failed()) return;
  has_pending_ = false;
  torsion_forces(c, set, code);
  const GroupLoad load = group_load(c, r, *g_, in_->problem.NCOL, HX_, HY_);
  group_->solve(load, solution_);
  // A case that cannot be solved leaves before any folding, so the envelopes hold nothing of it;
  // its code is kept with the message.
  if (!solution_.ok) {
    out_.error = solution_.error;
    out_.error_code = code;
    return;
  }
  // The envelopes every problem has, coded as the engine codes them.
  const Problem& p = in_->problem;
  // Two codes are in use: the shared pile and section envelopes carry c.code(), the group's own
  // results the code handed to this call.
  const int engine_code = c.code();
  for (std::size_t k = 0; k < piles_.size(); ++k) {
    const PileIndex at = out_.index[k];
    const float P = static_cast<float>(solution_.piles[k].axial);
    PileEnvelope& e = e_->piles;
    fold_pile(P, engine_code, sets_piles_, e.PMAX[at.row][at.pile], e.PMIN[at.row][at.pile],
              e.KMAX[at.row][at.pile], e.KMIN[at.row][at.pile]);
  }
  (void)p;
  walk(c, r, solution_);
  fold_case(solution_, set, code);
}

/// The footing followed as a beam, in double: each row's piles' vertical
/// forces and their heads' moments about y, the columns' loads and moments,
/// the footing's weight; the shears and moments folded as the rigid-cap
/// walk folds them, each rounded once.
void Group3dRun::walk(const LoadCase& c, const Resultants& r, const GroupSolution& s) {
  const Problem& p = in_->problem;
  // Cleared for each case, because the loop below adds pile by pile into the row sums.
  rows_ = RowForces{};
  double* PROW = rows_.P;
  double* MROW = rows_.M;
  reactions_.resize(piles_.size());
  for (std::size_t k = 0; k < piles_.size(); ++k) {
    const PileHeadForces& h = s.piles[k];
    const Vertical& v = vertical_[k];
    // The force down the pile from its head forces (shear_along points to -x).
    reactions_[k] = h.axial * v.axis - h.shear_along * v.along + h.shear_across * v.across;
    PROW[out_.index[k].row] += reactions_[k];
    // The head's moment about y, as the pile takes it (TMY's sense): the cap
    // takes it the other way, which adds to the beam's moment.
    MROW[out_.index[k].row] +=
        h.moment_transverse * v.my_across + h.moment_longitudinal * v.my_along;
  }
  SectionEnvelope* rows = e_->sections.row[c.IGRP];
  SectionEnvelope* cols = e_->sections.col[c.IGRP];
  const bool first = c.IPASS == Pass::kFirst;
  const int code = c.code();
  const double FACT = d(c.FACT), WPL = d(r.WPL);
  // Shear and moment start at zero at the left end and are carried from section to section in
  // double; only the values folded are rounded, so rounding does not build up along the footing.
  double V = 0, M = 0;
  for (int k = 0; k < plan_->count; ++k) {
    const Section& at = plan_->at[k];
    const double DX = d(at.DX);
    const double VL = V - WPL * DX * FACT;
    // The shear falls linearly under the uniform weight, so the mean of its end values times DX is
    // the exact change in moment. From V = M = 0 with WPL 2,700, DX 3 and FACT 1, VL is -8,100 and
    // ML is -12,150.
    const double ML = M + (V + VL) * DX * 0.5;
    double VR = VL, MR = ML;
    // The row forces are not multiplied by FACT, as they come from a solution whose loads already
    // include it; the weight and the column loads still need it. A section that is neither kRow
    // nor kColumn takes both jumps.
    if (at.KIND != kColumn) VR += PROW[at.IROW], MR += MROW[at.IROW];
    if (at.KIND != kRow) {
      VR -= d(c.CP[at.JCOL]) * FACT;
      MR -= d(column_moment(p, c, at.JCOL)) * FACT;
    }
    V = VR, M = MR;
    const float fl = r4(ML), fr = r4(MR);
    const bool right_larger = !(fr <= fl);
    const float SMAX = right_larger ? fr : fl, SMIN = right_larger ? fl : fr;
    if (at.KIND != kColumn) fold_section(first, SMAX, SMIN, r4(VL), r4(VR), code, rows[at.IROW]);
    if (at.KIND != kRow) fold_section(first, SMAX, SMIN, r4(VL), r4(VR), code, cols[at.JCOL]);
  }
}

/// The group's own envelopes, with the case's code and set.
void Group3dRun::fold_case(const GroupSolution& s, int set, int code) {
  // Read before the counters go up at the end: a case can be the first of its set or limit state
  // without being the first of the run.
  const bool first = out_.cases == 0;
  const bool set_first = set_cases_[set - 1] == 0;
  // Only combinations have a limit state; the cases of load groups are gathered under kNone.
  const int state = cases_ ? static_cast<int>(in_->combinations[set - 1].state)
                           : static_cast<int>(LimitState::kNone);
  const bool state_first = state_cases_[state] == 0;
  double most = 0;
  for (std::size_t k = 0; k < piles_.size(); ++k) {
    const PileHeadForces& h = s.piles[k];
    PilePeaks& e = out_.piles[k];
    fold_max(e.max_axial, h.axial, code, first);
    fold_min(e.min_axial, h.axial, code, first);
    fold_magnitude(e.shear_along, h.shear_along, code, first);
    fold_magnitude(e.shear_across, h.shear_across, code, first);
    // The names cross over here: the transverse head moment bends the pile in the plane of x,
    // which PilePeaks calls moment_along, and the longitudinal one in the plane of y.
    fold_magnitude(e.moment_along, h.moment_transverse, code, first);
    fold_magnitude(e.moment_across, h.moment_longitudinal, code, first);
    fold_max(e.lateral, h.lateral, code, first);
    const PileIndex at = out_.index[k];
    const float H = static_cast<float>(h.lateral);
    // The same force goes into three tables, over the run, the set and the limit state, each with
    // its own first-case flag.
    for (auto [lat, f] :
         {std::pair{&out_.lateral, first}, std::pair{&out_.set_lateral[set - 1], set_first},
          std::pair{&out_.state_lateral[state], state_first}})
      if (f || H > lat->H[at.row][at.pile])
        lat->H[at.row][at.pile] = H, lat->K[at.row][at.pile] = code;
    most = std::max(most, h.lateral);
  }
  fold_lateral(out_.lateral_envelope, most, code, first);
  fold_lateral(out_.set_envelopes[set - 1], most, code, set_first);
  fold_lateral(out_.state_envelopes[state], most, code, state_first);

  // The order must match kCapMotionNames, since the peaks are stored by position.
  const double motion[kCapMotions] = {s.motion.ux, s.motion.uy, s.motion.uz,
                                      s.motion.rx, s.motion.ry, s.motion.rz};
  CapPeaks& cap = out_.sets[set - 1];
  for (int m = 0; m < kCapMotions; ++m) {
    fold_max(cap.max[m], motion[m], code, set_first);
    fold_min(cap.min[m], motion[m], code, set_first);
  }
  if (!s.dropped.empty()) out_.dropped[code] = s.dropped;
  out_.passes += s.passes;
  // A tie keeps the earlier case.
  if (s.passes > out_.most_passes) out_.most_passes = s.passes, out_.most_passes_code = code;
  ++out_.cases;
  ++set_cases_[set - 1];
  ++state_cases_[state];
}

std::vector<int> Group3dResults::governing_dropped() const {
  // Collects the codes that hold a pile or cap extreme. A code of 0 from an envelope no case
  // reached does no harm, since the result is drawn from the keys of `dropped`, which the map also
  // gives in ascending order.
  std::set<int> codes;
  for (const PilePeaks& e : piles)
    for (const Peak* x : {&e.max_axial, &e.min_axial, &e.shear_along, &e.shear_across,
                          &e.moment_along, &e.moment_across, &e.lateral})
      codes.insert(x->code);
  for (const CapPeaks& c : sets)
    for (int m = 0; m < kCapMotions; ++m) codes.insert(c.max[m].code), codes.insert(c.min[m].code);
  std::vector<int> out;
  for (const auto& [code, list] : dropped)
    if (codes.count(code)) out.push_back(code);
  return out;
}

// Keeps the order given and returns an empty string for an empty list. With four piles in row 1,
// flat indices 2 and 3 name its piles 3 and 4.
std::string Group3dResults::pile_names(const std::vector<int>& flat_piles) const {
  std::string s;
  for (int k : flat_piles) {
    if (!s.empty()) s += ", ";
    s += "pile " + std::to_string(index[k].pile) + " of row " + std::to_string(index[k].row);
  }
  return s;
}

}  // namespace pilefoot
