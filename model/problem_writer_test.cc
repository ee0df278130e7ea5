/*
 * Tests the text forms of single values, not whole problems. Fixed cases pin the exact characters
 * field_text chooses, a long pseudo-random run checks that what it accepts decodes to the same
 * bits, and the last test covers the TOML reals and strings.
 */
#include "model/problem_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "recio/fields.h"

namespace pilefoot {
namespace {

TEST(FieldText, FewestCharactersWithAPoint) {
  const struct {
    float v;
    int width, decimals;
    const char* text;
  } cases[] = {
      {30.0f, 6, 3, "30."},        {0.125f, 5, 3, ".125"},    {-4.5f, 6, 3, "-4.5"},
      {412000.0f, 7, 0, "4.12E5"}, {3100.0f, 6, 0, "3100."},  {0.0f, 6, 3, "0."},
      {-0.0f, 6, 3, "-0."},        {120.0f, 3, 0, "120"},     {999.999f, 6, 3, "999999"},
      {1e20f, 7, 0, "1.E20"},      {INFINITY, 7, 0, "1.E39"}, {1.5e-7f, 6, 3, "1.5E-7"},
  };
  for (const auto& c : cases) {
    std::string t;
    ASSERT_TRUE(field_text(c.v, c.width, c.decimals, t)) << c.text;
    EXPECT_EQ(t, c.text);
  }
  std::string t;
  // Seven digits fit neither way: with a point the text is too long, and without it there are four
  // decimals where the field implies three.
  EXPECT_FALSE(field_text(123.4567f, 6, 3, t));
  EXPECT_FALSE(field_text(NAN, 7, 0, t));
}

// Every single a random stream makes, in every width the cards have, reads
// back to itself or is refused.
TEST(FieldText, ReadsBackToTheSameSingle) {
  // The fixed seed and the wrap of unsigned arithmetic repeat the same values on each run.
  std::uint32_t bits = 12345;
  int written = 0;
  for (int k = 0; k < 200000; ++k) {
    bits = bits * 1664525u + 1013904223u;
    float v;
    std::memcpy(&v, &bits, 4);
    // A third of the values become thousandths from -1000 to 999.999, which the narrow fields can
    // often hold, unlike arbitrary bit patterns.
    if (k % 3 == 0) v = static_cast<float>(static_cast<int>(bits % 2000000) - 1000000) / 1000;
    for (const auto& [w, d] : {std::pair{3, 0}, {5, 2}, {5, 3}, {6, 3}, {6, 0}, {7, 0}}) {
      std::string t;
      if (!field_text(v, w, d, t)) continue;
      ASSERT_LE(static_cast<int>(t.size()), w);
      float back = 0;
      ASSERT_TRUE(decode_real(t, d, back)) << t;
      // Comparing the bytes also tells -0 from 0.
      ASSERT_EQ(std::memcmp(&back, &v, 4), 0) << t << " " << v;
      ++written;
    }
  }
  // Refusals are skipped above, so this keeps the test from passing when nearly everything is
  // refused.
  EXPECT_GT(written, 50000);
}

TEST(TomlText, RealsAndStrings) {
  EXPECT_EQ(toml_real(30.0f), "30.0");
  EXPECT_EQ(toml_real(-0.0f), "-0.0");
  EXPECT_EQ(toml_real(0.1f), "0.1");
  EXPECT_EQ(toml_real(1e20f), "1e+20");
  EXPECT_EQ(toml_real(-INFINITY), "-inf");
  std::string s;
  // The literal is split because C is a hex digit and would be taken into the \x9C escape.
  ASSERT_TRUE(
      toml_string("A \"B\"\t\\ \x01 BR\xC3\x9C"
                  "CKE",
                  s));
  EXPECT_EQ(s,
            "\"A \\\"B\\\"\\t\\\\ \\u0001 BR\xC3\x9C"
            "CKE\"");
  // A lead byte without its second byte, then a continuation byte without a lead.
  EXPECT_FALSE(toml_string("\xC3", s));
  EXPECT_FALSE(toml_string("\x9C", s));
}

}  // namespace
}  // namespace pilefoot
