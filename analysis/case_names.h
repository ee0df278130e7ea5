#ifndef PILEFOOT_ANALYSIS_CASE_NAMES_H_
#define PILEFOOT_ANALYSIS_CASE_NAMES_H_

// The names of a problem's cases: the three groups', and those of its load
// combinations.

#include <string>
#include <vector>

#include "analysis/combination_cases.h"
#include "analysis/combinations.h"
#include "analysis/problem_results.h"
#include "model/combination.h"
#include "model/problem.h"

namespace pilefoot {

/// The groups' cases: "Group III, live-load set 2, case 1".  Their fields
/// are read as the archived reports read them (a case above 9 carries into
/// the group digit), their words as they are.
class GroupCaseNames : public CaseNames {
 public:
  CaseFields fields(int code) const override;
  std::string words(int code) const override;
  std::string combination(int) const override { return {}; }
};

/// The cases of a problem's combinations: "combination 1 STRENGTH,
/// live-load set 2, Group III case 1".  Their fields: the combination's
/// number, the live-load set, and the Group II or Group III case (100 x the
/// Group II case + the Group III case where it has both).
class CombinationCaseNames : public CaseNames {
 public:
  CombinationCaseNames(const ProblemInput& in, const CombinationCases& cases)
      : c_(in.combinations), cases_(cases) {}
  CaseFields fields(int code) const override;
  std::string words(int code) const override;
  std::string combination(int code) const override;
  const CombinationCases& cases() const { return cases_; }

 private:
  bool known(int code) const {
    const int k = combination_of(code);
    return code && k >= 1 && k <= static_cast<int>(c_.size());
  }
  const std::vector<Combination>& c_;
  const CombinationCases& cases_;
};

/// The three groups' names: "Group I", "Group II", "Group III".
extern const char* const kGroupNames[kGroups + 1];

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_CASE_NAMES_H_
