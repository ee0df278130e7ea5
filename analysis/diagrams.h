#ifndef PILEFOOT_ANALYSIS_DIAGRAMS_H_
#define PILEFOOT_ANALYSIS_DIAGRAMS_H_

// The moment and shear diagrams of the page: every case evaluated along the
// footing, at its ends, just left and just right of every pile row and
// column, and every 1/40 of its length between, by the free body of the
// footing left of each point; their envelopes for each group or
// combination.  Computed only for the page.

#include <memory>
#include <vector>

#include "analysis/design_sections.h"
#include "analysis/envelopes.h"
#include "analysis/geometry.h"
#include "analysis/load_case.h"
#include "analysis/piles.h"
#include "analysis/resultants.h"
#include "model/problem.h"

namespace pilefoot {

/// Points a diagram is drawn through, in the deck's coordinates.
constexpr int kDiagramSteps = 40;

/// The envelopes of one group or combination along the footing: at point k
/// the largest and smallest moment (of the two sides) and the largest and
/// smallest shear just left and just right of it.
struct DiagramEnvelope {
  std::vector<float> MMAX, MMIN, VLMAX, VLMIN, VRMAX, VRMIN;
  bool ran = false;  ///< a case of the set ran
};

struct Diagrams {
  std::vector<float> X;                 ///< the points, in order along the footing
  std::vector<int> row, col;            ///< the pile row and column at point k, or 0
  std::vector<DiagramEnvelope> by_set;  ///< set s (1-based; slot 0 unused)
};

/// The points of problem `p`: its ends, every row and column, and every
/// 1/40 of its length, in order and without repeats.
void diagram_points(const Problem& p, Diagrams& out);

/// Every case into the diagrams of its set, as the free body gives it.
class DiagramWalk : public CaseWalk {
 public:
  /// With `source`, each case's rows take its forces (PileReactions).
  DiagramWalk(const Problem& p, const PileGroup& g, int sets, Diagrams& out,
              const PileReactions* source = nullptr);
  void add(const LoadCase& c, const Resultants& r, int set, int code, bool first) override;

 private:
  const Problem& p_;
  const PileGroup& g_;
  Diagrams& out_;
  const PileReactions* source_;
  std::unique_ptr<PileLoads> loads_ = std::make_unique<PileLoads>();
  std::unique_ptr<PileEnvelope> scratch_ = std::make_unique<PileEnvelope>();
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_DIAGRAMS_H_
