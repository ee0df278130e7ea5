/*
 * Turns the piles' loads and capacities into warnings, one for each limit a pile passes.
 * check_capacities walks the rows and their piles, gets a PileUse for each from pile_use, and
 * hands it to pile_warnings, which words a finding for each flag that is set. Without limit states
 * a pile is judged once; with them it is judged once per state, against that state's envelope and
 * resistances. over_percent keeps the wording consistent with the flags, so a pile reported as
 * over is not shown at exactly 100 %.
 */
#include "check/capacities.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/pile_use.h"
#include "check/capacity_units.h"

namespace pilefoot {

std::string over_percent(float ratio) {
  // Infinity or NaN has no usable digits, so it gets words instead of a number.
  if (!std::isfinite(ratio)) return "over 100 %";
  const double v = static_cast<double>(ratio) * 100;
  char b[32];
  std::snprintf(b, sizeof b, "%.0f %%", v);
  // Decimals are added while the rounded text still reads as 100 or less though the ratio is over:
  // 100.358 prints as "100 %", then "100.4 %". atof stops at the blank before the percent sign. A
  // ratio at or below 1 skips the loop, and nine decimals end it.
  for (int decimals = 1; v > 100 && std::atof(b) <= 100 && decimals <= 9; ++decimals)
    std::snprintf(b, sizeof b, "%.*f %%", decimals, v);
  return b;
}

namespace {

/// The warnings of one pile's use; `state` names the limit state whose
/// resistances they are against ("" for every one).
void pile_warnings(const CheckContext& c, const ProblemResults& r, Place at, int i, int j,
                   const PileUse& u, const std::string& state, Findings& out) {
  const auto words = [&](int code) { return r.cases->words(code); };
  const std::string pile = "pile " + std::to_string(j) + " of row " + std::to_string(i);
  const std::string of = state.empty() ? "its " : "its " + state + " ";
  // The four tests are independent, so one pile can give several warnings, such as compression in
  // one case and lateral load in another.
  if (u.over_compression)
    out.add(at, Severity::kWarning,
            pile + " carries " + c.force(u.compression) + " in " + words(u.KC) + ": " +
                over_percent(u.UC) + " of " + of + "capacity " + c.force(u.capacity.compression),
            kCapacityFields);
  if (u.over_tension)
    out.add(at, Severity::kWarning,
            pile + " is pulled up by " + c.force(u.tension) + " in " + words(u.KT) + ": " +
                over_percent(u.UT) + " of " + of + "tension capacity " +
                c.force(u.capacity.tension),
            kCapacityFields);
  if (u.tension_without_capacity)
    out.add(at, Severity::kWarning,
            pile + " is pulled up by " + c.force(u.tension) + " in " + words(u.KT) +
                ", and has no " + (state.empty() ? "" : state + " ") + "tension capacity",
            kCapacityFields);
  if (u.over_lateral)
    out.add(at, Severity::kWarning,
            pile + " takes a horizontal load of " + c.force(u.lateral) + " in " + words(u.KL) +
                ": " + over_percent(u.UL) + " of " + of + "lateral capacity " +
                c.force(u.capacity.lateral),
            kCapacityFields);
}

}  // namespace

void check_capacities(const CheckContext& c, const ProblemResults& r, Findings& out) {
  const Problem& p = c.p();
  if (!r.capacities->any(p.NROW)) return;
  for (int i = 1; i <= p.NROW; ++i) {
    // The piles of a row share one place, the line of the row's table, so the message itself has
    // to name the pile.
    const Place at{c.at().place(FieldId::kRowTable, i).line, 1};
    for (int j = 1; j <= p.NPILE[i]; ++j) {
      if (r.states.empty()) {
        pile_warnings(c, r, at, i, j, pile_use(r, i, j), "", out);
        continue;
      }
      // Under limit states, each against its own resistances.
      for (const StateEnvelope& st : r.states)
        pile_warnings(c, r, at, i, j,
                      pile_use(*st.piles, *st.lateral, *r.capacities, i, j, st.state),
                      std::string(limit_state_name(st.state)), out);
    }
  }
}

}  // namespace pilefoot
