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
#include "report/page_tables.h"
#include "report/sink.h"
#include "report/spool.h"
#include "report/text_output.h"

namespace pilefoot {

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

  void analysed(const ProblemInput& in, const ProblemResults& r) override;
  void set_units(UnitSystem units) override { units_ = units; }
  /// A closing section saying where the run stopped and why.
  void stopped(int status, const std::string& why) override;
  void abandoned(const ProblemInput& in, Outcome why) override;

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
  /// named by `names`, its values in the page's units.
  void problem_page(const ProblemInput& in, const Problem& p, const ProblemResults& r,
                    const PageNames& names);
  /// The print's header of problem `p`: its number, title and the run's
  /// date on every printed page of it.
  void print_header(Markup& m, const Problem& p) const;
  /// The problem and its results converted to a problem file's units, then
  /// drawn and tabled as they are.
  void converted_page(const ProblemInput& in, const ProblemResults& r, PageNames names);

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
