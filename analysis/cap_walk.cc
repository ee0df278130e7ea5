/*
 * Feeds a problem's cap design and its load cases to the cap's checks. start_cap() converts and
 * validates the design and starts the work; a CapWalk made after that turns each case into a
 * CapCase through cap_case() and adds it to the same run; finish_cap() then closes the work and
 * marks it checked. The order matters because the walk takes its plan weight from the run's layout
 * when it is constructed.
 */
#include "analysis/cap_walk.h"

#include <algorithm>

#include "analysis/cap_demand.h"
#include "analysis/piles.h"
#include "model/cap_input.h"

namespace pilefoot {

bool cap_design_of(const ProblemInput& in, CapDesign& g) {
  // Returns before touching `g`, which then still holds whatever it held; callers must go by the
  // result.
  if (!in.cap.asked()) return false;
  const CapInput& c = in.cap;
  // The design is kept from problem to problem, so it starts again from its defaults.
  g = CapDesign{};
  // psi to lb/ft², in²/ft to ft²/ft.
  constexpr double kSquareInches = 144;
  // 4000 psi becomes 576,000 lb/ft².
  g.concrete_strength = double(c.concrete_strength) * kSquareInches;
  g.steel_yield = double(c.steel_yield) * kSquareInches;
  g.lambda = c.lambda;
  // The input counts the two directions from 1, the design from 0.
  for (int k = 0; k < 2; ++k) {
    g.bottom_depth[k] = cap_depth(in, false, k + 1);
    g.top_depth[k] = cap_depth(in, true, k + 1);
    g.bottom_steel[k] = double(c.bottom_steel[k + 1]) / kSquareInches;
    g.top_steel[k] = double(c.top_steel[k + 1]) / kSquareInches;
    g.bar_spacing[k] = c.bar_spacing[k + 1];
    g.top_spacing[k] = c.top_spacing[k + 1];
  }
  g.bottom_cover = c.bottom_cover;
  // Any value other than 1 or 2 counts as 0.
  g.exposure = c.exposure == 2 ? 2 : c.exposure == 1 ? 1 : 0;
  for (int j = 1; j <= kMaxCols; ++j) {
    g.column[j] = {in.BX[j], in.BY[j], in.DIAM[j]};
    g.fill_area[j] = in.FILL[j];
  }
  g.pile_size = in.PILE_SIZE;
  g.round_piles = in.PILE_SHAPE == static_cast<unsigned char>(PileShape::kRound);
  g.concrete_unit_weight = in.GAMC;
  return true;
}

unsigned cap_states(LimitState s) {
  switch (s) {
    case LimitState::kStrength: return kStrength;
    case LimitState::kService: return kService;
    case LimitState::kExtreme: return kExtreme;
    case LimitState::kFatigue: return kFatigue;
    case LimitState::kNone: return 0;
  }
  // Reached only by a value outside the enumeration; with no default above, compilers can warn
  // when an enumerator is added without a case.
  return 0;
}

bool start_cap(const ProblemInput& in, CapRun& run, bool each_pile) {
  // Cleared first, so that a problem that stops here does not pass off the previous one's results
  // as its own.
  run.checked = false;
  // The order counts: the design is examined for errors only once it has been filled.
  if (!cap_design_of(in, run.design) || !cap_design_errors(run.design, in.problem).empty())
    return false;
  run.work.start(in.problem, run.design, each_pile);
  return true;
}

void finish_cap(CapRun& run) {
  run.work.finish(run.design);
  run.checked = true;
}

double plan_weight(const CapLayout& l) {
  // 675 and 220 lb/ft² over a 30 by 12 ft plan make 322,200 lb.
  return (l.cap_weight + l.surcharge) * (l.cap.x1 - l.cap.x0) * (l.cap.y1 - l.cap.y0);
}

CapCase cap_case(const ProblemInput& in, const PileGroup& g, const LoadCase& c, const Resultants& r,
                 int set, int code, double weight) {
  const Problem& p = in.problem;
  const int n = std::min(p.NCOL, kMaxCols);
  const double F = c.FACT, arm = p.HARM;
  CapCase k;
  k.code = code;
  for (int j = 1; j <= n; ++j) {
    k.P[j] = F * c.CP[j];
    // Converted to double before adding, so the sum is not rounded to the input's precision.
    k.MY[j] = F * (double(c.CMY[j]) + double(c.CHX[j]) * arm);
  }
  if (!in.combinations.empty()) {
    // `set` counts combinations from 1. In this branch the case's own CMX and CHY give MX; in the
    // other it is rebuilt from the load sets.
    k.states = cap_states(in.combinations[set - 1].state);
    for (int j = 1; j <= n; ++j) k.MX[j] = F * (double(c.CMX[j]) + double(c.CHY[j]) * arm);
  } else {
    // The group's loads: the dead load with the live-load set (Groups I
    // and III) and the case (Groups II and III), all times the factor.
    const ColumnLoads* sets[3] = {&p.DL, nullptr, nullptr};
    // Group II leaves the live load out, and a set number outside 1 to the list's size means none,
    // so the pointer stays null and the sum skips it.
    if (c.IGRP != 2 && c.LLSET >= 1 && c.LLSET <= static_cast<int>(in.LL.size()))
      sets[1] = &in.LL[c.LLSET - 1];
    if (c.IGRP == 2) sets[2] = &p.G2[c.KCASE];
    if (c.IGRP == 3) sets[2] = &p.G3[c.KCASE];
    for (int j = 1; j <= n; ++j) {
      double MX = 0;
      for (const ColumnLoads* s : sets)
        if (s) MX += double(s->MX[j]) + double(s->HY[j]) * arm;
      k.MX[j] = F * MX;
    }
  }
  // The weight as the piles took it: the footing's and the surcharge's
  // together, each spread over the plan, so one factor serves both.
  k.cap_factor = k.surcharge_factor = weight != 0 ? F * r.WFTG / weight : 0;
  // The coefficients come from this case's resultants, so the plane has to be set anew for each
  // case.
  set_plane(g, pile_coefficients(g, r, c), k);
  return k;
}

// Keeps references to the problem, group and run, which must outlive the walk. The weight is read
// once, so a run started again needs a new walk.
CapWalk::CapWalk(const ProblemInput& in, const PileGroup& g, CapRun& run,
                 const PileReactions* source)
    : in_(in), g_(g), run_(run), source_(source), weight_(plan_weight(run.work.layout)) {}

void CapWalk::add(const LoadCase& c, const Resultants& r, int set, int code, bool) {
  CapCase k = cap_case(in_, g_, c, r, set, code, weight_);
  if (source_) {
    // The source holds the reactions of the case it was last told, so it must receive this case
    // first. A null here leaves the case out of the checks altogether.
    k.reactions = source_->reactions();
    if (!k.reactions) return;  // a case its source could not carry
  }
  run_.work.add(k);
}

}  // namespace pilefoot
