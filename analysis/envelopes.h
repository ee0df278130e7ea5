#ifndef PILEFOOT_ANALYSIS_ENVELOPES_H_
#define PILEFOOT_ANALYSIS_ENVELOPES_H_

// What the analysis of a problem leaves for the report: the extremes over
// all load cases.

#include <memory>
#include <string>
#include <vector>

#include "model/capacity.h"
#include "model/problem.h"

namespace pilefoot {

/// Where a pile's envelope starts before any case: no load is below the
/// maximum's start or above the minimum's, as archived reports print them.
inline constexpr float kPMAXStart = -999999.0f;
inline constexpr float kPMINStart = 999999.0f;

/// The largest and smallest load of every pile over all cases of all
/// groups, each with the code of the case that produced it (0: none).
struct PileEnvelope {
  float PMAX[kMaxRows + 1][kMaxPiles + 1]{};
  float PMIN[kMaxRows + 1][kMaxPiles + 1]{};
  int KMAX[kMaxRows + 1][kMaxPiles + 1]{};
  int KMIN[kMaxRows + 1][kMaxPiles + 1]{};
};

/// The envelope of one section (a pile row or a column) over the cases of
/// one group: the largest and smallest moment, and the shears just left and
/// just right of it of largest magnitude, with their signs; each with the
/// code of the case that produced it (0: no case), under the same tie rules.
struct SectionEnvelope {
  float MMAX = 0;   ///< RMMAX / CMMAX
  float MMIN = 0;   ///< RMMIN / CMMIN
  float VLMAX = 0;  ///< RVLMAX / CVLMAX
  float VRMAX = 0;  ///< RVRMAX / CVRMAX
  int KMMAX = 0;    ///< the case codes of the four
  int KMMIN = 0;
  int KVLMAX = 0;
  int KVRMAX = 0;
};

/// A design section of the cap: a column's face, or the section at the
/// effective depth beyond it.
struct DesignSection {
  std::string label;  ///< "C2-left-face", "C2-right-d"
  int JCOL = 0;       ///< the column
  bool left = false;  ///< on the column's left
  bool at_d = false;  ///< at the effective depth beyond the face, else the face
  float X = 0;        ///< its position, in the deck's coordinates along the footing
};

/// The design sections' envelopes: `by_set[s][k]` for section k under the
/// group or combination s (1-based; slot 0 unused), codes as the cases'.
struct DesignEnvelopes {
  std::vector<DesignSection> at;
  std::vector<std::vector<SectionEnvelope>> by_set;
  /// Column j's size along (BX) and across (BY) the footing, where given
  /// (0: not), for drawing it.
  float BX[kMaxCols + 1]{}, BY[kMaxCols + 1]{};
};

struct SectionEnvelopes {
  SectionEnvelope row[kGroups + 1][kMaxRows + 1];  ///< group g, pile row i
  SectionEnvelope col[kGroups + 1][kMaxCols + 1];  ///< group g, column j
};

/// The horizontal load each pile takes: the resultant horizontal force of a
/// case shared equally by the piles (vertical piles under a rigid cap), the
/// same for every pile; its largest over the cases, with the case.
struct LateralEnvelope {
  float HPILE = 0;  ///< the largest share
  int KHPILE = 0;   ///< its case code (0: no case)
  /// Each pile's own, where the piles do not share it equally (the
  /// three-dimensional group, whose HPILE is then the largest of them).
  const struct PileLaterals* piles = nullptr;
};

/// Each pile's largest horizontal load (the shear square to its axis) over
/// the cases, with its case: pile j of row i at [i][j].
struct PileLaterals {
  float H[kMaxRows + 1][kMaxPiles + 1]{};
  int K[kMaxRows + 1][kMaxPiles + 1]{};
};

struct Envelopes {
  PileEnvelope piles;
  SectionEnvelopes sections;
  LateralEnvelope lateral;
  Capacities capacities;   ///< the piles' allowable loads, where the run was given any
  DesignEnvelopes design;  ///< the cap's design sections, where column sizes are given
  /// The page's diagrams along the footing (only for the page), as shared
  /// by the analysis and the page.
  std::shared_ptr<const struct Diagrams> diagrams;
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_ENVELOPES_H_
