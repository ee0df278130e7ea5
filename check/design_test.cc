/*
 * Edits a small problem file into one with two columns close together near the left end, and
 * checks the exact text and places of the findings that check_design gives.
 */
#include "check/design.h"

#include <gtest/gtest.h>

#include "testing/check_fixture.h"

namespace pilefoot {
namespace {

using testing::CheckedFile;
using testing::small_file;

TEST(CheckDesign, ASectionOutsideTheFootingOrBeyondAnotherColumn) {
  std::string text = small_file("effective_depth = 1.5\n");
  // Half the size of 1 plus the depth of 1.5 puts the sections 2 ft from each column: -1 and 3 for
  // the column at 1, 0.5 and 4.5 for the one at 2.5. The last one is in order.
  text.replace(text.find("x = 5.0\n"), 8,
               "x = 1.0\nsize = [1.0, 1.0]\n[[problem.column]]\nx = 2.5\nsize = [1.0, 1.0]\n");
  text.replace(text.find("P = [100000]"), 12, "P = [1000, 1000]");
  const CheckedFile f(text);
  ASSERT_EQ(f.errors(), "");
  EXPECT_EQ(f.findings(check_design),
            "t.toml:10:1: warning: design section C1-left-d at x = -1 ft lies outside the footing "
            "(the footing runs from x = 0 ft to 10 ft)\n"
            "t.toml:10:1: warning: design section C1-right-d at x = 3 ft lies beyond column 2 (x "
            "= 2.5 ft)\n"
            "t.toml:13:1: warning: design section C2-left-d at x = 0.5 ft lies beyond column 1 (x "
            "= 1 ft)\n");
}

}  // namespace
}  // namespace pilefoot
