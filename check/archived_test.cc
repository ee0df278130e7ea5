#include "check/archived.h"

#include <gtest/gtest.h>

#include "testing/check_fixture.h"

namespace pilefoot {
namespace {

using testing::CheckedFile;
using testing::small_file;

// A column beyond the last row: the sections in order of position take it,
// the original stepping did not.
TEST(CheckArchived, WhereTheOriginalSteppingWalkedOtherwise) {
  std::string text = small_file();
  text.replace(text.find("x = 5.0"), 7, "x = 9.0");
  const CheckedFile f(text);
  const ProblemResults r = f.results();
  EXPECT_EQ(f.findings([&](const CheckContext& c, Findings& out) { check_archived(c, r, out); }),
            "t.toml:2:1: note: the report of problem 7 differs from an archived one "
            "(--legacy-sections): the sections along the footing are R1 R2 C1, where the original "
            "stepping took the sections R1 R2\n");
  const CheckedFile plain(small_file());
  const ProblemResults pr = plain.results();
  EXPECT_EQ(
      plain.findings([&](const CheckContext& c, Findings& out) { check_archived(c, pr, out); }),
      "");
}

}  // namespace
}  // namespace pilefoot
