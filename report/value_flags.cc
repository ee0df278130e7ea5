/*
 * Counts the results that the printed tables cannot show as numbers. value_flags walks the piles,
 * then each load set's rows and columns, and gives every value to flag with the width of its
 * field.
 */
#include "report/value_flags.h"

#include <algorithm>
#include <cmath>

#include "recio/encode.h"
#include "report/results.h"

namespace pilefoot {

// Encodes v as a report field and looks at its first character; w must not exceed the 16
// characters of the buffer.
bool overflows(float v, int w) {
  char field[16];
  encode_real(field, w, v);
  return field[0] == '*';
}

namespace {

void flag(float v, int w, ValueFlags& f) {
  f.wide += overflows(v, w);
  f.not_numbers += !std::isfinite(v);
}

void flag_sections(const SectionEnvelope* s, int count, ValueFlags& f) {
  for (int k = 1; k <= count; ++k)
    for (float v : {s[k].MMAX, s[k].MMIN, s[k].VLMAX, s[k].VRMAX}) flag(v, kSectionValueColumns, f);
}

}  // namespace

ValueFlags value_flags(const Problem& p, const ProblemResults& r) {
  ValueFlags f;
  // Indices start at 1, and a count above its limit does not carry the loop past that limit.
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      flag(r.piles->PMAX[i][j], kPileLoadColumns, f);
      flag(r.piles->PMIN[i][j], kPileLoadColumns, f);
    }
  for (const LoadSet& s : r.sets) {
    flag_sections(s.row, std::min(p.NROW, kMaxRows), f);
    flag_sections(s.col, std::min(p.NCOL, kMaxCols), f);
  }
  return f;
}

}  // namespace pilefoot
