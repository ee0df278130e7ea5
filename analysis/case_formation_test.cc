#include "analysis/case_formation.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace pilefoot {
namespace {

NamedLoad load(int index, const char* name, Kind kind, const char* pair = "") {
  return {index, name, kind, pair};
}

/// Every case of `c` as nested loops would list them, the selections that
/// take two pair tags left out: the order the formation promises.
std::vector<FormedCase> plain(const std::vector<NamedLoad>& loads, const Combination& c) {
  struct Loop {
    Kind kind;
    std::vector<int> of_kind;  // positions in loads
    int turns;
  };
  std::vector<Loop> loops;
  for (int k = 0; k < kKindCount; ++k) {
    const Kind kind = static_cast<Kind>(k);
    if (!c[kind].given) continue;
    Loop l{kind, {}, 0};
    for (int n = 0; n < static_cast<int>(loads.size()); ++n)
      if (loads[n].kind == kind) l.of_kind.push_back(n);
    if (l.of_kind.empty()) continue;
    l.turns = is_permanent(kind) ? (c[kind].max == c[kind].min ? 1 : 2)
                                 : static_cast<int>(l.of_kind.size()) + 1;
    loops.push_back(l);
  }
  std::vector<FormedCase> out;
  std::vector<int> at(loops.size(), 0);
  for (;;) {
    FormedCase fc;
    std::set<std::string> tags;
    for (std::size_t i = 0; i < loops.size(); ++i) {
      const Loop& l = loops[i];
      const KindFactor& f = c[l.kind];
      if (is_permanent(l.kind)) {
        const Choice ch = l.turns == 1 ? Choice::kOnly : at[i] == 0 ? Choice::kMax : Choice::kMin;
        fc.permanent.push_back({l.kind, ch});
        for (int n : l.of_kind) fc.loads.push_back({loads[n].index, at[i] ? f.min : f.max});
      } else if (at[i] > 0) {
        const int n = l.of_kind[at[i] - 1];
        fc.loads.push_back({loads[n].index, f.max});
        fc.transient.push_back(n);
        if (!loads[n].pair.empty()) tags.insert(loads[n].pair);
      }
    }
    if (tags.size() <= 1) out.push_back(fc);
    int i = static_cast<int>(loops.size()) - 1;
    while (i >= 0 && ++at[i] == loops[i].turns) at[i--] = 0;
    if (i < 0) return out;
  }
}

/// A problem of two to eight random kinds, their loads and tags (permanent
/// loads tagged too, which must bind nothing), and a combination of random
/// factors.
void generate(unsigned seed, std::vector<NamedLoad>& loads, Combination& c) {
  std::mt19937 rng(seed);
  const auto n = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  const char* tags[] = {"", "", "+x", "-x", "z"};
  const char* names[] = {"a", "b", "c", "d"};
  c = Combination{"C" + std::to_string(seed), LimitState::kNone, {}};
  std::vector<int> kinds(kKindCount);
  for (int k = 0; k < kKindCount; ++k) kinds[k] = k;
  std::shuffle(kinds.begin(), kinds.end(), rng);
  kinds.resize(n(2, 8));
  int index = 100;
  for (int k : kinds) {
    const Kind kind = static_cast<Kind>(k);
    const int count = n(0, is_permanent(kind) ? 2 : 4);
    for (int m = 0; m < count; ++m) loads.push_back(load(index++, names[m], kind, tags[n(0, 4)]));
    switch (n(0, 3)) {
      case 0: break;  // no factor
      case 1: c[kind] = KindFactor::one(n(1, 9) / 4.0); break;
      case 2: c[kind] = KindFactor::pair(1.25, 1.25); break;
      case 3: c[kind] = KindFactor::pair(1.5, 0.9); break;
    }
  }
  std::shuffle(loads.begin(), loads.end(), rng);  // kinds interleaved in the order given
}

TEST(CaseFormation, MatchesNestedLoopsOnGeneratedProblems) {
  std::uint64_t largest = 0;
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    std::vector<NamedLoad> loads;
    Combination c;
    generate(seed, loads, c);
    const CaseFormation f(loads, c);
    const std::vector<FormedCase> want = plain(loads, c);
    ASSERT_EQ(f.count(), want.size()) << "seed " << seed;
    largest = std::max(largest, f.count());
    FormedCase got;
    for (std::size_t s = 0; s < want.size(); ++s) {
      ASSERT_TRUE(f.form(s + 1, got));
      ASSERT_EQ(got, want[s]) << "seed " << seed << " case " << s + 1 << ": " << f.words(got);
    }
    EXPECT_FALSE(f.form(0, got));
    EXPECT_FALSE(f.form(f.count() + 1, got));
  }
  EXPECT_GT(largest, 2000u);  // the draws reach past the trivial
}

/// The example of the words: two permanent kinds of max and min, lanes and
/// brakings paired by direction.
struct Pier {
  std::vector<NamedLoad> loads = {
      load(1, "footing", Kind::DC),          load(2, "lane 1", Kind::LL, "+x"),
      load(3, "lane 2", Kind::LL),           load(4, "braking +x", Kind::BR, "+x"),
      load(5, "braking -x", Kind::BR, "-x"), load(6, "deck", Kind::DC),
      load(7, "wearing", Kind::DW),
  };
  Combination strength{"Strength I", LimitState::kStrength, {}};
  Pier() {
    strength[Kind::DC] = KindFactor::pair(1.25, 0.90);
    strength[Kind::DW] = KindFactor::pair(1.50, 0.65);
    strength[Kind::LL] = KindFactor::one(1.75);
    strength[Kind::BR] = KindFactor::one(1.75);
  }
};

TEST(CaseFormation, PairTagsAndWordsOfTheExample) {
  Pier pier;
  const CaseFormation f(pier.loads, pier.strength);
  // 4 permanent choices times the 9 lane-braking selections less the one
  // pairing lane 1 (+x) with braking -x.
  EXPECT_EQ(f.count(), 32u);
  const char* first_block[] = {
      "Strength I: DC max, DW max",
      "Strength I: DC max, DW max, BR \"braking +x\"",
      "Strength I: DC max, DW max, BR \"braking -x\"",
      "Strength I: DC max, DW max, LL \"lane 1\"",
      "Strength I: DC max, DW max, LL \"lane 1\", BR \"braking +x\"",
      "Strength I: DC max, DW max, LL \"lane 2\"",
      "Strength I: DC max, DW max, LL \"lane 2\", BR \"braking +x\"",
      "Strength I: DC max, DW max, LL \"lane 2\", BR \"braking -x\"",
  };
  FormedCase fc;
  for (int s = 0; s < 8; ++s) {
    ASSERT_TRUE(f.form(s + 1, fc));
    EXPECT_EQ(f.words(fc), first_block[s]);
  }
  ASSERT_TRUE(f.form(9, fc));
  EXPECT_EQ(f.words(fc), "Strength I: DC max, DW min");
  ASSERT_TRUE(f.form(32, fc));
  EXPECT_EQ(f.words(fc), "Strength I: DC min, DW min, LL \"lane 2\", BR \"braking -x\"");
  // The loads with their factors: both DC loads at the minimum, in the order
  // given, then DW, LL, BR.
  EXPECT_EQ(fc.loads,
            (std::vector<LoadFactor>{{1, 0.90}, {6, 0.90}, {7, 0.65}, {3, 1.75}, {5, 1.75}}));
  EXPECT_EQ(fc.permanent,
            (std::vector<PermanentChoice>{{Kind::DC, Choice::kMin}, {Kind::DW, Choice::kMin}}));
}

TEST(CaseFormation, OneChoiceKindsAndEmptyCombinations) {
  Pier pier;
  FormedCase fc;
  // One factor, or max == min: one choice, written bare.  A factored kind
  // without loads (EH) and a kind with loads but no factor (BR) are absent.
  Combination service{"Service I", LimitState::kService, {}};
  service[Kind::DC] = KindFactor::one(1.0);
  service[Kind::DW] = KindFactor::pair(1.0, 1.0);
  service[Kind::EH] = KindFactor::pair(1.5, 0.9);
  service[Kind::LL] = KindFactor::one(1.0);
  const CaseFormation s(pier.loads, service);
  EXPECT_EQ(s.count(), 3u);
  ASSERT_TRUE(s.form(3, fc));
  EXPECT_EQ(s.words(fc), "Service I: DC, DW, LL \"lane 2\"");
  // Permanent loads only: one case.
  Combination dead{"Dead", LimitState::kNone, {}};
  dead[Kind::DC] = KindFactor::pair(1.25, 0.9);
  const CaseFormation d(pier.loads, dead);
  EXPECT_EQ(d.count(), 2u);
  // Nothing at all: one case of nothing.
  const CaseFormation none(pier.loads, Combination{"Empty", LimitState::kNone, {}});
  EXPECT_EQ(none.count(), 1u);
  ASSERT_TRUE(none.form(1, fc));
  EXPECT_TRUE(fc.loads.empty());
  EXPECT_EQ(none.words(fc), "Empty: no load");
}

TEST(CaseFormation, NamesAreQuotedWithEscapes) {
  const std::vector<NamedLoad> loads = {load(1, "say \"hi\"", Kind::WS)};
  Combination c{"W", LimitState::kNone, {}};
  c[Kind::WS] = KindFactor::one(1);
  const CaseFormation f(loads, c);
  FormedCase fc;
  ASSERT_TRUE(f.form(2, fc));
  EXPECT_EQ(f.words(fc), "W: WS \"say \\\"hi\\\"\"");
}

/// `kinds` transient kinds of `per_kind` loads each (tagged by `tag` where
/// given), and `pairs` permanent kinds of max and min.
CaseFormation wide(int kinds, int per_kind, int pairs, const char* tag = "") {
  std::vector<NamedLoad> loads;
  Combination c{"Wide", LimitState::kNone, {}};
  for (int p = 0; p < pairs; ++p) {
    loads.push_back(load(p, "p", static_cast<Kind>(p)));
    c[static_cast<Kind>(p)] = KindFactor::pair(1.5, 0.9);
  }
  for (int k = 0; k < kinds; ++k) {
    const Kind kind = static_cast<Kind>(static_cast<int>(Kind::LL) + k);
    c[kind] = KindFactor::one(1);
    for (int m = 0; m < per_kind; ++m) loads.push_back(load(m, "t", kind, tag));
  }
  return CaseFormation(loads, c);
}

TEST(CaseFormation, CountsExactlyOrSaturates) {
  const struct {
    int kinds, per_kind, pairs;
    const char* tag;
    std::uint64_t count;
  } cases[] = {
      {7, 255, 7, "", 1ull << 63},     // 256^7 x 2^7: exact at 2^63
      {8, 255, 0, "", kSaturated},     // 256^8 = 2^64: one past the largest
      {7, 255, 8, "", kSaturated},     // 2^63 x 2 through the permanent choices
      {17, 20, 10, "", kSaturated},    // far past
      {8, 255, 0, "all", kSaturated},  // through the tag's completions
      {7, 255, 7, "all", 1ull << 63},  // one tag everywhere: no case lost
      {17, 0, 0, "", 1},               // factored kinds with no load
  };
  for (const auto& c : cases) {
    const CaseFormation f = wide(c.kinds, c.per_kind, c.pairs, c.tag);
    EXPECT_EQ(f.count(), c.count) << c.kinds << " x " << c.per_kind << " " << c.tag;
  }
  // A saturated count forms no case; the last of an exact one forms.
  FormedCase fc;
  EXPECT_FALSE(wide(8, 255, 0).form(1, fc));
  const CaseFormation exact = wide(7, 255, 7);
  ASSERT_TRUE(exact.form(exact.count(), fc));
  EXPECT_EQ(exact.words(fc).substr(0, 46), "Wide: DC min, DW min, DD min, EH min, EV min, ");
}

TEST(CaseFormation, LimitOfAProblem) {
  // 2^5 permanent choices x 5^5 transient selections = 100,000 exactly; a
  // second combination of 8 cases passes the limit.
  const std::vector<CaseFormation> forms = {wide(5, 4, 5), wide(1, 7, 0)};
  EXPECT_EQ(total_cases(forms), 100008u);
  EXPECT_EQ(case_limit_refusal({wide(5, 4, 5)}), "");
  EXPECT_EQ(case_limit_refusal(forms),
            "the combinations form 100,008 cases, more than the 100,000 a problem may form; "
            "\"Wide\" forms 100,000 (DC: max and min, DW: max and min, DD: max and min, EH: max "
            "and min, EV: max and min, LL: 4 loads, BR: 4 loads, CE: 4 loads, PL: 4 loads, LS: 4 "
            "loads): give fewer loads of a kind, give loads that act together a pair tag (a "
            "tagged load is taken only with untagged loads and loads of its own tag), run fewer "
            "combinations, or give a permanent kind one factor in place of [max, min]");
  const std::string over = case_limit_refusal({wide(17, 20, 0), wide(1, 1, 0)});
  EXPECT_EQ(over.substr(0, 68),
            "the combinations form more than 18,446,744,073,709,551,614 cases, mo");
}

TEST(CaseNotes, LoadsLeftOutAndCombinationsWithoutDead) {
  const std::vector<NamedLoad> loads = {
      load(1, "footing", Kind::DC), load(2, "wind", Kind::WS),  // no combination factors WS
      load(3, "lane 1", Kind::LL),         // LL at 0 in the only one that has it
      load(4, "earth", Kind::EH, "left"),  // a tag that binds nothing
  };
  std::vector<Combination> cs(4);
  cs[0] = {"Strength I", LimitState::kStrength, {}};
  cs[0][Kind::DC] = KindFactor::pair(1.25, 0.9);
  cs[0][Kind::EH] = KindFactor::pair(1.5, 0.9);
  cs[1] = {"Service I", LimitState::kService, {}};  // no DC factor
  cs[1][Kind::LL] = KindFactor::one(0);
  cs[2] = {"Uplift", LimitState::kNone, {}};
  cs[2][Kind::DC] = KindFactor::one(0);
  cs[3] = {"Fatigue I", LimitState::kFatigue, {}};  // takes no DC, rightly
  using What = CaseNote::What;
  const struct {
    What what;
    int load, combination;
    const char* message;
  } want[] = {
      {What::kUnusedLoad, 1, -1,
       "load \"wind\" (WS) is in no case: no combination gives WS a factor other than 0"},
      {What::kUnusedLoad, 2, -1,
       "load \"lane 1\" (LL) is in no case: no combination gives LL a factor other than 0"},
      {What::kPermanentPair, 3, -1,
       "load \"earth\" (EH) has pair tag \"left\", which binds nothing: a permanent load acts in "
       "every case"},
      {What::kNoDead, -1, 1,
       "Service I has no DC factor: the footing's own weight and every DC load are left out of "
       "its cases"},
      {What::kNoDead, -1, 2,
       "Uplift gives DC a factor of 0: the footing's own weight and every DC load are left out "
       "of its cases"},
  };
  const std::vector<CaseNote> got = case_notes(loads, cs);
  ASSERT_EQ(got.size(), std::size(want));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].what, want[i].what) << i;
    EXPECT_EQ(got[i].load, want[i].load) << i;
    EXPECT_EQ(got[i].combination, want[i].combination) << i;
    EXPECT_EQ(got[i].message, want[i].message) << i;
    EXPECT_FALSE(got[i].is_note());
  }
}

TEST(CaseNotes, FactorsOutsideTheUsualOnes) {
  const double f09 = 0.9f, f125 = 1.25f;  // as read into singles: near, not at, the decimals
  const struct {
    LimitState state;
    Kind kind;
    KindFactor factor;
    std::vector<std::string> notes;
  } cases[] = {
      {LimitState::kStrength, Kind::DC, KindFactor::pair(f125, f09), {}},
      {LimitState::kStrength, Kind::DC, KindFactor::one(1.5), {}},  // Strength IV
      {LimitState::kStrength, Kind::LL, KindFactor::one(1.75), {}},
      {LimitState::kStrength, Kind::WS, KindFactor::one(2.5), {}},  // not in the small table
      {LimitState::kNone, Kind::DC, KindFactor::one(3), {}},
      {LimitState::kStrength,
       Kind::DC,
       KindFactor::pair(1.4, 0.85),
       {"C: DC max 1.40 is above 1.25, the largest DC factor of strength combinations (AASHTO "
        "LRFD Table 3.4.1-2)",
        "C: DC min 0.85 is below 0.90, the smallest DC factor of strength combinations (AASHTO "
        "LRFD Table 3.4.1-2)"}},
      {LimitState::kExtreme,
       Kind::DW,
       KindFactor::one(0.5),
       {"C: DW factor 0.50 is below 0.65, the smallest DW factor of extreme combinations (AASHTO "
        "LRFD Table 3.4.1-2)"}},
      {LimitState::kService,
       Kind::DW,
       KindFactor::one(1.1),
       {"C: DW factor 1.10 is not 1.00, the DW factor of service combinations (AASHTO LRFD Table "
        "3.4.1-1)"}},
      {LimitState::kFatigue,
       Kind::LL,
       KindFactor::one(1.8),
       {"C: LL factor 1.80 is above 1.75, the largest LL factor of fatigue combinations (AASHTO "
        "LRFD Table 3.4.1-1)"}},
      {LimitState::kFatigue,
       Kind::DC,
       KindFactor::one(1),
       {"C: DC has a factor; fatigue combinations take no permanent load (AASHTO LRFD Table "
        "3.4.1-1)"}},
      {LimitState::kNone,
       Kind::EV,
       KindFactor::pair(0.9, 1.3),
       {"C: EV max 0.90 is below its min 1.30"}},
      {LimitState::kStrength,
       Kind::ES,
       KindFactor::one(1.575),
       {"C: ES factor 1.575 is above 1.50, the largest ES factor of strength combinations (AASHTO "
        "LRFD Table 3.4.1-2)"}},
  };
  for (const auto& c : cases) {
    Combination k{"C", c.state, {}};
    // DC given where it belongs, so that each row's notes are its own.
    if (c.state != LimitState::kFatigue) k[Kind::DC] = KindFactor::one(1);
    k[c.kind] = c.factor;
    std::vector<std::string> notes;
    for (const CaseNote& n : case_notes({}, {k})) {
      EXPECT_TRUE(n.is_note()) << n.message;
      EXPECT_EQ(n.kind, c.kind);
      notes.push_back(n.message);
    }
    EXPECT_EQ(notes, c.notes) << kind_name(c.kind);
  }
}

}  // namespace
}  // namespace pilefoot
