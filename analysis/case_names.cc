/*
 * Turns integer case codes into the fields and words a report prints, for the three groups or for
 * the load combinations. Both ways of reading a code share the slash-separated text built from
 * fields(), and code 0 stands for no case. The combinations' side unpacks a combination number and
 * a sequence from the code and leaves the rest to CombinationCases.
 */
#include "analysis/case_names.h"

#include "analysis/combinations.h"
#include "analysis/load_case.h"

namespace pilefoot {

const char* const kGroupNames[kGroups + 1] = {"", "Group I", "Group II", "Group III"};

// The result points into `e` and owns none of it, so `e` must outlive it; `names` is static
// because its address is kept after the return.
ProblemResults group_results(const Envelopes& e) {
  static const GroupCaseNames names;
  ProblemResults r;
  r.piles = &e.piles, r.lateral = &e.lateral, r.capacities = &e.capacities;
  r.design = &e.design, r.diagrams = e.diagrams.get(), r.cases = &names;
  for (int g = 1; g <= kGroups; ++g)
    r.sets.push_back({kGroupNames[g], e.sections.row[g], e.sections.col[g]});
  return r;
}

std::string CaseNames::text(int code) const {
  if (code == 0) return "-";
  const CaseFields c = fields(code);
  return std::to_string(c.group) + "/" + std::to_string(c.set) + "/" + std::to_string(c.kase);
}

CaseFields GroupCaseNames::fields(int code) const {
  // The archived code LLSET*100 + IGRP*10 + KCASE, read digit by digit.
  const GroupCase c = group_case(code);
  // A case above 9 carries: set 2, group 3, case 12 gives 242, read back as group 4, set 2, case
  // 2.
  const int archived = c.set * 100 + c.group * 10 + c.kase;
  return {(archived / 10) % 10, archived / 100, archived % 10};
}

std::string GroupCaseNames::words(int code) const {
  if (code == 0) return "no case";
  const GroupCase c = group_case(code);
  std::string s = c.group >= 1 && c.group <= kGroups ? kGroupNames[c.group]
                                                     : "Group " + std::to_string(c.group);
  if (c.set) s += ", live-load set " + std::to_string(c.set);
  if (c.kase) s += ", case " + std::to_string(c.kase);
  return s;
}

CaseFields CombinationCaseNames::fields(int code) const {
  // known() also keeps the combination number within c_, which combination() relies on to index
  // it.
  if (!known(code)) return {};
  CaseFields f{combination_of(code), 0, 0};
  cases_.fields(f.group, sequence_of(code), f.set, f.kase);
  return f;
}

std::string CombinationCaseNames::words(int code) const {
  return known(code) ? cases_.words(combination_of(code), sequence_of(code)) : "no case";
}

std::string CombinationCaseNames::combination(int code) const {
  return known(code) ? c_[combination_of(code) - 1].name : std::string();
}

}  // namespace pilefoot
