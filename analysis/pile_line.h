#ifndef PILEFOOT_ANALYSIS_PILE_LINE_H_
#define PILEFOOT_ANALYSIS_PILE_LINE_H_

// Piles that all stand on one line (one row, all rows' piles at one y, or
// any collinear group) or at one point have no moment of inertia about
// that line, and the rigid-cap formula divides by it.  A deck keeps that
// arithmetic; a problem file's group is analysed as a line: the moment
// about the line's own axis must be zero in every load, and the piles
// share the moment along it.

#include <functional>
#include <string>

#include "analysis/geometry.h"
#include "analysis/resultants.h"
#include "model/place.h"
#include "model/problem_input.h"

namespace pilefoot {

/// How the piles of a group spread: over an area, along a line, at one
/// point, or not at all (no pile).
enum class PileSpread { kArea, kLine, kPoint, kNone };

struct PileLine {
  PileSpread spread = PileSpread::kArea;
  int piles = 0;
  double ux = 1, uy = 0;  ///< the line's direction, a unit vector (kLine)
  double x0 = 0, y0 = 0;  ///< the piles' centroid, in the problem's coordinates
  /// A group the rigid-cap formula cannot divide by.
  bool degenerate() const { return spread != PileSpread::kArea; }
  /// The line in words: "y = 0" (all piles at one y), "x = 2" (one row),
  /// "through (2, 0) and (8, 1)", "the point (2, 0)"; `len` writes a length.
  template <class Length>
  std::string words(Length len) const;
};

/// How the piles of `p` lie, from their positions in double precision: a
/// group is a line where its second moments' determinant is nil beside
/// their square (the piles stray from the line by less than 1e-5 of the
/// group's size).
PileLine pile_line(const Problem& p);

/// Makes `g`'s second moments divisible for a group on a line or at a
/// point: about every axis the sum S of the squared distances, no product.
/// The formula then gives each pile on the line the load of the line's own
/// analysis, (MX*y - MY*x)/S; a moment about the line itself would have no
/// lever arm at any pile, so it must be refused (line_moment).
void take_as_line(PileGroup& g);

/// A load that turns the piles about their line.
struct LineMoment {
  bool found = false;
  Place at;           ///< the key that gives it, else its table
  std::string words;  ///< "MX of column 1 in [[problem.group2]] 2"
  std::string why;    ///< how it does, where it is not a moment: "the column stands off the line"
  double moment = 0;  ///< about the line, in pound-feet
};

/// The first load of `in` (its dead load with the footing's weight, each
/// Group II and III case, live-load set and named load) whose moment about
/// the line of `l` is not nil (beside 1e-5 of its loads times the
/// footing's size), with the key of its largest part.  `g` and `r` are the
/// group's geometry and resultants as the run formed them.
LineMoment line_moment(const ProblemInput& in, const PileGroup& g, const Resultants& r,
                       const PileLine& l);

/// Why a problem file's problem on `l` is refused, in words: no pile, or
/// the load `m` that turns the line; `len` writes a length.
std::string line_refusal(const PileLine& l, const LineMoment& m,
                         const std::function<std::string(double)>& len);

template <class Length>
std::string PileLine::words(Length len) const {
  switch (spread) {
    case PileSpread::kNone: return "no pile";
    case PileSpread::kPoint: return "the point (" + len(x0) + ", " + len(y0) + ")";
    case PileSpread::kArea: return "";
    case PileSpread::kLine: break;
  }
  if (uy == 0) return "y = " + len(y0);
  if (ux == 0) return "x = " + len(x0);
  return "through (" + len(x0) + ", " + len(y0) + ") and (" + len(x0 + ux) + ", " + len(y0 + uy) +
         ")";
}

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_PILE_LINE_H_
