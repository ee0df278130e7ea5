#include "analysis/cap_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "analysis/combination_cases.h"
#include "analysis/combinations.h"
#include "analysis/walk.h"
#include "run/cycle.h"

namespace pilefoot {
namespace {

/// A generated problem with every kind of column load (moments and
/// horizontal forces both ways, a lever arm), water and a surcharge, two
/// live-load sets, a Group II and a Group III case.
ProblemInput generated(unsigned seed) {
  std::mt19937 rng(seed);
  const auto u = [&](double a, double b) {
    return float(std::uniform_real_distribution<double>(a, b)(rng));
  };
  ProblemInput in;
  Problem& p = in.problem;
  std::fill(std::begin(p.XCOL), std::end(p.XCOL), kEndMarker);
  p.FLEN = u(20, 36), p.FWID = u(8, 16), p.FTHK = u(3, 5);
  p.XOFF = u(0.5, 2), p.YOFF = p.FWID / 2 + u(-1, 1);
  p.HARM = u(1, 5), p.GAMW = u(0, 62.4), p.SDEP = u(0, 3), p.SGAM = u(100, 130);
  in.GAMC = u(140, 155);
  p.NROW = 4;
  for (int i = 1; i <= p.NROW; ++i) {
    p.XROW[i] = -p.XOFF + 1 + (p.FLEN - 2) * (i - 1) / 3;
    p.NPILE[i] = 3;
    for (int j = 1; j <= 3; ++j) p.YPILE[i][j] = -p.YOFF + 1 + (p.FWID - 2) * (j - 1) / 2;
  }
  p.NCOL = 2;
  const auto loads = [&](ColumnLoads& L, double scale) {
    for (int j = 1; j <= p.NCOL; ++j) {
      L.P[j] = u(0.2, 1) * scale, L.MX[j] = u(-0.3, 0.3) * scale, L.MY[j] = u(-0.3, 0.3) * scale;
      L.HY[j] = u(-0.05, 0.05) * scale, L.HX[j] = u(-0.05, 0.05) * scale;
    }
  };
  for (int j = 1; j <= p.NCOL; ++j) {
    p.XCOL[j] = -p.XOFF + p.FLEN * (j == 1 ? 0.3f : 0.7f), p.YCOL[j] = u(-1, 1);
    in.FILL[j] = u(5, 15);
  }
  loads(p.DL, 4e5);
  p.NG2 = p.NG3 = 1, p.NLL = 2;
  loads(p.G2[1], 1e5), loads(p.G3[1], 1e5);
  in.LL.resize(2);
  for (ColumnLoads& L : in.LL) loads(L, 2e5);
  in.cap.concrete_strength = 4000, in.cap.steel_yield = 60000;
  in.DEPTH = p.FTHK - 0.8f, in.PILE_SIZE = 1;
  return in;
}

/// Every case the walk forms holds the rigid cap's reactions in balance
/// with its loads: the vertical sum and the moments about both axes,
/// written out here from the case's own loads (MY with HX and MX with HY
/// times the lever arm, the weight at the plan's centre).
class Balance : public CaseWalk {
 public:
  Balance(const ProblemInput& in, const PileGroup& g, const CapLayout& l, unsigned states)
      : in_(in), g_(g), l_(l), states_(states) {}
  void add(const LoadCase& c, const Resultants& r, int set, int code, bool) override {
    const CapCase k = cap_case(in_, g_, c, r, set, code, plan_weight(l_));
    ++cases;
    EXPECT_EQ(k.states, states_);
    EXPECT_EQ(k.code, code);
    const double W = k.cap_factor * plan_weight(l_);
    const double xc = (l_.cap.x0 + l_.cap.x1) / 2, yc = (l_.cap.y0 + l_.cap.y1) / 2;
    double V = W, Mx = W * xc, My = W * yc, R = 0, Rx = 0, Ry = 0, scale = 0;
    for (int j = 1; j <= in_.problem.NCOL; ++j) {
      const double x = in_.problem.XCOL[j], y = in_.problem.YCOL[j];
      V += k.P[j], Mx += k.P[j] * x - k.MY[j], My += k.P[j] * y + k.MX[j];
      scale += std::fabs(k.P[j]);
    }
    for (const CapPile& p : l_.piles) {
      const double v = k.p0 + k.px * p.x + k.py * p.y;
      R += v, Rx += v * p.x, Ry += v * p.y;
    }
    scale *= in_.problem.FLEN;
    EXPECT_NEAR(R, V, 1e-6 * scale) << code;
    EXPECT_NEAR(Rx, Mx, 1e-6 * scale) << code;
    EXPECT_NEAR(Ry, My, 1e-6 * scale) << code;
  }
  int cases = 0;

 private:
  const ProblemInput& in_;
  const PileGroup& g_;
  const CapLayout& l_;
  unsigned states_;
};

TEST(CapWalk, EveryGroupCaseBalancesItsReactions) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    const ProblemInput in = generated(seed);
    const Rules rules;
    auto w = new_workspace(rules);
    CapRun run;
    ASSERT_TRUE(start_cap(in, run));
    Balance walk(in, w->group, run.work.layout, 0);
    HeldLiveLoads sets(in.LL);
    const FootingWeight weight = footing_weight(in);
    ASSERT_EQ(analyse_read_problem(in.problem, rules, sets, *w, &walk, &weight),
              Outcome::kComplete);
    EXPECT_EQ(walk.cases, 1 + 2 * 2);  // Group II; each set's Group I and Group III
  }
}

TEST(CapWalk, EveryCombinationCaseBalancesItsReactions) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    ProblemInput in = generated(seed);
    Combination c;
    c.name = "S", c.state = LimitState::kService;
    c.dead = 1.25f, c.footing = 1.1f, c.surcharge = 1.5f, c.live = 1.75f;
    c.group2 = 0.5f, c.group3 = 0.3f;
    in.combinations = {c};
    const Rules rules;
    auto w = new_workspace(rules);
    CapRun run;
    ASSERT_TRUE(start_cap(in, run));
    Balance walk(in, w->group, run.work.layout, kService);
    const CombinationCases cases(in);
    pile_group_geometry(in.problem, w->group);
    plan_sections(in.problem, w->group, rules, w->plan);
    load_resultants(in.problem, w->group, footing_weight(in), w->resultants);
    ASSERT_EQ(analyse_combinations(in, cases, w->group, w->resultants, w->plan, rules, *w->engine,
                                   w->envelopes, w->combinations, &walk),
              Outcome::kComplete);
    EXPECT_EQ(walk.cases, 2);  // each live-load set with the Group II and III case
  }
}

TEST(CapWalk, LimitStatesAsTheChecksTakeThem) {
  EXPECT_EQ(cap_states(LimitState::kNone), 0u);  // strength and service both
  EXPECT_EQ(cap_states(LimitState::kStrength), unsigned(kStrength));
  EXPECT_EQ(cap_states(LimitState::kService), unsigned(kService));
  EXPECT_EQ(cap_states(LimitState::kExtreme), unsigned(kExtreme));
  EXPECT_EQ(cap_states(LimitState::kFatigue), unsigned(kFatigue));
}

}  // namespace
}  // namespace pilefoot
