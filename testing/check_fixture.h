#ifndef PILEFOOT_TESTING_CHECK_FIXTURE_H_
#define PILEFOOT_TESTING_CHECK_FIXTURE_H_

// A problem file's first problem read and run as --check runs it, for the
// tests of each of the check's concerns: its context, its results, and a
// Findings that keeps what it is told.

#include <memory>
#include <string>

#include "analysis/problem_results.h"
#include "check/context.h"
#include "check/findings.h"
#include "model/problem_file.h"
#include "recio/clock.h"
#include "recio/report_file.h"
#include "run/cycle.h"

namespace pilefoot::testing {

class CheckedFile {
 public:
  explicit CheckedFile(const std::string& text, Rules rules = {}) : rules_(rules) {
    const auto found = read_problem_file(text, file_);
    for (const FileFinding& f : found) errors_ += f.message + "\n";
    if (file_.problems.empty()) return;
    w_ = new_workspace(rules_);
    report_.to_memory(&report_text_, false);
    run_file_problem(file_.problems[0], run_stamp(0), rules_, *w_, report_, nullptr);
  }

  /// The reader's findings; "" for a file that reads.
  const std::string& errors() const { return errors_; }
  const ProblemInput& in() const { return file_.problems[0]; }
  CheckContext context() const { return {in(), *w_, rules_, file_.units, true}; }
  ProblemResults results() const { return results_of(in(), *w_); }
  /// What `check` says of the problem, its findings one a line.
  template <class Check>
  std::string findings(const Check& check) const {
    Findings out("t.toml", nullptr);
    check(context(), out);
    out.flush();
    return out.text();
  }

 private:
  Rules rules_;
  ProblemFile file_;
  std::string errors_;
  std::unique_ptr<Workspace> w_;
  ReportFile report_;
  std::string report_text_;
};

/// A problem file of one problem: a footing 10 by 4 ft, two rows of two
/// piles, one column; `footing`, `column`, `rows` and `rest` replace or add
/// to its parts.
inline std::string small_file(const std::string& footing = "", const std::string& rest = "",
                              const std::string& units = "ft-lb") {
  return "units = \"" + units + "\"\n" +  // line 1
         "[[problem]]\n"                  // 2
         "number = \"7\"\n"               // 3
         "[problem.footing]\n"            // 4
         "length = 10.0\n"                // 5
         "width = 4.0\n"                  // 6
         "thickness = 2.0\n"              // 7
         "y_offset = 2.0\n" +             // 8
         footing +
         "[[problem.column]]\n"
         "x = 5.0\n"
         "[[problem.row]]\n"
         "x = 2.0\n"
         "piles = [-1.5, 1.5]\n"
         "[[problem.row]]\n"
         "x = 8.0\n"
         "piles = [-1.5, 1.5]\n"
         "[problem.dead]\n"
         "P = [100000]\n" +
         rest;
}

}  // namespace pilefoot::testing

#endif  // PILEFOOT_TESTING_CHECK_FIXTURE_H_
