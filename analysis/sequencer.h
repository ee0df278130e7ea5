#ifndef PILEFOOT_ANALYSIS_SEQUENCER_H_
#define PILEFOOT_ANALYSIS_SEQUENCER_H_

#include "analysis/rules.h"
#include "analysis/walk.h"
#include "model/deck.h"
#include "model/model.h"
#include "recio/card_input.h"

namespace pilefoot {

/// Called after every case has run its pile reactions and its walk; a hook
/// for tests that follow the cases one by one.
using CaseObserver = void (*)(const Model&, void* context);

/// Runs every load case of the problem: the Group II cases, then for each
/// live-load set (its cards 7 read from `in` when it is due) its Group I case
/// and its Group III cases.  kOutOfOrder abandons the problem.
/// `plan` holds the sections of the problem's footing.
/// Unless `rules.legacy_sections`, the first case run sets the pile envelope.
Outcome analyse_cases(CardInput& in, Model& m, const SectionPlan& plan, const Rules& rules,
                      Word& CTYPE, CaseObserver observe = nullptr, void* context = nullptr);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_SEQUENCER_H_
