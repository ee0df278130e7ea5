/*
 * Notes where a problem's report would differ from one made under the legacy rules. It plans the
 * sections again with the legacy flag reversed, compares the two plans as text, then scans the
 * pile envelopes for extremes outside the start values.
 */
#include "check/archived.h"

namespace pilefoot {

std::string sections_text(const SectionPlan& plan) {
  std::string s;
  for (int k = 0; k < plan.count; ++k) {
    const Section& c = plan.at[k];
    if (k) s += ' ';
    // A section that is both a row and a column passes all three tests: row 2 with column 2 gives
    // "R2+C2".
    if (c.KIND != kColumn) s.append("R").append(std::to_string(c.IROW));
    if (c.KIND == kRowAndColumn) s += '+';
    if (c.KIND != kRow) s.append("C").append(std::to_string(c.JCOL));
  }
  return s;
}

void check_archived(const CheckContext& c, const ProblemResults& r, Findings& out) {
  const Problem& p = c.p();
  const Place at = c.at().problem();
  // The run's sections are one of the two; the other is planned here.
  SectionPlan other;
  plan_sections(p, c.w.group, Rules{!c.rules.legacy_sections, {}}, other);
  const SectionPlan& now = c.rules.legacy_sections ? other : c.w.plan;
  const SectionPlan& archived = c.rules.legacy_sections ? c.w.plan : other;
  const std::string a = sections_text(now), b = sections_text(archived);
  // A legacy plan out of order is worth a note even if both texts are equal.
  const bool refused = check_section_order(archived) != Outcome::kComplete;
  if (a != b || refused)
    out.add(at, Severity::kNote,
            "the report of problem " + c.problem_name() +
                " differs from an archived one (--legacy-sections): the sections along the "
                "footing are " +
                a + ", where the original stepping " +
                (refused ? "refused it as out of order" : "took the sections " + b));
  // One such pile is enough, so both loops stop at the first.
  bool beyond = false;
  for (int i = 1; i <= p.NROW && !beyond; ++i)
    for (int j = 1; j <= p.NPILE[i] && !beyond; ++j)
      beyond = r.piles->KMAX[i][j] &&
               (r.piles->PMAX[i][j] < kPMAXStart || r.piles->PMIN[i][j] > kPMINStart);
  if (beyond)
    out.add(at, Severity::kNote,
            "problem " + c.problem_name() +
                " has piles whose loads all lie beyond 999,999: an archived report "
                "(--legacy-sections) prints the start value there with case 0 0 0");
}

}  // namespace pilefoot
