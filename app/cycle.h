#ifndef PILEFOOT_APP_CYCLE_H_
#define PILEFOOT_APP_CYCLE_H_

// The problem cycle: for every problem card the page header and the title,
// the identity test, the problem run, and the skip to the next problem card.

#include <string_view>

#include "analysis/rules.h"
#include "model/deck.h"
#include "model/model.h"
#include "recio/card_input.h"
#include "recio/clock.h"
#include "recio/report_file.h"

namespace pilefoot {

/// Told of every problem the cycle ends: analysed, or with the message line
/// that abandoned or refused it.
class ProblemListener {
 public:
  virtual ~ProblemListener() = default;
  virtual void analysed(const Model& m) = 0;
  virtual void abandoned(const Model& m, std::string_view message) = 0;
};

/// The message line of a problem that ends with `r` (not kComplete).
std::string_view message_text(Outcome r);

/// Processes the problems of the deck until it ends.
void run_cycle(CardInput& in, ReportFile& out, const RunStamp& stamp, const Rules& rules,
               Model& m, ProblemListener* listener = nullptr);

}  // namespace pilefoot

#endif  // PILEFOOT_APP_CYCLE_H_
