/*
 * Runs group_thousands over a table of decimals, with and without sign or fraction and down to the
 * empty string, and names a failing case by its input.
 */
#include "report/figures.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pilefoot
