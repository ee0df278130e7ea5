#include "analysis/case_names.h"

#include "analysis/combinations.h"
#include "analysis/load_case.h"

namespace pilefoot {

const char* const kGroupNames[kGroups + 1] = {"", "Group I", "Group II", "Group III"};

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
  const int k = combination_of(code);
  if (!code || k < 1 || k > static_cast<int>(c_.size())) return {};
  const CombinationCase cc = case_of(p_, c_[k - 1], sequence_of(code));
  return {k, cc.LLSET, cc.K2 && cc.K3 ? 100 * cc.K2 + cc.K3 : cc.K2 + cc.K3};
}

std::string CombinationCaseNames::words(int code) const {
  const int k = combination_of(code);
  if (!code || k < 1 || k > static_cast<int>(c_.size())) return "no case";
  const CombinationCase cc = case_of(p_, c_[k - 1], sequence_of(code));
  std::string s = "combination " + std::to_string(k) + " " + c_[k - 1].name;
  if (cc.LLSET) s += ", live-load set " + std::to_string(cc.LLSET);
  if (cc.K2) s += ", Group II case " + std::to_string(cc.K2);
  if (cc.K3) s += ", Group III case " + std::to_string(cc.K3);
  return s;
}

std::string CombinationCaseNames::combination(int code) const {
  const int k = combination_of(code);
  return code && k >= 1 && k <= static_cast<int>(c_.size()) ? c_[k - 1].name : std::string();
}

}  // namespace pilefoot
