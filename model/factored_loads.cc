/*
 * Bounds the column loads each combination of a problem could reach and reports an error where a
 * bound is not within kLargestFactoredLoad. Loads are gathered as pointers into the problem,
 * turned into magnitudes, then scaled and summed in double, where finite single loads that pass
 * the single range together stay finite. Signs are dropped, so loads that would cancel in a case
 * still add up here and the bound may overstate it.
 */
#include "model/factored_loads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/load_kinds.h"

namespace pilefoot {
namespace {

/// Each column's five values, as magnitudes, side by side.
using Bound = std::array<std::array<double, 5>, kMaxCols + 1>;
// In the order of the pointers in part(): one index picks both the value and its name in the
// error.
constexpr const char* kParts[] = {"P", "MX", "MY", "HY", "HX"};

double part(const ColumnLoads& l, int k, int j) {
  const float* v[] = {l.P, l.MX, l.MY, l.HY, l.HX};
  return std::fabs(static_cast<double>(v[k][j]));
}

/// The largest of each value over `loads` (a transient kind's), or their
/// sum (a permanent kind's), times `factor`, added to `b`.
void add(Bound& b, const std::vector<const ColumnLoads*>& loads, double factor, bool all) {
  for (int j = 1; j <= kMaxCols; ++j)
    for (int k = 0; k < 5; ++k) {
      double v = 0;
      // With loads 3 and -5 and factor -2, a sum gives 8 * 2 = 16 and a largest gives 5 * 2 = 10.
      for (const ColumnLoads* l : loads) v = all ? v + part(*l, k, j) : std::max(v, part(*l, k, j));
      b[j][k] += std::fabs(factor) * v;
    }
}

/// The loads of kind `kind`: the named ones and the old arrays it stands for.
std::vector<const ColumnLoads*> loads_of(const ProblemInput& in, Kind kind) {
  const Problem& p = in.problem;
  // The pointers lead into `in`, so the list must not outlive it.
  std::vector<const ColumnLoads*> list;
  for (const NamedLoadInput& l : in.loads)
    if (l.kind == kind) list.push_back(&l.loads);
  if (kind == Kind::DC) list.push_back(&p.DL);
  if (kind == Kind::LL)
    for (const ColumnLoads& s : in.LL) list.push_back(&s);
  // The count is clamped because it comes from the input: a negative one gives no cases, a large
  // one stops at kMaxCases.
  if (kind == kGroup2Kind)
    for (int c = 1; c <= std::clamp(p.NG2, 0, kMaxCases); ++c) list.push_back(&p.G2[c]);
  if (kind == kGroup3Kind)
    for (int c = 1; c <= std::clamp(p.NG3, 0, kMaxCases); ++c) list.push_back(&p.G3[c]);
  return list;
}

}  // namespace

void check_factored_loads(const ProblemInput& in, int index, std::vector<FileFinding>& out) {
  const Problem& p = in.problem;
  for (std::size_t n = 0; n < in.combinations.size(); ++n) {
    const Combination& c = in.combinations[n];
    const int k = static_cast<int>(n + 1);
    Bound b{};
    Place at = in.sources.place(FieldId::kCombinationTable, k);
    double most = 0;  // the largest single term, whose key the error stands at
    if (c.by_kind()) {
      for (int kind = 0; kind < kKindCount; ++kind) {
        const KindFactor& f = c.factor[kind];
        if (!f.given) continue;
        // Kept apart from `b` so that this kind's own term can be compared with `most`.
        Bound one{};
        add(one, loads_of(in, static_cast<Kind>(kind)),
            std::max(std::fabs(f.max), std::fabs(f.min)), is_permanent(static_cast<Kind>(kind)));
        for (int j = 1; j <= kMaxCols; ++j)
          for (int q = 0; q < 5; ++q) {
            b[j][q] += one[j][q];
            // The strict test keeps the first kind on a tie; sources number combinations and kinds
            // from 1.
            if (one[j][q] > most) {
              most = one[j][q];
              if (const Source* s = in.sources.find(FieldId::kKindFactors, k, kind + 1)) at = s->at;
            }
          }
      }
    } else {
      std::vector<const ColumnLoads*> sets;
      for (const ColumnLoads& s : in.LL) sets.push_back(&s);
      std::vector<const ColumnLoads*> g2, g3;
      for (int i = 1; i <= std::clamp(p.NG2, 0, kMaxCases); ++i) g2.push_back(&p.G2[i]);
      for (int i = 1; i <= std::clamp(p.NG3, 0, kMaxCases); ++i) g3.push_back(&p.G3[i]);
      // The footing and surcharge factors scale no column load, so they have no term here. `at`
      // stays at the combination's table.
      add(b, {&p.DL}, c.dead, true);
      add(b, sets, c.live, false);
      add(b, g2, c.group2, false);
      add(b, g3, c.group3, false);
    }
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j)
      for (int q = 0; q < 5; ++q)
        if (!(b[j][q] <= kLargestFactoredLoad)) {
          out.push_back({at, true,
                         "the factors of [[problem.combination]] " + std::to_string(k) + " (" +
                             c.name + ") of problem " + std::to_string(index) +
                             " would make its cases' " + kParts[q] + " of column " +
                             std::to_string(j) +
                             " pass the largest value a single holds (3.4E38): every value "
                             "with it would be infinite; give smaller factors or loads"});
          // Puts both counters at their ends, so the two loops stop together.
          j = kMaxCols, q = 5;  // one error a combination
        }
  }
}

}  // namespace pilefoot
