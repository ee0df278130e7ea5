#include "report/values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pilefoot {
namespace {

TEST(GroupThousands, GroupsTheWholePartOnly) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"7", "7"},
      {"999", "999"},
      {"1000", "1,000"},
      {"-1000", "-1,000"},
      {"-100", "-100"},
      {"1703164", "1,703,164"},
      {"12345.678", "12,345.678"},
      {"-999999.5", "-999,999.5"},
      {"100000", "100,000"},
      {"0.12345", "0.12345"},
  };
  for (const auto& c : cases) EXPECT_EQ(group_thousands(c.in), c.out) << c.in;
}

// What the page writes beside a drawing: the single's shortest decimal cut to
// the unit's places, never its noise.
TEST(ValueText, ShortestDecimalCutToThePlaces) {
  const struct {
    float v;
    int decimals;
    const char* out;
  } cases[] = {
      {0.58500004f, 3, "0.585"}, {1.8000001f, 3, "1.8"},    {31.9033f, 2, "31.9"},
      {-12.55f, 3, "-12.55"},    {108674.3f, 0, "108,674"}, {-0.0001f, 3, "0"},
      {15.0f, 3, "15"},          {1e-7f, 3, "0"},           {3.4e38f, 0, "3.4e+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(value_text(c.v, c.decimals), c.out) << c.v;
  EXPECT_EQ(value_text(std::nanf(""), 3), "NaN");
}

// A value held in feet and pounds shown in a file's units as the file wrote
// it: 1.8 m is not 1.8000001.
TEST(ValueText, InAFilesUnits) {
  float ft = 0;
  ASSERT_TRUE(to_deck_units("1.8", UnitSystem::kMkN, Quantity::kLength, ft));
  EXPECT_EQ(unit_text(ft, UnitSystem::kMkN, Quantity::kLength), "1.8");
  EXPECT_EQ(unit_text(412000, UnitSystem::kFtKip, Quantity::kForce), "412");
  EXPECT_EQ(unit_text(1703164.4f, UnitSystem::kFtLb, Quantity::kMoment), "1,703,164");
}

}  // namespace
}  // namespace pilefoot
