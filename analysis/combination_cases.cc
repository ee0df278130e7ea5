/*
 * Lists every load of a problem in one order and tells, for each combination, which of them a case
 * takes and with what factor. The constructor fills loads_ and named_ in step, so one index serves
 * both, and then prepares each combination either by kind, through a CaseFormation, or by the old
 * keys, through case_of(). The other methods branch on that choice and take combinations and
 * sequences counted from 1. The object refers to the problem input throughout, so the input must
 * outlive it.
 */
#include "analysis/combination_cases.h"

#include <algorithm>

#include "analysis/combinations.h"

namespace pilefoot {

CombinationCases::CombinationCases(const ProblemInput& in) : in_(in) {
  const Problem& p = in.problem;
  // The entry's index is read before loads_ grows, so it matches the place the load then takes.
  // Any `permanent` passed in is overwritten from the kind.
  const auto add = [&](CaseLoad load, std::string name, Kind kind, std::string pair = {}) {
    load.permanent = is_permanent(kind);
    named_.push_back({static_cast<int>(loads_.size()), std::move(name), kind, std::move(pair)});
    loads_.push_back(load);
    return static_cast<int>(loads_.size()) - 1;
  };
  for (const NamedLoadInput& l : in.loads) add({&l.loads}, l.name, l.kind, l.pair);
  dead_ = add({&p.DL}, "dead", Kind::DC);
  // The sets go in one after another, so form() finds set s at live_ + s - 1: after two named
  // loads, dead is at 2, live_ is 3 and set 2 is at 4. The group cases are placed the same way.
  for (int s = 1; s <= std::min<int>(p.NLL, in.LL.size()); ++s) {
    const int at = add({&in.LL[s - 1]}, "live-load set " + std::to_string(s), Kind::LL);
    if (s == 1) live_ = at;
  }
  for (int c = 1; c <= std::min(p.NG2, kMaxCases); ++c) {
    const int at = add({&p.G2[c]}, "Group II case " + std::to_string(c), kGroup2Kind);
    if (c == 1) group2_ = at;
  }
  for (int c = 1; c <= std::min(p.NG3, kMaxCases); ++c) {
    const int at = add({&p.G3[c]}, "Group III case " + std::to_string(c), kGroup3Kind);
    if (c == 1) group3_ = at;
  }
  footing_ = add({nullptr, true}, "footing", Kind::DC);
  // The surcharge is a load only where the footing carries one.
  if (p.SDEP != 0 && p.SGAM != 0) surcharge_ = add({nullptr, false, true}, "surcharge", Kind::EV);
  for (const Combination& c : in.combinations) {
    Formation f;
    f.by_kind = c.by_kind();
    // `form` stays empty for the old keys, so form[0] may be read only where by_kind is set.
    if (f.by_kind) f.form.emplace_back(named_, c);
    combinations_.push_back(std::move(f));
  }
}

std::uint64_t CombinationCases::cases(int k) const {
  const Formation& f = combinations_[k - 1];
  if (f.by_kind) return f.form[0].count();
  return static_cast<std::uint64_t>(case_count(in_.problem, in_.combinations[k - 1]));
}

std::string CombinationCases::refusal() const {
  std::vector<CaseFormation> by_kind;
  std::uint64_t total = 0;
  for (int k = 1; k <= combinations(); ++k) {
    const Formation& f = combinations_[k - 1];
    if (f.by_kind)
      by_kind.push_back(f.form[0]);
    else
      total += cases(k);
  }
  // One limit over every combination, whichever keys it takes.
  const std::uint64_t kinds = total_cases(by_kind);
  std::uint64_t sum = 0;
  // A sum that wraps could pass under the limit, so it is held at kSaturated instead.
  if (__builtin_add_overflow(total, kinds, &sum)) sum = kSaturated;
  // This message is for when the old keys form the larger share; otherwise case_limit_refusal()
  // gets their total along with the formations.
  if (sum > kMaxProblemCases && total > kinds)
    return "the combinations form " + std::to_string(sum) + " cases, more than the " +
           std::to_string(kMaxProblemCases) + " a problem may form; " + std::to_string(total) +
           " of them the old keys' (every live-load set times every Group II and Group III "
           "case a combination takes): give fewer combinations, or fewer sets and cases";
  return case_limit_refusal(by_kind, total);
}

void CombinationCases::form(int k, std::uint64_t seq, FormedLoads& out) const {
  const Combination& c = in_.combinations[k - 1];
  const Formation& f = combinations_[k - 1];
  // `out` is reused from case to case, so both lists are emptied first.
  out.permanent.clear();
  out.transient.clear();
  if (!f.by_kind) {
    // The old keys: one block; the live-load set, the Group II case and the
    // Group III case, in that order.
    const CombinationCase cc = case_of(in_.problem, c, static_cast<int>(seq));
    out.block = 1;
    out.legacy_weight = true;
    out.footing = c.footing, out.surcharge = c.surcharge;
    out.permanent.push_back({dead_, c.dead});
    // A zero field means the combination gives that family no factor, so it adds no load. With two
    // Group II and three Group III cases, all families factored, sequence 5 is set 1, Group II
    // case 2, Group III case 2.
    if (cc.LLSET) out.transient.push_back({live_ + cc.LLSET - 1, c.live});
    if (cc.K2) out.transient.push_back({group2_ + cc.K2 - 1, c.group2});
    if (cc.K3) out.transient.push_back({group3_ + cc.K3 - 1, c.group3});
    return;
  }
  const CaseFormation& form = f.form[0];
  // Kept per thread so that its storage is reused between calls without threads sharing it.
  thread_local FormedCase fc;
  form.form(seq, fc);
  // Cases with the same permanent choice are consecutive: at 4 per choice, sequences 1 to 4 are
  // block 1 and 5 opens block 2. Sequence 0 would wrap, as the type is unsigned.
  out.block = (seq - 1) / form.cases_per_permanent_choice() + 1;
  out.legacy_weight = false;
  // A weight missing from the case's loads must keep factor 0, not the one left by the previous
  // case.
  out.footing = out.surcharge = 0;
  for (const LoadFactor& lf : fc.loads) {
    const CaseLoad& load = loads_[lf.load];
    if (load.footing)
      out.footing = lf.factor;
    else if (load.surcharge)
      out.surcharge = lf.factor;
    else
      (load.permanent ? out.permanent : out.transient).push_back(lf);
  }
}

std::string CombinationCases::words(int k, std::uint64_t seq) const {
  const Formation& f = combinations_[k - 1];
  const Combination& c = in_.combinations[k - 1];
  if (f.by_kind) {
    FormedCase fc;
    if (!f.form[0].form(seq, fc)) return "no case";
    return f.form[0].words(fc);
  }
  const CombinationCase cc = case_of(in_.problem, c, static_cast<int>(seq));
  std::string s = "combination " + std::to_string(k) + " " + c.name;
  if (cc.LLSET) s += ", live-load set " + std::to_string(cc.LLSET);
  if (cc.K2) s += ", Group II case " + std::to_string(cc.K2);
  if (cc.K3) s += ", Group III case " + std::to_string(cc.K3);
  return s;
}

void CombinationCases::fields(int k, std::uint64_t seq, int& set, int& kase) const {
  if (combinations_[k - 1].by_kind) {
    set = static_cast<int>(seq), kase = 0;
    return;
  }
  const CombinationCase cc = case_of(in_.problem, in_.combinations[k - 1], static_cast<int>(seq));
  set = cc.LLSET;
  // Cases 2 and 3 together give 203; with only one of the two present, the sum is that case's own
  // number.
  kase = cc.K2 && cc.K3 ? 100 * cc.K2 + cc.K3 : cc.K2 + cc.K3;
}

}  // namespace pilefoot
