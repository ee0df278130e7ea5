/*
 * Places sections at the column faces and at the effective depth beyond them, then folds each load
 * case's moments and shears there into envelopes kept per set. The positions from design_sections
 * are handed to a DesignWalk. For each case the walk takes row forces from its source, or else
 * pile loads from pile_reactions, and passes them to free_body at each position. A set's envelope
 * is filled by the case flagged as first, and later cases are compared against it.
 */
#include "analysis/design_sections.h"

#include <algorithm>
#include <cmath>

#include "analysis/real.h"
#include "analysis/walk.h"

namespace pilefoot {

std::vector<DesignSection> design_sections(const Problem& p, const DesignInput& in) {
  std::vector<DesignSection> at;
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) {
    // Negated so that a NaN size is skipped along with zero and negative ones.
    if (!(in.BX[j] > 0)) continue;
    const std::string c = std::string("C").append(std::to_string(j));
    const double half = d(in.BX[j]) * 0.5, x = d(p.XCOL[j]), depth = d(in.DEPTH);
    // A column at 20 with size 3 and depth 2 gives 16.5, 18.5, 21.5 and 23.5. Positions are not
    // limited to the footing, so free_body must accept one beyond either end.
    if (in.DEPTH > 0) at.push_back({c + "-left-d", j, true, true, r4(x - half - depth)});
    at.push_back({c + "-left-face", j, true, false, r4(x - half)});
    at.push_back({c + "-right-face", j, false, false, r4(x + half)});
    if (in.DEPTH > 0) at.push_back({c + "-right-d", j, false, true, r4(x + half + depth)});
  }
  return at;
}

FreeBody free_body(const Problem& p, const PileGroup& g, const Resultants& r, const LoadCase& c,
                   const PileLoads& loads, float X, const RowForces* rows) {
  (void)g;
  const double x = d(X), FACT = d(c.FACT);
  // Loads strictly left of the section, and those standing at it.
  double VL = 0, ML = 0, Vat = 0, Mat = 0;
  for (int i = 1; i <= p.NROW; ++i) {
    const double xi = d(p.XROW[i]), P = rows ? rows->P[i] : d(loads.PROW[i]);
    const double M = rows ? rows->M[i] : 0;
    if (xi < x) {
      VL += P;
      ML += P * (x - xi) + M;
    } else if (xi == x) {
      Vat += P;
      Mat += M;
    }
  }
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) {
    const double xj = d(p.XCOL[j]);
    const double PC = d(c.CP[j]) * FACT, MC = d(column_moment(p, c, j)) * FACT;
    if (xj < x) {
      VL -= PC;
      ML -= PC * (x - xj) + MC;
    } else if (xj == x) {
      Vat -= PC;
      Mat -= MC;
    }
  }
  // The footing's weight from its left end up to the section (all of it
  // for a section beyond the right end), at the middle of that length.
  const double left = -d(p.XOFF), right = d(p.FLEN) - d(p.XOFF);
  // With XOFF 2 and FLEN 10 the footing runs from -2 to 8: a section at 5 has 7 of it to the left,
  // one at -3 has 0 and one at 9 has 10. The inner max keeps the bounds in order, as std::clamp
  // requires.
  const double length = std::clamp(x, left, std::max(left, right)) - left;
  const double W = d(r.WPL) * FACT * length;
  VL -= W;
  ML -= W * (x - (left + length * 0.5));
  FreeBody f;
  f.VL = r4(VL);
  f.VR = r4(VL + Vat);
  f.ML = r4(ML);
  f.MR = r4(ML + Mat);
  return f;
}

DesignWalk::DesignWalk(const Problem& p, const PileGroup& g, const std::vector<DesignSection>& at,
                       int sets, DesignEnvelopes& out, const PileReactions* source)
    : p_(p), g_(g), out_(out), source_(source) {
  out_.at = at;
  // One extra entry lets set numbers starting at 1 index directly.
  out_.by_set.assign(sets + 1, std::vector<SectionEnvelope>(at.size()));
}

void DesignWalk::add(const LoadCase& c, const Resultants& r, int set, int code, bool first) {
  const RowForces* rows = source_ ? source_->row_forces() : nullptr;
  if (source_ && !rows) return;  // a case its source could not carry
  if (!rows) pile_reactions(p_, g_, r, c, true, *loads_, *scratch_);
  std::vector<SectionEnvelope>& e = out_.by_set[set];
  for (std::size_t k = 0; k < out_.at.size(); ++k) {
    const FreeBody f = free_body(p_, g_, r, c, *loads_, out_.at[k].X, rows);
    const bool right_larger = !(f.MR <= f.ML);
    const float SMAX = right_larger ? f.MR : f.ML, SMIN = right_larger ? f.ML : f.MR;
    SectionEnvelope& s = e[k];
    // The walk's rules: the first case sets, later ones compare strictly.
    if (first) {
      s = {SMAX, SMIN, f.VL, f.VR, code, code, code, code};
      continue;
    }
    if (!(SMAX <= s.MMAX)) s.MMAX = SMAX, s.KMMAX = code;
    if (!(SMIN >= s.MMIN)) s.MMIN = SMIN, s.KMMIN = code;
    // Shears compete by magnitude but keep their sign, so -50 displaces 40 and is stored as -50.
    if (!(std::fabs(f.VL) <= std::fabs(s.VLMAX))) s.VLMAX = f.VL, s.KVLMAX = code;
    if (!(std::fabs(f.VR) <= std::fabs(s.VRMAX))) s.VRMAX = f.VR, s.KVRMAX = code;
  }
}

}  // namespace pilefoot
