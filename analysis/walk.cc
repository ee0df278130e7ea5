#include "analysis/walk.h"

#include <cmath>

#include "analysis/real.h"

namespace pilefoot {
namespace {

/// Folds one section's values into the four entries of a row or a column.
/// Strict comparisons: among equal values the earliest case stays.
void update(int IPASS, float SMAX, float SMIN, float VL, float VR, float& MMAX,
            float& MMIN, float& VLMAX, float& VRMAX) {
  if (IPASS == 1) {
    MMAX = SMAX, MMIN = SMIN, VLMAX = VL, VRMAX = VR;
    return;
  }
  if (SMAX > MMAX || unordered(SMAX, MMAX)) MMAX = SMAX;
  if (SMIN < MMIN || unordered(SMIN, MMIN)) MMIN = SMIN;
  if (std::fabs(VL) > std::fabs(VLMAX) || unordered(VL, VLMAX)) VLMAX = VL;
  if (std::fabs(VR) > std::fabs(VRMAX) || unordered(VR, VRMAX)) VRMAX = VR;
}

}  // namespace

bool next_section(const Model& m, Section& s) {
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

Outcome check_section_order(const Model& m) {
  if (m.NROW < 1) return Outcome::kComplete;
  Section s;
  while (next_section(m, s))
    if (s.DX < 0) return Outcome::kRowsColumnsOutOfOrder;
  return Outcome::kComplete;
}

Outcome walk_case(Model& m) {
  if (m.NROW < 1) return Outcome::kOutOfOrder;
  const int g = m.IGRP;
  float VRUN = 0, MRUN = 0, PC = 0, MC = 0;
  Section s;
  s.DX = r4((d(m.XBAR) + d(m.XROW[1])) + d(m.XOFF));
  float PR = m.PROW[1];
  for (;;) {
    const float DX = s.DX;
    const float VL = r4(d(VRUN) - (d(m.WPL) * d(DX)) * d(m.FACT));
    const float VR = r4((d(VL) + d(PR)) - d(PC) * d(m.FACT));
    const float ML = r4(((d(VRUN) + d(VL)) * d(DX)) * 0.5 + d(MRUN));
    const float MR = r4(d(ML) - d(MC) * d(m.FACT));
    VRUN = VR;
    MRUN = MR;
    const bool right_larger = MR > ML || unordered(MR, ML);
    const float SMAX = right_larger ? MR : ML;
    const float SMIN = right_larger ? ML : MR;

    if (s.KIND != kColumn) {
      const int i = s.IROW;
      update(m.IPASS, SMAX, SMIN, VL, VR, m.RMMAX[g][i], m.RMMIN[g][i],
             m.RVLMAX[g][i], m.RVRMAX[g][i]);
    }
    if (s.KIND != kRow) {
      const int j = s.JCOL;
      update(m.IPASS, SMAX, SMIN, VL, VR, m.CMMAX[g][j], m.CMMIN[g][j],
             m.CVLMAX[g][j], m.CVRMAX[g][j]);
    }

    if (!next_section(m, s)) return Outcome::kComplete;
    PR = s.KIND == kColumn ? 0.0f : m.PROW[s.IROW];
    if (s.KIND == kRow) {
      PC = MC = 0;
    } else {
      PC = m.CP[s.JCOL];
      MC = r4(d(m.CHX[s.JCOL]) * d(m.HARM) + d(m.CMY[s.JCOL]));
    }
  }
}

}  // namespace pilefoot
