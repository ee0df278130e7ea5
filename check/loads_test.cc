/*
 * Checks the findings on loads against small problem files whose text is changed or extended.
 * Tests that need no analysis pass the check straight to findings; those on values too wide first
 * get the problem's results and hand them over in a lambda. The expected text includes positions,
 * so it depends on the length of small_file as well as on the text added here.
 */
#include "check/loads.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testing/check_fixture.h"

namespace pilefoot {
namespace {

using testing::CheckedFile;
using testing::small_file;

TEST(CheckLoads, DeadLoadsTypedInTheWrongUnit) {
  std::string kips = small_file();
  // 100 lb against a twentieth of 12,000 lb, which is 600 lb, sets off the warning; the 100,000 lb
  // of the unchanged file does not.
  kips.replace(kips.find("P = [100000]"), 12, "P = [100]");
  const CheckedFile f(kips);
  EXPECT_EQ(f.findings(check_units),
            "t.toml:17:1: warning: the dead column loads of problem 7 add up to 100 lb, less than "
            "a twentieth of the footing's own weight (12,000 lb): are the loads in kips? the "
            "file's units are ft-lb (pounds and feet); write units = \"ft-kip\" to give kips\n");
  EXPECT_EQ(CheckedFile(small_file()).findings(check_units), "");
}

TEST(CheckLoads, CombinationsEchoedAndWhatIsWrongWithThem) {
  // A and B are alike and both use a live load the file lacks, so B draws two warnings. NONE has
  // no factor and still runs one case, whereas A and B run none.
  const CheckedFile f(small_file("", R"([[problem.combination]]
name = "A"
dead = 1.25
live = 1.75
[[problem.combination]]
name = "B"
dead = 1.25
live = 1.75
[[problem.combination]]
name = "NONE"
)"));
  // The echo of a combination comes before its warnings, and the whole text is compared, so this
  // order is part of the test.
  EXPECT_EQ(f.findings(check_combinations),
            "  combination 1 (A): dead 1.25, live 1.75; 0 cases\n"
            "t.toml:19:1: warning: combination 1 (A) has a live factor, but the problem has no "
            "live-load set ([[problem.live]]): the combination runs no case\n"
            "  combination 2 (B): dead 1.25, live 1.75; 0 cases\n"
            "t.toml:23:1: warning: combination 2 (B) has a live factor, but the problem has no "
            "live-load set ([[problem.live]]): the combination runs no case\n"
            "t.toml:23:1: warning: combination 2 (B) repeats the factors of combination 1 (A)\n"
            "  combination 3 (NONE): no factor; 1 case\n"
            "t.toml:27:1: warning: combination 3 (NONE) has no factor at all: its one case "
            "carries no load\n");
}

// Every table of the report counts: the piles', the rows' and the columns'
// of every group and of every combination.
TEST(CheckLoads, ValuesTooWideInEveryTable) {
  // A moment at the column too wide for its field, the rows' values not.
  const std::string heavy = "[[problem.live]]\nMY = [3e8]\n";
  // The count is left off so that the same words serve both files, which differ in how many values
  // are too wide.
  const std::string expected =
      " value(s) of problem 7 are too wide for their report fields and print as asterisks";
  const CheckedFile groups(small_file("", heavy));
  const std::string g = groups.findings(
      [&](const CheckContext& c, Findings& out) { check_wide_values(c, groups.results(), out); });
  EXPECT_NE(g.find(expected), std::string::npos) << g;
  // The same load now also enters a combination with factor 1.0, so the column's moment stays as
  // large there as in its group.
  const CheckedFile combination(
      small_file("", heavy + "[[problem.combination]]\nname = \"L\"\nlive = 1.0\n"));
  const ProblemResults r = combination.results();
  const std::string k = combination.findings(
      [&](const CheckContext& c, Findings& out) { check_wide_values(c, r, out); });
  // The column's moment is too wide under the combination as under Group I.
  EXPECT_NE(k.find("2" + expected), std::string::npos) << k;
  // Holds the row values below 1e8, to show that the count comes from the column's table and not
  // from the rows'.
  for (int i = 1; i <= 2; ++i)
    for (float v : {r.sets[0].row[i].MMAX, r.sets[0].row[i].MMIN, r.sets[0].row[i].VLMAX,
                    r.sets[0].row[i].VRMAX})
      EXPECT_LT(std::fabs(v), 1e8f);
}

}  // namespace
}  // namespace pilefoot
