/*
 * Takes problems one at a time from a card deck or a parsed problem file through geometry, section
 * planning, resultants and case analysis, and writes the results or a message line to the report
 * and the optional sink. Both routes fill a Workspace reused from problem to problem, so diagrams
 * left by an earlier problem are dropped first. The order within a problem matters: geometry feeds
 * the section plan, the plan must pass its check, and the resultants must exist before the cases
 * run. Walks beside the engine collect design sections and diagrams as the cases are done.
 */
#include "run/cycle.h"

#include <memory>

#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/resultants.h"
#include "analysis/sequencer.h"
#include "analysis/walk.h"
#include "model/deck.h"
#include "model/problem.h"
#include "report/combination_results.h"
#include "report/page.h"
#include "report/results.h"

namespace pilefoot {
namespace {

/// The live-load sets of a problem, read from the deck as they fall due.
class DeckLiveLoads : public LiveLoadSets {
 public:
  DeckLiveLoads(CardInput& in, int NCOL) : in_(in), NCOL_(NCOL) {}
  // The set number is not used: each call takes the next cards of the deck, so the sets must be
  // asked for in deck order.
  Outcome read(int, ColumnLoads& LL) override { return read_load_set(in_, '7', NCOL_, LL); }

 private:
  CardInput& in_;
  int NCOL_;
};

Outcome analyse_problem(CardInput& in, const Rules& rules, Workspace& w) {
  const Outcome r = read_problem_cards(in, w.problem);
  if (r != Outcome::kComplete) return r;
  // Built only now because NCOL comes from the cards just read.
  DeckLiveLoads sets(in, w.problem.NCOL);
  return analyse_read_problem(rules, sets, w);
}

/// The results of a problem, or the message line that says why there are
/// none, in the report and to the sink.
void write_outcome(Outcome r, const Workspace& w, ReportFile& out, ResultSink* sink) {
  // Either branch tells the sink once, so a part writer's count of problems told matches the
  // problems that reach here.
  if (r == Outcome::kComplete) {
    write_results(out, w.problem, w.envelopes);
    if (sink) sink->analysed(w.problem, w.envelopes);
  } else {
    write_message(out, r);
    if (sink) sink->abandoned(w.problem, r);
  }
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

/// The design sections a problem file's problem asks for.
/// The page's diagrams, where the run writes the page: a walk beside the
/// engine into `diagrams`, for `sets` groups or combinations.
struct PageDiagrams {
  // `walks` gets a raw pointer, so this object must outlive the analysis that uses `walks`. The
  // diagrams are shared instead, so that the envelopes can keep them once this object is gone.
  // With diagrams off, both pointers stay null.
  PageDiagrams(const Rules& rules, const Problem& p, const PileGroup& g, int sets,
               CaseWalks& walks) {
    if (!rules.diagrams) return;
    diagrams = std::make_shared<Diagrams>();
    walk = std::make_unique<DiagramWalk>(p, g, sets, *diagrams);
    walks.push(walk.get());
  }
  std::shared_ptr<Diagrams> diagrams;
  std::unique_ptr<DiagramWalk> walk;
};

/// The columns' sizes, for the page to draw them.
void column_sizes(const FileProblem& fp, DesignEnvelopes& design) {
  std::copy(std::begin(fp.BX), std::end(fp.BX), std::begin(design.BX));
  std::copy(std::begin(fp.BY), std::end(fp.BY), std::begin(design.BY));
}

std::vector<DesignSection> design_of(const FileProblem& fp) {
  DesignInput in;
  std::copy(std::begin(fp.BX), std::end(fp.BX), std::begin(in.BX));
  std::copy(std::begin(fp.BY), std::end(fp.BY), std::begin(in.BY));
  in.DEPTH = fp.DEPTH;
  return design_sections(fp.problem, in);
}

}  // namespace

Outcome analyse_read_problem(const Rules& rules, LiveLoadSets& sets, Workspace& w, CaseWalk* walk) {
  const Problem& p = w.problem;
  // Dropped before the early return, so that a problem refused by the section check does not show
  // the diagrams of the one before.
  w.envelopes.diagrams.reset();
  pile_group_geometry(p, w.group);
  plan_sections(p, w.group, rules, w.plan);
  const Outcome r = check_section_order(w.plan);
  if (r != Outcome::kComplete) return r;
  load_resultants(p, w.group, w.resultants);
  // Besides the engine: the design sections, and the page's diagrams.
  CaseWalks walks;
  walks.push(walk);
  PageDiagrams page(rules, p, w.group, kGroups, walks);
  GroupWalk observer(walks, w.resultants);
  const Outcome out = analyse_cases(p, w.group, w.resultants, w.plan, rules, sets, *w.engine,
                                    w.envelopes, walks.empty() ? nullptr : &observer);
  w.envelopes.diagrams = page.diagrams;
  return out;
}

void run_file_problem(const FileProblem& fp, const RunStamp& stamp, const Rules& rules,
                      Workspace& w, ReportFile& out, ResultSink* sink) {
  w.problem = fp.problem;
  // The file's capacities, or the run's where the file gives none.
  Capacities capacities = fp.capacities;
  if (!capacities.any(fp.problem.NROW)) capacities.piles = rules.capacity;
  write_page_header(out, stamp, w.problem);
  const std::vector<DesignSection> design = design_of(fp);
  if (fp.combinations.empty()) {
    HeldLiveLoads sets(fp.LL);
    // Reset before the walk is given it to fill; a problem without design sections would otherwise
    // keep those of the last one.
    w.envelopes.design = DesignEnvelopes{};
    std::unique_ptr<DesignWalk> walk;
    if (!design.empty())
      walk = std::make_unique<DesignWalk>(w.problem, w.group, design, kGroups, w.envelopes.design);
    const Outcome r = analyse_read_problem(rules, sets, w, walk.get());
    w.envelopes.capacities = capacities;
    column_sizes(fp, w.envelopes.design);
    write_outcome(r, w, out, sink);
    return;
  }
  // Under its combinations, in place of the three groups.
  const Problem& p = w.problem;
  // The combinations are the sets here, so the walks are sized by their number: five combinations
  // give n = 5, whatever kGroups is.
  const int n = static_cast<int>(fp.combinations.size());
  pile_group_geometry(p, w.group);
  plan_sections(p, w.group, rules, w.plan);
  Outcome r = check_section_order(w.plan);
  // Reset outside the success branch, so that a refused plan leaves no earlier diagrams behind.
  w.combinations.diagrams.reset();
  if (r == Outcome::kComplete) {
    load_resultants(p, w.group, w.resultants);
    w.combinations.design = DesignEnvelopes{};
    CaseWalks walks;
    std::unique_ptr<DesignWalk> walk;
    if (!design.empty()) {
      walk = std::make_unique<DesignWalk>(p, w.group, design, n, w.combinations.design);
      walks.push(walk.get());
    }
    PageDiagrams page(rules, p, w.group, n, walks);
    // No GroupWalk here: the analysis takes the walks directly.
    r = analyse_combinations(p, fp.LL, fp.combinations, w.group, w.resultants, w.plan, rules,
                             *w.engine, w.envelopes, w.combinations,
                             walks.empty() ? nullptr : &walks);
    w.combinations.diagrams = page.diagrams;
  }
  // A refused plan and an analysis that failed both end here, and write_outcome takes its message
  // branch.
  if (r != Outcome::kComplete) {
    write_outcome(r, w, out, sink);
    return;
  }
  w.combinations.capacities = capacities;
  column_sizes(fp, w.combinations.design);
  write_combination_results(out, p, fp.combinations, w.combinations);
  if (sink) sink->analysed_combinations(p, fp.combinations, w.combinations);
}

void run_file_cycle(const ProblemFile& file, const RunStamp& stamp, const Rules& rules,
                    ReportFile& out, ResultSink* sink) {
  // One workspace serves the whole file, so the engine is made once.
  auto w = new_workspace(rules);
  for (const FileProblem& fp : file.problems) run_file_problem(fp, stamp, rules, *w, out, sink);
}

void run_problem(CardInput& in, const RunStamp& stamp, const Rules& rules, const Word& CTYPE,
                 const Word& DECKID, Workspace& w, ReportFile& out, ResultSink* sink) {
  in.begin_problem(view(w.problem.PROBNO));
  // Written before the identity test, so a card that fails it still gets a page header, followed
  // by the kOutOfOrder message. The cards after it are left unread for skip_to_problem_card to
  // pass over.
  write_page_header(out, stamp, w.problem);
  const Outcome r = CTYPE == kProblemType && DECKID == kDeckCode ? analyse_problem(in, rules, w)
                                                                 : Outcome::kOutOfOrder;
  w.envelopes.capacities.piles = rules.capacity;
  write_outcome(r, w, out, sink);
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
  // The first card goes to run_problem whatever its type, so a deck that opens with the wrong card
  // is reported rather than skipped.
  if (!read_problem_card(in, CTYPE, DECKID, w.problem)) return;
  do {
    run_problem(in, stamp, rules, CTYPE, DECKID, w, out, sink);
  } while (skip_to_problem_card(in, CTYPE, DECKID, w.problem));
}

void run_cycle(CardInput& in, const RunStamp& stamp, const Rules& rules, ReportFile& out,
               ResultSink* sink) {
  auto w = new_workspace(rules);
  run_problems(in, stamp, rules, *w, out, sink);
}

}  // namespace pilefoot
