#ifndef PILEFOOT_ANALYSIS_RESULTANTS_H_
#define PILEFOOT_ANALYSIS_RESULTANTS_H_

#include "analysis/geometry.h"
#include "model/problem.h"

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

/// The totals rule: adds the loads of columns 1..NCOL of `set` to `t`,
/// rounding each total after every column.
void add_totals(const Problem& p, const PileGroup& g, const ColumnLoads& set, Totals& t);

/// AREA, WFTG, WPL, the dead-load totals with the weight, and the totals of
/// every Group II and Group III case.
void load_resultants(const Problem& p, const PileGroup& g, Resultants& r);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_RESULTANTS_H_
