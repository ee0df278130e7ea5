#ifndef PILEFOOT_REPORT_HTML_H_
#define PILEFOOT_REPORT_HTML_H_

// The results as one self-contained HTML page for the whole run: for every
// problem a summary of what governs, the plan of the footing and the
// envelope diagrams as inline SVG, and the three tables of the report with
// the governing case of every value.  No external file, font or script; a
// print style sheet puts one problem on a landscape page.

#include <cstdio>
#include <functional>
#include <string>

#include "analysis/envelopes.h"
#include "model/outcome.h"
#include "model/problem.h"
#include "recio/clock.h"
#include "recio/unit_numbers.h"
#include "report/figures.h"
#include "report/sink.h"
#include "report/spool.h"
#include "report/text_output.h"

namespace pilefoot {

/// How the page names a problem's cases (the groups' codes, or the codes of
/// its combinations), and its values and their units.
struct CaseNames {
  std::function<std::string(int)> text;   ///< "1/3/0", as the tables write a case
  std::function<std::string(int)> words;  ///< "Group I, live-load set 3"
  /// A force or a moment as the page shows it: whole pounds as the report
  /// rounds them, or with decimals in a problem file's other units; its
  /// thousands grouped.
  std::function<std::string(float)> number = [](float v) { return page_number(v, 0); };
  std::string force = "lb", moment = "lb-ft", length = "ft";  ///< the units' names
};

class HtmlWriter : public OutputSink {
 public:
  static constexpr int kUnit = kPageUnit;

  /// Writes to `stream`, which the program does not own; `name` is the file
  /// name diagnostics show.
  HtmlWriter(std::FILE* stream, std::string name);
  /// Writes to the file `name`, opened by open().
  explicit HtmlWriter(std::string name);
  /// Opens the file as a report is opened (OutputFile).  False, with errno
  /// set, on failure.
  bool open() { return file_.open(); }

  /// The deck and the run's date and time, for the page's heading.
  void begin_run(const std::string& deck, const RunStamp& stamp) override;

  void analysed(const Problem& p, const Envelopes& e) override;
  void analysed_combinations(const Problem& p, const std::vector<Combination>& c,
                             const CombinationEnvelopes& e) override;
  void set_units(UnitSystem units) override { units_ = units; }
  /// A closing section saying where the run stopped and why.
  void stopped(int status, const std::string& why) override;
  void abandoned(const Problem& p, Outcome why) override;

  /// Ends the page: with `keep` (the report got its records) it takes the
  /// place of a file it replaces; without, that file stays as it was.
  /// Throws RecordError on a refused write.
  void finish(bool keep) override;
  /// Removes a page this run created, when the run cannot start.
  void discard() override { file_.discard(); }

  std::unique_ptr<OutputSink> part_writer(int before) const override;
  PartText take_part() override;
  void append_part(const PartText& part, int problems) override;

 private:
  /// The page's head, written when the page ends.
  void head(Markup& m) const;
  /// The contents: a line for each problem, linked to it.
  void contents(Markup& m);
  void begin_problem(const Problem& p);
  /// Moves the page's text aside once it holds a block; throws RecordError
  /// on a refused write.
  void spill();
  /// What `spool` kept, into the page; throws RecordError on a refused
  /// read or write.
  void write_out(Spool& spool);
  /// One analysed problem: its summary, plan, diagrams and tables, its cases
  /// named by `names`.
  /// The problem in the file's units: its lengths, forces and moments
  /// converted, then drawn and tabled as they are.
  void converted_page(const Problem& p, const PileEnvelope& piles, const LateralEnvelope& lateral,
                      const Capacities& capacities, const DesignEnvelopes& design,
                      const std::vector<EnvelopeSet>& sets, CaseNames names,
                      const Diagrams* diagrams);
  void problem_page(const Problem& p, const PileEnvelope& piles, const LateralEnvelope& lateral,
                    const Capacities& capacities, const DesignEnvelopes& design,
                    const std::vector<EnvelopeSet>& sets, const CaseNames& names,
                    const Diagrams* diagrams);

  TextOutput file_;
  /// The problems' sections and the contents' lines, kept aside until the
  /// page ends: the contents come first on the page.
  Spool body_, index_;
  bool part_ = false;  ///< a part writer: its text stays in memory
  std::string deck_;
  std::string stamp_;
  bool finished_ = false;
  int problem_ = 0;
  bool stopped_ = false;  ///< the page ends where the run stopped
  UnitSystem units_ = UnitSystem::kFtLb;
};

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_HTML_H_
