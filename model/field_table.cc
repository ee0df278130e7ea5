/*
 * Holds one static description of each input field and table of a pile-footing problem, and the
 * functions that look fields up and reach their values. A field's row gives its key, its place on
 * the deck cards and its limits, and for fields that hold a value an accessor that turns a table,
 * an instance number `i` and a place `j` into a Slot pointing into a ProblemInput. Reading,
 * writing and unit conversion therefore go through the same slots, with no second list of members
 * to keep in step. Lookups index the tables directly by id, which holds because the row order is
 * checked at compile time. Instances and places count from 1, and 0 stands for a single table or a
 * single value.
 */
#include "model/field_table.h"

#include <algorithm>
#include <array>

#include "model/deck.h"

namespace pilefoot {
namespace {

using F = FieldId;
using T = TableId;
using Q = Quantity;

// A slot holds the address of the problem's own member, not a copy, so writing through it changes
// the problem. It is good for no longer than the ProblemInput it came from, and a slot into
// `loads`, `LL` or `combinations` should not be kept while that list grows or shrinks.
Slot real(float& v) { return {.real = &v}; }

// Counts are ints and get a pointer of their own in the slot. Code that looks at `.real` alone,
// such as real_of and to_units, finds nothing in a count's slot.
Slot count(int& v) { return {.count = &v}; }

/// Column `i` of a problem, clamped to the tables' slots.
int col(int i) { return std::clamp(i, 0, kMaxCols); }
// Like col, these clamp to 0..max with the maximum included, so the arrays they index need max + 1
// elements. row(-3) gives 0 and row(kMaxRows + 1) gives kMaxRows: a number out of range lands on
// an existing element instead of outside the array, but it is not reported, so a caller that cares
// must test the number first.
int row(int i) { return std::clamp(i, 0, kMaxRows); }
int pile(int j) { return std::clamp(j, 0, kMaxPiles); }

/// The capacities table `t` (table `i` of it) gives.
PileCapacity& capacities_of(ProblemInput& in, T t, int i) {
  // The result is a reference into `in`, so capacity can take addresses from it that outlive this
  // call.
  Capacities& c = in.capacities;
  // The limit state is the first index of both state arrays, and the row the second in
  // `state_row`. T::kRowService with i = 2 gives state_row[kService][2], while T::kPilesService
  // gives state_piles[kService] and ignores `i`.
  switch (t) {
    case T::kPilesStrength: return c.state_piles[static_cast<int>(LimitState::kStrength)];
    case T::kPilesService: return c.state_piles[static_cast<int>(LimitState::kService)];
    case T::kPilesExtreme: return c.state_piles[static_cast<int>(LimitState::kExtreme)];
    case T::kRowStrength: return c.state_row[static_cast<int>(LimitState::kStrength)][row(i)];
    case T::kRowService: return c.state_row[static_cast<int>(LimitState::kService)][row(i)];
    case T::kRowExtreme: return c.state_row[static_cast<int>(LimitState::kExtreme)][row(i)];
    // The row's capacities apart from limit states, the same element that the accessors of
    // kRowCompression, kRowTension and kRowLateral reach directly.
    case T::kRow: return c.row[row(i)];
    // T::kPiles comes here, and so does a table that has no capacities of its own. A new table of
    // resistances needs its own case, or it would read and overwrite the problem-wide values.
    default: return c.piles;
  }
}

/// A capacity: the value and whether it is given.
Slot capacity(PileCapacity& c, F f) {
  // Each capacity has two field ids, one for the row's own key and one for the keys shared by the
  // piles' tables, and both lead to the same member of whichever PileCapacity was passed in. The
  // caller picks the set and this picks the value in it.
  if (f == F::kCompression || f == F::kRowCompression)
    return {.real = &c.compression, .given = &c.has_compression};
  // The flag travels with the value because a capacity left out has a meaning of its own: a row
  // falls back on the problem's, and the problem has none. The number alone could not tell that
  // from a value that was set.
  if (f == F::kTension || f == F::kRowTension) return {.real = &c.tension, .given = &c.has_tension};
  // An id that is neither compression nor tension ends here, so the function must be called with
  // one of the six capacity ids.
  return {.real = &c.lateral, .given = &c.has_lateral};
}

/// The batter and stiffness keys of [problem.piles] (t = kPiles) or of row i.
PileModel& pile_model_of(ProblemInput& in, T t, int i) {
  // T::kRow alone selects a row's model. For other tables `i` is ignored and the problem-wide
  // model is returned, which lets one set of batter and stiffness fields serve both
  // [problem.piles] and [[problem.row]].
  return t == T::kRow ? in.pile_model.row[row(i)] : in.pile_model.piles;
}

/// One of a pile model's reals and whether it is given.
Slot model_real(ProblemInput& in, T t, int i, float PileModel::*v, bool PileModel::*given) {
  // `v` and `given` are pointers to members, so the accessor names which stiffness it wants and
  // this function decides whose. The two must belong together, as &PileModel::axial does with
  // &PileModel::has_axial; a mismatched pair would compile and mark the wrong value as given.
  PileModel& m = pile_model_of(in, t, i);
  return {.real = &(m.*v), .given = &(m.*given)};
}

/// A batter: the table's pair at j = 1, 2; in a row pile k's own at
/// j = 2k + 1, 2k + 2; whether any is given at j = 0.
Slot batter(ProblemInput& in, T t, int i, int j) {
  // For j up to 2 the row and the problem-wide table work alike, through the model chosen here.
  // The larger j, for single piles, go past the model to storage that rows alone have.
  PileModel& m = pile_model_of(in, t, i);
  // This slot has a flag and no value. A caller can ask here whether a batter was given, and one
  // that looks for a real number at j = 0, as to_units does, finds none.
  if (j == 0) return {.given = &m.has_batter};
  if (j <= 2) return {.real = j == 1 ? &m.batter_x : &m.batter_y, .given = &m.has_batter};
  // Single piles belong to a row, so outside a row there is nothing to point at, and the empty
  // slot says so.
  if (t != T::kRow) return {};
  // Integer division pairs the places up: j = 3 and j = 4 both give k = 1, with (j - 1) % 2
  // telling along (0) from across (1). For pile 5 the places are 11 and 12: 10 / 2 = 5 with
  // remainder 0, and 11 / 2 = 5 with remainder 1.
  const int k = pile((j - 1) / 2);
  // The flag is one for the whole row and separate from `has_batter`, so a row's common pair and
  // its piles' own pairs can be told apart.
  return {.real = in.pile_model.pile_batter_slot(row(i), k, (j - 1) % 2),
          .given = &in.pile_model.row_pile_batter[row(i)]};
}

// The null entry ends the list, so no length goes with it. The order counts: the kHead row ties
// the first name to kHeadPinned through `choice_base`.
constexpr const char* kHeadNames[] = {"pinned", "fixed", nullptr};

/// A factor of combination `i` (1-based).
float* factor(ProblemInput& in, int i, F f) {
  // Combinations are numbered from 1 and stored from 0, so i = 1 is combinations[0]. Outside
  // 1..size the result is null, which the accessors hand on as a slot with no value; real_of then
  // reads 0, the same as a factor left out.
  if (i < 1 || i > static_cast<int>(in.combinations.size())) return nullptr;
  Combination& c = in.combinations[i - 1];
  // The default branch serves kGroup3Factor. Another factor field needs a case of its own here,
  // since without one it would share group3's storage.
  switch (f) {
    case F::kDeadFactor: return &c.dead;
    case F::kFootingFactor: return &c.footing;
    case F::kSurchargeFactor: return &c.surcharge;
    case F::kLiveFactor: return &c.live;
    case F::kGroup2Factor: return &c.group2;
    default: return &c.group3;
  }
}

/// One value of a set of column loads.
Slot load(ProblemInput& in, T t, int i, int j, F f) {
  // loads_of does the range check on `i` and knows which tables hold loads. A null from it becomes
  // an empty slot, so callers must look at the pointer before they read or write.
  ColumnLoads* set = loads_of(in, t, i);
  if (!set) return {};
  // The order here must be that of the FieldIds from kP on: P, MX, MY, HY, HX. HY comes before HX,
  // as on the card, where they are fields 4 and 5.
  float* arrays[] = {set->P, set->MX, set->MY, set->HY, set->HX};
  // The distance from kP picks the array: kHY is 3 places after kP, so arrays[3] is set->HY. The
  // five ids must stay next to each other and in this order; an id put between them would shift
  // the later ones to the wrong array or past the end.
  return real(arrays[static_cast<int>(f) - static_cast<int>(F::kP)][col(j)]);
}

// clang-format off
constexpr TableDef kTables[] = {
    {.id = T::kFile, .name = "", .field = F::kUnits, .parent = T::kFile, .meaning = "the file"},
    {.id = T::kProblem, .name = "problem", .field = F::kProblemTable, .array = true,
     .required = true, .max = 1 << 30, .plural = "problems", .keys = T::kProblem,
     .parent = T::kFile, .card = kProblemCardCode,
     .meaning = "one table a problem, in order; at least one"},
    {.id = T::kFooting, .name = "problem.footing", .field = F::kFootingTable, .required = true,
     .keys = T::kFooting, .card = kFootingCardCode, .meaning = "the footing"},
    {.id = T::kColumn, .name = "problem.column", .field = F::kColumnTable, .array = true,
     .max = kMaxCols, .plural = "columns", .keys = T::kColumn, .card = kColumnCardCode,
     .meaning = "one table a column, in order along the footing"},
    {.id = T::kRow, .name = "problem.row", .field = F::kRowTable, .array = true,
     .max = kMaxRows, .plural = "pile rows", .keys = T::kRow, .more = T::kPileModel,
     .card = kPileRowCardCode,
     .meaning = "one table a pile row, in order along the footing"},
    {.id = T::kPiles, .name = "problem.piles", .field = F::kPilesTable, .keys = T::kPiles,
     .more = T::kPileShape,
     .meaning = "the piles' allowable loads, size and shape, batter and stiffness"},
    {.id = T::kDead, .name = "problem.dead", .field = F::kDeadTable, .keys = T::kLoads,
     .card = kColumnLoadCardCode, .meaning = "the dead load of the columns"},
    {.id = T::kGroup2, .name = "problem.group2", .field = F::kGroup2Table, .array = true,
     .max = kMaxCases, .plural = "Group II cases", .keys = T::kLoads,
     .card = kColumnLoadCardCode, .meaning = "one table a Group II case"},
    {.id = T::kGroup3, .name = "problem.group3", .field = F::kGroup3Table, .array = true,
     .max = kMaxCases, .plural = "Group III cases", .keys = T::kLoads,
     .card = kColumnLoadCardCode, .meaning = "one table a Group III case"},
    {.id = T::kLive, .name = "problem.live", .field = F::kLiveTable, .array = true,
     .max = kMaxCases, .plural = "live-load sets", .keys = T::kLoads,
     .card = kColumnLoadCardCode, .meaning = "one table a live-load set"},
    {.id = T::kLoad, .name = "problem.load", .field = F::kLoadTable, .array = true,
     .max = kMaxNamedLoads, .plural = "named loads", .keys = T::kLoad, .more = T::kLoads,
     .meaning = "one table a named load case of a kind (DC, LL, WS, ...)"},
    {.id = T::kCombination, .name = "problem.combination", .field = F::kCombinationTable,
     .array = true, .max = kMaxCombinations, .plural = "combinations", .keys = T::kCombination,
     .meaning = "load combinations in place of the groups"},
    {.id = T::kLoads, .name = "", .field = F::kP},
    {.id = T::kPilesStrength, .name = "problem.piles.strength", .field = F::kPilesStrengthTable,
     .keys = T::kPiles, .parent = T::kPiles,
     .meaning = "the piles' resistances at the strength limit state"},
    {.id = T::kPilesService, .name = "problem.piles.service", .field = F::kPilesServiceTable,
     .keys = T::kPiles, .parent = T::kPiles,
     .meaning = "the piles' resistances at the service limit state"},
    {.id = T::kPilesExtreme, .name = "problem.piles.extreme", .field = F::kPilesExtremeTable,
     .keys = T::kPiles, .parent = T::kPiles,
     .meaning = "the piles' resistances at the extreme event limit state"},
    {.id = T::kRowStrength, .name = "problem.row.strength", .field = F::kRowStrengthTable,
     .keys = T::kPiles, .parent = T::kRow,
     .meaning = "the row's own resistances at the strength limit state"},
    {.id = T::kRowService, .name = "problem.row.service", .field = F::kRowServiceTable,
     .keys = T::kPiles, .parent = T::kRow,
     .meaning = "the row's own resistances at the service limit state"},
    {.id = T::kRowExtreme, .name = "problem.row.extreme", .field = F::kRowExtremeTable,
     .keys = T::kPiles, .parent = T::kRow,
     .meaning = "the row's own resistances at the extreme event limit state"},
    {.id = T::kPileModel, .name = "", .field = F::kBatter, .parent = T::kPileModel},
    {.id = T::kCap, .name = "problem.cap", .field = F::kCapTable, .keys = T::kCap,
     .meaning = "the cap's design: concrete, steel and depths, for its checks"},
    {.id = T::kPileShape, .name = "", .field = F::kPileSize, .more = T::kPileModel,
     .parent = T::kPileShape},
};

// Ends in a null like kHeadNames. The kPileShape row sets `choice_base` to 1, so the order of the
// names is part of what the stored byte means.
constexpr const char* kPileShapes[] = {"square", "round", nullptr};

/// A pair's side `j` (1 along, 2 across) of a cap array.
Slot side(float (&pair)[3], int j) { return real(pair[j == 2 ? 2 : 1]); }

// The rows must stand in FieldId order, since field_def uses the id as the index; the assertion
// after the table refuses a build where they do not. A new field needs its id and its row at the
// same place in both. The docs' tables are written from these rows and compared by
// field_docs_test.cc, so adding or renaming a key also means writing the docs anew. Rows of kind
// kTable have no accessor, so `kind` must be looked at before `at` is called.
constexpr FieldDef kFields[] = {
    {.id = F::kUnits, .table = T::kFile, .key = "units", .kind = ValueKind::kText,
     .meaning = "`\"ft-lb\"`, `\"ft-kip\"` or `\"m-kN\"`", .fallback = "`\"ft-lb\"`"},
    {.id = F::kProblemTable, .table = T::kFile, .key = "problem", .kind = ValueKind::kTable},

    // The problem card.
    {.id = F::kNumber, .table = T::kProblem, .key = "number", .kind = ValueKind::kText,
     .required = true, .limit = 4, .card = kProblemCardCode, .field = 2,
     .deck = "problem card, columns 5-8", .label = "problem number",
     .meaning = "the problem number in the page header (a string; an integer is taken as its "
                "digits)",
     .at = [](ProblemInput& in, T, int, int) { return Slot{.words = &in.problem.PROBNO, .nwords = 1}; }},
    {.id = F::kTitle, .table = T::kProblem, .key = "title", .kind = ValueKind::kText, .limit = 72,
     .card = kProblemCardCode, .field = 3, .deck = "problem card, columns 9-80", .label = "title",
     .meaning = "the title echoed under the header", .fallback = "`\"\"`",
     .at = [](ProblemInput& in, T, int, int) {
       // The title's words start at element 1, so the slot begins there and spans kTitleWords of
       // them; element 0 is not part of the title. The limit of 72 characters is the width of the
       // card's field, columns 9 to 80.
       return Slot{.words = &in.problem.TITLE[1], .nwords = kTitleWords};
     }},

    // Card 1: the footing and the counts.
    {.id = F::kFootingTable, .table = T::kProblem, .key = "footing", .kind = ValueKind::kTable},
    {.id = F::kLength, .table = T::kFooting, .key = "length", .required = true,
     .card = kFootingCardCode, .field = 1, .deck = "FLEN", .label = "footing length FLEN",
     .meaning = "footing length along x",
     .at = [](ProblemInput& in, T, int, int) { return real(in.problem.FLEN); }},
    {.id = F::kWidth, .table = T::kFooting, .key = "width", .required = true,
     .card = kFootingCardCode, .field = 2, .deck = "FWID", .label = "footing width FWID",
     .meaning = "footing width along y",
     .at = [](ProblemInput& in, T, int, int) { return real(in.problem.FWID); }},
    {.id = F::kThickness, .table = T::kFooting, .key = "thickness", .required = true,
     .card = kFootingCardCode, .field = 3, .deck = "FTHK", .label = "footing thickness FTHK",
     .meaning = "footing thickness",
     .at = [](ProblemInput& in, T, int, int) { return real(in.problem.FTHK); }},
    {.id = F::kXOffset, .table = T::kFooting, .key = "x_offset", .card = kFootingCardCode,
     .field = 4, .deck = "XOFF", .label = "x offset XOFF",
     .meaning = "from the footing's left end to the origin of x", .fallback = "0",
     .at = [](ProblemInput& in, T, int, int) { return real(in.problem.XOFF); }},
    {.id = F::kYOffset, .table = T::kFooting, .key = "y_offset", .card = kFootingCardCode,
     .field = 5, .deck = "YOFF", .label = "y offset YOFF",
     .meaning = "from the footing's edge at low y to the origin of y", .fallback = "0",
     .at = [](ProblemInput& in, T, int, int) { return real(in.problem.YOFF); }},
    {.id = F::kLeverArm, .table = T::kFooting, .key = "lever_arm", .card = kFootingCardCode,
     .field = 6, .deck = "HARM", .label = "lever arm HARM",
     .meaning = "lever arm of the columns' horizontal forces above the pile heads",
     .fallback = "0", .at = [](ProblemInput& in, T, int, int) { return real(in.problem.HARM); }},
    {.id = F::kWaterUnitWeight, .table = T::kFooting, .key = "water_unit_weight",
     .quantity = Q::kUnitWeight, .card = kFootingCardCode, .field = 7, .deck = "GAMW",
     .label = "water unit weight GAMW",
     .meaning = "unit weight of water, taken off concrete's 150 pcf (0 for a dry footing)",
     .fallback = "0", .at = [](ProblemInput& in, T, int, int) { return real(in.problem.GAMW); }},
    {.id = F::kSurchargeDepth, .table = T::kFooting, .key = "surcharge_depth",
     .card = kFootingCardCode, .field = 8, .deck = "SDEP", .label = "surcharge depth SDEP",
     .meaning = "depth of the surcharge (soil) on the footing", .fallback = "0",
     .at = [](ProblemInput& in, T, int, int) { return real(in.problem.SDEP); }},
    {.id = F::kSurchargeUnitWeight, .table = T::kFooting, .key = "surcharge_unit_weight",
     .quantity = Q::kUnitWeight, .card = kFootingCardCode, .field = 9, .deck = "SGAM",
     .label = "surcharge unit weight SGAM", .meaning = "unit weight of the surcharge",
     .fallback = "0", .at = [](ProblemInput& in, T, int, int) { return real(in.problem.SGAM); }},
    {.id = F::kRowCount, .table = T::kFooting, .kind = ValueKind::kCount, .shape = Shape::kCount,
     .limit = kMaxRows, .card = kFootingCardCode, .field = 10, .deck = "NROW",
     .label = "pile rows NROW", .meaning = "pile rows (1 to 99)", .counts = T::kRow,
     .at = [](ProblemInput& in, T, int, int) { return count(in.problem.NROW); }},
    {.id = F::kGroup2Count, .table = T::kFooting, .kind = ValueKind::kCount, .shape = Shape::kCount,
     .limit = kMaxCases, .card = kFootingCardCode, .field = 11, .deck = "NG2",
     .label = "Group II cases NG2", .meaning = "Group II cases (0 to 99)", .counts = T::kGroup2,
     .at = [](ProblemInput& in, T, int, int) { return count(in.problem.NG2); }},
    {.id = F::kGroup3Count, .table = T::kFooting, .kind = ValueKind::kCount, .shape = Shape::kCount,
     .limit = kMaxCases, .card = kFootingCardCode, .field = 12, .deck = "NG3",
     .label = "Group III cases NG3", .meaning = "Group III cases (0 to 99)", .counts = T::kGroup3,
     .at = [](ProblemInput& in, T, int, int) { return count(in.problem.NG3); }},
    {.id = F::kLiveCount, .table = T::kFooting, .kind = ValueKind::kCount, .shape = Shape::kCount,
     .limit = kMaxCases, .card = kFootingCardCode, .field = 13, .deck = "NLL",
     .label = "live-load sets NLL", .meaning = "live-load sets (0 to 99)", .counts = T::kLive,
     .at = [](ProblemInput& in, T, int, int) { return count(in.problem.NLL); }},
    {.id = F::kEffectiveDepth, .table = T::kFooting, .key = "effective_depth",
     .bounds = Limit::kAbove0, .refusal = "must be above 0", .label = "effective depth",
     .meaning = "the cap's effective depth d, for the design sections", .fallback = "none",
     .at = [](ProblemInput& in, T, int, int) { return real(in.DEPTH); }},
    {.id = F::kConcreteUnitWeight, .table = T::kFooting, .key = "concrete_unit_weight",
     .quantity = Q::kUnitWeight, .bounds = Limit::kAbove0, .refusal = "must be above 0",
     .label = "concrete unit weight",
     .meaning = "the unit weight of the footing's concrete (23.5631 kN/m3 in m-kN)",
     .fallback = "150 pcf", .initial = kConcreteUnitWeight, .at = [](ProblemInput& in, T, int, int) { return real(in.GAMC); }},

    // Card 2: the columns.
    {.id = F::kColumnTable, .table = T::kProblem, .key = "column", .kind = ValueKind::kTable},
    {.id = F::kColumnCount, .table = T::kColumn, .kind = ValueKind::kCount, .shape = Shape::kCount,
     .limit = kMaxCols, .card = kColumnCardCode, .field = 1, .deck = "NCOL",
     .label = "columns NCOL", .meaning = "columns (0 to 4; more refuses the problem)", .counts = T::kColumn,
     .at = [](ProblemInput& in, T, int, int) { return count(in.problem.NCOL); }},
    {.id = F::kColumnX, .table = T::kColumn, .key = "x", .required = true,
     .card = kColumnCardCode, .field = 2, .deck = "XCOL(j)", .label = "x of column # XCOL(#)",
     .meaning = "x of the column",
     .at = [](ProblemInput& in, T, int i, int) { return real(in.problem.XCOL[col(i)]); }},
    {.id = F::kColumnY, .table = T::kColumn, .key = "y", .card = kColumnCardCode, .field = 3,
     .deck = "YCOL(j)", .label = "y of column # YCOL(#)", .meaning = "y of the column",
     .fallback = "0",
     .at = [](ProblemInput& in, T, int i, int) { return real(in.problem.YCOL[col(i)]); }},
    {.id = F::kColumnSize, .table = T::kColumn, .key = "size", .shape = Shape::kPair,
     .bounds = Limit::kAbove0, .refusal = "must be above 0 both ways", .label = "size",
     .meaning = "the column's size along the footing and across it, for the design sections",
     .fallback = "none", .at = [](ProblemInput& in, T, int i, int j) {
       // The two sides are kept in separate arrays, BX along and BY across, so the pair cannot go
       // through side(), which expects both in one array. Place 1 is BX and any other place is BY.
       return real(j == 1 ? in.BX[col(i)] : in.BY[col(i)]);
     }},
    {.id = F::kColumnDiameter, .table = T::kColumn, .key = "diameter", .bounds = Limit::kAbove0,
     .refusal = "must be above 0", .label = "diameter",
     .meaning = "a round column's diameter, in place of `size`: designed as the square of its "
                "area (AASHTO LRFD 5.12.8.4)",
     .fallback = "none", .at = [](ProblemInput& in, T, int i, int) {
       // The diameter has storage apart from the size's, so setting one through its slot leaves
       // the other as it was.
       return real(in.DIAM[col(i)]);
     }},
    {.id = F::kFillArea, .table = T::kColumn, .key = "fill_area", .quantity = Q::kArea,
     .label = "fill area", .meaning = "what the column takes off the surcharge's plan area",
     .fallback = "10 ft2", .initial = kColumnFillArea, .at = [](ProblemInput& in, T, int i, int) {
       // Marked as an area, not a length, so that to_units converts it with the right factor. A
       // column that gives none starts from kColumnFillArea, and that starting value is converted
       // along with the given ones.
       return real(in.FILL[col(i)]);
     }},

    // Cards 3: the pile rows.
    {.id = F::kRowTable, .table = T::kProblem, .key = "row", .kind = ValueKind::kTable},
    {.id = F::kPileCount, .table = T::kRow, .kind = ValueKind::kCount, .shape = Shape::kCount,
     .limit = kMaxPiles, .card = kPileRowCardCode, .field = 1, .deck = "NPILE",
     .label = "piles NPILE", .meaning = "piles in the row (0 to 19; more refuses the problem)",
     .at = [](ProblemInput& in, T, int i, int) { return count(in.problem.NPILE[row(i)]); }},
    {.id = F::kRowX, .table = T::kRow, .key = "x", .required = true, .card = kPileRowCardCode,
     .field = 2, .deck = "XROW(i)", .label = "x of the row XROW", .meaning = "x of the row",
     .at = [](ProblemInput& in, T, int i, int) { return real(in.problem.XROW[row(i)]); }},
    {.id = F::kPileY, .table = T::kRow, .key = "piles", .shape = Shape::kPerPile,
     .required = true, .limit = kMaxPiles, .card = kPileRowCardCode, .field = 3,
     .deck = "YPILE(i, j)", .label = "y of pile #", .meaning = "the y of each pile of the row",
     .at = [](ProblemInput& in, T, int i, int j) {
       // `i` is the row and `j` the pile within it, both from 1. Both are clamped, and nothing
       // here compares `j` with the row's NPILE, so the caller has to stop at that count itself,
       // as to_units does.
       return real(in.problem.YPILE[row(i)][pile(j)]);
     }},
    {.id = F::kRowCompression, .table = T::kRow, .key = "compression", .quantity = Q::kForce,
     .bounds = Limit::kAbove0, .refusal = "must be a load above 0",
     .label = "compression capacity", .meaning = "the row's own compression capacity",
     .fallback = "the problem's", .at = [](ProblemInput& in, T, int i, int) {
       // Goes straight to the row's set, since this key exists in [[problem.row]] alone and the
       // table argument has nothing to choose. The row's resistances at a limit state use the
       // shared kCompression field instead.
       return capacity(in.capacities.row[row(i)], F::kRowCompression);
     }},
    {.id = F::kRowTension, .table = T::kRow, .key = "tension", .quantity = Q::kForce,
     .bounds = Limit::kAbove0, .refusal = "must be a load above 0", .label = "tension capacity",
     .meaning = "the row's own tension capacity", .fallback = "the problem's",
     .at = [](ProblemInput& in, T, int i, int) {
       return capacity(in.capacities.row[row(i)], F::kRowTension);
     }},
    {.id = F::kRowLateral, .table = T::kRow, .key = "lateral", .quantity = Q::kForce,
     .bounds = Limit::kAbove0, .refusal = "must be a load above 0", .label = "lateral capacity",
     .meaning = "the row's own lateral capacity", .fallback = "the problem's",
     .at = [](ProblemInput& in, T, int i, int) {
       return capacity(in.capacities.row[row(i)], F::kRowLateral);
     }},

    {.id = F::kRowStrengthTable, .table = T::kRow, .key = "strength", .kind = ValueKind::kTable},
    {.id = F::kRowServiceTable, .table = T::kRow, .key = "service", .kind = ValueKind::kTable},
    {.id = F::kRowExtremeTable, .table = T::kRow, .key = "extreme", .kind = ValueKind::kTable},

    // The piles' allowable loads.
    {.id = F::kPilesTable, .table = T::kProblem, .key = "piles", .kind = ValueKind::kTable},
    {.id = F::kCompression, .table = T::kPiles, .key = "compression", .quantity = Q::kForce,
     .bounds = Limit::kAbove0, .refusal = "must be a load above 0",
     .label = "compression capacity",
     .meaning = "the largest downward load a pile may carry", .fallback = "none",
     .at = [](ProblemInput& in, T t, int i, int) {
       // Seven tables share this row, [problem.piles] and the six strength, service and extreme
       // tables, so the table passed in decides whose capacity it is. Passing the field's own
       // table, T::kPiles, for a limit-state table would reach the problem-wide value.
       return capacity(capacities_of(in, t, i), F::kCompression);
     }},
    {.id = F::kTension, .table = T::kPiles, .key = "tension", .quantity = Q::kForce,
     .bounds = Limit::kAbove0, .refusal = "must be a load above 0", .label = "tension capacity",
     .meaning = "the largest upward load (pull-out) a pile may take, as a positive number",
     .fallback = "none",
     .at = [](ProblemInput& in, T t, int i, int) {
       // Tension is kept as a positive size, like compression, and its bound is above 0 too: a
       // pull-out capacity of 20 kips is written 20, not -20.
       return capacity(capacities_of(in, t, i), F::kTension);
     }},
    {.id = F::kLateral, .table = T::kPiles, .key = "lateral", .quantity = Q::kForce,
     .bounds = Limit::kAbove0, .refusal = "must be a load above 0", .label = "lateral capacity",
     .meaning = "the largest horizontal load a pile may take", .fallback = "none",
     .at = [](ProblemInput& in, T t, int i, int) {
       return capacity(capacities_of(in, t, i), F::kLateral);
     }},

    {.id = F::kPilesStrengthTable, .table = T::kPiles, .key = "strength",
     .kind = ValueKind::kTable},
    {.id = F::kPilesServiceTable, .table = T::kPiles, .key = "service",
     .kind = ValueKind::kTable},
    {.id = F::kPilesExtremeTable, .table = T::kPiles, .key = "extreme",
     .kind = ValueKind::kTable},
    {.id = F::kPileSize, .table = T::kPileShape, .key = "size", .bounds = Limit::kAbove0,
     .refusal = "must be above 0", .label = "pile size",
     .meaning = "the piles' diameter or width, for the cap's checks", .fallback = "none",
     .at = [](ProblemInput& in, T, int, int) { return real(in.PILE_SIZE); }},
    {.id = F::kPileShape, .table = T::kPileShape, .key = "shape", .kind = ValueKind::kChoice,
     .label = "pile shape", .meaning = "`\"square\"` or `\"round\"`, for the cap's checks",
     .fallback = "`\"square\"`", .choices = kPileShapes, .choice_base = 1,
     .at = [](ProblemInput& in, T, int, int) { return Slot{.choice = &in.PILE_SHAPE}; }},

    // Cards 4 to 7: the sets of column loads.
    {.id = F::kDeadTable, .table = T::kProblem, .key = "dead", .kind = ValueKind::kTable},
    {.id = F::kGroup2Table, .table = T::kProblem, .key = "group2", .kind = ValueKind::kTable},
    {.id = F::kGroup3Table, .table = T::kProblem, .key = "group3", .kind = ValueKind::kTable},
    {.id = F::kLiveTable, .table = T::kProblem, .key = "live", .kind = ValueKind::kTable},
    {.id = F::kLoadTable, .table = T::kProblem, .key = "load", .kind = ValueKind::kTable},
    {.id = F::kLoadName, .table = T::kLoad, .key = "name", .kind = ValueKind::kText,
     .required = true, .limit = kNamedLoadLength, .label = "name",
     .meaning = "the load's name, as the cases name it", .at = [](ProblemInput& in, T, int i, int) {
       // Named loads are numbered from 1 and stored from 0. A number with no load behind it gives
       // an empty slot, where the clamped arrays would give a neighbour's element.
       return i >= 1 && i <= static_cast<int>(in.loads.size()) ? Slot{.text = &in.loads[i - 1].name}
                                                              : Slot{};
     }},
    {.id = F::kLoadKind, .table = T::kLoad, .key = "kind", .kind = ValueKind::kChoice,
     .required = true, .label = "kind",
     .meaning = "its kind of load, AASHTO LRFD 3.3.2: DC, DW, ... LL, BR, WS, WL, EQ, ...",
     .choices = kKindNames.data(), .at = [](ProblemInput& in, T, int i, int) {
       // The kind is reached as a single byte, so its enum must stay one byte wide; with a wider
       // one a write through this slot would set just one of its bytes. The order of kKindNames
       // has to follow the enum's values for the same reason that the byte is what gets stored.
       return i >= 1 && i <= static_cast<int>(in.loads.size()) ? Slot{.choice = reinterpret_cast<unsigned char*>(&in.loads[i - 1].kind)}
                                                              : Slot{};
     }},
    {.id = F::kLoadPair, .table = T::kLoad, .key = "pair", .kind = ValueKind::kText,
     .limit = kNamedLoadLength, .label = "pair",
     .meaning = "a tag: the load combines only with loads of the same tag or of none",
     .fallback = "none", .at = [](ProblemInput& in, T, int i, int) {
       return i >= 1 && i <= static_cast<int>(in.loads.size()) ? Slot{.text = &in.loads[i - 1].pair}
                                                              : Slot{};
     }},
    {.id = F::kP, .table = T::kLoads, .key = "P", .shape = Shape::kPerColumn,
     .quantity = Q::kForce, .card = kColumnLoadCardCode, .field = 1, .deck = "P",
     .label = "P of column #", .meaning = "axial load, downward", .fallback = "all zero",
     .at = [](ProblemInput& in, T t, int i, int j) { return load(in, t, i, j, F::kP); }},
    {.id = F::kMX, .table = T::kLoads, .key = "MX", .shape = Shape::kPerColumn,
     .quantity = Q::kMoment, .card = kColumnLoadCardCode, .field = 2, .deck = "MX",
     .label = "MX of column #",
     .meaning = "moment about the footing's long axis (x): positive loads the piles at +y",
     .fallback = "all zero",
     .at = [](ProblemInput& in, T t, int i, int j) { return load(in, t, i, j, F::kMX); }},
    {.id = F::kMY, .table = T::kLoads, .key = "MY", .shape = Shape::kPerColumn,
     .quantity = Q::kMoment, .card = kColumnLoadCardCode, .field = 3, .deck = "MY",
     .label = "MY of column #",
     .meaning = "moment about the transverse axis (y): positive loads the piles at -x",
     .fallback = "all zero",
     .at = [](ProblemInput& in, T t, int i, int j) { return load(in, t, i, j, F::kMY); }},
    {.id = F::kHY, .table = T::kLoads, .key = "HY", .shape = Shape::kPerColumn,
     .quantity = Q::kForce, .card = kColumnLoadCardCode, .field = 4, .deck = "HY",
     .label = "HY of column #", .meaning = "horizontal force across the footing, toward +y",
     .fallback = "all zero",
     .at = [](ProblemInput& in, T t, int i, int j) { return load(in, t, i, j, F::kHY); }},
    {.id = F::kHX, .table = T::kLoads, .key = "HX", .shape = Shape::kPerColumn,
     .quantity = Q::kForce, .card = kColumnLoadCardCode, .field = 5, .deck = "HX",
     .label = "HX of column #", .meaning = "horizontal force along the footing, toward -x",
     .fallback = "all zero",
     .at = [](ProblemInput& in, T t, int i, int j) { return load(in, t, i, j, F::kHX); }},

    // Load combinations.
    {.id = F::kCombinationTable, .table = T::kProblem, .key = "combination", .kind = ValueKind::kTable},
    {.id = F::kCombinationName, .table = T::kCombination, .key = "name", .kind = ValueKind::kText,
     .required = true, .limit = static_cast<int>(kCombinationNameLength), .label = "name",
     .meaning = "the combination's name", .at = [](ProblemInput& in, T, int i, int) {
       // The same numbering as for named loads: i = 2 is combinations[1], and an `i` of 0 or past
       // the end gives an empty slot.
       return i >= 1 && i <= static_cast<int>(in.combinations.size())
                  ? Slot{.text = &in.combinations[i - 1].name}
                  : Slot{};
     }},
    {.id = F::kLimitState, .table = T::kCombination, .key = "limit_state",
     .kind = ValueKind::kChoice, .label = "limit state",
     .meaning = "`\"strength\"`, `\"service\"`, `\"extreme\"` or `\"fatigue\"`: which "
                "resistances and checks the combination's cases are held to",
     .fallback = "every one", .choices = kLimitStateNames, .choice_base = 1,
     .at = [](ProblemInput& in, T, int i, int) {
       // As with a load's kind, the enum is written as one byte and must stay that wide. This
       // row's names start at 1 (`choice_base`), not at 0.
       return i >= 1 && i <= static_cast<int>(in.combinations.size())
                  ? Slot{.choice = reinterpret_cast<unsigned char*>(&in.combinations[i - 1].state)}
                  : Slot{};
     }},
    {.id = F::kKindFactors, .table = T::kCombination, .key = "", .kind = ValueKind::kKindFactors,
     .label = "factors",
     .meaning = "the factor of each kind it takes, keyed by the kind: `LL = 1.75`, and for a "
                "permanent kind `[max, min]`: `DC = [1.25, 0.90]`",
     .fallback = "none", .at = [](ProblemInput& in, T, int i, int) {
       // This field has no key of its own, because the kinds are its keys and a permanent kind may
       // bring two numbers. One float could not stand for that, so the slot hands over the whole
       // combination.
       return i >= 1 && i <= static_cast<int>(in.combinations.size())
                  ? Slot{.combination = &in.combinations[i - 1]}
                  : Slot{};
     }},
    {.id = F::kDeadFactor, .table = T::kCombination, .key = "dead", .kind = ValueKind::kFactor,
     .label = "dead factor", .meaning = "factor on the dead column loads (`[problem.dead]`)",
     .fallback = "0", .at = [](ProblemInput& in, T, int i, int) {
       // The pointer may be null when `i` names no combination, so a writer must test it. The kind
       // is kFactor, not kReal, and that is what keeps to_units from scaling it: a factor of 1.5
       // is 1.5 in any system of units.
       return Slot{.real = factor(in, i, F::kDeadFactor)};
     }},
    {.id = F::kFootingFactor, .table = T::kCombination, .key = "footing", .kind = ValueKind::kFactor,
     .label = "footing factor", .meaning = "factor on the footing's own weight, net of water",
     .fallback = "0", .at = [](ProblemInput& in, T, int i, int) {
       return Slot{.real = factor(in, i, F::kFootingFactor)};
     }},
    {.id = F::kSurchargeFactor, .table = T::kCombination, .key = "surcharge",
     .kind = ValueKind::kFactor, .label = "surcharge factor",
     .meaning = "factor on the soil on the footing", .fallback = "0",
     .at = [](ProblemInput& in, T, int i, int) {
       return Slot{.real = factor(in, i, F::kSurchargeFactor)};
     }},
    {.id = F::kLiveFactor, .table = T::kCombination, .key = "live", .kind = ValueKind::kFactor,
     .label = "live factor", .meaning = "factor on a live-load set (`[[problem.live]]`)",
     .fallback = "0", .at = [](ProblemInput& in, T, int i, int) {
       return Slot{.real = factor(in, i, F::kLiveFactor)};
     }},
    {.id = F::kGroup2Factor, .table = T::kCombination, .key = "group2", .kind = ValueKind::kFactor,
     .label = "group2 factor", .meaning = "factor on a Group II case (`[[problem.group2]]`)",
     .fallback = "0", .at = [](ProblemInput& in, T, int i, int) {
       return Slot{.real = factor(in, i, F::kGroup2Factor)};
     }},
    {.id = F::kGroup3Factor, .table = T::kCombination, .key = "group3", .kind = ValueKind::kFactor,
     .label = "group3 factor", .meaning = "factor on a Group III case (`[[problem.group3]]`)",
     .fallback = "0", .at = [](ProblemInput& in, T, int i, int) {
       return Slot{.real = factor(in, i, F::kGroup3Factor)};
     }},
    // The piles' batter and stiffness: the three-dimensional pile group.
    {.id = F::kBatter, .table = T::kPileModel, .key = "batter", .shape = Shape::kPairs,
     .quantity = Q::kRatio, .label = "batter",
     .meaning = "`[along, across]`: going down 1, the pile's axis moves `along` in x and "
                "`across` in y; in a row also one such pair a pile",
     .fallback = "vertical", .at = batter},
    {.id = F::kAxialStiffness, .table = T::kPileModel, .key = "axial_stiffness",
     .quantity = Q::kStiffness, .bounds = Limit::kNotNegative, .refusal = "must not be negative",
     .label = "axial stiffness",
     .meaning = "the head's force per movement along the pile's axis", .fallback = "equal",
     .at = [](ProblemInput& in, T t, int i, int) {
       // A stiffness of 0 is allowed here, so 0 cannot also mean that none was given. The flag
       // tells the two apart, and a writer has to set it together with the value.
       return model_real(in, t, i, &PileModel::axial, &PileModel::has_axial);
     }},
    {.id = F::kLateralStiffness, .table = T::kPileModel, .key = "lateral_stiffness",
     .quantity = Q::kStiffness, .bounds = Limit::kNotNegative, .refusal = "must not be negative",
     .label = "lateral stiffness",
     .meaning = "the head's force per movement square to the axis, the same both ways",
     .fallback = "equal", .at = [](ProblemInput& in, T t, int i, int) {
       return model_real(in, t, i, &PileModel::lateral, &PileModel::has_lateral);
     }},
    {.id = F::kHead, .table = T::kPileModel, .key = "head", .kind = ValueKind::kChoice,
     .label = "head", .meaning = "`\"pinned\"` or `\"fixed\"`", .fallback = "`\"pinned\"`",
     .choices = kHeadNames, .choice_base = kHeadPinned, .at = [](ProblemInput& in, T t, int i, int) {
       // Unlike the stiffnesses, the head has no flag in its slot; the byte is all a caller gets.
       // The table decides whether it is the row's or the problem's.
       return Slot{.choice = &pile_model_of(in, t, i).head};
     }},
    {.id = F::kRotationalStiffness, .table = T::kPileModel, .key = "rotational_stiffness",
     .quantity = Q::kRotationalStiffness, .bounds = Limit::kNotNegative,
     .refusal = "must not be negative", .label = "rotational stiffness",
     .meaning = "a fixed head's moment per radian of its slope", .fallback = "0",
     .at = [](ProblemInput& in, T t, int i, int) {
       return model_real(in, t, i, &PileModel::rotational, &PileModel::has_rotational);
     }},
    {.id = F::kCouplingStiffness, .table = T::kPileModel, .key = "coupling_stiffness",
     .quantity = Q::kCouplingStiffness, .label = "coupling stiffness",
     .meaning = "a fixed head's force per radian of its slope (and moment per movement)",
     .fallback = "0", .at = [](ProblemInput& in, T t, int i, int) {
       // This row sets no bound, where the other three stiffnesses refuse a negative value: a
       // coupling term may have either sign, depending on the sign convention for force and slope.
       return model_real(in, t, i, &PileModel::coupling, &PileModel::has_coupling);
     }},
    {.id = F::kTakesTension, .table = T::kPileModel, .key = "takes_tension",
     .kind = ValueKind::kFlag, .label = "takes tension",
     .meaning = "`false`: the pile leaves the group in a case that pulls it",
     .fallback = "`true`", .at = [](ProblemInput& in, T t, int i, int) {
       // Takes the row's model for T::kRow and the problem's otherwise, so the rule can differ
       // from row to row.
       PileModel& m = pile_model_of(in, t, i);
       // Both pointers are needed, because `false` is a real answer and the fallback is `true`.
       // Looking at `takes_tension` alone would not show whether the problem said anything.
       return Slot{.given = &m.has_tension_rule, .flag = &m.takes_tension};
     }},

    // The cap's design.
    {.id = F::kCapTable, .table = T::kProblem, .key = "cap", .kind = ValueKind::kTable},
    {.id = F::kConcreteStrength, .table = T::kCap, .key = "concrete_strength",
     .quantity = Q::kStress, .required = true, .bounds = Limit::kAbove0,
     .refusal = "must be above 0", .label = "concrete strength",
     .meaning = "f'c, the concrete's specified compressive strength",
     .at = [](ProblemInput& in, T, int, int) { return real(in.cap.concrete_strength); }},
    {.id = F::kSteelYield, .table = T::kCap, .key = "steel_yield", .quantity = Q::kStress,
     .required = true, .bounds = Limit::kAbove0, .refusal = "must be above 0",
     .label = "steel yield", .meaning = "fy, the bars' specified yield strength",
     .at = [](ProblemInput& in, T, int, int) { return real(in.cap.steel_yield); }},
    {.id = F::kLambda, .table = T::kCap, .key = "lambda", .kind = ValueKind::kFactor,
     .label = "lambda", .meaning = "the concrete density modification factor, above 0 and at most 1",
     .fallback = "1", .initial = 1, .at = [](ProblemInput& in, T, int, int) {
       // A plain number kept as a float. Its kind is kFactor so that it is left out of the unit
       // conversion, and it starts at 1, which changes nothing it multiplies.
       return real(in.cap.lambda);
     }},
    {.id = F::kBottomDepth, .table = T::kCap, .key = "bottom_depth", .shape = Shape::kPair,
     .bounds = Limit::kAbove0, .refusal = "must be above 0 both ways", .label = "bottom depth",
     .meaning = "the effective depth of the bottom bars along and across, below the thickness",
     .fallback = "`effective_depth`", .at = [](ProblemInput& in, T, int, int j) {
       // The cap's pairs are arrays of three with element 0 left unused, so that j = 1 (along) and
       // j = 2 (across) index them directly.
       return side(in.cap.bottom_depth, j);
     }},
    {.id = F::kTopDepth, .table = T::kCap, .key = "top_depth", .shape = Shape::kPair,
     .bounds = Limit::kAbove0, .refusal = "must be above 0 both ways", .label = "top depth",
     .meaning = "the effective depth of the top bars (from the bottom face) along and across",
     .fallback = "`effective_depth`", .at = [](ProblemInput& in, T, int, int j) {
       return side(in.cap.top_depth, j);
     }},
    {.id = F::kBottomSteel, .table = T::kCap, .key = "bottom_steel", .shape = Shape::kPair,
     .quantity = Q::kSteelArea, .label = "bottom steel",
     .meaning = "the bottom bars' area a unit width along and across (0: the steel required is "
                "found)",
     .fallback = "none", .at = [](ProblemInput& in, T, int, int j) {
       // 0 is a meaningful entry here, asking for the required steel to be found, so this row has
       // no bound above 0 as the depths do. The quantity is area per unit width, which converts
       // differently from both a length and a plain area.
       return side(in.cap.bottom_steel, j);
     }},
    {.id = F::kTopSteel, .table = T::kCap, .key = "top_steel", .shape = Shape::kPair,
     .quantity = Q::kSteelArea, .label = "top steel",
     .meaning = "the top bars' area a unit width along and across", .fallback = "none",
     .at = [](ProblemInput& in, T, int, int j) { return side(in.cap.top_steel, j); }},
    {.id = F::kBarSpacing, .table = T::kCap, .key = "bar_spacing", .shape = Shape::kPair,
     .label = "bar spacing",
     .meaning = "the bottom bars' spacing along and across, for crack control (0: none that way)",
     .fallback = "none", .at = [](ProblemInput& in, T, int, int j) {
       // 0 means no spacing that way, and each way stands on its own: 0 along with 0.5 across
       // gives a spacing across alone. No bound is set for that reason.
       return side(in.cap.bar_spacing, j);
     }},
    {.id = F::kTopSpacing, .table = T::kCap, .key = "top_spacing", .shape = Shape::kPair,
     .label = "top spacing", .meaning = "the top bars' spacing along and across",
     .fallback = "`bar_spacing`", .at = [](ProblemInput& in, T, int, int j) {
       return side(in.cap.top_spacing, j);
     }},
    {.id = F::kBottomCover, .table = T::kCap, .key = "bottom_cover", .bounds = Limit::kAbove0,
     .refusal = "must be above 0", .label = "bottom cover",
     .meaning = "dc: the bottom face to the centre of the nearest bottom bars, for crack control",
     .fallback = "the thickness less the larger bottom depth",
     .at = [](ProblemInput& in, T, int, int) { return real(in.cap.bottom_cover); }},
    {.id = F::kExposure, .table = T::kCap, .key = "exposure", .kind = ValueKind::kFactor,
     .label = "exposure", .meaning = "the exposure class for crack control: 1 or 2",
     .fallback = "1", .initial = 1, .at = [](ProblemInput& in, T, int, int) {
       // The class is a whole number kept as a float, so that it shares the slot type of the other
       // numbers. Being a kFactor, it is not scaled with the units.
       return real(in.cap.exposure);
     }},
};
// clang-format on

constexpr bool rows_in_order() {
  // Compares each row's id with its position, so two swapped rows, a repeated one or one left out
  // in the middle all fail at the first row out of place.
  for (std::size_t k = 0; k < std::size(kFields); ++k)
    if (static_cast<std::size_t>(kFields[k].id) != k) return false;
  // Tables are looked up by id in the same way, and their first row, T::kFile, therefore has the
  // value 0.
  for (std::size_t k = 0; k < std::size(kTables); ++k)
    if (static_cast<std::size_t>(kTables[k].id) != k) return false;
  // The loop above sees just the rows that exist, so a missing last row would pass it. Comparing
  // the number of rows with kCount_ catches that case.
  return std::size(kFields) == static_cast<std::size_t>(F::kCount_);
}
// Checked while compiling, because a shifted row would otherwise show up as field_def quietly
// returning the description of a neighbouring field.
static_assert(rows_in_order(), "a row of the field table for every FieldId, in its order");

}  // namespace

// The spans look at constant static storage, so they and the pointers taken from them stay good
// for the whole run.
std::span<const FieldDef> fields() { return kFields; }
std::span<const TableDef> tables() { return kTables; }
// An unchecked index: `id` must be a real field, and F::kCount_, one past the last row, is not.
const FieldDef& field_def(FieldId id) { return kFields[static_cast<std::size_t>(id)]; }
// Equally unchecked. The groups of keys without a name, such as T::kLoads, have rows too and may
// be looked up.
const TableDef& table_def(TableId id) { return kTables[static_cast<std::size_t>(id)]; }

// Sorts the fields by table on the first call and keeps the result, so later calls cost one index.
// The lists hold pointers into kFields and keep its order. The reference returned is to the kept
// list and stays good.
const std::vector<const FieldDef*>& fields_of(TableId keys) {
  static const auto by_table = [] {
    // One list more than there are tables, so the index just past the last table still finds a
    // list, an empty one.
    std::array<std::vector<const FieldDef*>, std::size(kTables) + 1> t;
    // A field is filed under the table its row names, which for shared keys is the group and not
    // the tables that take it: `P` is under T::kLoads, not under T::kDead.
    for (const FieldDef& f : kFields) t[static_cast<std::size_t>(f.table)].push_back(&f);
    return t;
  }();
  return by_table[static_cast<std::size_t>(keys)];
}

// Gathers the keys a table accepts: those of its `keys` group, then those of each group along the
// `more` chain. For T::kPiles that is its own, then T::kPileShape's, then T::kPileModel's. The
// limit-state tables name T::kPiles as their keys but no further group, so they take the
// capacities without the size or the stiffnesses.
std::vector<const FieldDef*> table_fields(const TableDef& t) {
  // A copy, because the loop appends to it and the list kept by fields_of must not change.
  std::vector<const FieldDef*> list = fields_of(t.keys);
  // A group of keys may take another's besides: the piles' size and shape
  // come with the batter and stiffness a row takes too.
  for (T more = t.more; more != T::kFile; more = table_def(more).more)
    for (const FieldDef* f : fields_of(more)) list.push_back(f);
  // The chain ends at T::kFile, which serves as "no more". A chain that led back to one of its own
  // groups would not end, so `more` must not form a ring.
  return list;
}

// Lists the tables directly inside `parent`, in table order: for T::kPiles they are strength,
// service and extreme, but not anything deeper.
std::vector<const TableDef*> child_tables(TableId parent) {
  std::vector<const TableDef*> list;
  // T::kFile and some groups name themselves as parent, so the id test keeps a table from being
  // its own child, which would send a walk down the tree round in circles.
  for (const TableDef& t : kTables)
    if (t.parent == parent && t.id != parent && t.name[0])  // not a group of keys
      list.push_back(&t);
  return list;
}

// Writes the header as the problem file has it: `[[problem.row]]` for a table that may repeat,
// `[problem.footing]` for a single one. The file itself has no header, so it gets words instead.
std::string table_header(const TableDef& t) {
  if (t.id == T::kFile) return "the file";
  return t.array ? "[[" + std::string(t.name) + "]]" : "[" + std::string(t.name) + "]";
}

// Names a field for messages: kWidth comes out as 'width' in [problem.footing]. The fields that
// are counts have no key in their rows and are not meant for this.
std::string field_key(const FieldDef& f) {
  return "'" + std::string(f.key) + "' in " + table_header(table_def(f.table));
}

// Reads one value through the same accessor that writing uses. Accessors take a problem that can
// be changed, hence the cast, which holds good as long as they do no more than take addresses. The
// field must have an accessor, so fields of kind kTable must not be passed.
float real_of(const ProblemInput& in, const FieldDef& f, TableId t, int i, int j) {
  // The slot only read: the problem is not changed.
  const Slot s = f.at(const_cast<ProblemInput&>(in), t, i, j);
  // A slot without a real number reads as 0: an instance that does not exist, or a field that is
  // text, a choice or a count. A caller cannot tell that from a stored 0.
  return s.real ? *s.real : 0.0f;
}

// Finds the set of column loads that instance `i` of a table stands for, or null if there is none.
// It is the one place that knows how each kind of set is stored and numbered, and load() relies on
// its range checks.
ColumnLoads* loads_of(ProblemInput& in, TableId t, int i) {
  Problem& p = in.problem;
  switch (t) {
    // There is one dead-load set, so `i` is not looked at; to_units passes 0 here.
    case T::kDead: return &p.DL;
    // G2 and G3 are indexed by the case number itself, from 1 to kMaxCases. The check is against
    // the storage, not against NG2, so a case beyond the problem's count is still reachable.
    case T::kGroup2: return i >= 1 && i <= kMaxCases ? &p.G2[i] : nullptr;
    case T::kGroup3: return i >= 1 && i <= kMaxCases ? &p.G3[i] : nullptr;
    // Live-load sets are stored from 0, unlike the Group II and III cases, so set 3 is LL[2]. The
    // limit is the list's present size.
    case T::kLive: return i >= 1 && i <= static_cast<int>(in.LL.size()) ? &in.LL[i - 1] : nullptr;
    case T::kLoad:
      return i >= 1 && i <= static_cast<int>(in.loads.size()) ? &in.loads[i - 1].loads : nullptr;
    default: return nullptr;
  }
}

// The cast picks the overload above, so this does not call itself, and the result is const again,
// so the caller cannot change the problem through it.
const ColumnLoads* loads_of(const ProblemInput& in, TableId t, int i) {
  return loads_of(const_cast<ProblemInput&>(in), t, i);
}

// How many instances of a table the problem has, for loops over 1..n. The card counts are read
// from input and may be negative or too large, so they are clamped to what the storage holds.
int count_of(const ProblemInput& in, TableId t) {
  const Problem& p = in.problem;
  switch (t) {
    case T::kColumn: return std::clamp(p.NCOL, 0, kMaxCols);
    case T::kRow: return std::clamp(p.NROW, 0, kMaxRows);
    case T::kGroup2: return std::clamp(p.NG2, 0, kMaxCases);
    case T::kGroup3: return std::clamp(p.NG3, 0, kMaxCases);
    // Held to the sets that really exist: with NLL = 5 and three sets in LL the answer is 3, so a
    // loop up to it stays inside the list.
    case T::kLive: return std::clamp(p.NLL, 0, static_cast<int>(in.LL.size()));
    case T::kCombination: return static_cast<int>(in.combinations.size());
    case T::kLoad: return static_cast<int>(in.loads.size());
    // Single tables count as one, and so do tables inside a row, whose number has to be asked of
    // T::kRow.
    default: return 1;
  }
}

// Converts the problem's real values in place from the deck's ft-lb units to `u`. Call it once, on
// a problem still in ft-lb and with its counts already set: a second call would convert again, and
// values beyond the counts are not reached. It also relies on each value being reached through
// just one table, instance and place.
void to_units(ProblemInput& in, UnitSystem u) {
  // Deck units are ft-lb, so there is nothing to convert.
  if (u == UnitSystem::kFtLb) return;
  for (const TableDef& t : kTables) {
    // Passes over the file and the bare groups of keys. Their fields are reached through the
    // tables that take them, where the table and instance say which storage is meant.
    if (t.keys == T::kFile || t.id == T::kLoads) continue;
    // A table in a row is one a row: its instances are the row's.
    const TableDef& outer = t.parent == T::kRow ? table_def(T::kRow) : t;
    // For T::kRowStrength and its two siblings this is the number of rows, not 1. With four rows
    // their capacities are converted for i = 1 to 4, although the table itself is not marked as an
    // array.
    const int n = count_of(in, outer.id);
    for (int i = outer.array ? 1 : 0; i <= (outer.array ? n : 0); ++i)
      for (const FieldDef* fp : table_fields(t)) {
        // The fields come from table_fields, so the groups a table takes besides its own keys are
        // converted with it. The pile size is in a group of its own, which keeps it from being
        // converted again for each limit-state table sharing the capacity keys.
        const FieldDef& f = *fp;
        // This test must come before the accessor is called, since rows of kind kTable have none.
        // It also leaves out counts, factors, choices and text, which have no units.
        if (f.kind != ValueKind::kReal) continue;
        // 0 stands for a single value, read at j = 0. A batter, of shape kPairs, stays at 0 too;
        // its slot there has no real number, so the ratios are left as they are.
        int values = 0;
        if (f.shape == Shape::kPair) values = 2;
        if (f.shape == Shape::kPerColumn) values = count_of(in, T::kColumn);
        // Here `i` is the pile row, since the one field of this shape belongs to T::kRow. NPILE
        // may hold more than a row has room for, hence the clamp.
        if (f.shape == Shape::kPerPile) values = std::clamp(in.problem.NPILE[row(i)], 0, kMaxPiles);
        // Runs once at j = 0 for a single value, or over 1..values for a field with several: a
        // pair gives j = 1 and 2, and a load in a problem with three columns gives 1 to 3.
        for (int j = values ? 1 : 0; j <= values; ++j) {
          // The table passed is `t`, not `f.table`: for shared keys it decides which storage the
          // accessor reaches.
          const Slot s = f.at(in, t.id, i, j);
          // The quantity picks the factor, so a wrong `.quantity` in a field's row gives a wrong
          // number here. By the table's own figures, concrete's 150 pcf becomes 23.5631 kN/m3 in
          // m-kN. The `given` flag is not looked at, so starting values are converted as well.
          if (s.real) *s.real = from_deck_units(*s.real, u, f.quantity);
        }
      }
  }
}

}  // namespace pilefoot
