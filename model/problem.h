#ifndef PILEFOOT_MODEL_PROBLEM_H_
#define PILEFOOT_MODEL_PROBLEM_H_

// One problem as the deck gives it: the problem card and cards 1 to 6, in
// the deck's coordinates.  The names are those of the footing tables and
// every index is 1-based as the tables count, so slot 0 is never used.
// Reals are IEEE singles, integers 32 bits, words 4 characters.  One Problem
// serves the whole run: each problem overwrites what it uses, and a card is
// stored before its type is tested, as the deck format has always done.

#include "recio/word.h"

namespace pilefoot {

/// The tables hold what the card layouts can carry.
constexpr int kMaxCols = 4;      ///< columns; XCOL has one slot more, the end marker
constexpr int kMaxRows = 99;     ///< pile rows (an I2 count)
constexpr int kMaxPiles = 19;    ///< piles in a row: a pile row card and its continuation
constexpr int kMaxCases = 99;    ///< Group II and Group III cases (I2 counts)
constexpr int kGroups = 3;       ///< 1 Group I, 2 Group II, 3 Group III
constexpr int kTitleWords = 18;  ///< A4 words of a title: columns 9-80 of the problem card

/// Position of an absent column: beyond every pile row.
constexpr float kEndMarker = 999999.0f;

/// A set of column loads (cards 4 to 7), by column 1..4.  A card carries two
/// columns, so an odd NCOL fills the slot after the last column too.
struct ColumnLoads {
  float P[kMaxCols + 1]{};   ///< axial load, downward
  float MX[kMaxCols + 1]{};  ///< moment about the footing's long axis
  float MY[kMaxCols + 1]{};  ///< moment about the transverse axis
  float HY[kMaxCols + 1]{};  ///< horizontal force across the footing
  float HX[kMaxCols + 1]{};  ///< horizontal force along the footing
};

struct Problem {
  // Problem card.
  Word PROBNO{};                  ///< problem number, printed in the page header
  Word TITLE[kTitleWords + 1]{};  ///< the title, columns 9-80 of the problem card

  // Card 1: the footing and the counts.
  float FLEN = 0;  ///< length along the rows' axis (x)
  float FWID = 0;  ///< width across it (y)
  float FTHK = 0;  ///< thickness
  float XOFF = 0;  ///< from the footing's left end to the deck's origin, along x
  float YOFF = 0;  ///< the same across, along y
  float HARM = 0;  ///< lever arm of the horizontal column forces
  float GAMW = 0;  ///< unit weight of water, taken off concrete's 150
  float SDEP = 0;  ///< surcharge depth
  float SGAM = 0;  ///< surcharge unit weight
  int NROW = 0;    ///< pile rows
  int NG2 = 0;     ///< Group II cases
  int NG3 = 0;     ///< Group III cases
  int NLL = 0;     ///< live-load sets, read (cards 7) as the analysis reaches them

  // Card 2: the columns.
  int NCOL = 0;
  float XCOL[kMaxCols + 1 + 1]{};  ///< along x; the slots beyond NCOL hold kEndMarker
  float YCOL[kMaxCols + 1]{};      ///< across, y

  // Cards 3: the pile rows.
  int NPILE[kMaxRows + 1]{};                   ///< piles in row i
  float XROW[kMaxRows + 1]{};                  ///< position of row i along x
  float YPILE[kMaxRows + 1][kMaxPiles + 1]{};  ///< position of pile j of row i across

  // Cards 4, 5, 6.
  ColumnLoads DL;                 ///< dead load
  ColumnLoads G2[kMaxCases + 1];  ///< Group II case c
  ColumnLoads G3[kMaxCases + 1];  ///< Group III case c
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_PROBLEM_H_
