#ifndef PILEFOOT_CHECK_FINDINGS_H_
#define PILEFOOT_CHECK_FINDINGS_H_

// What --check prints: the echo of what was read, and the findings, each
// in the form editors and terminals recognise,
//   INPUT:LINE:COLUMN: error|warning|note: message
// A finding about a card is printed right after that card's echo line.

#include <cstdio>
#include <string>
#include <vector>

#include "model/place.h"

namespace pilefoot {

enum class Severity { kError, kWarning, kNote };

class Findings {
 public:
  /// Findings about `input` (the name they start with), printed to `out`;
  /// `out` null: kept, for a test to read with text().
  Findings(std::string input, std::FILE* out) : input_(std::move(input)), out_(out) {}

  /// A finding at `at` (line 0: about the input as a whole).
  void add(Place at, Severity s, const std::string& message);
  /// A line of the echo; the findings added next are printed after it.
  void echo(std::string line);
  /// The echo line being held, to add to.
  std::string& pending() { return echo_; }
  /// Takes back the last `n` findings added since the echo line.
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

  std::string input_;
  std::FILE* out_;
  std::string echo_;
  std::vector<std::pair<std::string, bool>> held_;  ///< a finding's line, and whether it counts
  int warnings_ = 0;
  std::string text_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_CHECK_FINDINGS_H_
