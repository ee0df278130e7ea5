#include "report/markup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pilefoot {
namespace {

// Coordinates are written whole, whatever their size: a cut one would move
// a drawing.
TEST(Markup, CoordinatesAreNeverCut) {
  for (double v : {0.0, 12.345, -7.5, 1e14, 1e15, 1e28, -3.4e38, 1e300}) {
    const std::string s = coordinate(v);
    const double back = std::strtod(s.c_str(), nullptr);
    EXPECT_NEAR(back, v, std::abs(v) * 1e-9 + 0.005) << s;
  }
  EXPECT_EQ(coordinate(12.345), "12.35");  // two decimals as before, where they suffice
}

// UTF-8 as it is; other bytes as their Latin-1 characters; no C1 control,
// no other control, as a numeric reference.
TEST(Markup, TextIsUtf8) {
  EXPECT_EQ(escaped("BR\xC3\x9C"
                    "CKE"),
            "BR\xC3\x9C"
            "CKE");  // valid UTF-8 kept
  EXPECT_EQ(escaped("BR\xDC"
                    "CKE"),
            "BR\xC3\x9C"
            "CKE");  // Latin-1 byte
  EXPECT_EQ(escaped("A\x85"
                    "B"),
            "A&#xFFFD;B");                             // a C1 control
  EXPECT_EQ(escaped("\xE2\x82"), "\xC3\xA2&#xFFFD;");  // a cut sequence
  EXPECT_EQ(escaped("<&>\"'\x01"), "&lt;&amp;&gt;&quot;&#39;&#xFFFD;");
}

// A title in the print's header cannot end its string or its style.
TEST(Markup, CssStringEscapesWhatCouldEndIt) {
  EXPECT_EQ(css_string("PIER 3"), "\"PIER 3\"");
  EXPECT_EQ(css_string("a\"</style>"), "\"a\\22 \\3C /style\\3E \"");
  // UTF-8, a Latin-1 byte, a C1 control.
  EXPECT_EQ(css_string("\xC3\x9C\xDC"
                       "A\x85"),
            "\"\\DC \\DC A\\FFFD \"");
}

}  // namespace
}  // namespace pilefoot
