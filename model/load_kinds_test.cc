/*
 * Holds the kind table to its enum and pins both name lookups, the exact one and the nearest.
 */
#include "model/load_kinds.h"

#include <gtest/gtest.h>

namespace pilefoot {
namespace {

TEST(LoadKinds, TableFollowsTheEnumPermanentFirst) {
  // Each name finds its own place, so the enum and the table cannot drift.
  for (int k = 0; k < kKindCount; ++k) {
    const KindInfo& info = load_kinds()[k];
    // A name listed twice would give its first place and fail here at its second.
    EXPECT_EQ(find_kind(info.name), static_cast<Kind>(k)) << info.name;
    // Places 0 to 9, DC to SH, are permanent; LL at 10 starts the transient ones.
    EXPECT_EQ(info.permanent, k < 10) << info.name;
    EXPECT_FALSE(info.meaning.empty()) << info.name;
  }
  EXPECT_EQ(kind_name(Kind::SH), "SH");
  EXPECT_EQ(kind_name(Kind::LL), "LL");
  EXPECT_EQ(kind_name(Kind::CV), "CV");
  EXPECT_EQ(kind_info(Kind::DC).meaning,
            "dead load of structural components and nonstructural attachments");
}

TEST(LoadKinds, LookupIsExactAndSuggestsTheNearest) {
  EXPECT_EQ(find_kind("dc"), std::nullopt);
  EXPECT_EQ(find_kind("DC "), std::nullopt);
  EXPECT_EQ(find_kind(""), std::nullopt);
  // "WZ" is one letter from WA, WS and WL alike, and the first in table order is expected; "XX"
  // shares no letter with a kind and gets "".
  const struct {
    const char* name;
    const char* nearest;
  } cases[] = {{"dc", "DC"}, {"Ll", "LL"}, {"LLL", "LL"}, {"WZ", "WA"}, {"XX", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(nearest_kind(c.name), c.nearest) << c.name;
}

}  // namespace
}  // namespace pilefoot
