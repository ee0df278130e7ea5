#include "analysis/walk.h"

#include <cmath>

#include "analysis/real.h"

namespace pilefoot {
namespace {

/// Folds one section's values into the envelope of a row or a column: the
/// first case of a group sets it, later ones compare strictly, so that among
/// equal values the earliest case stays.
template <bool kFirstOfGroup>
inline void update(float SMAX, float SMIN, float VL, float VR, int code, SectionEnvelope& e) {
  if (kFirstOfGroup) {
    e.MMAX = SMAX;
    e.MMIN = SMIN;
    e.VLMAX = VL;
    e.VRMAX = VR;
    e.KMMAX = e.KMMIN = e.KVLMAX = e.KVRMAX = code;
    return;
  }
  // "not at most" is "greater, or unordered".
  if (!(SMAX <= e.MMAX)) {
    e.MMAX = SMAX;
    e.KMMAX = code;
  }
  if (!(SMIN >= e.MMIN)) {
    e.MMIN = SMIN;
    e.KMMIN = code;
  }
  if (!(std::fabs(VL) <= std::fabs(e.VLMAX))) {
    e.VLMAX = VL;
    e.KVLMAX = code;
  }
  if (!(std::fabs(VR) <= std::fabs(e.VRMAX))) {
    e.VRMAX = VR;
    e.KVRMAX = code;
  }
}

template <bool kFirstOfGroup>
void walk(const Problem& p, const Resultants& r, const SectionPlan& plan, const LoadCase& c,
          const PileLoads& loads, SectionEnvelopes& e) {
  SectionEnvelope* rows = e.row[c.IGRP];
  SectionEnvelope* cols = e.col[c.IGRP];
  const int code = c.code();
  const double FACT = d(c.FACT);
  const double WPL = d(r.WPL);
  double MCOL[kMaxCols + 1];  // the column moment MC of each column in this case
  for (int j = 1; j <= p.NCOL; ++j) MCOL[j] = d(column_moment(p, c, j));

  // VRUN and MRUN hold stored singles; they are kept widened, which is exact.
  double VRUN = 0;
  double MRUN = 0;
  const int count = plan.count;  // held apart from the envelope stores
  for (int k = 0; k < count; ++k) {
    const Section& s = plan.at[k];
    const double DX = d(s.DX);
    const float VL = formulas::left_shear(VRUN, WPL, DX, FACT);
    if (s.KIND == kRow) {
      // No column here: PC and MC are 0, and taking away 0*FACT changes
      // nothing, so VR and MR are VL + PR and ML exactly.
      const float VR = r4(d(VL) + d(loads.PROW[s.IROW]));
      const float ML = formulas::moment_at(VRUN, VL, DX, MRUN);
      VRUN = d(VR);
      MRUN = d(ML);
      update<kFirstOfGroup>(ML, ML, VL, VR, code, rows[s.IROW]);
      continue;
    }
    const bool has_row = s.KIND == kRowAndColumn;
    const double PR = has_row ? d(loads.PROW[s.IROW]) : 0.0;
    const double PC = d(c.CP[s.JCOL]);
    const double MC = MCOL[s.JCOL];
    const float VR = formulas::right_shear(VL, PR, PC, FACT);
    const float ML = formulas::moment_at(VRUN, VL, DX, MRUN);
    const float MR = formulas::right_moment(ML, MC, FACT);
    VRUN = d(VR);
    MRUN = d(MR);
    const bool right_larger = !(MR <= ML);  // greater, or unordered
    const float SMAX = right_larger ? MR : ML;
    const float SMIN = right_larger ? ML : MR;
    if (has_row) update<kFirstOfGroup>(SMAX, SMIN, VL, VR, code, rows[s.IROW]);
    update<kFirstOfGroup>(SMAX, SMIN, VL, VR, code, cols[s.JCOL]);
  }
}

/// The original stepping: after a row, the next row or the waiting column
/// JCOL, whichever comes first; after a column, always the next row.  It ends
/// at the last pile row.
bool next_legacy_section(const Problem& p, const PileGroup& g, Section& s) {
  const int h = s.IROW;
  switch (s.KIND) {
    case kRow: {
      if (h >= p.NROW) return false;
      const int i = h + 1;
      s.IROW = i;
      if (s.JCOL > p.NCOL || g.XROW[i] < g.XCOL[s.JCOL]) {
        s.KIND = kRow;
        s.DX = r4(d(g.XROW[i]) - d(g.XROW[h]));
      } else if (g.XROW[i] > g.XCOL[s.JCOL]) {
        s.KIND = kColumn;  // row i waits
        s.DX = r4(d(g.XCOL[s.JCOL]) - d(g.XROW[h]));
      } else {  // equal, or unordered
        s.KIND = kRowAndColumn;
        s.DX = r4(d(g.XROW[i]) - d(g.XROW[h]));
      }
      return true;
    }
    case kColumn:
      s.KIND = kRow;
      s.DX = r4(d(g.XROW[s.IROW]) - d(g.XCOL[s.JCOL]));
      ++s.JCOL;
      return true;
    default:  // kRowAndColumn
      if (h >= p.NROW) return false;
      s.KIND = kRow;
      s.IROW = h + 1;
      s.DX = r4(d(g.XROW[h + 1]) - d(g.XROW[h]));
      ++s.JCOL;
      return true;
  }
}

void plan_legacy(const Problem& p, const PileGroup& g, SectionPlan& plan) {
  Section s;
  s.DX = r4((d(g.XBAR) + d(g.XROW[1])) + d(p.XOFF));  // from the left end of the footing
  do {
    plan.at[plan.count++] = s;
  } while (next_legacy_section(p, g, s));
}

/// Rows and columns merged by position.  A comparison with a position that
/// is not a number merges the two, as an equal one does.
void plan_by_position(const Problem& p, const PileGroup& g, SectionPlan& plan) {
  const int NCOL = p.NCOL < kMaxCols ? p.NCOL : kMaxCols;
  int i = 1;  // the next row not yet taken
  int j = 1;  // the next column not yet taken
  float previous = 0;
  while (i <= p.NROW || j <= NCOL) {
    Section s;
    if (j > NCOL || (i <= p.NROW && g.XROW[i] < g.XCOL[j])) {
      s.KIND = kRow;
    } else if (i > p.NROW || g.XCOL[j] < g.XROW[i]) {
      s.KIND = kColumn;
    } else {
      s.KIND = kRowAndColumn;
    }
    if (s.KIND != kColumn) s.IROW = i++;
    if (s.KIND != kRow) s.JCOL = j++;
    const float x = s.KIND == kColumn ? g.XCOL[s.JCOL] : g.XROW[s.IROW];
    // The first segment runs from the left end of the footing.
    s.DX = plan.count == 0 ? r4((d(g.XBAR) + d(x)) + d(p.XOFF)) : r4(d(x) - d(previous));
    previous = x;
    plan.at[plan.count++] = s;
  }
}

}  // namespace

void plan_sections(const Problem& p, const PileGroup& g, const Rules& rules, SectionPlan& plan) {
  plan.count = 0;
  if (p.NROW < 1) return;
  if (rules.legacy_sections)
    plan_legacy(p, g, plan);
  else
    plan_by_position(p, g, plan);
}

Outcome check_section_order(const SectionPlan& plan) {
  for (int k = 1; k < plan.count; ++k)
    if (plan.at[k].DX < 0) return Outcome::kRowsColumnsOutOfOrder;
  return Outcome::kComplete;
}

void walk_case(const Problem& p, const Resultants& r, const SectionPlan& plan, const LoadCase& c,
               const PileLoads& loads, SectionEnvelopes& e) {
  if (c.IPASS == Pass::kFirst)
    walk<true>(p, r, plan, c, loads, e);
  else
    walk<false>(p, r, plan, c, loads, e);
}

}  // namespace pilefoot
