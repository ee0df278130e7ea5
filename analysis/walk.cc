#include "analysis/walk.h"

#include <cmath>

#include "analysis/real.h"

namespace pilefoot {
namespace {

/// Folds one section's values into the four entries of a row or a column:
/// the first case of a group overwrites them, later ones compare strictly,
/// so that among equal values the earliest case stays.
template <bool kFirstOfGroup>
inline void update(float SMAX, float SMIN, float VL, float VR, float& MMAX, float& MMIN,
                   float& VLMAX, float& VRMAX) {
  if (kFirstOfGroup) {
    MMAX = SMAX, MMIN = SMIN, VLMAX = VL, VRMAX = VR;
    return;
  }
  // "not at most" is "greater, or unordered".
  if (!(SMAX <= MMAX)) MMAX = SMAX;
  if (!(SMIN >= MMIN)) MMIN = SMIN;
  if (!(std::fabs(VL) <= std::fabs(VLMAX))) VLMAX = VL;
  if (!(std::fabs(VR) <= std::fabs(VRMAX))) VRMAX = VR;
}

template <bool kFirstOfGroup>
void walk(Model& m, const SectionPlan& plan) {
  const int g = m.IGRP;
  const double FACT = d(m.FACT), WPL = d(m.WPL);
  double MCOL[kMaxCols + 1];  // the column moment MC of each column in this case
  for (int j = 1; j <= m.NCOL; ++j) MCOL[j] = d(r4(d(m.CHX[j]) * d(m.HARM) + d(m.CMY[j])));

  // VRUN and MRUN hold stored singles; they are kept widened, which is exact.
  double VRUN = 0, MRUN = 0;
  for (int k = 0; k < plan.count; ++k) {
    const Section& s = plan.at[k];
    const double DX = d(s.DX);
    const float VL = r4(VRUN - (WPL * DX) * FACT);
    if (s.KIND == kRow) {
      // No column here: PC and MC are 0, and taking away 0*FACT changes
      // nothing, so VR and MR are VL + PR and ML exactly.
      const int i = s.IROW;
      const float VR = r4(d(VL) + d(m.PROW[i]));
      const float ML = r4(((VRUN + d(VL)) * DX) * 0.5 + MRUN);
      VRUN = d(VR);
      MRUN = d(ML);
      update<kFirstOfGroup>(ML, ML, VL, VR, m.RMMAX[g][i], m.RMMIN[g][i], m.RVLMAX[g][i],
                            m.RVRMAX[g][i]);
      continue;
    }
    const bool row = s.KIND == kRowAndColumn;
    const double PR = row ? d(m.PROW[s.IROW]) : 0.0;
    const double PC = d(m.CP[s.JCOL]);
    const double MC = MCOL[s.JCOL];
    const float VR = r4((d(VL) + PR) - PC * FACT);
    const float ML = r4(((VRUN + d(VL)) * DX) * 0.5 + MRUN);
    const float MR = r4(d(ML) - MC * FACT);
    VRUN = d(VR);
    MRUN = d(MR);
    const bool right_larger = !(MR <= ML);  // greater, or unordered
    const float SMAX = right_larger ? MR : ML;
    const float SMIN = right_larger ? ML : MR;
    if (row) {
      const int i = s.IROW;
      update<kFirstOfGroup>(SMAX, SMIN, VL, VR, m.RMMAX[g][i], m.RMMIN[g][i],
                            m.RVLMAX[g][i], m.RVRMAX[g][i]);
    }
    const int j = s.JCOL;
    update<kFirstOfGroup>(SMAX, SMIN, VL, VR, m.CMMAX[g][j], m.CMMIN[g][j], m.CVLMAX[g][j],
                          m.CVRMAX[g][j]);
  }
}

/// The original stepping: after a row, the next row or the waiting column
/// JCOL, whichever comes first; after a column, always the next row.  It ends
/// at the last pile row.
bool next_legacy_section(const Model& m, Section& s) {
  const int h = s.IROW;
  switch (s.KIND) {
    case kRow: {
      if (h >= m.NROW) return false;
      const int i = h + 1;
      s.IROW = i;
      if (s.JCOL > m.NCOL || m.XROW[i] < m.XCOL[s.JCOL]) {
        s.KIND = kRow;
        s.DX = r4(d(m.XROW[i]) - d(m.XROW[h]));
      } else if (m.XROW[i] > m.XCOL[s.JCOL]) {
        s.KIND = kColumn;  // row i waits
        s.DX = r4(d(m.XCOL[s.JCOL]) - d(m.XROW[h]));
      } else {  // equal, or unordered
        s.KIND = kRowAndColumn;
        s.DX = r4(d(m.XROW[i]) - d(m.XROW[h]));
      }
      return true;
    }
    case kColumn:
      s.KIND = kRow;
      s.DX = r4(d(m.XROW[s.IROW]) - d(m.XCOL[s.JCOL]));
      ++s.JCOL;
      return true;
    default:  // kRowAndColumn
      if (h >= m.NROW) return false;
      s.KIND = kRow;
      s.IROW = h + 1;
      s.DX = r4(d(m.XROW[h + 1]) - d(m.XROW[h]));
      ++s.JCOL;
      return true;
  }
}

void plan_legacy(const Model& m, SectionPlan& plan) {
  Section s;
  s.DX = r4((d(m.XBAR) + d(m.XROW[1])) + d(m.XOFF));  // from the left end of the footing
  do {
    plan.at[plan.count++] = s;
  } while (next_legacy_section(m, s));
}

/// Rows and columns merged by position.  A comparison with a position that
/// is not a number merges the two, as an equal one does.
void plan_by_position(const Model& m, SectionPlan& plan) {
  const int NCOL = m.NCOL < kMaxCols ? m.NCOL : kMaxCols;
  int i = 1, j = 1;
  float previous = 0;
  while (i <= m.NROW || j <= NCOL) {
    Section s;
    float x;
    if (j > NCOL || (i <= m.NROW && m.XROW[i] < m.XCOL[j])) {
      s.KIND = kRow, s.IROW = i, x = m.XROW[i];
      ++i;
    } else if (i > m.NROW || m.XCOL[j] < m.XROW[i]) {
      s.KIND = kColumn, s.JCOL = j, x = m.XCOL[j];
      ++j;
    } else {
      s.KIND = kRowAndColumn, s.IROW = i, s.JCOL = j, x = m.XROW[i];
      ++i, ++j;
    }
    // The first segment runs from the left end of the footing.
    s.DX = plan.count == 0 ? r4((d(m.XBAR) + d(x)) + d(m.XOFF)) : r4(d(x) - d(previous));
    previous = x;
    plan.at[plan.count++] = s;
  }
}

}  // namespace

void plan_sections(const Model& m, const Rules& rules, SectionPlan& plan) {
  plan.count = 0;
  if (m.NROW < 1) return;
  if (rules.legacy_sections) plan_legacy(m, plan);
  else plan_by_position(m, plan);
}

Outcome check_section_order(const SectionPlan& plan) {
  for (int k = 1; k < plan.count; ++k)
    if (plan.at[k].DX < 0) return Outcome::kRowsColumnsOutOfOrder;
  return Outcome::kComplete;
}

Outcome walk_case(Model& m) {
  SectionPlan plan;
  plan_sections(m, Rules{}, plan);
  return walk_case(m, plan);
}

Outcome walk_case(Model& m, const SectionPlan& plan) {
  if (m.NROW < 1) return Outcome::kOutOfOrder;
  if (m.IPASS == 1) walk<true>(m, plan);
  else walk<false>(m, plan);
  return Outcome::kComplete;
}

}  // namespace pilefoot
