#ifndef PILEFOOT_ANALYSIS_RULES_H_
#define PILEFOOT_ANALYSIS_RULES_H_

#include "model/capacity.h"

namespace pilefoot {

/// The case engines, which give the same bits.
enum class EngineKind {
  kPlain,    ///< one case at a time, the formulas as written
  kBatched,  ///< four cases at a time, where the processor has AVX2
};

/// Where sound results and archived reports part ways, which one a run
/// follows.  The default takes the sections in order of position and lets the
/// first case set every pile's envelope; the legacy rules reproduce archived
/// reports byte for byte: the original stepping of the walk (which leaves out
/// or splits columns over the first or last row, beyond the rows, or two in
/// one span) and pile envelopes that start at -999999 and 999999.
struct Rules {
  bool legacy_sections = false;
  /// The allowable loads of every pile of a deck's problems (and of a problem
  /// file's that gives none), from the command line or the environment.
  PileCapacity capacity;
  /// The page's diagrams are wanted: every case is also evaluated along the
  /// footing (a run without the page does none of it).
  bool diagrams = false;
  /// The case engine: the batched one where the processor has AVX2, unless
  /// the plain one is asked for (PILEFOOT_ENGINE=plain).
  EngineKind engine = EngineKind::kBatched;
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_RULES_H_
