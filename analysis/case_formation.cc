#include "analysis/case_formation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace pilefoot {
namespace {

std::uint64_t add_sat(std::uint64_t a, std::uint64_t b) {
  std::uint64_t s;
  return __builtin_add_overflow(a, b, &s) ? kSaturated : s;
}

std::uint64_t mul_sat(std::uint64_t a, std::uint64_t b) {
  std::uint64_t p;
  return __builtin_mul_overflow(a, b, &p) ? kSaturated : p;
}

/// 1234567 as "1,234,567".
std::string grouped(std::uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

/// A factor as the engineer wrote it: two decimals at least, more only
/// where the value needs them (a single read into a double keeps its own).
std::string factor_text(double f) {
  char buf[32];
  for (int digits = 2; digits < 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*f", digits, f);
    if (std::fabs(std::strtod(buf, nullptr) - f) < 1e-7) break;
  }
  return buf;
}

}  // namespace

CaseFormation::CaseFormation(const std::vector<NamedLoad>& loads, const Combination& c)
    : name_(c.name), loads_(loads) {
  // Tags numbered in the order first met on a transient load.
  std::map<std::string, int> tags;
  tag_.assign(loads.size(), -1);
  for (std::size_t n = 0; n < loads.size(); ++n)
    if (!loads[n].pair.empty() && !is_permanent(loads[n].kind))
      tag_[n] = tags.emplace(loads[n].pair, static_cast<int>(tags.size())).first->second;
  const int T = static_cast<int>(tags.size());

  for (int k = 0; k < kKindCount; ++k) {
    const Kind kind = static_cast<Kind>(k);
    const KindFactor& f = c.factor[k];
    if (!f.given) continue;
    std::vector<int> of_kind;
    for (std::size_t n = 0; n < loads.size(); ++n)
      if (loads[n].kind == kind) of_kind.push_back(static_cast<int>(n));
    if (of_kind.empty()) continue;  // nothing of it to take, nothing to choose
    if (is_permanent(kind)) {
      permanent_.push_back({kind, f.choices(), f.max, f.min, std::move(of_kind)});
      permanent_count_ *= f.choices();  // at most 2^10
    } else {
      transient_.push_back({kind, f.max, std::move(of_kind), {}, {}});
    }
  }

  // Completions of transient kinds i.. once tag t is taken: each kind its
  // none, its untagged loads and its loads of tag t; with no tag yet, those
  // with no tag at all plus, for each tag, those that take it.
  const int K = static_cast<int>(transient_.size());
  std::vector<std::uint64_t> untagged(K + 1, 1), free(K + 1, 1);
  tagged_.assign(T, std::vector<std::uint64_t>(K + 1, 1));
  for (int i = K - 1; i >= 0; --i) {
    Transient& tr = transient_[i];
    std::vector<std::uint64_t> choices(T, 1);
    std::uint64_t plain = 1;
    for (int n : tr.loads)
      if (tag_[n] < 0) ++plain;
    for (int n : tr.loads)
      if (tag_[n] >= 0) ++choices[tag_[n]];
    untagged[i] = mul_sat(plain, untagged[i + 1]);
    bool saturated = untagged[i] == kSaturated;
    std::uint64_t sum = untagged[i];
    for (int t = 0; t < T; ++t) {
      tagged_[t][i] = mul_sat(choices[t] + plain - 1, tagged_[t][i + 1]);
      saturated = saturated || tagged_[t][i] == kSaturated;
      sum = add_sat(sum, tagged_[t][i] - untagged[i]);
    }
    free[i] = saturated ? kSaturated : sum;

    // The free state's weights: none or an untagged load leaves it free, a
    // load of tag t binds what follows to t.
    tr.cumulative.assign(tr.loads.size() + 2, 0);
    tr.cumulative[1] = free[i + 1];
    for (std::size_t c = 1; c <= tr.loads.size(); ++c) {
      const int t = tag_[tr.loads[c - 1]];
      tr.cumulative[c + 1] = add_sat(tr.cumulative[c], t < 0 ? free[i + 1] : tagged_[t][i + 1]);
    }
    tr.valid.assign(T, {0});
    for (int t = 0; t < T; ++t)
      for (std::size_t c = 1; c <= tr.loads.size(); ++c) {
        const int tc = tag_[tr.loads[c - 1]];
        if (tc < 0 || tc == t) tr.valid[t].push_back(static_cast<int>(c));
      }
  }
  transient_count_ = free[0];
  count_ = mul_sat(permanent_count_, transient_count_);
}

bool CaseFormation::form(std::uint64_t seq, FormedCase& out) const {
  if (count_ == kSaturated || seq < 1 || seq > count_) return false;
  out.permanent.clear();
  out.loads.clear();
  out.transient.clear();
  std::uint64_t r = (seq - 1) % transient_count_;
  std::uint64_t p = (seq - 1) / transient_count_;

  // The permanent kinds: a mixed radix of 1s and 2s, the last kind fastest.
  out.permanent.resize(permanent_.size());
  for (std::size_t i = permanent_.size(); i-- > 0;) {
    const Permanent& pk = permanent_[i];
    Choice ch = Choice::kOnly;
    if (pk.choices == 2) {
      ch = p % 2 == 0 ? Choice::kMax : Choice::kMin;
      p /= 2;
    }
    out.permanent[i] = {pk.kind, ch};
  }
  for (std::size_t i = 0; i < permanent_.size(); ++i) {
    const double f =
        out.permanent[i].choice == Choice::kMin ? permanent_[i].min : permanent_[i].max;
    for (int n : permanent_[i].loads) out.loads.push_back({loads_[n].index, f});
  }

  // The transient kinds: free until a tagged load is taken, then a plain
  // mixed radix over the choices valid under its tag.
  int tag = -1;
  for (std::size_t i = 0; i < transient_.size(); ++i) {
    const Transient& tr = transient_[i];
    int c;
    if (tag < 0) {
      const auto at = std::upper_bound(tr.cumulative.begin() + 1, tr.cumulative.end(), r);
      c = static_cast<int>(at - tr.cumulative.begin()) - 1;
      r -= tr.cumulative[c];
    } else {
      const std::uint64_t w = tagged_[tag][i + 1];
      c = tr.valid[tag][r / w];
      r %= w;
    }
    if (c == 0) continue;
    const int n = tr.loads[c - 1];
    if (tag_[n] >= 0) tag = tag_[n];
    out.loads.push_back({loads_[n].index, tr.factor});
    out.transient.push_back(n);
  }
  return true;
}

std::string CaseFormation::words(const FormedCase& fc) const {
  std::string out = name_ + ":";
  const char* sep = " ";
  for (const PermanentChoice& pc : fc.permanent) {
    out += sep;
    out += kind_name(pc.kind);
    if (pc.choice == Choice::kMax) out += " max";
    if (pc.choice == Choice::kMin) out += " min";
    sep = ", ";
  }
  for (int n : fc.transient) {
    out += sep;
    out += kind_name(loads_[n].kind);
    out += ' ' + quoted(loads_[n].name);
    sep = ", ";
  }
  if (fc.permanent.empty() && fc.transient.empty()) out += " no load";
  return out;
}

std::vector<std::pair<Kind, int>> CaseFormation::factors_of_count() const {
  std::vector<std::pair<Kind, int>> out;
  for (const Permanent& pk : permanent_)
    if (pk.choices == 2) out.push_back({pk.kind, 2});
  for (const Transient& tr : transient_)
    out.push_back({tr.kind, static_cast<int>(tr.loads.size())});
  return out;
}

std::uint64_t total_cases(const std::vector<CaseFormation>& forms) {
  std::uint64_t n = 0;
  for (const CaseFormation& f : forms) n = add_sat(n, f.count());
  return n;
}

std::string case_limit_refusal(const std::vector<CaseFormation>& forms, std::uint64_t others) {
  if (forms.empty()) return {};
  const std::uint64_t total = add_sat(total_cases(forms), others);
  if (total <= kMaxProblemCases) return {};
  const auto most = std::max_element(forms.begin(), forms.end(), [](const auto& a, const auto& b) {
    return a.count() < b.count();
  });
  const auto count_text = [](std::uint64_t n) {
    return n == kSaturated ? "more than " + grouped(kSaturated - 1) : grouped(n);
  };
  std::string why;
  for (const auto& [kind, n] : most->factors_of_count()) {
    why += why.empty() ? "" : ", ";
    why += std::string(kind_name(kind)) + ": " +
           (is_permanent(kind) ? "max and min" : std::to_string(n) + (n == 1 ? " load" : " loads"));
  }
  return "the combinations form " + count_text(total) + " cases, more than the " +
         grouped(kMaxProblemCases) + " a problem may form; " + quoted(most->name()) + " forms " +
         count_text(most->count()) + " (" + why +
         "): give fewer loads of a kind, give loads that act together a pair tag (a tagged load "
         "is taken only with untagged loads and loads of its own tag), run fewer combinations, "
         "or give a permanent kind one factor in place of [max, min]";
}

namespace {

/// A usual range of a kind's factor in a limit state, and where it stands.
struct Usual {
  double lo, hi;
  double also;  // a single value outside [lo, hi] that is usual too, or NAN
  const char* table;
};

/// The usual factors of kind `k` in limit state `s`, if the table has them.
std::optional<Usual> usual(LimitState s, Kind k) {
  constexpr const char* kT1 = "AASHTO LRFD Table 3.4.1-1";
  constexpr const char* kT2 = "AASHTO LRFD Table 3.4.1-2";
  if (k == Kind::LL && s != LimitState::kNone) return Usual{0, 1.75, NAN, kT1};
  if (s == LimitState::kService && is_permanent(k)) return Usual{1, 1, NAN, kT1};
  if (s != LimitState::kStrength && s != LimitState::kExtreme) return std::nullopt;
  switch (k) {
    case Kind::DC: return Usual{0.90, 1.25, 1.50, kT2};
    case Kind::DD: return Usual{0.25, 1.40, NAN, kT2};
    case Kind::DW: return Usual{0.65, 1.50, NAN, kT2};
    case Kind::EH: return Usual{0.90, 1.50, NAN, kT2};
    case Kind::EV: return Usual{0.90, 1.35, NAN, kT2};
    case Kind::ES: return Usual{0.75, 1.50, NAN, kT2};
    case Kind::EL: return Usual{1.00, 1.00, NAN, kT2};
    default: return std::nullopt;
  }
}

constexpr double kSlack = 1e-6;  // a factor read as a single is near, not at, its decimal

/// "" when `f` is usual; else how it is not.  `what` is "max", "min" or
/// "factor".
std::string unusual(double f, const Usual& u, std::string_view kind, std::string_view what,
                    LimitState s) {
  if (std::fabs(f - u.also) <= kSlack) return {};
  const std::string factor = std::string(kind) + " " + std::string(what) + " " + factor_text(f);
  const std::string of = std::string(kind) + " factor of " + std::string(limit_state_name(s)) +
                         " combinations (" + u.table + ")";
  if (u.lo == u.hi && std::fabs(f - u.lo) > kSlack)
    return factor + " is not " + factor_text(u.lo) + ", the " + of;
  if (f > u.hi + kSlack) return factor + " is above " + factor_text(u.hi) + ", the largest " + of;
  if (f < u.lo - kSlack) return factor + " is below " + factor_text(u.lo) + ", the smallest " + of;
  return {};
}

/// Whether a factor takes its kind's loads into cases: given, and not 0.
bool takes(const KindFactor& f) { return f.given && (f.max != 0 || f.min != 0); }

}  // namespace

std::vector<CaseNote> case_notes(const std::vector<NamedLoad>& loads,
                                 const std::vector<Combination>& combinations) {
  std::vector<CaseNote> notes;
  using What = CaseNote::What;
  for (std::size_t n = 0; n < loads.size(); ++n) {
    const NamedLoad& l = loads[n];
    const std::string kind(kind_name(l.kind));
    const std::string load = "load " + quoted(l.name) + " (" + kind + ")";
    const bool taken = std::any_of(combinations.begin(), combinations.end(),
                                   [&](const Combination& c) { return takes(c[l.kind]); });
    if (!taken)
      notes.push_back(
          {What::kUnusedLoad, static_cast<int>(n), -1, l.kind,
           load + " is in no case: no combination gives " + kind + " a factor other than 0"});
    if (!l.pair.empty() && is_permanent(l.kind))
      notes.push_back({What::kPermanentPair, static_cast<int>(n), -1, l.kind,
                       load + " has pair tag " + quoted(l.pair) +
                           ", which binds nothing: a permanent load acts in every case"});
  }
  for (std::size_t m = 0; m < combinations.size(); ++m) {
    const Combination& c = combinations[m];
    const int at = static_cast<int>(m);
    if (c.state != LimitState::kFatigue && !takes(c[Kind::DC]))
      notes.push_back(
          {What::kNoDead, -1, at, Kind::DC,
           c.name + (c[Kind::DC].given ? " gives DC a factor of 0" : " has no DC factor") +
               ": the footing's own weight and every DC load are left out of its cases"});
    for (int k = 0; k < kKindCount; ++k) {
      const Kind kind = static_cast<Kind>(k);
      const KindFactor& f = c.factor[k];
      if (!f.given) continue;
      const std::string name(kind_name(kind));
      const auto note = [&](const std::string& message) {
        if (!message.empty())
          notes.push_back({What::kUnusualFactor, -1, at, kind, c.name + ": " + message});
      };
      if (c.state == LimitState::kFatigue && is_permanent(kind)) {
        note(name + " has a factor; fatigue combinations take no permanent load (" +
             "AASHTO LRFD Table 3.4.1-1)");
        continue;
      }
      const bool pair = f.choices() == 2 && is_permanent(kind);
      if (pair && f.max < f.min - kSlack)
        note(name + " max " + factor_text(f.max) + " is below its min " + factor_text(f.min));
      if (const auto u = usual(c.state, kind)) {
        note(unusual(f.max, *u, name, pair ? "max" : "factor", c.state));
        if (pair) note(unusual(f.min, *u, name, "min", c.state));
      }
    }
  }
  return notes;
}

}  // namespace pilefoot
