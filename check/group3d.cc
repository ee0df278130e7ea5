#include "check/group3d.h"

#include <string>

namespace pilefoot {
namespace {

/// The place of the piles' keys: [problem.piles] where it stands, else the
/// problem.
Place piles_place(const CheckContext& c) { return c.at().place(FieldId::kPilesTable); }

}  // namespace

void check_group3d(const CheckContext& c, const ProblemResults& r, Findings& out) {
  if (!r.group3d) return;
  const Group3dResults& g = *r.group3d;
  const Place at = piles_place(c);
  for (const std::string& m : g.unsupported)
    out.add(at, Severity::kNote,
            "the pile group gives " + m + " (the cases here do not load it that way)");
  for (int code : g.governing_dropped())
    out.add(at, Severity::kNote,
            "in " + r.cases->words(code) +
                ", a case that governs, the piles that take no "
                "tension were pulled and left the group: dropped: " +
                g.pile_names(g.dropped.at(code)));
  if (g.pass_bound > 1)
    out.add(at, Severity::kNote,
            "the three-dimensional pile group took at most " + std::to_string(g.most_passes) +
                (g.most_passes == 1 ? " pass" : " passes") + " a case (" +
                std::to_string(g.passes) + " over " + std::to_string(g.cases) +
                " cases; the bound is " + std::to_string(g.pass_bound) + ")");
}

void check_group3d_refused(const CheckContext& c, Findings& out) {
  if (!c.w.on_group3d || !c.w.group3d) return;
  const Group3dResults& g = c.w.group3d->results();
  std::string message = g.error;
  if (g.error_code)
    message = "in " + results_of(c.in, c.w).cases->words(g.error_code) + ", " + message;
  out.add(piles_place(c), Severity::kWarning,
          message + ": problem " + c.problem_name() + " is refused");
}

}  // namespace pilefoot
