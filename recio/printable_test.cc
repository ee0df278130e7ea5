/*
 * Checks printable() on whole strings: what becomes an escape and where the limit cuts.
 */
#include "recio/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace pilefoot {
namespace {

// A broken sequence is escaped byte by byte: ED A0 80 fails on its second byte, then A0 and 80
// each fail as lead bytes.
TEST(Printable, ControlsAndBrokenUtf8AsEscapesTheRestAsItIs) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"\x1b]2;title\x07\x1b[2J", "\\x1b]2;title\\x07\\x1b[2J"},
      {"a\tb\r\nc\x7f", "a\\tb\\r\\nc\\x7f"},
      {"PIER \xC2\xA7 3 \xE2\x80\xA6 \xF0\x9F\x8C\x89",
       "PIER \xC2\xA7 3 \xE2\x80\xA6 \xF0\x9F\x8C\x89"},
      {"\xC2\x9B"
       "31m",
       "\\u009b31m"},  // CSI as a C1 control
      // Stray, cut and overlong bytes, a surrogate, past U+10FFFF.
      {"\xFF\x80\xC3", "\\xff\\x80\\xc3"},
      {"\xC0\xAF\xED\xA0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},
      {"\xF4\x90\x80\x80!", "\\xf4\\x90\\x80\\x80!"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

TEST(Printable, CutAfterSoManyCharacters) {
  EXPECT_EQ(printable("abcdef", 3), "abc…");
  EXPECT_EQ(printable("abc", 3), "abc");
  // Two accented letters and one escape fill the limit of 3; the second escape brings the
  // ellipsis.
  EXPECT_EQ(printable("\xC3\xA9\xC3\xA9\x1b\x1b", 3), "\xC3\xA9\xC3\xA9\\x1b…");
}

}  // namespace
}  // namespace pilefoot
