/*
 * Compares the footing's own values with zero and with each other, then looks at what the run made
 * of them. A value below zero, or a zero thickness, is entered as a primary finding, so that later
 * findings about the same field in that problem fold into it. For this check_footing_values has to
 * come before check_effective_depth. check_cases_run needs the results of the run and reports a
 * problem whose piles no load case reached.
 */
#include "check/footing.h"

#include "analysis/envelopes.h"
#include "recio/word.h"

namespace pilefoot {
namespace {

/// A value as the input writes it, with its unit: the key's or the field's
/// own characters where there are any.
std::string as_written(const CheckContext& c, FieldId f, double v, Quantity q) {
  // A deck's field may imply its decimals: the value it reads as.
  const Source* s = c.file ? c.at().find(f) : nullptr;
  // The written text keeps the input's own spelling, such as 1.50; a key that was not given, or
  // has no text, falls back to the value formatted below.
  std::string text = s && !s->written.empty() ? std::string(trim_blanks(s->written)) : "";
  if (text.empty()) text = c.file ? decimal_in(static_cast<float>(v), c.units, q) : check_number(v);
  if (!c.file) return text;  // a deck's values go without units, as its fields do
  const char* unit = unit_name(c.units, q);
  // A quantity whose unit name is empty gets no trailing blank.
  return text + (*unit ? std::string(" ") + unit : "");
}

}  // namespace

void check_footing_values(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  const struct {
    float v;
    FieldId field;
    Quantity q;
    const char* what;
    const char* then;
  } values[] = {
      {p.FTHK, FieldId::kThickness, Quantity::kLength, "thickness FTHK",
       "the footing's weight becomes an uplift on the piles"},
      {p.GAMW, FieldId::kWaterUnitWeight, Quantity::kUnitWeight, "water unit weight GAMW",
       "the water adds to the footing's weight where it buoys it"},
      {p.SDEP, FieldId::kSurchargeDepth, Quantity::kLength, "surcharge depth SDEP",
       "the surcharge lifts the footing"},
      {p.SGAM, FieldId::kSurchargeUnitWeight, Quantity::kUnitWeight, "surcharge unit weight SGAM",
       "the surcharge lifts the footing"},
  };
  bool told = false;
  for (const auto& v : values) {
    // Zero is reported for the thickness alone: a water unit weight or a surcharge of 0 is an
    // ordinary input. A NaN fails both tests and passes without a finding.
    if (!(v.v < 0) && !(v.v == 0 && v.field == FieldId::kThickness)) continue;
    const Place at = c.at().place_or(v.field, 0, 0, FieldId::kFootingTable);
    out.primary(at, Severity::kWarning,
                std::string("the footing's ") + v.what + " is " + as_written(c, v.field, v.v, v.q) +
                    (v.v == 0 ? ": the footing has no weight of its own"
                              : ", below zero: " + std::string(v.then)),
                {v.field});
    told = true;
  }
  // The weight is the one the run computed, so the problem must have been analysed first. When a
  // value above was already reported, it is taken to explain a negative weight and no second
  // finding is made.
  const double weight = c.w.resultants.WFTG;
  if (told || !(weight < 0)) return;
  // Each value of its own sign, the weight still below zero: water heavier
  // than the concrete.
  out.add(c.at().place_or(FieldId::kWaterUnitWeight, 0, 0, FieldId::kFootingTable),
          Severity::kWarning,
          "the footing's own weight is " + c.force(weight) +
              ", below zero: the water unit weight GAMW " +
              as_written(c, FieldId::kWaterUnitWeight, p.GAMW, Quantity::kUnitWeight) +
              " is more than the concrete's, and the weight lifts the piles",
          {FieldId::kWaterUnitWeight});
}

// The finding is also about the thickness: with a thickness of 0 and a depth of 1.5, it folds into
// the primary finding on the thickness and is counted there, not printed.
void check_effective_depth(const CheckContext& c, Findings& out) {
  const float depth = c.in.DEPTH, thickness = c.p().FTHK;
  // A depth of zero, below zero or NaN is not compared. Equality is reported: in a footing 2 ft
  // thick a depth of 2 gives the warning and 1.5 does not.
  if (!(depth > 0) || depth < thickness) return;
  out.add(
      c.at().place_or(FieldId::kEffectiveDepth, 0, 0, FieldId::kFootingTable), Severity::kWarning,
      "the effective depth " + as_written(c, FieldId::kEffectiveDepth, depth, Quantity::kLength) +
          " is not less than the footing's thickness " +
          as_written(c, FieldId::kThickness, thickness, Quantity::kLength) +
          ": the steel would stand at or above the footing's top (the design sections at d "
          "from the columns' faces lie too far out)",
      {FieldId::kEffectiveDepth, FieldId::kThickness});
}

void check_cases_run(const CheckContext& c, const ProblemResults& r, Findings& out) {
  const Problem& p = c.p();
  if (!r.piles) return;
  int piles = 0;
  // Rows and piles count from 1, and the caps keep the indices within kMaxRows and kMaxPiles
  // whatever the counts say.
  for (int i = 1; i <= std::min(p.NROW, kMaxRows); ++i)
    for (int j = 1; j <= std::min(p.NPILE[i], kMaxPiles); ++j) {
      if (r.piles->KMAX[i][j] || r.piles->KMIN[i][j]) return;  // a case reached it
      ++piles;
    }
  // Without a pile, the absence of cases shows nothing, so no finding is made.
  if (!piles) return;
  const std::string start =
      ": the report prints -999999. and 999999. with case 0 0 0 for every pile, and 0 for "
      "every moment and shear";
  // With combinations the load cases come from their table, so the finding points at its first
  // entry and the advice on live-load sets and Group II cases does not apply.
  if (r.combinations) {
    out.add(c.at().place(FieldId::kCombinationTable, 1), Severity::kWarning,
            "no combination of problem " + c.problem_name() + " forms a load case" + start,
            {FieldId::kLiveCount, FieldId::kGroup2Count, FieldId::kGroup3Count});
    return;
  }
  const Place at = c.file ? c.at().place(FieldId::kDeadTable)
                          : c.at().place_or(FieldId::kLiveCount, 0, 0, FieldId::kFootingTable);
  out.add(at, Severity::kWarning,
          "no load case runs: problem " + c.problem_name() +
              " has no live-load set and no Group II case (the dead load runs only with one of "
              "them, and a Group III case with a live-load set)" +
              start,
          {FieldId::kLiveCount, FieldId::kGroup2Count, FieldId::kGroup3Count});
}

}  // namespace pilefoot
