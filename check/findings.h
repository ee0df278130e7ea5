#ifndef PILEFOOT_CHECK_FINDINGS_H_
#define PILEFOOT_CHECK_FINDINGS_H_

// What --check prints: the echo of what was read, and the findings, each
// in the form editors and terminals recognise,
//   INPUT:LINE:COLUMN: error|warning|note: message
// A finding about a card is printed right after that card's echo line.
// A primary finding names the fields it finds wrong; the findings after it
// about those fields follow from it and are folded into it, "(3 further
// findings follow from this)".  The last line sums up what was printed.

#include <cstdio>
#include <string>
#include <vector>

#include "model/place.h"
#include "model/problem_input.h"

namespace pilefoot {

enum class Severity { kError, kWarning, kNote };

/// The fields a finding is about.
using About = std::vector<FieldId>;

class Findings {
 public:
  /// Findings about `input` (the name they start with), printed to `out`;
  /// `out` null: kept, for a test to read with text().
  Findings(std::string input, std::FILE* out) : input_(std::move(input)), out_(out) {}

  /// A finding at `at` (line 0: about the input as a whole), about the
  /// fields `about`: folded into a primary finding that found one wrong.
  /// False where it was folded.
  bool add(Place at, Severity s, const std::string& message, const About& about = {});
  /// A primary finding: the fields `wrong` explain the findings about them
  /// that follow, up to the end of the problem.
  /// False where it was itself folded into an earlier one.
  bool primary(Place at, Severity s, const std::string& message, const About& wrong);
  /// The last primary finding, if one is open, explains the findings
  /// about `field` too.
  void also_wrong(FieldId field) {
    if (!folds_.empty()) folds_.back().wrong.push_back(field);
  }
  /// The end of a problem: its folds are closed and what they held printed.
  void end_problem();
  /// The last line: "3 warnings, 1 error", "no findings".
  void summary();
  /// A line of the echo; the findings added next are printed after it.
  void echo(std::string line);
  /// The echo line being held, to add to.
  std::string& pending() { return echo_; }
  /// Takes back the last `n` findings added (and not folded) since the
  /// echo line.
  void drop(int n);
  /// Prints what is held.
  void flush();

  /// Warnings and errors so far (notes are not counted).
  int warnings() const { return warnings_; }
  /// Everything printed, where there is no `out`.
  const std::string& text() const { return text_; }
  const std::string& input() const { return input_; }

 private:
  void print(const std::string& line);
  void emit(const std::string& line);
  /// The open primary that `about` follows from, else -1.
  int follows(const About& about) const;

  /// A primary finding of the problem: the fields it found wrong, the
  /// findings folded into it.
  struct Fold {
    About wrong;
    int folded = 0;
  };

  std::string input_;
  std::FILE* out_;
  std::string echo_;
  /// A finding's line, held to follow the echo line.
  struct Held {
    std::string line;
    Severity severity;
    int fold;  ///< the primary it is, else -1
  };
  std::vector<Held> held_;
  int warnings_ = 0;
  int printed_[3]{};                     ///< errors, warnings and notes printed
  std::vector<Fold> folds_;              ///< the problem's primaries
  std::vector<std::string> held_lines_;  ///< printed once the problem's folds close
  std::string text_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_FINDINGS_H_
