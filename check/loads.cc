/*
 * Checks the loads, their units and the combinations that use them. Some checks read only the
 * problem and its formed resultants: the dead load against the footing's weight, the combinations'
 * factors and cases, and a lever arm of zero. The two on printed values need the results of a run,
 * and count through value_flags what the report cannot show as a number. They add findings and
 * change nothing in the problem; check_combinations also echoes each combination, ahead of the
 * findings on it.
 */
#include "check/loads.h"

#include <algorithm>

#include "analysis/case_formation.h"
#include "analysis/combination_cases.h"
#include "analysis/combinations.h"
#include "analysis/pile_line.h"
#include "model/field_table.h"
#include "model/load_kinds.h"
#include "recio/encode.h"
#include "report/results.h"
#include "report/value_flags.h"

namespace pilefoot {
namespace {

/// What a finding about every value of the report is about.
const About kEverything = {FieldId::kP,        FieldId::kMX,        FieldId::kMY,
                           FieldId::kHX,       FieldId::kHY,        FieldId::kRowX,
                           FieldId::kPileY,    FieldId::kColumnX,   FieldId::kColumnY,
                           FieldId::kLength,   FieldId::kWidth,     FieldId::kThickness,
                           FieldId::kLeverArm, FieldId::kPileCount, FieldId::kRowCount};

/// Where a load of the combinations is given: its table.
Place load_place(const CheckContext& c, const NamedLoad& l) {
  // The loads given by name come first in the numbering, from 0, while places count from 1: index
  // 0 is the first load table.
  const int named = static_cast<int>(c.in.loads.size());
  if (l.index < named) return c.at().place(FieldId::kLoadTable, l.index + 1);
  if (l.name == "dead") return c.at().place(FieldId::kDeadTable);
  // The load's name carries its number: 14 is the length of "live-load set ", so "live-load set 3"
  // gives 3. A change to these names where they are formed must be made here too, or the load
  // falls through to the footing's table.
  if (l.name.starts_with("live-load set "))
    return c.at().place(FieldId::kLiveTable, std::stoi(l.name.substr(14)));
  if (l.name.starts_with("Group II case "))
    return c.at().place(FieldId::kGroup2Table, std::stoi(l.name.substr(14)));
  // This prefix is one character longer than Group II's, hence 15.
  if (l.name.starts_with("Group III case "))
    return c.at().place(FieldId::kGroup3Table, std::stoi(l.name.substr(15)));
  // What is left, such as a load that comes from the footing itself, is placed at the footing's
  // table.
  return c.at().place(FieldId::kFootingTable);
}

}  // namespace

void check_units(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  double dead = 0;
  for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j) dead += p.DL.P[j];
  const double weight = c.w.resultants.WFTG;
  // A dead load of zero or a net uplift is no sign of a wrong unit, so both pass. For a footing of
  // 12,000 lb the limit is 600 lb: a column load of 100 is questioned, one of 600 is not.
  if (!(dead > 0 && weight > 0 && dead < weight / 20)) return;
  std::string message = "the dead column loads of problem " + c.problem_name() + " add up to " +
                        c.force(dead) + ", less than a twentieth of the footing's own weight (" +
                        c.force(weight) + "): are the loads in ";
  // The question names the unit likely to have been typed by mistake, which depends on the units
  // in force; without a problem file these are pounds and feet.
  if (!c.file)
    message += "kips? the deck is in pounds and feet";
  else if (c.units == UnitSystem::kFtKip)
    message += "pounds? the file's units are ft-kip";
  else if (c.units == UnitSystem::kMkN)
    message += "newtons? the file's units are m-kN";
  else
    message +=
        "kips? the file's units are ft-lb (pounds and feet); write units = \"ft-kip\" to give kips";
  out.add(c.at().place(FieldId::kDeadTable), Severity::kWarning, message,
          {FieldId::kP, FieldId::kLength, FieldId::kWidth, FieldId::kThickness});
}

void check_combinations(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  const std::vector<Combination>& all = c.in.combinations;
  // Formed once for the whole problem, then asked for each combination's count by its number from
  // 1.
  const CombinationCases formed(c.in);
  for (std::size_t k = 0; k < all.size(); ++k) {
    const Combination& x = all[k];
    const int index = static_cast<int>(k + 1);
    const Place at = c.at().place(FieldId::kCombinationTable, index);
    const std::string name = "combination " + std::to_string(k + 1) + " (" + x.name + ")";
    // A combination by load kinds is finished within this block; the tests further down read the
    // single factors of the other form.
    if (x.by_kind()) {
      // Its kinds' factors and the cases they form; what is wrong with them
      // is the case formation's to say.
      std::string factors;
      for (int kind = 0; kind < kKindCount; ++kind) {
        const KindFactor& f = x.factor[kind];
        if (!f.given) continue;
        factors += std::string(factors.empty() ? "" : ", ") + std::string(load_kinds()[kind].name) +
                   " " + check_number(f.max);
        // The smaller factor is shown only where it differs: 1.25 and 0.9 print as "1.25/0.9", two
        // equal ones as a single number.
        if (f.max != f.min) factors += "/" + check_number(f.min);
      }
      // The count stops at kSaturated instead of wrapping round, so that value is printed as a
      // bound and not as a count.
      const std::uint64_t cases = formed.cases(index);
      const std::string state(limit_state_name(x.state));
      out.echo("  " + name + (state.empty() ? "" : ", " + state) + ": " + factors + "; " +
               (cases == kSaturated ? std::string("more than 2^64") : std::to_string(cases)) +
               " case" + (cases == 1 ? "" : "s"));
      // Only the first earlier match is named: if combinations 1, 2 and 3 are alike, 2 and 3 each
      // point to 1.
      for (std::size_t before = 0; before < k; ++before)
        if (all[before].same_factors(x)) {
          out.add(at, Severity::kWarning,
                  name + " repeats the factors of combination " + std::to_string(before + 1) +
                      " (" + all[before].name + ")");
          break;
        }
      continue;
    }
    std::string factors;
    // The factors are taken from the field table, so a new factor field is echoed here without a
    // change; its check for a missing load is not.
    for (const FieldDef* f : fields_of(TableId::kCombination)) {
      if (f->kind != ValueKind::kFactor) continue;
      const float v = real_of(c.in, *f, TableId::kCombination, index, 0);
      if (v != 0)
        factors += std::string(factors.empty() ? "" : ", ") + f->key + " " + check_number(v);
    }
    // This can be 0, when a factor asks for a load set the problem lacks; the echo shows it and
    // the warnings below give the reason.
    const int cases = case_count(p, x);
    out.echo("  " + name + ": " + (factors.empty() ? "no factor" : factors) + "; " +
             std::to_string(cases) + " case" + (cases == 1 ? "" : "s"));
    if (factors.empty())
      out.add(at, Severity::kWarning, name + " has no factor at all: its one case carries no load");
    // Uses the case count from above, so the words about running no case appear only where that is
    // the result.
    const auto missing = [&](float f, int count, const char* kind, const char* tables) {
      if (f != 0 && count < 1)
        out.add(at, Severity::kWarning,
                name + " has a " + kind + " factor, but the problem has no " + tables +
                    (cases == 0 ? ": the combination runs no case" : ""));
    };
    missing(x.live, p.NLL, "live", "live-load set ([[problem.live]])");
    missing(x.group2, p.NG2, "group2", "Group II case ([[problem.group2]])");
    missing(x.group3, p.NG3, "group3", "Group III case ([[problem.group3]])");
    // The surcharge comes to nothing if either its depth or its unit weight is 0.
    if (x.surcharge != 0 && (p.SDEP == 0 || p.SGAM == 0))
      out.add(at, Severity::kWarning,
              name + " has a surcharge factor, but the footing has no surcharge");
    if (x.dead != 0 && p.NCOL < 1)
      out.add(at, Severity::kWarning, name + " has a dead factor, but the problem has no column",
              {FieldId::kColumnCount});
    for (std::size_t before = 0; before < k; ++before)
      if (all[before].same_factors(x)) {
        out.add(at, Severity::kWarning,
                name + " repeats the factors of combination " + std::to_string(before + 1) + " (" +
                    all[before].name + ")");
        break;
      }
  }
}

void check_case_formation(const CheckContext& c, Findings& out) {
  const ProblemInput& in = c.in;
  if (in.combinations.empty()) return;
  const CombinationCases cases(in);
  const Sources& at = c.at();
  std::vector<Combination> by_kind;
  // case_notes numbers the combinations within by_kind, so index leads back to the file's numbers.
  // If only combinations 2 and 3 are by kind, index holds 2 and 3, and a note on 1 belongs to
  // combination 3. The two lists must grow together.
  std::vector<int> index;  // each one's combination
  for (std::size_t k = 0; k < in.combinations.size(); ++k)
    if (in.combinations[k].by_kind()) by_kind.push_back(in.combinations[k]), index.push_back(k + 1);
  if (!by_kind.empty()) {
    const std::vector<NamedLoad>& loads = cases.named();
    for (const CaseNote& n : case_notes(loads, by_kind)) {
      // The place narrows step by step: the problem, then the load, then the combination, which
      // wins where a note names both.
      Place place = at.problem();
      if (n.load >= 0) place = load_place(c, loads[n.load]);
      if (n.combination >= 0) {
        const int k = index[n.combination];
        place = at.place(FieldId::kCombinationTable, k);
        if (n.what == CaseNote::What::kUnusualFactor) {
          // An unusual factor goes to its own entry where the source is known. Kinds count from 0
          // and the entries from 1.
          const Source* s = at.find(FieldId::kKindFactors, k, static_cast<int>(n.kind) + 1);
          if (s) place = s->at;
        }
      }
      out.add(place, n.is_note() ? Severity::kNote : Severity::kWarning, n.message);
    }
  }
  // Asked outside the block above, so a refusal is reported even where no combination is by kind.
  const std::string refusal = cases.refusal();
  if (!refusal.empty())
    out.add(at.problem(), Severity::kWarning,
            "problem " + c.problem_name() + " is refused: " + refusal);
}

void check_lever_arm(const CheckContext& c, Findings& out) {
  const Problem& p = c.p();
  if (p.HARM != 0) return;
  // Tests single forces and not their sum, so 5 and -5 on two columns still count: they may
  // cancel, yet they were given.
  const auto horizontal = [&](const ColumnLoads& set) {
    for (int j = 1; j <= std::min(p.NCOL, kMaxCols); ++j)
      if (set.HX[j] != 0 || set.HY[j] != 0) return true;
    return false;
  };
  bool any = horizontal(p.DL);
  // The group cases count from 1 in fixed arrays, so the problem's counts are capped at the array
  // size; the live and named loads are walked whole.
  for (int k = 1; k <= std::min(p.NG2, kMaxCases); ++k) any = any || horizontal(p.G2[k]);
  for (int k = 1; k <= std::min(p.NG3, kMaxCases); ++k) any = any || horizontal(p.G3[k]);
  for (const ColumnLoads& set : c.in.LL) any = any || horizontal(set);
  for (const NamedLoadInput& l : c.in.loads) any = any || horizontal(l.loads);
  if (!any) return;
  out.add(c.at().place_or(FieldId::kLeverArm, 0, 0, FieldId::kFootingTable), Severity::kWarning,
          "horizontal forces (HX, HY) are given but the lever arm is 0: their moment about the "
          "pile heads is left out of the pile loads (give the height of the forces above the pile "
          "heads)");
}

void check_not_numbers(const CheckContext& c, const ProblemResults& r, Findings& out) {
  const int n = value_flags(c.p(), r).not_numbers;
  // A line of piles, said with its count, explains them.
  if (!n || (!c.w.on_group3d && pile_line(c.p()).degenerate())) return;
  out.add(c.at().problem(), Severity::kWarning,
          std::to_string(n) + " value(s) of problem " + c.problem_name() +
              " print as NaN or Inf: the report holds values that are not numbers");
}

void check_wide_values(const CheckContext& c, const ProblemResults& r, Findings& out) {
  const int wide = value_flags(c.p(), r).wide;
  if (!wide) return;
  std::string message = std::to_string(wide) + " value(s) of problem " + c.problem_name() +
                        " are too wide for their report fields and print as asterisks";
  // Asking about pounds and feet makes sense only where those are the units in force.
  if (!c.file || c.units == UnitSystem::kFtLb) message += ": are the units pounds and feet?";
  out.add(c.at().problem(), Severity::kWarning, message, kEverything);
}

}  // namespace pilefoot
