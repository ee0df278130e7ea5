#ifndef PILEFOOT_REPORT_SINK_H_
#define PILEFOOT_REPORT_SINK_H_

#include <memory>
#include <string>
#include <vector>

#include "analysis/problem_results.h"
#include "model/outcome.h"
#include "model/problem_input.h"
#include "model/units.h"
#include "recio/clock.h"

namespace pilefoot {

/// An output besides the printed report, told of every problem the run
/// ends: analysed, or abandoned or refused with the outcome that says why.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  /// A problem analysed, under the groups or under its combinations.
  virtual void analysed(const ProblemInput& in, const ProblemResults& r) = 0;
  virtual void abandoned(const ProblemInput& in, Outcome why) = 0;
};

/// What a part writer wrote: its text, and the lines it adds to the
/// output's index (the page's contents).
struct PartText {
  std::string text, index;
};

/// An output of its own beside the report (the CSV, the HTML page).
class OutputSink : public ResultSink {
 public:
  /// The run begins: the deck's name and the run's date and time.
  virtual void begin_run(const std::string& deck, const RunStamp& stamp) {
    (void)deck;
    (void)stamp;
  }
  /// The run stopped on a fatal condition: `status` and what the
  /// diagnostic says, which the output keeps as its last word so that it
  /// does not look complete.
  virtual void stopped(int status, const std::string& why) {
    (void)status;
    (void)why;
  }
  /// The problems' unit system, which the output speaks (the deck's own
  /// unless a problem file names another).
  virtual void set_units(UnitSystem units) { (void)units; }
  /// Ends the output: with `keep` (the report got its records) it takes the
  /// place of a file it replaces; without, that file stays as it was.
  /// Throws RecordError on a refused write.  Once finished, the output is
  /// closed and finishing it again does nothing.
  virtual void finish(bool keep) = 0;
  /// Removes what this run created, when the run cannot start.
  virtual void discard() = 0;

  /// A writer of this output for a part of the run written apart, on
  /// another thread: it writes to memory what this one would write for the
  /// problems after the first `before`.
  virtual std::unique_ptr<OutputSink> part_writer(int before) const = 0;
  /// What a part writer wrote, taken from it.
  virtual PartText take_part() = 0;
  /// Adds, in order, what a part writer wrote that was told of `problems`
  /// problems.
  virtual void append_part(const PartText& part, int problems) = 0;
};

/// Tells every sink of a list, in order.
class Sinks : public ResultSink {
 public:
  explicit Sinks(std::vector<OutputSink*> list) : list_(std::move(list)) {}
  void analysed(const ProblemInput& in, const ProblemResults& r) override {
    for (OutputSink* s : list_) s->analysed(in, r);
  }
  void abandoned(const ProblemInput& in, Outcome why) override {
    for (OutputSink* s : list_) s->abandoned(in, why);
  }

 private:
  std::vector<OutputSink*> list_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_SINK_H_
