/*
 * Checks the values of a cap that depend on one another and appends an error for each fault,
 * placed at the key concerned or at the cap's table where the key is absent. cap_depth settles
 * which depth counts, and the check uses that same value, so a depth taken from the footing is
 * tested like one given in the cap. Faults do not end the check, so one pass reports them
 * together.
 */
#include "model/cap_input.h"

#include <algorithm>
#include <string>

namespace pilefoot {

float cap_depth(const ProblemInput& in, bool top, int j) {
  const float v = (top ? in.cap.top_depth : in.cap.bottom_depth)[j];
  // A depth that is zero, negative or NaN counts as not given.
  return v > 0 ? v : in.DEPTH;
}

void check_cap_input(const ProblemInput& in, int index, std::vector<FileFinding>& out) {
  const Sources& at = in.sources;
  const std::string of = " of problem " + std::to_string(index);
  const auto error = [&](Place p, const std::string& message) {
    out.push_back({p, true, message});
  };
  for (int j = 1; j <= std::min(in.problem.NCOL, kMaxCols); ++j)
    if (in.DIAM[j] > 0 && (in.BX[j] > 0 || in.BY[j] > 0))
      error(at.place(FieldId::kColumnDiameter, j),
            "[[problem.column]] " + std::to_string(j) + of +
                " gives both 'size' and 'diameter': a column is rectangular or round");
  // Columns are checked before this return because a round column needs no cap table.
  if (!at.find(FieldId::kCapTable)) return;
  const CapInput& c = in.cap;
  const std::string cap = " in [problem.cap]" + of;
  const Place table = at.place(FieldId::kCapTable);
  // Written as a negated comparison so that NaN fails too; the tests below do the same.
  if (!(in.PILE_SIZE > 0))
    error(table, "the cap's checks need the piles' size: 'size' in [problem.piles]" + of);
  const float h = in.problem.FTHK;
  const char* way[] = {"", "along", "across"};
  for (const bool top : {false, true}) {
    const FieldId f = top ? FieldId::kTopDepth : FieldId::kBottomDepth;
    const std::string key = top ? "'top_depth'" : "'bottom_depth'";
    for (int j = 1; j <= 2; ++j) {
      const float d = cap_depth(in, top, j);
      if (!(d > 0))
        error(table,
              key + cap + " is needed (" + way[j] + "), or 'effective_depth' in [problem.footing]");
      else if (!(d < h))
        error(at.find(f, 0, j) ? at.place(f, 0, j) : at.place(FieldId::kEffectiveDepth),
              key + " (" + way[j] + ")" + cap + " must be below the footing's thickness");
    }
  }
  if (!(c.lambda > 0 && c.lambda <= 1))
    error(at.place(FieldId::kLambda), "'lambda'" + cap + " must be above 0 and at most 1");
  if (c.exposure != 1 && c.exposure != 2)
    error(at.place(FieldId::kExposure), "'exposure'" + cap + " must be 1 or 2");
  // A cover of zero skips this test.
  if (c.bottom_cover > 0 && !(c.bottom_cover < h))
    error(at.place(FieldId::kBottomCover),
          "'bottom_cover'" + cap + " must be below the footing's thickness");
  const struct {
    FieldId id;
    const float* v;
    const char* key;
  } amounts[] = {{FieldId::kBottomSteel, c.bottom_steel, "'bottom_steel'"},
                 {FieldId::kTopSteel, c.top_steel, "'top_steel'"},
                 {FieldId::kBarSpacing, c.bar_spacing, "'bar_spacing'"},
                 {FieldId::kTopSpacing, c.top_spacing, "'top_spacing'"}};
  for (const auto& a : amounts)
    for (int j = 1; j <= 2; ++j)
      if (!(a.v[j] >= 0))
        error(at.place(a.id, 0, j),
              std::string(a.key) + " (" + way[j] + ")" + cap + " must not be negative");
}

}  // namespace pilefoot
