#ifndef PILEFOOT_RUN_CYCLE_H_
#define PILEFOOT_RUN_CYCLE_H_

// The problem cycle: for every problem card the page header and the title,
// the identity test, the problem's reading and analysis, its report, and
// the skip to the next problem card.

#include "analysis/cap_walk.h"
#include "analysis/case_names.h"
#include "analysis/combinations.h"
#include "analysis/engine.h"
#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/group3d_run.h"
#include "analysis/pile_line.h"
#include "analysis/resultants.h"
#include "analysis/rules.h"
#include "analysis/sequencer.h"
#include "analysis/walk.h"
#include "model/problem.h"
#include "model/problem_file.h"
#include "model/problem_input.h"
#include "recio/card_input.h"
#include "recio/clock.h"
#include "recio/report_file.h"
#include "report/sink.h"

namespace pilefoot {

/// Everything one problem fills, allocated once for a run (or a thread):
/// each problem overwrites what it uses.
struct Workspace {
  ProblemInput input;  ///< the problem: a deck's cards are read into input.problem
  PileGroup group;
  Resultants resultants;
  SectionPlan plan;
  Envelopes envelopes;
  CombinationEnvelopes combinations;  ///< a problem file's problem with combinations
  std::unique_ptr<CaseEngine> engine;
  /// The cases of the combinations of the problem being run, and their names.
  std::unique_ptr<CombinationCases> combination_cases;
  std::unique_ptr<CombinationCaseNames> combination_names;
  /// The three-dimensional pile group, made when a problem first asks for
  /// it; `on_group3d` while the problem being run is analysed on it.
  std::unique_ptr<Group3dRun> group3d;
  bool on_group3d = false;
  std::unique_ptr<CapRun> cap;  ///< the cap's checks, once a problem asks for them
  /// A problem file's problem on the rigid cap, being run: its piles on one
  /// line are analysed as a line (`line`), or the problem is refused for
  /// `line_refusal`.
  const ProblemInput* file_input = nullptr;
  PileLine line;
  std::string line_refusal;
};

/// A workspace all zero, as at the start of a run, with the engine the
/// rules name.
std::unique_ptr<Workspace> new_workspace(const Rules& rules);

/// One problem, its problem card just read into `w.input.problem` (`CTYPE` and
/// `DECKID` its columns 1 and 2-4): the page header, the identity test, the
/// reading and the analysis, then the results or the message line.
void run_problem(CardInput& in, const RunStamp& stamp, const Rules& rules, const Word& CTYPE,
                 const Word& DECKID, Workspace& w, ReportFile& out, ResultSink* sink);

/// The live-load sets of a problem file (or of a deck read ahead), all read
/// with the problem: set k at LL[k - 1].
class HeldLiveLoads : public LiveLoadSets {
 public:
  explicit HeldLiveLoads(const std::vector<ColumnLoads>& LL) : LL_(LL) {}
  Outcome read(int LLSET, ColumnLoads& LL) override {
    LL = LL_[LLSET - 1];
    return Outcome::kComplete;
  }

 private:
  const std::vector<ColumnLoads>& LL_;
};

/// The analysis of problem `p` under the groups, read whole but for the
/// live-load sets, which `sets` gives as the cases reach them.  `walk`, if
/// given, is told of every case (the design sections); the page's diagrams
/// are evaluated too where `rules.diagrams`.  The footing weighs as a
/// deck's, or as `weight` says.  With `source` (a walk told of each case
/// first), the diagrams take its piles' forces.
Outcome analyse_read_problem(const Problem& p, const Rules& rules, LiveLoadSets& sets, Workspace& w,
                             CaseWalk* walk = nullptr, const FootingWeight* weight = nullptr,
                             const PileReactions* source = nullptr);

/// One problem of a problem file: the page header, the analysis, then the
/// results or the message line, as for a deck's problem.
void run_file_problem(const ProblemInput& in, const RunStamp& stamp, const Rules& rules,
                      Workspace& w, ReportFile& out, ResultSink* sink);

/// The results of the problem last analysed in `w`, in their one shape:
/// under the groups, or under `in`'s combinations where it has any.
ProblemResults results_of(const ProblemInput& in, const Workspace& w);

/// Every problem of a problem file, in order.
void run_file_cycle(const ProblemFile& file, const RunStamp& stamp, const Rules& rules,
                    ReportFile& out, ResultSink* sink = nullptr);

/// Passes over cards up to the next problem card, read into `p`; false at
/// the end of the deck.
bool skip_to_problem_card(CardInput& in, Word& CTYPE, Word& DECKID, Problem& p);

/// The problem loop, which one thread and each part of a threaded run share:
/// the problems of `in` until it ends, in the workspace `w`; every
/// problem's results also go to `sink`, if any.
void run_problems(CardInput& in, const RunStamp& stamp, const Rules& rules, Workspace& w,
                  ReportFile& out, ResultSink* sink);

/// Processes the problems of the deck until it ends, in a workspace of its
/// own; every problem's results also go to `sink`, if any.
void run_cycle(CardInput& in, const RunStamp& stamp, const Rules& rules, ReportFile& out,
               ResultSink* sink = nullptr);

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_CYCLE_H_
