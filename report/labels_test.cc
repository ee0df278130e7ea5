#include "report/labels.h"

#include <gtest/gtest.h>

namespace pilefoot {
namespace {

// Labels of a crowded footing: the first takes its place, one that would
// cover it is refused, one beside it goes in.
TEST(Placer, RefusesALabelOverAnother) {
  Placer p;
  const Rect r6 = text_box("R6", 11, 100, 20, Anchor::kMiddle);
  EXPECT_TRUE(p.take(r6));
  EXPECT_FALSE(p.take(text_box("R7", 11, 108, 20, Anchor::kMiddle)));
  EXPECT_TRUE(p.take(text_box("R7", 11, 100 + r6.x1 - r6.x0, 20, Anchor::kMiddle)));
  EXPECT_TRUE(p.take(text_box("C2", 11, 100, 34, Anchor::kMiddle)));  // the next line down
}

TEST(TextBox, AnchorsAndWidthGrowWithTheText) {
  const Rect s = text_box("31.9", 10, 50, 0, Anchor::kStart);
  const Rect e = text_box("31.9", 10, 50, 0, Anchor::kEnd);
  EXPECT_DOUBLE_EQ(s.x0, 49);
  EXPECT_DOUBLE_EQ(e.x1, 51);
  EXPECT_GT(text_width("108,674", 9), text_width("1,674", 9));
}

}  // namespace
}  // namespace pilefoot
