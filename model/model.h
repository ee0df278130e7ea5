#ifndef PILEFOOT_MODEL_MODEL_H_
#define PILEFOOT_MODEL_MODEL_H_

// The problem model: one store of fixed-size tables that lives for the whole
// run and is reused by every problem.  Names are those of the footing tables;
// every index is 1-based as the tables count, so slot 0 is never used.
// Reals are IEEE singles, integers 32 bits, words 4 characters.

#include "recio/card_input.h"

namespace pilefoot {

/// The tables hold what the card layouts can carry.
constexpr int kMaxCols = 4;    ///< columns; XCOL has one slot more, the end marker
constexpr int kMaxRows = 99;   ///< pile rows (an I2 count)
constexpr int kMaxPiles = 19;  ///< piles in a row: a pile row card and its continuation
constexpr int kMaxCases = 99;  ///< Group II and Group III cases (I2 counts)
constexpr int kGroups = 3;     ///< 1 Group I, 2 Group II, 3 Group III

/// Position of an absent column: beyond every pile row.
constexpr float kEndMarker = 999999.0f;

struct Model {
  // Problem identification (problem card).
  Word PROBNO{};
  Word TITLE[18 + 1]{};

  // Footing and control data (cards 1 and 2).
  float FLEN = 0, FWID = 0, FTHK = 0, XOFF = 0, YOFF = 0, HARM = 0, GAMW = 0,
        SDEP = 0, SGAM = 0;
  int NROW = 0, NG2 = 0, NG3 = 0, NLL = 0, NCOL = 0;

  // Geometry (cards 2 and 3, shifted in place to the pile centroid).
  float XCOL[kMaxCols + 1 + 1]{};
  float YCOL[kMaxCols + 1]{};
  float XROW[kMaxRows + 1]{};
  float YPILE[kMaxRows + 1][kMaxPiles + 1]{};
  int NPILE[kMaxRows + 1]{};
  /// YPILE widened to double once the geometry has shifted it: the case loop
  /// reads every pile position once per case.
  double YPILE_WIDE[kMaxRows + 1][kMaxPiles + 1]{};

  // Column loads P, MX, MY, HY, HX (cards 4 to 7), by case and column.
  float DLP[kMaxCols + 1]{}, DLMX[kMaxCols + 1]{}, DLMY[kMaxCols + 1]{},
        DLHY[kMaxCols + 1]{}, DLHX[kMaxCols + 1]{};
  float G2P[kMaxCases + 1][kMaxCols + 1]{}, G2MX[kMaxCases + 1][kMaxCols + 1]{},
        G2MY[kMaxCases + 1][kMaxCols + 1]{}, G2HY[kMaxCases + 1][kMaxCols + 1]{},
        G2HX[kMaxCases + 1][kMaxCols + 1]{};
  float G3P[kMaxCases + 1][kMaxCols + 1]{}, G3MX[kMaxCases + 1][kMaxCols + 1]{},
        G3MY[kMaxCases + 1][kMaxCols + 1]{}, G3HY[kMaxCases + 1][kMaxCols + 1]{},
        G3HX[kMaxCases + 1][kMaxCols + 1]{};
  float LLP[kMaxCols + 1]{}, LLMX[kMaxCols + 1]{}, LLMY[kMaxCols + 1]{},
        LLHY[kMaxCols + 1]{}, LLHX[kMaxCols + 1]{};

  // Load totals: moment with y, moment with x, vertical.
  float G2TMX[kMaxCases + 1]{}, G2TMY[kMaxCases + 1]{}, G2TP[kMaxCases + 1]{};
  float G3TMX[kMaxCases + 1]{}, G3TMY[kMaxCases + 1]{}, G3TP[kMaxCases + 1]{};
  float LLTMX = 0, LLTMY = 0, LLTP = 0;

  // Per-problem scalars of the geometry and the resultants.
  float NPTOT = 0, XBAR = 0, YBAR = 0, SXX = 0, SYY = 0, SXY = 0, DET = 0;
  float AREA = 0, WFTG = 0, WPL = 0, DLTMX = 0, DLTMY = 0, DLTP = 0;

  // The running case (sequencer state and the case's loads).
  int IGRP = 0, IPASS = 0, LLSET = 0, KCASE = 0;
  float FACT = 0, TMX = 0, TMY = 0, TP = 0;
  float CP[kMaxCols + 1]{}, CMY[kMaxCols + 1]{}, CHX[kMaxCols + 1]{};

  // Results of the running case.
  float PLOAD[kMaxRows + 1][kMaxPiles + 1]{};
  float PROW[kMaxRows + 1]{};

  // Envelopes.
  float PMAX[kMaxRows + 1][kMaxPiles + 1]{}, PMIN[kMaxRows + 1][kMaxPiles + 1]{};
  int KMAX[kMaxRows + 1][kMaxPiles + 1]{}, KMIN[kMaxRows + 1][kMaxPiles + 1]{};
  float RMMAX[kGroups + 1][kMaxRows + 1]{}, RMMIN[kGroups + 1][kMaxRows + 1]{},
        RVLMAX[kGroups + 1][kMaxRows + 1]{}, RVRMAX[kGroups + 1][kMaxRows + 1]{};
  float CMMAX[kGroups + 1][kMaxCols + 1]{}, CMMIN[kGroups + 1][kMaxCols + 1]{},
        CVLMAX[kGroups + 1][kMaxCols + 1]{}, CVRMAX[kGroups + 1][kMaxCols + 1]{};
};

/// A column-load set of one case: the five component rows it fills, each
/// indexed by column 1..4.
struct LoadSet {
  float* P;
  float* MX;
  float* MY;
  float* HY;
  float* HX;
};

inline LoadSet dead_load(Model& m) { return {m.DLP, m.DLMX, m.DLMY, m.DLHY, m.DLHX}; }
inline LoadSet group2_case(Model& m, int c) {
  return {m.G2P[c], m.G2MX[c], m.G2MY[c], m.G2HY[c], m.G2HX[c]};
}
inline LoadSet group3_case(Model& m, int c) {
  return {m.G3P[c], m.G3MX[c], m.G3MY[c], m.G3HY[c], m.G3HX[c]};
}
inline LoadSet live_load(Model& m) { return {m.LLP, m.LLMX, m.LLMY, m.LLHY, m.LLHX}; }

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_MODEL_H_
