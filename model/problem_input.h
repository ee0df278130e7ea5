#ifndef PILEFOOT_MODEL_PROBLEM_INPUT_H_
#define PILEFOOT_MODEL_PROBLEM_INPUT_H_

// A problem as its input gives it, whichever form it came in: the deck's
// tables, its live-load sets, what only a problem file can hold, and where
// each value came from.  Both readers fill it; the field table
// (model/field_table.h) says what each of its values is.

#include <cstdint>
#include <string>
#include <vector>

#include "model/capacity.h"
#include "model/combination.h"
#include "model/load_kinds.h"
#include "model/pile_model.h"
#include "model/place.h"
#include "model/problem.h"

namespace pilefoot {

/// A row of the field table, by name.  Tables are fields too: their place
/// is the table's header, or the first card of it.
enum class FieldId : std::uint16_t {
  kUnits,
  kProblemTable,
  kNumber,
  kTitle,
  kFootingTable,
  kLength,
  kWidth,
  kThickness,
  kXOffset,
  kYOffset,
  kLeverArm,
  kWaterUnitWeight,
  kSurchargeDepth,
  kSurchargeUnitWeight,
  kRowCount,
  kGroup2Count,
  kGroup3Count,
  kLiveCount,
  kEffectiveDepth,
  kConcreteUnitWeight,
  kColumnTable,
  kColumnCount,
  kColumnX,
  kColumnY,
  kColumnSize,
  kColumnDiameter,
  kFillArea,
  kRowTable,
  kPileCount,
  kRowX,
  kPileY,
  kRowCompression,
  kRowTension,
  kRowLateral,
  kRowStrengthTable,
  kRowServiceTable,
  kRowExtremeTable,
  kPilesTable,
  kCompression,
  kTension,
  kLateral,
  kPilesStrengthTable,
  kPilesServiceTable,
  kPilesExtremeTable,
  kPileSize,
  kPileShape,
  kDeadTable,
  kGroup2Table,
  kGroup3Table,
  kLiveTable,
  kLoadTable,
  kLoadName,
  kLoadKind,
  kLoadPair,
  kP,
  kMX,
  kMY,
  kHY,
  kHX,
  kCombinationTable,
  kCombinationName,
  kLimitState,
  kKindFactors,
  kDeadFactor,
  kFootingFactor,
  kSurchargeFactor,
  kLiveFactor,
  kGroup2Factor,
  kGroup3Factor,
  kBatter,
  kAxialStiffness,
  kLateralStiffness,
  kHead,
  kRotationalStiffness,
  kCouplingStiffness,
  kTakesTension,
  kCapTable,
  kConcreteStrength,
  kSteelYield,
  kLambda,
  kBottomDepth,
  kTopDepth,
  kBottomSteel,
  kTopSteel,
  kBarSpacing,
  kTopSpacing,
  kBottomCover,
  kExposure,
  kCount_,  ///< not a field: the number of them
};

/// Where one value came from: a key of a problem file, or a field of a
/// card.  `i` and `j` are the field's indices (the column, row, case or set;
/// the pile or column of an array), 0 where it has none; `table` tells the
/// load table of a load key.
struct Source {
  FieldId field{};
  std::uint8_t table = 0;  ///< a load key's TableId, else 0
  int i = 0, j = 0;
  Place at;             ///< its line and column (a table's: its header, or its first card)
  long last_line = 0;   ///< a table's last line (its last card)
  std::string written;  ///< the value as the input writes it (its characters)
};

/// Where every value of a problem came from, as its reader met them.
struct Sources {
  std::vector<Source> list;

  void add(FieldId f, int i, int j, Place at, std::string_view written = {},
           std::uint8_t table = 0) {
    list.push_back({f, table, i, j, at, at.line, std::string(written)});
  }
  void clear() { list.clear(); }
  /// The value's source, or nullptr where the input leaves it out.
  const Source* find(FieldId f, int i = 0, int j = 0, std::uint8_t table = 0) const {
    for (const Source& s : list)
      if (s.field == f && s.i == i && s.j == j && s.table == table) return &s;
    return nullptr;
  }
  /// The first source of field `f` of table `i`, whatever its value's index.
  const Source* find_any(FieldId f, int i) const {
    for (const Source& s : list)
      if (s.field == f && s.i == i) return &s;
    return nullptr;
  }
  /// Its place, else `fallback`'s (the table it would stand in), else the
  /// problem's.
  Place place(FieldId f, int i = 0, int j = 0, std::uint8_t table = 0) const {
    if (const Source* s = find(f, i, j, table)) return s->at;
    return problem();
  }
  Place place_or(FieldId f, int i, int j, FieldId fallback, int fi = 0) const {
    if (const Source* s = find(f, i, j)) return s->at;
    return place(fallback, fi);
  }
  Place problem() const {
    const Source* s = find(FieldId::kProblemTable);
    return s ? s->at : Place{};
  }
};

/// Named loads a problem may have, and the characters of a name or a tag.
constexpr int kMaxNamedLoads = 999;
constexpr int kNamedLoadLength = 40;

/// A named load case of a kind: one value a column in each of its arrays.
struct NamedLoadInput {
  std::string name;
  Kind kind = Kind::DC;
  std::string pair;  ///< its pair tag, "" for none
  ColumnLoads loads;
};

/// The concrete's unit weight and what a column takes off the surcharge's
/// area where a problem file gives none: the values the deck's arithmetic
/// has always used.
inline constexpr float kConcreteUnitWeight = 150.0f;
inline constexpr float kColumnFillArea = 10.0f;

/// The cap's design as [problem.cap] gives it, in the deck's units (psi,
/// ft, in2/ft); a pair's along at [1], across at [2].  Zero: not given.
struct CapInput {
  float concrete_strength = 0;              ///< f'c: given (above 0) where the cap is checked
  float steel_yield = 0;                    ///< fy of the bars
  float lambda = 1;                         ///< the concrete density modification factor
  float bottom_depth[3]{}, top_depth[3]{};  ///< effective depths, from the bottom face
  float bottom_steel[3]{}, top_steel[3]{};  ///< bars' area a unit width
  float bar_spacing[3]{}, top_spacing[3]{};
  float bottom_cover = 0;  ///< the bottom face to the centre of the nearest bottom bars
  float exposure = 1;      ///< class 1 or 2
  /// The problem asks for the cap's checks: its table holds f'c, which it
  /// must.
  bool asked() const { return concrete_strength != 0; }
};

/// The piles' shape, for the cap's checks.
enum class PileShape : unsigned char { kSquare = 1, kRound = 2 };

/// One problem, read.
struct ProblemInput {
  Problem problem;              ///< the problem card and cards 1 to 6
  std::vector<ColumnLoads> LL;  ///< live-load set k at LL[k - 1]: the cards 7
  Capacities capacities;        ///< the piles' allowable loads, where given
  PileModels pile_model;        ///< the piles' batter and stiffness, where given (3D)
  /// Column j's size along and across the footing (0: not given) and the
  /// cap's effective depth (0: not given), for the design sections.
  float BX[kMaxCols + 1]{}, BY[kMaxCols + 1]{}, DEPTH = 0;
  float DIAM[kMaxCols + 1]{};        ///< a round column's diameter (0: not round)
  float PILE_SIZE = 0;               ///< the piles' diameter or width (0: not given)
  unsigned char PILE_SHAPE = 0;      ///< a PileShape, 0 where not given (square)
  CapInput cap;                      ///< [problem.cap]
  float GAMC = kConcreteUnitWeight;  ///< the concrete's unit weight
  /// What column j takes off the surcharge's area.
  float FILL[kMaxCols + 1] = {kColumnFillArea, kColumnFillArea, kColumnFillArea, kColumnFillArea,
                              kColumnFillArea};
  std::vector<NamedLoadInput> loads;  ///< the named load cases, [[problem.load]]
  /// Analysed under these, in place of the three groups, when there are any.
  std::vector<Combination> combinations;
  Sources sources;  ///< where each value came from, where the reader was asked
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_PROBLEM_INPUT_H_
