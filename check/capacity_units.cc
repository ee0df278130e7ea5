/*
 * Compares each kind of capacity with the largest load of that kind and warns when the two are so
 * far apart that their units probably differ. A table of member pointers lets one loop serve
 * compression, tension and lateral load. For each kind the loop finds the most loaded pile that
 * has such a capacity, forms capacity / load, and words a question about the unit from the
 * direction of the mismatch and from where the capacity was given.
 */
#include "check/capacity_units.h"

#include <algorithm>

#include "analysis/pile_use.h"

namespace pilefoot {

const About kCapacityFields = {
    FieldId::kCompression,        FieldId::kTension,           FieldId::kLateral,
    FieldId::kRowCompression,     FieldId::kRowTension,        FieldId::kRowLateral,
    FieldId::kPilesStrengthTable, FieldId::kPilesServiceTable, FieldId::kPilesExtremeTable};

namespace {

/// Beyond this ratio a capacity and its loads are not of one unit.
constexpr double kOff = 200;

// One row of the table: the word for messages, the fields that can set the capacity for the
// problem or for a row, and the members of PileCapacity and PileUse to read. The value, flag and
// load must belong to the same kind.
struct CapacityKind {
  const char* what;
  FieldId key, row_key;
  float PileCapacity::*value;
  bool PileCapacity::*given;
  float PileUse::*load;
};

/// Where the capacity comes from: its key, else the command line.
Place capacity_place(const CheckContext& c, const CapacityKind& k, int row) {
  // A row's own capacity takes precedence over the problem's, so its key is looked up first.
  if (const Source* s = c.at().find(k.row_key, row)) return s->at;
  if (const Source* s = c.at().find(k.key)) return s->at;
  return c.at().place_or(FieldId::kPilesTable, 0, 0, FieldId::kProblemTable);
}

}  // namespace

void check_capacity_units(const CheckContext& c, const ProblemResults& r, Findings& out) {
  const Problem& p = c.p();
  if (!r.capacities || !r.capacities->any(p.NROW)) return;
  static const CapacityKind kinds[] = {
      {"compression", FieldId::kCompression, FieldId::kRowCompression, &PileCapacity::compression,
       &PileCapacity::has_compression, &PileUse::compression},
      {"tension", FieldId::kTension, FieldId::kRowTension, &PileCapacity::tension,
       &PileCapacity::has_tension, &PileUse::tension},
      {"lateral", FieldId::kLateral, FieldId::kRowLateral, &PileCapacity::lateral,
       &PileCapacity::has_lateral, &PileUse::lateral},
  };
  for (const CapacityKind& k : kinds) {
    // The largest load of the kind over the piles, and the capacity it is
    // compared with.
    double load = 0, capacity = 0;
    // Row of the governing pile; it decides which row's key the finding points at.
    int row = 0;
    for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
      for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
        const PileUse u = pile_use(r, i, j);
        // Piles without this capacity are passed over even if they carry more, since there is
        // nothing to compare. The strict comparison keeps the first of equally loaded piles.
        if (!(u.capacity.*k.given) || !(u.*k.load > load)) continue;
        load = u.*k.load, capacity = u.capacity.*k.value, row = i;
      }
    // With no such capacity or no such load, both stay 0 and no ratio can be formed.
    if (!(load > 0) || !(capacity > 0)) continue;
    const double ratio = capacity / load;
    // The band is wide so that a merely weak or generous pile passes, while a factor of 1000 does
    // not: 40 against 40,000 lb gives 0.001, below 1/200, and is reported as "1/1000 of".
    if (ratio < kOff && ratio > 1 / kOff) continue;
    const bool small = ratio < 1;
    const std::string times =
        small ? "1/" + std::to_string(static_cast<long>(1 / ratio + 0.5)) + " of"
              : std::to_string(static_cast<long>(ratio + 0.5)) + " times";
    std::string message = "the piles' " + std::string(k.what) + " capacity " + c.force(capacity) +
                          " is " + times + " their largest " + k.what + " load, " + c.force(load);
    // Neither key is in the input, so the capacity came from outside it and the question about the
    // input's unit would not apply.
    if (!c.at().find(k.key) && !c.at().find(k.row_key, row)) {
      message +=
          ": --pile-capacity and PILEFOOT_PILE_CAPACITY are in pounds, whatever the "
          "input's units";
    } else {
      // A problem not read from a file is taken to be in feet and pounds. A named unit is
      // suggested only where it lies in the direction of the mismatch; otherwise the message
      // speaks of a factor of a thousand.
      const UnitSystem u = c.file ? c.units : UnitSystem::kFtLb;
      const char* guess = u == UnitSystem::kFtLb    ? (small ? "kips" : nullptr)
                          : u == UnitSystem::kFtKip ? (small ? nullptr : "pounds")
                                                    : (small ? nullptr : "newtons");
      message += std::string(": is it in ") +
                 (guess   ? guess
                  : small ? "a unit a thousand times larger"
                          : "a unit a thousand times smaller") +
                 "? the input's forces are in " + unit_name(u, Quantity::kForce);
    }
    out.primary(capacity_place(c, k, row), Severity::kWarning, message, kCapacityFields);
  }
}

}  // namespace pilefoot
