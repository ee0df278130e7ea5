// The JSON's "group3d": each pile's envelopes of its head forces, the cap's
// movement under each load set, the piles dropped for tension in each case
// that governs and dropped any, and the passes the cases took.

#include "analysis/group3d_results.h"
#include "report/json_values.h"

namespace pilefoot {

// Reads `r.group3d` without a test, so the caller must check that it is there, as analysed() does.
void json_group3d(JsonText& j, const Problem& p, const ProblemResults& r, UnitSystem u) {
  const Group3dResults& g = *r.group3d;
  const CaseNames& names = *r.cases;
  // The peaks are held in the deck's units; json_governed() takes a float and converts it.
  const auto peak = [&](const char* name, const Peak& e, Quantity q) {
    json_governed(j, name, static_cast<float>(e.value), u, q, names, e.code);
  };
  j.key("group3d").begin_object().key("piles").begin_array();
  for (std::size_t k = 0; k < g.piles.size(); ++k) {
    const PilePeaks& e = g.piles[k];
    // `piles` and `index` run in parallel: entry k of `index` gives the row and pile whose peaks
    // are entry k of `piles`.
    const PileIndex at = g.index[k];
    j.begin_object().key("row").integer(at.row).key("pile").integer(at.pile);
    j.key("x").real(from_deck_units(p.XROW[at.row], u, Quantity::kLength));
    j.key("y").real(from_deck_units(p.YPILE[at.row][at.pile], u, Quantity::kLength));
    peak("max_axial", e.max_axial, Quantity::kForce);
    peak("min_axial", e.min_axial, Quantity::kForce);
    peak("max_shear_along", e.shear_along, Quantity::kForce);
    peak("max_shear_across", e.shear_across, Quantity::kForce);
    peak("max_head_moment_along", e.moment_along, Quantity::kMoment);
    peak("max_head_moment_across", e.moment_across, Quantity::kMoment);
    j.end_object();
  }
  j.end_array().key("cap_motion").begin_array();
  for (std::size_t k = 0; k < g.sets.size(); ++k) {
    j.begin_object().key("set").integer(static_cast<long long>(k + 1));
    for (int m = 0; m < kCapMotions; ++m)
      for (const bool most : {true, false}) {
        const Peak& e = most ? g.sets[k].max[m] : g.sets[k].min[m];
        // The key is left out altogether, because a value of 0 would read as a real movement with
        // a governing case.
        if (!e.code) continue;  // a set without cases
        const std::string name = std::string(most ? "max_" : "min_") + kCapMotionNames[m];
        j.key(name).begin_object();
        // The turns in radians in every system, the movements in its length.
        const float v = static_cast<float>(e.value);
        // Motions 0 to 2 are lengths and are converted; from 3 on they are angles and are written
        // as they stand. The unit below tests the same bound, and the two must stay in step.
        j.key("value").real(m >= 3 ? v : from_deck_units(v, u, Quantity::kLength));
        j.key("unit").string(m >= 3 ? "rad" : unit_name(u, Quantity::kLength));
        j.key("case");
        json_case(j, names, e.code);
        j.end_object();
      }
    j.end_object();
  }
  j.end_array().key("dropped").begin_array();
  // Each code listed must have an entry in `dropped`. The numbers kept there are positions counted
  // from 0, the same as in `index`, which turns them into row and pile.
  for (int code : g.governing_dropped()) {
    j.begin_object().key("piles").begin_array();
    for (int k : g.dropped.at(code))
      j.begin_object()
          .key("row")
          .integer(g.index[k].row)
          .key("pile")
          .integer(g.index[k].pile)
          .end_object();
    j.end_array().key("case");
    json_case(j, names, code);
    j.end_object();
  }
  j.end_array();
  // The largest number of passes is given together with the case that took it; the totals after it
  // are plain numbers.
  j.key("most_passes").begin_object().key("value").integer(g.most_passes).key("case");
  json_case(j, names, g.most_passes_code);
  j.end_object();
  j.key("pass_bound").integer(g.pass_bound).key("passes").integer(g.passes);
  j.key("cases").integer(g.cases);
  j.end_object();
}

}  // namespace pilefoot
