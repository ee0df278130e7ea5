#ifndef PILEFOOT_MODEL_PROBLEM_FILE_H_
#define PILEFOOT_MODEL_PROBLEM_FILE_H_

// The problem file: one or more problems in TOML, every deck field under a
// name, in a unit system the file names, the counts taken from the lengths
// of the tables and arrays.  Each problem fills the tables exactly as its
// cards would: a value is the single nearest to the decimal written,
// converted once from the file's units.

#include <string>
#include <string_view>
#include <vector>

#include "model/capacity.h"
#include "model/combination.h"
#include "model/place.h"
#include "model/problem.h"
#include "model/units.h"

namespace pilefoot {

/// One problem of a problem file, and where its values stand.
struct FileProblem {
  Problem problem;               ///< the problem card and cards 1 to 6, as read from a deck
  std::vector<ColumnLoads> LL;   ///< live-load set k at LL[k - 1]: the cards 7
  Place at;                      ///< its [[problem]] header
  Place footing_at;              ///< [problem.footing]
  Place dead_at;                 ///< [problem.dead], or the problem where it is left out
  Place column_x[kMaxCols + 1];  ///< x of column j
  Place column_y[kMaxCols + 1];  ///< y of column j, or the column's table where left out
  std::vector<Place> row_x;      ///< x of row i at row_x[i - 1]
  std::vector<std::vector<Place>> pile_y;  ///< y of pile j of row i at pile_y[i - 1][j - 1]
  Capacities capacities;                   ///< the piles' allowable loads, where given
  /// Column j's size along and across the footing (0: not given) and the
  /// cap's effective depth (0: not given), for the design sections.
  float BX[kMaxCols + 1]{}, BY[kMaxCols + 1]{}, DEPTH = 0;
  Place column_at[kMaxCols + 1];  ///< each column's table
  /// Analysed under these, in place of the three groups, when there are any.
  std::vector<Combination> combinations;
  std::vector<Place> combination_at;  ///< each one's [[problem.combination]]
};

struct ProblemFile {
  UnitSystem units = UnitSystem::kFtLb;
  std::vector<FileProblem> problems;
};

/// Reads the problem file `text`: every error found, not just the first
/// (a TOML syntax error stops the reading where it stands).  The problems
/// are usable only when no finding is an error.
std::vector<FileFinding> read_problem_file(std::string_view text, ProblemFile& file);

/// Whether a file name says problem file: it ends with ".toml".
bool is_problem_file_name(std::string_view name);

/// The known key nearest to `key` (by edits, a swap of two neighbours one
/// edit), or "" when none is close.
std::string nearest_key(std::string_view key, const std::vector<std::string_view>& known);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_PROBLEM_FILE_H_
