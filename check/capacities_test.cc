/*
 * Runs check_capacities on small problem files and compares the text of its warnings, then tests
 * over_percent by itself. capacities_of does the whole path: it parses the file, expects no
 * errors, analyses it and collects the findings. The expected loads follow by hand from 112,000 lb
 * on four piles plus the share of the moment, so a change to the fixture's geometry or loads
 * changes them.
 */
#include "check/capacities.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/check_fixture.h"

namespace pilefoot {
namespace {

using testing::CheckedFile;
using testing::small_file;

std::string capacities_of(const std::string& text) {
  const CheckedFile f(text);
  EXPECT_EQ(f.errors(), "");
  const ProblemResults r = f.results();
  return f.findings([&](const CheckContext& c, Findings& out) { check_capacities(c, r, out); });
}

// The dead load and the footing's weight, 112,000 lb, on four piles: 28,000
// each; a moment of 60,000 lb-ft adds or takes 5,000 lb a pile.
TEST(CheckCapacities, EveryPileOverItsCapacityWithItsCase) {
  // The moment brings row 1 to 28,000 + 5,000 = 33,000 lb. That is under 40,000, so nothing is
  // said, and 33,000 / 32,000 = 1.031 prints as 103 %.
  const std::string loads = "[[problem.live]]\nMY = [60000]\n";
  EXPECT_EQ(capacities_of(small_file("", loads + "[problem.piles]\ncompression = 40000\n")), "");
  EXPECT_EQ(capacities_of(small_file("", loads + "[problem.piles]\ncompression = 32000\n")),
            "t.toml:11:1: warning: pile 1 of row 1 carries 33,000 lb in Group I, live-load set 1: "
            "103 % of its capacity 32,000 lb\n"
            "t.toml:11:1: warning: pile 2 of row 1 carries 33,000 lb in Group I, live-load set 1: "
            "103 % of its capacity 32,000 lb\n");
  // A row's own capacity takes the place of the problem's; in kips, kips.
  std::string kips = small_file("", "", "ft-kip");
  // The fixture's load is written in pounds, so it becomes 100 for the kip file.
  kips.replace(kips.find("P = [100000]"), 12, "P = [100]");
  // 28 / 27.9 = 1.0036 would round to 100 %, which makes over_percent add a decimal. Only row 2
  // has a capacity, so row 1 stays silent.
  kips.replace(kips.find("x = 8.0\n"), 8, "x = 8.0\ncompression = 27.9\n");
  EXPECT_EQ(capacities_of(kips + loads.substr(0, 17) + "MY = [0]\n"),
            "t.toml:14:1: warning: pile 1 of row 2 carries 28 kip in Group I, live-load set 1: "
            "100.4 % of its capacity 27.9 kip\n"
            "t.toml:14:1: warning: pile 2 of row 2 carries 28 kip in Group I, live-load set 1: "
            "100.4 % of its capacity 27.9 kip\n");
}

TEST(CheckCapacities, APileInTensionWithoutATensionCapacity) {
  // The moment takes 400,000 / 60,000 x 5,000 = 33,333 lb from each pile of row 2, leaving 28,000
  // - 33,333 = -5,333 lb, an uplift.
  const std::string found = capacities_of(
      small_file("", "[[problem.live]]\nMY = [400000]\n[problem.piles]\ncompression = 1e6\n"));
  EXPECT_NE(found.find("pile 1 of row 2 is pulled up by 5,333 lb in Group I, live-load set 1, and "
                       "has no tension capacity"),
            std::string::npos)
      << found;
}

// A ratio of exactly 1 is not over and may read "100 %"; the ones just above it need one and three
// decimals.
TEST(CheckCapacities, OverIsNeverShownAsAHundred) {
  const struct {
    float ratio;
    const char* text;
  } cases[] = {{1.5f, "150 %"},
               {1.004f, "100.4 %"},
               {1.00001f, "100.001 %"},
               {1.0f, "100 %"},
               {INFINITY, "over 100 %"}};
  for (const auto& c : cases) EXPECT_EQ(over_percent(c.ratio), c.text);
}

}  // namespace
}  // namespace pilefoot
