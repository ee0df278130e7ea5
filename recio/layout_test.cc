/*
 * Checks the flat item list that Layout parses at compile time; a malformed layout here stops the
 * build instead of failing a test.
 */
#include "recio/layout.h"

#include <gtest/gtest.h>

namespace pilefoot {
namespace {

TEST(Layout, ExpandsRepeatCountsAndGroupsWithColumns) {
  constexpr Layout l{"(A1, 2(3F7.0, 2F6.0))"};
  ASSERT_EQ(l.size(), 11);
  // 1 + 2 * (3 * 7 + 2 * 6) = 67.
  EXPECT_EQ(l.columns(), 67);
  EXPECT_EQ(l[0].edit, Layout::Edit::A);
  // The second P of the card stands in columns 35-41.
  EXPECT_EQ(l[6].edit, Layout::Edit::F);
  EXPECT_EQ(l[6].column + 1, 35);
  EXPECT_EQ(l[6].width, 7);
  EXPECT_EQ(l[10].column + 1, 62);
  EXPECT_EQ(l[10].width, 6);
}

TEST(Layout, OutputItems) {
  constexpr Layout l{R"(("0", 9X, "A B", /, " ", I5, $))"};
  ASSERT_EQ(l.size(), 7);
  EXPECT_EQ(l[0].edit, Layout::Edit::Lit);
  EXPECT_EQ(l[0].text, "0");
  EXPECT_EQ(l[1].edit, Layout::Edit::X);
  // For X the count is the width, so 9X is one item, not nine.
  EXPECT_EQ(l[1].width, 9);
  EXPECT_EQ(l[2].text, "A B");
  EXPECT_EQ(l[3].edit, Layout::Edit::Slash);
  EXPECT_EQ(l[6].edit, Layout::Edit::Dollar);
}

}  // namespace
}  // namespace pilefoot
