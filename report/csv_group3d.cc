// The CSV's rows of the three-dimensional pile group: each pile's envelopes
// of its head forces (table "pile"), the cap's movement under each load set
// (table "cap_motion"), the piles dropped for tension in each governing case
// (table "dropped") and the passes the cases took (table "group3d").

#include "analysis/problem_results.h"
#include "recio/encode.h"
#include "report/csv.h"

namespace pilefoot {

// Called when the results hold a pile group, which is dereferenced here without a test.
void CsvWriter::group3d_rows(const Problem& p, const ProblemResults& r) {
  const Group3dResults& g = *r.group3d;
  const CaseNames& names = *r.cases;
  // For rows that belong to a case but to no single pile: row, pile and position stay empty.
  const auto row = [&](const char* table, const char* quantity, const std::string& value, int code,
                       const std::string& message, const char* unit) {
    begin_row(p);
    set(Col::kTable, table);
    set(Col::kQuantity, quantity);
    set(Col::kValue, value);
    set_case(names, code);
    set(Col::kMessage, message);
    set(Col::kUnit, unit);
    set(Col::kCombination, names.combination(code));
    end_case_row(names, code);
  };
  const auto in_units = [&](double v, Quantity q) {
    // Narrowed to single before it is converted and written, so the digits are those of a single,
    // as in the other tables.
    return shortest(from_deck_units(static_cast<float>(v), units_, q));
  };
  for (std::size_t k = 0; k < g.piles.size(); ++k) {
    const PilePeaks& e = g.piles[k];
    // The peaks are held by reference into g.piles, which outlives the loop. Each one brings its
    // own case, so the six rows of a pile may name six different cases.
    const struct {
      const char* name;
      const Peak& peak;
      Quantity q;
    } rows[] = {{"max_axial", e.max_axial, Quantity::kForce},
                {"min_axial", e.min_axial, Quantity::kForce},
                {"max_shear_along", e.shear_along, Quantity::kForce},
                {"max_shear_across", e.shear_across, Quantity::kForce},
                {"max_head_moment_along", e.moment_along, Quantity::kMoment},
                {"max_head_moment_across", e.moment_across, Quantity::kMoment}};
    for (const auto& q : rows) {
      begin_row(p);
      set(Col::kTable, "pile");
      set(Col::kRow, g.index[k].row);
      set(Col::kPile, g.index[k].pile);
      set(Col::kQuantity, q.name);
      set(Col::kValue, in_units(q.peak.value, q.q));
      set_case(names, q.peak.code);
      set(Col::kUnit, unit_name(units_, q.q));
      set(Col::kCombination, names.combination(q.peak.code));
      pile_position(p, g.index[k].row, g.index[k].pile);
      end_case_row(names, q.peak.code);
    }
  }
  for (std::size_t k = 0; k < g.sets.size(); ++k)
    for (int m = 0; m < kCapMotions; ++m)
      for (bool most : {true, false}) {
        const Peak& e = most ? g.sets[k].max[m] : g.sets[k].min[m];
        if (!e.code) continue;  // a set without cases
        // Motions 0 to 2 are lengths and are converted to the unit system; from 3 on they are
        // rotations, written in radians as they stand.
        const bool turn = m >= 3;
        const std::string quantity = std::string(most ? "max_" : "min_") + kCapMotionNames[m];
        begin_row(p);
        set(Col::kTable, "cap_motion");
        set(Col::kGroup, static_cast<int>(k + 1));
        set(Col::kQuantity, quantity);
        set(Col::kValue,
            turn ? shortest(static_cast<float>(e.value)) : in_units(e.value, Quantity::kLength));
        set_case(names, e.code);
        set(Col::kUnit, turn ? "rad" : unit_name(units_, Quantity::kLength));
        set(Col::kCombination, names.combination(e.code));
        end_case_row(names, e.code);
      }
  for (int code : g.governing_dropped()) {
    // The value is the number of piles dropped and the message names them. at() throws for a code
    // without an entry, so each governing code must have one.
    const std::vector<int>& piles = g.dropped.at(code);
    row("dropped", "dropped", std::to_string(piles.size()), code, "dropped: " + g.pile_names(piles),
        "piles");
  }
  // One row a problem, with the case that took the most passes. With a bound of 10 and 14 passes
  // in 6 cases the message reads "at most 10 a case; 14 over 6 cases".
  row("group3d", "most_passes", std::to_string(g.most_passes), g.most_passes_code,
      "at most " + std::to_string(g.pass_bound) + " a case; " + std::to_string(g.passes) +
          " over " + std::to_string(g.cases) + " cases",
      "passes");
}

}  // namespace pilefoot
