#ifndef PILEFOOT_ANALYSIS_CASE_FORMATION_H_
#define PILEFOOT_ANALYSIS_CASE_FORMATION_H_

// The cases of a combination keyed by kind of load, formed from a problem's
// named loads: every choice of the maximum or minimum factor of each
// permanent kind, times one load (or none) of each transient kind, where
// the loads taken share at most one pair tag.  The cases are counted before
// any is formed, and any one of them is formed from its number alone.
//
// The order of a combination's cases is that of nested loops: the permanent
// kinds outermost, in the table's order, each its maximum before its
// minimum; then the transient kinds in the table's order, each none first,
// then its loads in the order given; the last kind turns fastest.  A
// selection whose tagged loads carry two tags is skipped, and the cases
// after it move up, so a pair tag removes cases without reordering the rest.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/combination.h"
#include "model/load_kinds.h"

namespace pilefoot {

/// A load of the problem: the footing's own weight is one, of kind DC,
/// named "footing".
struct NamedLoad {
  int index = 0;  ///< the caller's number for it, given back in every case
  std::string name;
  Kind kind = Kind::DC;
  std::string pair;  ///< its pair tag; "" for none.  Binds transient loads only.
};

/// Which factor a permanent kind takes in a case.
enum class Choice : unsigned char { kOnly, kMax, kMin };
struct PermanentChoice {
  Kind kind;
  Choice choice;
  bool operator==(const PermanentChoice&) const = default;
};
struct LoadFactor {
  int load;  ///< its NamedLoad::index
  double factor;
  bool operator==(const LoadFactor&) const = default;
};

/// One case of a combination.
struct FormedCase {
  /// Each permanent kind the case has (the combination factors it and the
  /// problem has a load of it), in the table's order.
  std::vector<PermanentChoice> permanent;
  /// Every load the case takes with its factor: by kind in the table's
  /// order, within a kind in the order given.
  std::vector<LoadFactor> loads;
  /// The transient loads taken, as positions in the loads given.
  std::vector<int> transient;
  bool operator==(const FormedCase&) const = default;
};

/// Counts saturate here: more cases than 64 bits hold.
constexpr std::uint64_t kSaturated = UINT64_MAX;

/// The cases one combination forms from a problem's loads.  Building it
/// costs O(loads x tags); forming a case costs O(kinds): a division a
/// kind, or a binary search over the kind's loads while no tag is taken
/// (about 50 ns a case of ten kinds and forty loads).
class CaseFormation {
 public:
  CaseFormation(const std::vector<NamedLoad>& loads, const Combination& c);

  /// The number of cases, at least 1 (the case of no transient load is
  /// always one; a combination with no load at all has that one case, of
  /// nothing), or kSaturated.
  std::uint64_t count() const { return count_; }
  /// Case `seq` (1-based) into `out`, its storage reused; false when `seq`
  /// is not in 1..count() or the count is saturated.
  bool form(std::uint64_t seq, FormedCase& out) const;
  /// `Strength I: DC max, DW min, LL "lane 2", BR "braking +x"`: the kinds
  /// in the table's order, a permanent kind of one choice without max or
  /// min, a transient kind only where a load of it is taken;
  /// `Strength I: no load` for a case of nothing.
  std::string words(const FormedCase& fc) const;

  const std::string& name() const { return name_; }
  /// The cases of one choice of the permanent kinds' factors: cases
  /// (seq - 1) / this share their permanent loads.
  std::uint64_t cases_per_permanent_choice() const { return transient_count_; }
  /// What makes the count, for a refusal: per kind, its loads (transient)
  /// or 2 (a permanent kind with max and min), in the table's order.
  std::vector<std::pair<Kind, int>> factors_of_count() const;

 private:
  struct Permanent {
    Kind kind;
    int choices;
    double max, min;
    std::vector<int> loads;  // positions in loads_
  };
  struct Transient {
    Kind kind;
    double factor;
    std::vector<int> loads;  // positions in loads_, in the order given
    /// Free state: cumulative weights of choice c (0 none, c the load
    /// loads[c - 1]) at [c], the kind's total at [loads.size() + 1].
    std::vector<std::uint64_t> cumulative;
    /// Under tag t: the choices valid (none, untagged, tag t) at [t].
    std::vector<std::vector<int>> valid;
  };
  std::string name_;
  std::vector<NamedLoad> loads_;
  std::vector<int> tag_;  // each load's tag number, -1 for none
  std::vector<Permanent> permanent_;
  std::vector<Transient> transient_;
  /// Completions from transient kind i on once tag t is taken: at [t][i].
  std::vector<std::vector<std::uint64_t>> tagged_;
  std::uint64_t permanent_count_ = 1;
  std::uint64_t transient_count_ = 1;
  std::uint64_t count_ = 1;
};

/// Cases a problem may form over all its combinations: each runs through
/// the case engine, and a case's number within its combination must stay
/// below the case code's stride.
constexpr std::uint64_t kMaxProblemCases = 100000;

/// The cases of all of `forms`, saturating.
std::uint64_t total_cases(const std::vector<CaseFormation>& forms);
/// "" when `forms`, with `others` cases besides (the old keys'
/// combinations'), form at most kMaxProblemCases; else why the problem is
/// refused and how to form fewer cases.
std::string case_limit_refusal(const std::vector<CaseFormation>& forms, std::uint64_t others = 0);

/// What the engineer should hear of a problem's loads and combinations,
/// before anything runs.
struct CaseNote {
  enum class What : unsigned char {
    kUnusedLoad,     ///< warning: no combination takes the load (or only at 0)
    kNoDead,         ///< warning: a combination (not fatigue) without a DC factor
    kPermanentPair,  ///< warning: a pair tag on a permanent load binds nothing
    kUnusualFactor,  ///< note: a factor outside the usual ones of its limit state
  };
  What what;
  int load = -1;         ///< position in the loads, for a load's finding
  int combination = -1;  ///< position in the combinations, for a combination's
  Kind kind = Kind::DC;
  std::string message;
  bool is_note() const { return what == What::kUnusualFactor; }
};

/// The notes of `loads` under `combinations`: the loads' first, in their
/// order, then each combination's, its kinds in the table's order.
///
/// The usual factors (AASHTO LRFD Tables 3.4.1-1 and 3.4.1-2), each factor
/// of a pair checked, within 1e-6:
///   strength and extreme: DC 0.90-1.25 (or 1.50, Strength IV), DD
///     0.25-1.40, DW 0.65-1.50, EH 0.90-1.50, EV 0.90-1.35, ES 0.75-1.50,
///     EL 1.00;
///   service: every permanent kind 1.00;
///   fatigue: no permanent kind;
///   any limit state: LL at most 1.75;
///   and any pair whose max is below its min.
/// A combination of no limit state gets only the last.
std::vector<CaseNote> case_notes(const std::vector<NamedLoad>& loads,
                                 const std::vector<Combination>& combinations);

}  // namespace pilefoot

#endif  // PILEFOOT_ANALYSIS_CASE_FORMATION_H_
