#ifndef PILEFOOT_ANALYSIS_RESULTANTS_H_
#define PILEFOOT_ANALYSIS_RESULTANTS_H_

#include "analysis/geometry.h"
#include "model/problem.h"
#include "model/problem_input.h"

namespace pilefoot {

/// The totals of a set of loads about the pile centroid.  A positive TMX
/// loads the piles at positive y more, a positive TMY those at negative x.
struct Totals {
  float TMX = 0;  ///< moment taken with the transverse positions y
  float TMY = 0;  ///< moment taken with the positions x along the footing
  float TP = 0;   ///< vertical load
};

/// The footing's weight and the load totals, formed once per problem.
struct Resultants {
  float AREA = 0;             ///< plan area FLEN*FWID
  float WFTG = 0;             ///< weight of the footing and its surcharge
  float WPL = 0;              ///< weight per unit length, WFTG/FLEN
  Totals DLT;                 ///< the footing's weight and the dead load of the columns
  Totals G2T[kMaxCases + 1];  ///< Group II case c, without weight or dead load
  Totals G3T[kMaxCases + 1];  ///< Group III case c, likewise
};

/// What the footing's weight is made of: the concrete's unit weight and
/// the plan area the columns take off the surcharge.  A deck's are always
/// 150 pcf and 10 square feet a column.
struct FootingWeight {
  double GAMC = 150.0;  ///< the concrete's unit weight
  double FILL = 0;      ///< the area the columns take off the surcharge
};
/// A deck's: 150 pcf, 10 square feet a column (NCOL as a real, whatever its sign).
FootingWeight deck_footing_weight(const Problem& p);
/// A problem file's: its concrete's unit weight, and its columns' fill
/// areas summed in double (10 square feet each where it gives none: a deck's).
FootingWeight footing_weight(const ProblemInput& in);

/// The concrete less the water's buoyancy, and the surcharge, each in
/// double before it is rounded: WF + WS is the footing's weight WFTG.
struct WeightParts {
  double WF = 0, WS = 0;
};
WeightParts weight_parts(const Problem& p, const Resultants& r, const FootingWeight& w);

/// The totals rule: adds the loads of columns 1..NCOL of `set` to `t`,
/// rounding each total after every column.
void add_totals(const Problem& p, const PileGroup& g, const ColumnLoads& set, Totals& t);

/// AREA, WFTG, WPL, the dead-load totals with the weight, and the totals of
/// every Group II and Group III case.
void load_resultants(const Problem& p, const PileGroup& g, Resultants& r);
void load_resultants(const Problem& p, const PileGroup& g, const FootingWeight& w, Resultants& r);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_RESULTANTS_H_
