#ifndef PILEFOOT_ANALYSIS_CAP_GEOMETRY_H_
#define PILEFOOT_ANALYSIS_CAP_GEOMETRY_H_

// The cap in plan for its design checks: its rectangle, the columns'
// footprints, the piles, and the shapes the checks cut through it (a
// section's share of a pile, a perimeter cut by the cap's edges).  Deck
// coordinates, in double: x along the footing, y across.

#include <string_view>
#include <vector>

#include "model/problem.h"

namespace pilefoot {

/// An axis-aligned rectangle, x0 <= x1 and y0 <= y1.
struct CapRect {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

/// A column's size as the engineer gives it: along and across the footing,
/// or a diameter (0: not given).
struct CapColumnSize {
  double along = 0;
  double across = 0;
  double diameter = 0;
};

/// The side of the square of a round column's area, D*sqrt(pi)/2: a round
/// column is designed as that square.
double equivalent_square_side(double diameter);

struct CapPile {
  double x = 0, y = 0;
  int row = 0, pile = 0;  ///< 1-based, as the tables count
};

/// The plan of one problem's cap, formed once.
struct CapLayout {
  CapRect cap;
  double thickness = 0;
  std::vector<CapPile> piles;  ///< row by row, pile by pile
  double pile_size = 0;        ///< diameter or width
  bool round_piles = false;
  int columns = 0;
  double column_x[kMaxCols + 1]{}, column_y[kMaxCols + 1]{};
  CapRect column[kMaxCols + 1];  ///< its footprint (a point where its size is not given)
  bool sized[kMaxCols + 1]{};
  /// Unfactored weights per unit of plan area: the concrete (less the
  /// water's buoyancy) and the surcharge, the latter spread over the whole
  /// plan as the pile loads take it (its total less 10 square feet a column).
  double cap_weight = 0, surcharge = 0;
};

CapLayout cap_layout(const Problem& p, const CapColumnSize (&size)[kMaxCols + 1], double pile_size,
                     bool round_piles);
/// The same into `l`, in the room it has.  The weights are the deck's:
/// concrete at 150 pcf, 10 square feet a column off the surcharge.
void cap_layout(const Problem& p, const CapColumnSize (&size)[kMaxCols + 1], double pile_size,
                bool round_piles, CapLayout& l);

/// A section's name, kept in place: the longest, "C4-across-minus-face"
/// or "R99P19-punch", fits.
struct CapName {
  char text[24]{};
  std::string_view view() const { return text; }
};
/// What each column takes off the surcharge's area where nothing else is
/// said, ft².
inline constexpr double kFillAreas[kMaxCols + 1] = {10, 10, 10, 10, 10};

/// The layout's weights as the pile loads take them: the concrete at its
/// unit weight less the water's, the surcharge over the plan less what each
/// column takes off it (`fill`), spread over the whole plan.  They must be
/// those of the reactions, or the free bodies do not balance.
void set_weights(const Problem& p, double concrete_unit_weight, const double (&fill)[kMaxCols + 1],
                 CapLayout& l);

/// "R1P4" (pile 4 of row 1) and "C2" (column 2), each with `suffix`.
CapName pile_name(const CapPile& pile, std::string_view suffix = "");
CapName column_name(int j, std::string_view suffix = "");

/// The share of a pile's reaction that acts on the far side of a section
/// when its centre lies `beyond` past it (negative: inside): all of it from
/// half the pile's size beyond, none from half its size inside, in
/// proportion between.
inline double share_beyond(double beyond, double pile_size) {
  if (beyond >= pile_size / 2) return 1;
  if (beyond <= -pile_size / 2) return 0;
  return beyond / pile_size + 0.5;
}

/// The share of a pile centred at (x, y) inside rectangle `r`: the rule of
/// share_beyond() at each side, the product of the two ways at a corner.
inline double share_inside(const CapRect& r, double x, double y, double pile_size) {
  const double in_x = x - r.x0 < r.x1 - x ? x - r.x0 : r.x1 - x;
  const double in_y = y - r.y0 < r.y1 - y ? y - r.y0 : r.y1 - y;
  return share_beyond(in_x, pile_size) * share_beyond(in_y, pile_size);
}

/// The length of the sides of `r` that lie inside the cap; a side on or
/// beyond an edge is not counted.
double perimeter_inside(const CapRect& r, const CapRect& cap);

/// The length of the circle's arc inside the cap.
double circle_inside(double cx, double cy, double radius, const CapRect& cap);

/// The distance from (x, y) to rectangle `r` (0 inside it).
double distance_to(const CapRect& r, double x, double y);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_CAP_GEOMETRY_H_
