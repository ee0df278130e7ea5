/*
 * Reports on a problem analysed as a three-dimensional pile group. A problem that ran goes through
 * check_group3d, which reads the group's results and adds notes; one the group could not carry
 * goes through check_group3d_refused, which reads the group kept in the context and adds a
 * warning. Both first call check_stiffness, so a missing stiffness is said in either case.
 * Findings with no key of their own go to the place of the piles' table.
 */
#include "check/group3d.h"

#include <algorithm>
#include <string>

#include "model/units.h"

namespace pilefoot {
namespace {

/// The place of the piles' keys: [problem.piles] where it stands, else the
/// problem.
Place piles_place(const CheckContext& c) { return c.at().place(FieldId::kPilesTable); }

/// Battered piles and fixed heads share the horizontal loads by the ratio of
/// the stiffness square to the axis to that along it: one not given is
/// taken as 1 lb/ft, which is no pile's.  Said once for the table whose
/// batter or head it is: [problem.piles], or the row that gives its own.
void check_stiffness(const CheckContext& c, Findings& out) {
  const PileModels& models = c.in.pile_model;
  const Problem& p = c.p();
  // Rows that take batter and head from the table share one warning. With rows 1 and 2 both
  // battered by the table, row 1 says it and row 2 is skipped; a row with its own batter still
  // gets its own warning.
  bool said_for_piles = false;
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i) {
    bool battered = false, fixed = false;
    PileModel m;
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      // m outlives the loop: the stiffness flags read below are those of the row's last pile,
      // while battered and fixed gather over its piles.
      m = models.of(i, j);
      battered = battered || m.batter_x != 0 || m.batter_y != 0;
      fixed = fixed || m.head == kHeadFixed;
    }
    if ((!battered && !fixed) || (m.has_lateral && m.has_axial)) continue;
    const PileModel& own = models.row[i];
    // A batter for the row, a batter for its single piles or a head of its own makes the warning
    // the row's.
    const bool row_own = own.has_batter || models.row_pile_batter[i] || own.head != kHeadNotGiven;
    if (!row_own && said_for_piles) continue;
    said_for_piles = said_for_piles || !row_own;
    // With both batter and fixed heads the finding goes to the batter key, though the words name
    // both.
    const FieldId key = battered ? FieldId::kBatter : FieldId::kHead;
    const std::string one = decimal_in(1.0f, c.units, Quantity::kStiffness) + " " +
                            unit_name(c.units, Quantity::kStiffness);
    const std::string which = std::string(battered && fixed ? "battered, with fixed heads,"
                                          : battered        ? "battered"
                                                            : "fixed at their heads");
    const std::string missing = !m.has_lateral && !m.has_axial
                                    ? "axial_stiffness nor lateral_stiffness"
                                : !m.has_lateral ? "lateral_stiffness"
                                                 : "axial_stiffness";
    // Index 0 looks the key up in the table for all piles, i in the row; where neither gives a
    // source, the piles' table stands in.
    const Source* given = c.at().find_any(key, row_own ? i : 0);
    out.add(given ? given->at : piles_place(c), Severity::kWarning,
            std::string(row_own ? "the piles of row " + std::to_string(i) : "the piles") + " are " +
                which + " but give no " + missing + ": " + one +
                " is taken where none is given, so the horizontal loads go by a ratio of "
                "stiffnesses that is no pile's; give both");
  }
}

}  // namespace

void check_group3d(const CheckContext& c, const ProblemResults& r, Findings& out) {
  // Results without a three-dimensional group have nothing to note, and r.group3d is dereferenced
  // below.
  if (!r.group3d) return;
  check_stiffness(c, out);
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
  // Both tests are needed: the flag says which analysis applies, and the pointer is dereferenced
  // below.
  if (!c.w.on_group3d || !c.w.group3d) return;
  check_stiffness(c, out);
  // The error is not tested here, so call this only for a problem the group refused: any other
  // would be reported as refused too.
  const Group3dResults& g = c.w.group3d->results();
  std::string message = g.error;
  // Code 0 means the error belongs to no single case, and the message then stands without "in
  // ...".
  if (g.error_code)
    message = "in " + results_of(c.in, c.w).cases->words(g.error_code) + ", " + message;
  out.add(piles_place(c), Severity::kWarning,
          message + ": problem " + c.problem_name() + " is refused");
}

}  // namespace pilefoot
