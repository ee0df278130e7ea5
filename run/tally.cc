/*
 * Counts a run's problems by outcome and words the totals as one closing line. Each problem adds
 * to one of analysed, refused or abandoned, and an analysed one may also add to the two value
 * counts. A part's tally leaves as text through take_part and is summed into another by
 * append_part, so both must keep the same five numbers in the same order.
 */
#include "run/tally.h"

#include <cstdio>

#include "report/value_flags.h"

namespace pilefoot {

void Tally::analysed(const ProblemInput& in, const ProblemResults& r) {
  ++counts.analysed;
  const ValueFlags f = value_flags(in.problem, r);
  // The comparison adds 0 or 1: a problem with 40 such values counts once, and one with both kinds
  // raises both counts.
  counts.wide += f.wide > 0;
  counts.not_numbers += f.not_numbers > 0;
}

void Tally::abandoned(const ProblemInput&, Outcome why) {
  if (why == Outcome::kOutOfOrder)
    ++counts.abandoned;
  else
    ++counts.refused;
}

std::unique_ptr<OutputSink> Tally::part_writer(int) const { return std::make_unique<Tally>(); }

// A part's counts travel as text, the one thing a part hands over.
PartText Tally::take_part() {
  const Counts& c = counts;
  PartText part{std::to_string(c.analysed) + " " + std::to_string(c.refused) + " " +
                    std::to_string(c.abandoned) + " " + std::to_string(c.wide) + " " +
                    std::to_string(c.not_numbers),
                {}};
  // Back to zero, so that a second take does not hand over the same problems again.
  counts = Counts{};
  return part;
}

void Tally::append_part(const PartText& part, int) {
  Counts c;
  // Text that does not give all five numbers adds nothing, rather than a partial count.
  if (std::sscanf(part.text.c_str(), "%d %d %d %d %d", &c.analysed, &c.refused, &c.abandoned,
                  &c.wide, &c.not_numbers) != 5)
    return;
  counts.analysed += c.analysed;
  counts.refused += c.refused;
  counts.abandoned += c.abandoned;
  counts.wide += c.wide;
  counts.not_numbers += c.not_numbers;
}

namespace {

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string summary_line(const Counts& c, const RunEnd& end) {
  std::string s = "pilefoot: " + counted(c.problems(), "problem", "problems");
  std::string kinds;
  const auto add = [&](int n, const char* what) {
    // Only the first kind is shown at zero: 0, 2, 0 gives ": 0 analysed, 2 refused".
    if (n == 0 && !kinds.empty()) return;
    kinds += (kinds.empty() ? ": " : ", ") + std::to_string(n) + " " + what;
  };
  if (c.problems()) {
    add(c.analysed, "analysed");
    add(c.refused, "refused");
    add(c.abandoned, "abandoned");
  }
  s += kinds;
  if (c.wide) s += "; " + std::to_string(c.wide) + " with asterisks";
  if (c.not_numbers) s += "; " + std::to_string(c.not_numbers) + " with NaN or Inf";
  if (end.errors) s += "; " + counted(end.errors, "error", "errors") + " in the input";
  if (end.warnings) s += "; " + counted(end.warnings, "warning", "warnings");
  if (end.status == kStrictStatus)
    s += "; status 3 (--strict)";
  else if (end.status)
    s += "; stopped with status " + std::to_string(end.status);
  if (end.written.empty()) return s + "; nothing written";
  s += "; wrote ";
  for (std::size_t k = 0; k < end.written.size(); ++k) s += (k ? ", " : "") + end.written[k];
  return s;
}

}  // namespace pilefoot
