#include "run/cycle.h"

#include <cstdio>
#include <memory>

#include "analysis/cap_geometry.h"
#include "analysis/case_names.h"
#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/resultants.h"
#include "analysis/sequencer.h"
#include "analysis/walk.h"
#include "model/deck.h"
#include "model/field_table.h"
#include "model/problem.h"
#include "report/combination_results.h"
#include "report/group3d_lines.h"
#include "report/page.h"
#include "report/results.h"

namespace pilefoot {
namespace {

/// The live-load sets of a problem, read from the deck as they fall due.
class DeckLiveLoads : public LiveLoadSets {
 public:
  DeckLiveLoads(CardInput& in, int NCOL) : in_(in), NCOL_(NCOL) {}
  Outcome read(int LLSET, ColumnLoads& LL) override {
    in_.at_table(static_cast<std::uint8_t>(TableId::kLive), LLSET);
    return read_load_set(in_, '7', NCOL_, LL);
  }

 private:
  CardInput& in_;
  int NCOL_;
};

/// The engine a problem's cases run through: the three-dimensional pile
/// group's where the problem asks for it.
CaseEngine& engine_of(Workspace& w) {
  if (w.on_group3d) return *w.group3d;
  return *w.engine;
}

Outcome analyse_problem(CardInput& in, const Rules& rules, Workspace& w) {
  Problem& p = w.input.problem;
  const Outcome r = read_problem_cards(in, p);
  if (r != Outcome::kComplete) return r;
  DeckLiveLoads sets(in, p.NCOL);
  return analyse_read_problem(p, rules, sets, w);
}

/// The results of a problem, or the message line that says why there are
/// none, in the report and to the sink.
void write_outcome(Outcome r, const ProblemInput& in, const Workspace& w, ReportFile& out,
                   ResultSink* sink) {
  if (r != Outcome::kComplete) {
    write_message(out, r);
    if (sink) sink->abandoned(in, r);
    return;
  }
  if (in.combinations.empty())
    write_results(out, in.problem, w.envelopes);
  else
    write_combination_results(out, in, w.combinations, *w.combination_cases, *w.combination_names);
  if (sink) sink->analysed(in, results_of(in, w));
}

}  // namespace

namespace {

/// The groups' cases told to a walk along the footing.
class GroupWalk : public CaseObserver {
 public:
  GroupWalk(CaseWalk& walk, const Resultants& r) : walk_(walk), r_(r) {}
  void case_done(const LoadCase& c) override {
    walk_.add(c, r_, c.IGRP, c.code(), c.IPASS == Pass::kFirst);
  }

 private:
  CaseWalk& walk_;
  const Resultants& r_;
};

/// The page's diagrams, where the run writes the page: a walk beside the
/// engine into `diagrams`, for `sets` groups or combinations.
struct PageDiagrams {
  PageDiagrams(const Rules& rules, const Problem& p, const PileGroup& g, int sets, CaseWalks& walks,
               const PileReactions* source) {
    if (!rules.diagrams) return;
    diagrams = std::make_shared<Diagrams>();
    walk = std::make_unique<DiagramWalk>(p, g, sets, *diagrams, source);
    walks.push(walk.get());
  }
  std::shared_ptr<Diagrams> diagrams;
  std::unique_ptr<DiagramWalk> walk;
};

/// A round column as the square of its area, its side each way.
void round_columns(const ProblemInput& in, float (&BX)[kMaxCols + 1], float (&BY)[kMaxCols + 1]) {
  for (int j = 1; j <= kMaxCols; ++j)
    if (in.DIAM[j] > 0) BX[j] = BY[j] = static_cast<float>(equivalent_square_side(in.DIAM[j]));
}

/// The columns' sizes, for the page to draw them.
void column_sizes(const ProblemInput& in, DesignEnvelopes& design) {
  std::copy(std::begin(in.BX), std::end(in.BX), std::begin(design.BX));
  std::copy(std::begin(in.BY), std::end(in.BY), std::begin(design.BY));
  round_columns(in, design.BX, design.BY);
}

std::vector<DesignSection> design_of(const ProblemInput& in) {
  DesignInput d;
  std::copy(std::begin(in.BX), std::end(in.BX), std::begin(d.BX));
  std::copy(std::begin(in.BY), std::end(in.BY), std::begin(d.BY));
  d.DEPTH = in.DEPTH;
  round_columns(in, d.BX, d.BY);
  return design_sections(in.problem, d);
}

/// The cap's walk, where the problem asks for the cap's checks.
std::unique_ptr<CapWalk> cap_walk(const ProblemInput& in, Workspace& w) {
  if (w.cap) w.cap->checked = false;
  if (!in.cap.asked()) return nullptr;
  if (!w.cap) w.cap = std::make_unique<CapRun>();
  if (!start_cap(in, *w.cap, w.on_group3d)) return nullptr;
  // On the three-dimensional group the checks take its piles' forces.
  return std::make_unique<CapWalk>(in, w.group, *w.cap, w.on_group3d ? w.group3d.get() : nullptr);
}

/// A problem file's piles on one line or at one point: analysed as such.
void line_geometry(const Problem& p, Workspace& w) {
  w.line = PileLine{};
  w.line_refusal.clear();
  if (!w.file_input) return;
  w.line = pile_line(p);
  if (w.line.degenerate()) take_as_line(w.group);
}

/// Such a group refused where a load turns it about its line.
bool line_refused(Workspace& w) {
  if (!w.file_input || !w.line.degenerate()) return false;
  const LineMoment m = line_moment(*w.file_input, w.group, w.resultants, w.line);
  if (w.line.spread != PileSpread::kNone && !m.found) return false;
  w.line_refusal = line_refusal(w.line, m, [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", v);
    return std::string(b);
  });
  return true;
}

}  // namespace

Outcome analyse_read_problem(const Problem& p, const Rules& rules, LiveLoadSets& sets, Workspace& w,
                             CaseWalk* walk, const FootingWeight* weight,
                             const PileReactions* source) {
  w.envelopes.diagrams.reset();
  pile_group_geometry(p, w.group);
  line_geometry(p, w);
  plan_sections(p, w.group, rules, w.plan);
  const Outcome r = check_section_order(w.plan);
  if (r != Outcome::kComplete) return r;
  load_resultants(p, w.group, weight ? *weight : deck_footing_weight(p), w.resultants);
  if (line_refused(w)) return Outcome::kGroupCannotCarry;
  // Besides the engine: the design sections, and the page's diagrams.
  CaseWalks walks;
  walks.push(walk);
  PageDiagrams page(rules, p, w.group, kGroups, walks, source);
  GroupWalk observer(walks, w.resultants);
  const Outcome out = analyse_cases(p, w.group, w.resultants, w.plan, rules, sets, engine_of(w),
                                    w.envelopes, walks.empty() ? nullptr : &observer);
  w.envelopes.diagrams = page.diagrams;
  return out;
}

/// The three-dimensional group's results in `r`: its own, and the piles'
/// own lateral resultants in place of the equal shares.
void group3d_results(const Workspace& w, ProblemResults& r) {
  if (!w.on_group3d) return;
  const Group3dResults& g = w.group3d->results();
  r.group3d = &g;
  r.lateral = &g.lateral_envelope;
  for (std::size_t k = 0; k < r.sets.size(); ++k)
    if (r.sets[k].lateral) r.sets[k].lateral = &g.set_envelopes[k];
  for (StateEnvelope& s : r.states) s.lateral = &g.state_envelopes[static_cast<int>(s.state)];
}

ProblemResults results_of(const ProblemInput& in, const Workspace& w) {
  const CapRun* cap = w.cap && w.cap->checked ? w.cap.get() : nullptr;
  if (in.combinations.empty()) {
    ProblemResults r = group_results(w.envelopes);
    r.plan = &w.plan;
    r.cap = cap;
    group3d_results(w, r);
    return r;
  }
  ProblemResults r;
  r.plan = &w.plan;
  r.cap = cap;
  const CombinationEnvelopes& e = w.combinations;
  r.piles = &e.piles, r.lateral = &e.lateral, r.capacities = &e.capacities;
  r.design = &e.design, r.diagrams = e.diagrams.get(), r.cases = w.combination_names.get();
  r.combinations = true;
  bool state[kLimitStates]{};
  for (std::size_t k = 0; k < in.combinations.size(); ++k) {
    const LimitState s = in.combinations[k].state;
    r.sets.push_back({std::to_string(k + 1) + " " + in.combinations[k].name, e.row[k].data(),
                      e.col[k].data(), s, &e.set_piles[k], &e.set_lateral[k]});
    state[static_cast<int>(s)] = true;
  }
  // Where any combination names a limit state, each limit state's envelope
  // (those of no limit state as one of them).
  bool any = false;
  for (int s = 1; s < kLimitStates; ++s) any = any || state[s];
  for (int s = 0; any && s < kLimitStates; ++s)
    if (state[s])
      r.states.push_back({static_cast<LimitState>(s), &e.state_piles[s], &e.state_lateral[s]});
  group3d_results(w, r);
  return r;
}

/// A problem file's problem under its combinations, in place of the three
/// groups.
Outcome analyse_combinations(const ProblemInput& in, const Rules& rules, Workspace& w,
                             CaseWalk* cap) {
  const Problem& p = in.problem;
  const int n = static_cast<int>(in.combinations.size());
  w.combination_cases = std::make_unique<CombinationCases>(in);
  w.combination_names = std::make_unique<CombinationCaseNames>(in, *w.combination_cases);
  pile_group_geometry(p, w.group);
  line_geometry(p, w);
  plan_sections(p, w.group, rules, w.plan);
  w.combinations.diagrams.reset();
  const Outcome r = check_section_order(w.plan);
  if (r != Outcome::kComplete) return r;
  load_resultants(p, w.group, footing_weight(in), w.resultants);
  if (line_refused(w)) return Outcome::kGroupCannotCarry;
  w.combinations.design = DesignEnvelopes{};
  CaseWalks walks;
  // The three-dimensional group first: the walks after it take its piles'
  // forces in place of the rigid cap's.
  const PileReactions* source = nullptr;
  if (w.on_group3d) {
    if (!w.group3d->begin(in, w.group, n, w.combination_cases.get()))
      return Outcome::kGroupCannotCarry;
    walks.push(w.group3d.get());
    source = w.group3d.get();
  }
  std::unique_ptr<DesignWalk> walk;
  const std::vector<DesignSection> design = design_of(in);
  if (!design.empty()) {
    walk = std::make_unique<DesignWalk>(p, w.group, design, n, w.combinations.design, source);
    walks.push(walk.get());
  }
  walks.push(cap);
  PageDiagrams page(rules, p, w.group, n, walks, source);
  const Outcome out = analyse_combinations(in, *w.combination_cases, w.group, w.resultants, w.plan,
                                           rules, engine_of(w), w.envelopes, w.combinations,
                                           walks.empty() ? nullptr : &walks);
  w.combinations.diagrams = page.diagrams;
  if (out == Outcome::kComplete && w.on_group3d && w.group3d->failed())
    return Outcome::kGroupCannotCarry;
  return out;
}

/// A problem file's problem under the groups on the three-dimensional
/// pile group: the group told of every case after the engine.
Outcome group3d_groups(const ProblemInput& in, const Rules& rules, LiveLoadSets& sets, Workspace& w,
                       const FootingWeight& weight, CaseWalks& walks) {
  pile_group_geometry(in.problem, w.group);
  if (!w.group3d->begin(in, w.group, kGroups)) return Outcome::kGroupCannotCarry;
  const Outcome r =
      analyse_read_problem(in.problem, rules, sets, w, &walks, &weight, w.group3d.get());
  if (r == Outcome::kComplete && w.group3d->failed()) return Outcome::kGroupCannotCarry;
  return r;
}

void run_file_problem(const ProblemInput& in, const RunStamp& stamp, const Rules& rules,
                      Workspace& w, ReportFile& out, ResultSink* sink) {
  const Problem& p = in.problem;
  // The file's capacities, or the run's where the file gives none.
  Capacities capacities = in.capacities;
  if (!capacities.any(p.NROW)) capacities.piles = rules.capacity;
  write_page_header(out, stamp, p);
  // Any key of the piles' batter or stiffness: the three-dimensional group.
  w.on_group3d = in.pile_model.any(p.NROW);
  if (w.on_group3d) {
    write_group3d_heading(out);
    if (!w.group3d) w.group3d = std::make_unique<Group3dRun>();
  }
  const std::unique_ptr<CapWalk> cap = cap_walk(in, w);
  w.file_input = w.on_group3d ? nullptr : &in;  // the three-dimensional group has its own way
  Outcome r;
  if (in.combinations.empty()) {
    HeldLiveLoads sets(in.LL);
    w.envelopes.design = DesignEnvelopes{};
    // The three-dimensional group first: the walks after it take its piles'
    // forces in place of the rigid cap's.
    CaseWalks walks;
    const PileReactions* source = w.on_group3d ? w.group3d.get() : nullptr;
    if (w.on_group3d) walks.push(w.group3d.get());
    std::unique_ptr<DesignWalk> walk;
    const std::vector<DesignSection> design = design_of(in);
    if (!design.empty())
      walk = std::make_unique<DesignWalk>(p, w.group, design, kGroups, w.envelopes.design, source);
    walks.push(walk.get());
    walks.push(cap.get());
    const FootingWeight weight = footing_weight(in);
    if (w.on_group3d) {
      r = group3d_groups(in, rules, sets, w, weight, walks);
    } else {
      r = analyse_read_problem(p, rules, sets, w, walks.empty() ? nullptr : &walks, &weight);
    }
    w.envelopes.capacities = capacities;
    column_sizes(in, w.envelopes.design);
  } else {
    r = analyse_combinations(in, rules, w, cap.get());
    w.combinations.capacities = capacities;
    column_sizes(in, w.combinations.design);
  }
  w.file_input = nullptr;
  if (cap && r == Outcome::kComplete) finish_cap(*w.cap);
  write_outcome(r, in, w, out, sink);
  if (r == Outcome::kGroupCannotCarry)
    write_group3d_reason(out, w.line_refusal.empty() ? w.group3d->results().error : w.line_refusal);
}

void run_file_cycle(const ProblemFile& file, const RunStamp& stamp, const Rules& rules,
                    ReportFile& out, ResultSink* sink) {
  auto w = new_workspace(rules);
  for (const ProblemInput& in : file.problems) run_file_problem(in, stamp, rules, *w, out, sink);
}

void run_problem(CardInput& in, const RunStamp& stamp, const Rules& rules, const Word& CTYPE,
                 const Word& DECKID, Workspace& w, ReportFile& out, ResultSink* sink) {
  in.begin_problem(view(w.input.problem.PROBNO));
  w.on_group3d = false;  // a deck's problem: the rigid cap
  write_page_header(out, stamp, w.input.problem);
  const Outcome r = CTYPE == kProblemType && DECKID == kDeckCode ? analyse_problem(in, rules, w)
                                                                 : Outcome::kOutOfOrder;
  w.envelopes.capacities.piles = rules.capacity;
  write_outcome(r, w.input, w, out, sink);
}

bool skip_to_problem_card(CardInput& in, Word& CTYPE, Word& DECKID, Problem& p) {
  // Only the card type is tested: a problem card with another deck code ends the skip and is
  // refused in run_problem.
  do {
    if (!read_problem_card(in, CTYPE, DECKID, p)) return false;
  } while (CTYPE != kProblemType);
  return true;
}

std::unique_ptr<Workspace> new_workspace(const Rules& rules) {
  auto w = std::make_unique<Workspace>();  // value-initialised: all zero
  // The analysis dereferences the engine unchecked, so a workspace made any other way needs one
  // before use.
  w->engine = make_case_engine(rules.engine);
  return w;
}

void run_problems(CardInput& in, const RunStamp& stamp, const Rules& rules, Workspace& w,
                  ReportFile& out, ResultSink* sink) {
  Word CTYPE{};
  Word DECKID{};
  if (!read_problem_card(in, CTYPE, DECKID, w.input.problem)) return;
  do {
    run_problem(in, stamp, rules, CTYPE, DECKID, w, out, sink);
  } while (skip_to_problem_card(in, CTYPE, DECKID, w.input.problem));
}

void run_cycle(CardInput& in, const RunStamp& stamp, const Rules& rules, ReportFile& out,
               ResultSink* sink) {
  auto w = new_workspace(rules);
  run_problems(in, stamp, rules, *w, out, sink);
}

}  // namespace pilefoot
