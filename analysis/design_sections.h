#ifndef PILEFOOT_ANALYSIS_DESIGN_SECTIONS_H_
#define PILEFOOT_ANALYSIS_DESIGN_SECTIONS_H_

// The cap's design sections: both faces of every column whose size is
// given, and the sections at the effective depth beyond each face, away
// from the column (the one-way shear sections).  Their moments and shears
// come from the free body of the footing left of the section under each
// case: the pile rows' loads, the columns' loads and moments, and the
// footing's weight between its left end and the section.

#include <memory>
#include <string>
#include <vector>

#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/load_case.h"
#include "analysis/piles.h"
#include "analysis/resultants.h"
#include "model/problem.h"

namespace pilefoot {

/// What the engineer gives for the design sections: each column's size
/// along the footing (0: not given) and the cap's effective depth (0: none).
struct DesignInput {
  float BX[kMaxCols + 1]{};  ///< column j's size along the footing
  float BY[kMaxCols + 1]{};  ///< and across it
  float DEPTH = 0;           ///< the effective depth of the cap
  bool any() const {
    for (float b : BX)
      if (b > 0) return true;
    return false;
  }
};

/// The sections in order along each column: left-d, left face, right face,
/// right-d (the -d ones only with an effective depth).
std::vector<DesignSection> design_sections(const Problem& p, const DesignInput& in);

/// The moment and shears of one case at deck position `X`: the free body of
/// the footing left of the section, in double, each rounded once.  ML and VL
/// leave out a load standing exactly at X, MR and VR take it.
struct FreeBody {
  float VL = 0, VR = 0, ML = 0, MR = 0;
};
/// Each pile row's vertical reaction and its piles' head moments about y
/// (the moment the beam gains passing the row), where the piles' forces
/// come from elsewhere than the rigid cap: row i at [i].
struct RowForces {
  double P[kMaxRows + 1]{};
  double M[kMaxRows + 1]{};
};
/// With `rows`, the rows' forces are those, not `loads`'.
FreeBody free_body(const Problem& p, const PileGroup& g, const Resultants& r, const LoadCase& c,
                   const PileLoads& loads, float X, const RowForces* rows = nullptr);

/// Told of every case with the resultants it runs with: what follows the
/// cases along the footing besides the engine (the design sections, the
/// page's diagrams).
class CaseWalk {
 public:
  virtual ~CaseWalk() = default;
  /// Case `c` with the resultants `r` it runs with, into set `set` (a group
  /// or a combination) with `code`; `first`: the set's first case.
  virtual void add(const LoadCase& c, const Resultants& r, int set, int code, bool first) = 0;
};

/// The piles' vertical reactions in the case last told, where a walk told
/// before the others finds them its own way (the three-dimensional group):
/// compression positive, row by row and pile by pile; null where it has
/// none.
class PileReactions {
 public:
  virtual ~PileReactions() = default;
  virtual const double* reactions() const = 0;
  /// The same summed by rows, with the rows' head moments; null where none.
  virtual const RowForces* row_forces() const = 0;
};

/// Several walks told of the same cases.
class CaseWalks : public CaseWalk {
 public:
  void push(CaseWalk* w) {
    if (w) list_.push_back(w);
  }
  bool empty() const { return list_.empty(); }
  void add(const LoadCase& c, const Resultants& r, int set, int code, bool first) override {
    for (CaseWalk* w : list_) w->add(c, r, set, code, first);
  }

 private:
  std::vector<CaseWalk*> list_;
};

/// Folds each case into the design sections' envelopes of its set.
class DesignWalk : public CaseWalk {
 public:
  /// With `source`, each case's rows take its forces (PileReactions).
  DesignWalk(const Problem& p, const PileGroup& g, const std::vector<DesignSection>& at, int sets,
             DesignEnvelopes& out, const PileReactions* source = nullptr);
  /// The set's first case sets the envelopes, later ones compare.
  void add(const LoadCase& c, const Resultants& r, int set, int code, bool first) override;

 private:
  const Problem& p_;
  const PileGroup& g_;
  DesignEnvelopes& out_;
  const PileReactions* source_;
  std::unique_ptr<PileLoads> loads_ = std::make_unique<PileLoads>();
  std::unique_ptr<PileEnvelope> scratch_ = std::make_unique<PileEnvelope>();
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_DESIGN_SECTIONS_H_
