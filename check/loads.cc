#include "check/loads.h"

#include <algorithm>

#include "analysis/combinations.h"
#include "model/field_table.h"
#include "recio/encode.h"
#include "report/results.h"
#include "report/value_flags.h"

namespace pilefoot {
void check_units(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  double dead = 0;
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) dead += p.DL.P[j];
  const double weight = c.w.resultants.WFTG;
  if (!(dead > 0 && weight > 0 && dead < weight / 20)) return;
  std::string message = "the dead column loads of problem " + c.problem_name() + " add up to " +
                        c.force(dead) + ", less than a twentieth of the footing's own weight (" +
                        c.force(weight) + "): are the loads in ";
  if (!c.file)
    message += "kips? the deck is in pounds and feet";
  else if (c.units == UnitSystem::kFtKip)
    message += "pounds? the file's units are ft-kip";
  else if (c.units == UnitSystem::kMkN)
    message += "newtons? the file's units are m-kN";
  else
    message +=
        "kips? the file's units are ft-lb (pounds and feet); write units = \"ft-kip\" to give kips";
  out.add(c.at().place(FieldId::kDeadTable), Severity::kWarning, message);
}

void check_combinations(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  const std::vector<Combination>& all = c.in.combinations;
  for (std::size_t k = 0; k < all.size(); ++k) {
    const Combination& x = all[k];
    const int index = static_cast<int>(k + 1);
    const Place at = c.at().place(FieldId::kCombinationTable, index);
    const std::string name = "combination " + std::to_string(k + 1) + " (" + x.name + ")";
    std::string factors;
    for (const FieldDef* f : fields_of(TableId::kCombination)) {
      if (f->kind != ValueKind::kFactor) continue;
      const float v = real_of(c.in, *f, TableId::kCombination, index, 0);
      if (v != 0)
        factors += std::string(factors.empty() ? "" : ", ") + f->key + " " + check_number(v);
    }
    const int cases = case_count(p, x);
    out.echo("  " + name + ": " + (factors.empty() ? "no factor" : factors) + "; " +
             std::to_string(cases) + " case" + (cases == 1 ? "" : "s"));
    if (factors.empty())
      out.add(at, Severity::kWarning, name + " has no factor at all: its one case carries no load");
    const auto missing = [&](float f, int count, const char* kind, const char* tables) {
      if (f != 0 && count < 1)
        out.add(at, Severity::kWarning,
                name + " has a " + kind + " factor, but the problem has no " + tables +
                    (cases == 0 ? ": the combination runs no case" : ""));
    };
    missing(x.live, p.NLL, "live", "live-load set ([[problem.live]])");
    missing(x.group2, p.NG2, "group2", "Group II case ([[problem.group2]])");
    missing(x.group3, p.NG3, "group3", "Group III case ([[problem.group3]])");
    if (x.surcharge != 0 && (p.SDEP == 0 || p.SGAM == 0))
      out.add(at, Severity::kWarning,
              name + " has a surcharge factor, but the footing has no surcharge");
    if (x.dead != 0 && p.NCOL < 1)
      out.add(at, Severity::kWarning, name + " has a dead factor, but the problem has no column");
    for (std::size_t before = 0; before < k; ++before)
      if (all[before].same_factors(x)) {
        out.add(at, Severity::kWarning,
                name + " repeats the factors of combination " + std::to_string(before + 1) + " (" +
                    all[before].name + ")");
        break;
      }
  }
}

void check_wide_values(const CheckContext& c, const ProblemResults& r, Findings& out) {
  const int wide = value_flags(c.p(), r).wide;
  if (!wide) return;
  std::string message = std::to_string(wide) + " value(s) of problem " + c.problem_name() +
                        " are too wide for their report fields and print as asterisks";
  if (!c.file || c.units == UnitSystem::kFtLb) message += ": are the units pounds and feet?";
  out.add(c.at().problem(), Severity::kWarning, message);
}

}  // namespace pilefoot
