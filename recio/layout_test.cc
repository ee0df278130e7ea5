#include "recio/layout.h"

#include <gtest/gtest.h>

#include "model/deck.h"

namespace pilefoot {
namespace {

TEST(Layout, ExpandsRepeatCountsAndGroupsWithColumns) {
  constexpr Layout l{"(A1, 2(3F7.0, 2F6.0))"};
  ASSERT_EQ(l.size(), 11);
  EXPECT_EQ(l.columns(), 67);
  EXPECT_EQ(l[0].edit, Edit::A);
  // The second P of the card stands in columns 35-41.
  EXPECT_EQ(l[6].edit, Edit::F);
  EXPECT_EQ(l[6].column + 1, 35);
  EXPECT_EQ(l[6].width, 7);
  EXPECT_EQ(l[10].column + 1, 62);
  EXPECT_EQ(l[10].width, 6);
}

TEST(Layout, FootingCardFieldsStandInTheirColumns) {
  // First column of every field after the type: FLEN .. SGAM, NROW .. NLL.
  const int first[] = {2, 8, 14, 19, 24, 29, 34, 39, 42, 45, 47, 49, 51};
  ASSERT_EQ(kFootingCard.fields(), 14);
  for (int k = 0; k < 13; ++k) EXPECT_EQ(kFootingCard[k + 1].column + 1, first[k]) << k;
  EXPECT_EQ(kFootingCard[7].decimals, 2);  // GAMW is F5.2
  EXPECT_EQ(kFootingCard.columns(), 52);
}

TEST(Layout, OutputItems) {
  constexpr Layout l{R"(("0", 9X, "A B", /, " ", I5, $))"};
  ASSERT_EQ(l.size(), 7);
  EXPECT_EQ(l[0].edit, Edit::Lit);
  EXPECT_EQ(l[0].text, "0");
  EXPECT_EQ(l[1].edit, Edit::X);
  EXPECT_EQ(l[1].width, 9);
  EXPECT_EQ(l[2].text, "A B");
  EXPECT_EQ(l[3].edit, Edit::Slash);
  EXPECT_EQ(l[6].edit, Edit::Dollar);
}

}  // namespace
}  // namespace pilefoot
