/*
 * Checks how the piles stand: rows without piles, piles at one place, and groups whose piles all
 * lie on a line or a point. check_pile_rows needs only the problem. For a degenerate group that
 * ran, check_pile_line words the outcome by the kind of input, while check_pile_line_refused
 * reports a line that could not carry its loads. Both take the geometry from a PileLine and print
 * lengths in the units of the context.
 */
#include "check/pile_group.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "analysis/pile_line.h"
#include "report/value_flags.h"

namespace pilefoot {
namespace {

const About kPositions = {FieldId::kPileY, FieldId::kRowX};

std::string pile_name(int i, int j) {
  return "pile " + std::to_string(j) + " of row " + std::to_string(i);
}

/// Where row i's piles are given: its count on a card, its `piles` key.
Place piles_place(const CheckContext& c, int i) {
  if (!c.file) return c.at().place_or(FieldId::kPileCount, i, 0, FieldId::kRowTable, i);
  // A row may lack the key for its piles; the finding then falls back to the row's own table.
  if (const Source* s = c.at().find_any(FieldId::kPileY, i)) return s->at;
  return c.at().place(FieldId::kRowTable, i);
}

std::string line_words(const CheckContext& c, const PileLine& l) {
  return l.words([&](double v) { return c.length(v); });
}

}  // namespace

void check_pile_rows(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  // Capped at the array size, so a count larger than the arrays cannot lead the loops past their
  // end.
  const int rows = std::min(p.NROW, kMaxRows);
  struct At {
    float x, y;
    int i, j;
  };
  std::vector<At> piles;
  for (int i = 1; i <= rows; ++i) {
    // An empty row is only reported: the loop below adds nothing for it, so it cannot match
    // another pile's place.
    if (p.NPILE[i] <= 0)
      out.add(piles_place(c, i), Severity::kWarning,
              "pile row " + std::to_string(i) + " has no pile (" +
                  (c.file ? std::string("piles = []") : "NPILE = " + std::to_string(p.NPILE[i])) +
                  "): it takes no load, and the footing spans over it",
              {FieldId::kPileCount, FieldId::kPileY});
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j)
      piles.push_back({p.XROW[i], p.YPILE[i][j], i, j});
  }
  // Two piles at one place: the group counts both, where the ground holds one.
  std::sort(piles.begin(), piles.end(), [](const At& a, const At& b) {
    // Sorting by place brings piles at the same point next to each other, and row and number then
    // settle the order in which they are named.
    return std::tie(a.x, a.y, a.i, a.j) < std::tie(b.x, b.y, b.i, b.j);
  });
  // Each turn takes one run of piles with equal coordinates, k to n - 1. The comparison is exact:
  // y = 1.5 and y = 1.501 are two places.
  for (std::size_t k = 0; k < piles.size();) {
    std::size_t n = k + 1;
    while (n < piles.size() && piles[n].x == piles[k].x && piles[n].y == piles[k].y) ++n;
    if (n - k > 1) {
      bool one_row = true;
      for (std::size_t m = k; m < n; ++m) one_row = one_row && piles[m].i == piles[k].i;
      // Three piles of one row read "piles 1, 2 and 3 of row 1"; across rows each is named in
      // full, as "pile 1 of row 1 and pile 1 of row 2".
      std::string names = one_row ? "piles " : "";
      for (std::size_t m = k; m < n; ++m)
        names += (m == k       ? ""
                  : m + 1 == n ? " and "
                               : ", ") +
                 (one_row ? std::to_string(piles[m].j) : pile_name(piles[m].i, piles[m].j));
      if (one_row) names += " of row " + std::to_string(piles[k].i);
      // The finding goes to the second pile in order, the first one that repeats a place already
      // taken. It exists, since the run holds at least two.
      const At& second = piles[k + 1];
      out.add(c.at().place_or(FieldId::kPileY, second.i, second.j, FieldId::kRowTable, second.i),
              Severity::kWarning,
              names + " stand at one place (x = " + c.length(piles[k].x) +
                  ", y = " + c.length(piles[k].y) + "): the group counts " + std::to_string(n - k) +
                  " piles where the ground holds one",
              {FieldId::kPileY, FieldId::kRowX});
    }
    // n is at least k + 1, so the loop moves on after a single pile too.
    k = n;
  }
}

void check_pile_line(const CheckContext& c, const ProblemResults& r, Findings& out) {
  if (c.w.on_group3d) return;  // the three-dimensional group has its own way
  const PileLine l = pile_line(c.p());
  // A problem without rows has no row 1 to place the finding at.
  if (!l.degenerate() || c.p().NROW < 1) return;
  const Place at = piles_place(c, 1);
  const std::string name = "problem " + c.problem_name();
  // A problem file analyses such a group as a line, so a note is enough; the warning below is for
  // a deck, where the rigid-cap formula divides by zero.
  if (c.file) {
    out.add(at, Severity::kNote,
            "the piles of " + name + " all stand " +
                (l.spread == PileSpread::kPoint ? "at " : "on the line ") + line_words(c, l) +
                ": analysed as a line, no load turning them about it");
    return;
  }
  const ValueFlags f = value_flags(c.p(), r);
  std::string what =
      l.spread == PileSpread::kNone
          ? name + " has no pile: each pile's share of the loads divides by the count of piles, 0"
          : "the " + std::to_string(l.piles) + " piles of " + name + " all stand " +
                (l.spread == PileSpread::kPoint ? "at " : "on the line ") + line_words(c, l) +
                ": the group has no moment of inertia about it, and the rigid-cap formula "
                "divides by it";
  // Joins the two counts: 3 and 2 give "3 values as NaN or Inf and 2 as asterisks". With neither,
  // the closing words say instead that the values are not a rigid cap's.
  std::string prints;
  if (f.not_numbers) prints = std::to_string(f.not_numbers) + " values as NaN or Inf";
  if (f.wide) prints += (prints.empty() ? "" : " and ") + std::to_string(f.wide) + " as asterisks";
  what += prints.empty() ? std::string("; the report's values are not those of a rigid cap")
                         : "; the report prints " + prints;
  out.primary(at, Severity::kWarning, what + " (a problem file analyses such a group as a line)",
              kPositions);
}

bool check_pile_line_refused(const CheckContext& c, Findings& out) {
  // An empty refusal means the line carried its loads. The result tells the caller whether a
  // refusal was reported here.
  if (c.w.line_refusal.empty()) return false;
  const PileLine& l = c.w.line;
  const LineMoment m = line_moment(c.in, c.w.group, c.w.resultants, l);
  // The reason is worded anew from the line and its moment, so that its lengths come out in the
  // context's units.
  const std::string why = line_refusal(l, m, [&](double v) { return c.length(v); });
  // With no pile there is no line to take a moment about, so the finding goes to row 1's piles
  // instead of the moment's place.
  out.add(l.spread == PileSpread::kNone ? piles_place(c, 1) : m.at, Severity::kWarning,
          why + ": problem " + c.problem_name() + " is refused", kPositions);
  return true;
}

}  // namespace pilefoot
