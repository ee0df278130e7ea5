#include "report/charts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pilefoot {
namespace {

std::vector<std::string> names(int n) {
  std::vector<std::string> v;
  for (int k = 1; k <= n; ++k) v.push_back("set " + std::to_string(k));
  return v;
}

std::size_t curves(const Drawing& d) { return d.curves.size(); }

// The groups: one drawing of their three curves.  Seven combinations
// without limit states: two drawings, none over five sets.
TEST(Drawings, FewSetsInOneManyAFewAtATime) {
  const auto three = drawings_of(names(3), {});
  ASSERT_EQ(three.size(), 1u);
  EXPECT_EQ(curves(three[0]), 3u);
  const auto seven = drawings_of(names(7), std::vector<std::string>(7));
  ASSERT_EQ(seven.size(), 2u);
  EXPECT_EQ(curves(seven[0]), 4u);
  EXPECT_EQ(curves(seven[1]), 3u);
  EXPECT_EQ(seven[1].curves[0].sets, std::vector<int>{5});
  EXPECT_EQ(seven[1].curves[0].colour, 5);  // a set keeps its colour
}

// Seven combinations of three limit states: one drawing of the three
// envelopes, then one of each limit state that has several sets.
TEST(Drawings, ManySetsByLimitState) {
  const std::vector<std::string> ls = {"Strength I", "Strength I", "Strength I", "Service I",
                                       "Service I",  "Extreme",    "Strength I"};
  const auto d = drawings_of(names(7), ls);
  ASSERT_EQ(d.size(), 3u);
  ASSERT_EQ(curves(d[0]), 3u);
  EXPECT_EQ(d[0].curves[0].name, "Strength I");
  EXPECT_EQ(d[0].curves[0].sets, (std::vector<int>{1, 2, 3, 7}));
  EXPECT_EQ(d[0].curves[2].sets, std::vector<int>{6});
  EXPECT_EQ(curves(d[1]), 4u);  // Strength I's own sets
  EXPECT_EQ(curves(d[2]), 2u);  // Service I's
}

// Ten colours apart, none twice among ten sets.
TEST(Drawings, TenDistinctColours) {
  std::set<std::string> seen;
  for (int k = 1; k <= 10; ++k) seen.insert(set_colour(k));
  EXPECT_EQ(seen.size(), 10u);
}

TEST(Drawings, ASetsLimitStateWhereItHasOne) {
  EXPECT_EQ(limit_state_of(LoadSet{"1 STRENGTH I", nullptr, nullptr, LimitState::kStrength}),
            "strength");
  EXPECT_EQ(limit_state_of(LoadSet{"Group I", nullptr, nullptr}), "");
}

}  // namespace
}  // namespace pilefoot
