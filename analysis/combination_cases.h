#ifndef PILEFOOT_ANALYSIS_COMBINATION_CASES_H_
#define PILEFOOT_ANALYSIS_COMBINATION_CASES_H_

// What each case of a problem's load combinations takes: the loads of the
// problem as named loads of a kind (its [[problem.load]] tables, and the
// old arrays: [problem.dead] a DC load, each live-load set an LL load, each
// Group II case a WS load, each Group III case a WL load; the footing's own
// weight a DC load named "footing", the surcharge an EV load named
// "surcharge"), and for each combination the cases it forms.  A combination
// of the old keys forms its cases as it always has: every live-load set
// times every Group II case times every Group III case it takes.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/case_formation.h"
#include "model/problem_input.h"

namespace pilefoot {

/// A load of the problem as a case takes it.
struct CaseLoad {
  const ColumnLoads* loads = nullptr;  ///< its column loads; none for the weights
  bool footing = false;                ///< the footing's own weight, net of water
  bool surcharge = false;              ///< the soil on the footing
  bool permanent = false;              ///< all its kind's loads act in every case
};

/// What one case of a combination takes.
struct FormedLoads {
  /// The cases of one block share their permanent loads: the block's
  /// number, from 1 (a new block: the permanent loads change).
  std::uint64_t block = 1;
  double footing = 0, surcharge = 0;  ///< the factors of the footing's weight and the surcharge
  bool legacy_weight = false;         ///< the weight formed as the old keys form it
  std::vector<LoadFactor> permanent;  ///< the permanent column loads with their factors
  std::vector<LoadFactor> transient;  ///< the variable ones, in the order they are summed
};

class CombinationCases {
 public:
  explicit CombinationCases(const ProblemInput& in);

  const std::vector<CaseLoad>& loads() const { return loads_; }
  const std::vector<NamedLoad>& named() const { return named_; }
  int combinations() const { return static_cast<int>(combinations_.size()); }
  /// The cases of combination k (1-based).
  std::uint64_t cases(int k) const;
  /// "" when the problem forms at most the cases a problem may have; else
  /// why it is refused and how to form fewer.
  std::string refusal() const;
  /// Case `seq` of combination k into `out`.
  void form(int k, std::uint64_t seq, FormedLoads& out) const;
  /// The case in words: `Strength I: DC max, LL "lane 2"`; "combination 1
  /// STRENGTH, live-load set 2, Group III case 1" for the old keys.
  std::string words(int k, std::uint64_t seq) const;
  /// The report's three fields of a case: the combination, then the
  /// live-load set and the Group II or III case (100 x the Group II case +
  /// the Group III case where it has both), or for a combination by kind
  /// its case's number and 0.
  void fields(int k, std::uint64_t seq, int& set, int& kase) const;

 private:
  struct Formation {
    bool by_kind = false;
    std::vector<CaseFormation> form;  ///< one, where by kind
  };
  const ProblemInput& in_;
  std::vector<CaseLoad> loads_;
  std::vector<NamedLoad> named_;  ///< the same loads, as the formation takes them
  std::vector<Formation> combinations_;
  int dead_ = -1, footing_ = -1, surcharge_ = -1;  ///< their places in loads_
  int live_ = -1, group2_ = -1, group3_ = -1;      ///< the first of each
};

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_COMBINATION_CASES_H_
