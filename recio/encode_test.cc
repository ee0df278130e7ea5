/*
 * Checks the encoders against answers reached another way: hand-written field tables, the C
 * library's decimal text, a counter kept in characters and, for the four-field encoder, the
 * one-field encoder on the same values. The random tests use fixed seeds, so a failure comes back
 * on the next run. The last tests collect what format_records() emits and check where a record
 * stops.
 */
#include "recio/encode.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace pilefoot {
namespace {

// Starts from question marks, so a column that encode_real() leaves unwritten shows up as a
// mismatch instead of passing for a blank.
std::string real(int w, float v) {
  std::string s(w, '?');
  encode_real(s.data(), w, v);
  return s;
}

std::string integer(int w, int v) {
  std::string s(w, '?');
  encode_int(s.data(), w, v);
  return s;
}

// Ties go to the even integer, so 12.5 gives 12. and 13.5 gives 14. A negative fraction that
// rounds to zero keeps its sign, as -0.3 does. The point takes a column too: 1.0e9 needs eleven
// and fills nine with asterisks.
TEST(EncodeReal, FieldTable) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    int w;
    float v;
    const char* text;
  } cases[] = {
      {9, 234.4f, "     234."},
      {9, -999999.0f, " -999999."},
      {9, 1.0e9f, "*********"},
      {10, 0.4f, "        0."},
      {10, -0.3f, "       -0."},
      {10, 12.5f, "       12."},
      {10, 13.5f, "       14."},
      {10, -12.5f, "      -12."},
      {10, 12.51f, "       13."},
      {10, 0.5f, "        0."},
      {10, -999999.0f, "  -999999."},
      {10, 999999.0f, "   999999."},
      {9, 99999992.0f, "99999992."},
      {9, 9999999.0f, " 9999999."},
      {9, -9999999.0f, "-9999999."},
      {10, 3.0e38f, "**********"},
      // Not finite; an exact negative zero drops its sign.
      {9, std::nanf(""), "      NaN"},
      {9, inf, "      Inf"},
      {9, -inf, "     -Inf"},
      {2, -inf, "**"},
      {9, -0.0f, "       0."},
  };
  for (const auto& c : cases) EXPECT_EQ(real(c.w, c.v), c.text) << c.v;
}

// Fw.0 against printf's exact rounding, half to even, in every width.
TEST(EncodeReal, EveryWidthAgainstPrintf) {
  std::mt19937 rng(9);
  for (int n = 0; n < 200000; ++n) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (!std::isfinite(v) || std::fabs(v) >= 1e15f || v == 0) continue;
    // Taking out the value's own exponent leaves a magnitude from 1 to below 2, which the draw
    // scales by up to 2^39: 6.0 with a draw of 3 becomes 1.5 * 8 = 12. Zero is skipped above
    // because it has no such exponent. Magnitudes below 1 are left to the table.
    const float x = std::ldexp(v, -std::ilogb(v) + static_cast<int>(rng() % 40));  // below 2^40
    char ref[64];
    std::snprintf(ref, sizeof ref, "%.0f.", static_cast<double>(x));
    for (int w = 2; w <= 14; ++w) {
      const std::string t = ref;
      const std::string expect =
          static_cast<int>(t.size()) > w ? std::string(w, '*') : std::string(w - t.size(), ' ') + t;
      ASSERT_EQ(real(w, x), expect) << x;
    }
  }
}

// Four fields side by side as each alone, in every width, on values of
// every size and sign, ties, the largest that fit, and what does not fit.
TEST(EncodeReal, FourAtOnceAsOneAtATime) {
  std::mt19937 rng(4);
  // Two of these literals are not singles: 99999999.0f becomes 1e8, one digit too many for eight,
  // and -9999999.5f becomes -1e7. 99999992 is the largest single below 1e8.
  const float specials[] = {0.0f,
                            -0.0f,
                            0.5f,
                            -0.5f,
                            1.5f,
                            2.5f,
                            -2.5f,
                            99999992.0f,
                            -99999992.0f,
                            99999999.0f,
                            1e8f,
                            -1e8f,
                            12345678.0f,
                            -9999999.5f,
                            1e15f,
                            std::nanf(""),
                            -std::numeric_limits<float>::infinity(),
                            3e9f};
  for (int n = 0; n < 200000; ++n) {
    float values[4];
    for (float& v : values) {
      if (rng() % 4 == 0) {
        v = specials[rng() % std::size(specials)];
      } else {
        // A fraction below 1 times 2^-2 to 2^27 stays below 134217728, so a few values pass 10^8,
        // where the four-at-once kernel declines the whole group.
        v = std::ldexp(static_cast<float>(rng() % 16777216) / 16777216.0f,
                       static_cast<int>(rng() % 30) - 2);
        if (rng() % 2) v = -v;
      }
    }
    // Widths 2 to 16 fall on both sides of the 9 columns the kernel needs.
    const int w = 2 + static_cast<int>(rng() % 15);
    std::string four(4 * w, ' '), one(4 * w, ' ');
    encode_four_reals_on_blanks(four.data(), w, values);
    for (int k = 0; k < 4; ++k) encode_real_on_blanks(one.data() + w * k, w, values[k]);
    ASSERT_EQ(four, one) << values[0] << ' ' << values[1] << ' ' << values[2] << ' ' << values[3]
                         << " w=" << w;
  }
}

TEST(EncodeInt, FieldTable) {
  EXPECT_EQ(integer(6, -42), "   -42");
  EXPECT_EQ(integer(5, 123456), "*****");
  EXPECT_EQ(integer(5, -1234), "-1234");
  EXPECT_EQ(integer(5, -12345), "*****");
  EXPECT_EQ(integer(1, 0), "0");
  EXPECT_EQ(integer(11, -2147483647 - 1), "-2147483648");
}

// Right-justified decimal text, or w asterisks: what every width must show.
std::string expected_int(int w, long long v) {
  const std::string t = std::to_string(v);
  return static_cast<int>(t.size()) > w ? std::string(w, '*') : std::string(w - t.size(), ' ') + t;
}

TEST(EncodeInt, EveryWidthAgainstDecimalText) {
  std::mt19937 rng(8);
  for (int n = 0; n < 200000; ++n) {
    const int digits = 1 + static_cast<int>(rng() % 10);
    // Drawing the number of digits first makes short numbers as common as long ones: 3 digits
    // gives 0 to 999. The first remainder keeps the value below 2 * 10^9, so it fits an int with
    // either sign.
    long long v = rng() % 2000000000 % static_cast<long long>(std::pow(10.0, digits));
    if (rng() % 2) v = -v;
    const int w = 1 + static_cast<int>(rng() % 12);
    ASSERT_EQ(integer(w, static_cast<int>(v)), expected_int(w, v)) << v;
  }
  for (int v : {0, 9, 10, 99999999, 100000000, -9999999, -99999999, INT32_MIN, INT32_MAX})
    for (int w = 1; w <= 12; ++w) ASSERT_EQ(integer(w, v), expected_int(w, v)) << v;
}

// Every magnitude below 10^8 in eight columns, against a decimal counter.
TEST(EncodeInt, EveryValueBelowTenToTheEight) {
  char counter[10] = "        0";  // a column more than the field, for the last carry
  char field[8];
  for (int v = 0; v < 100000000; ++v) {
    std::memset(field, ' ', 8);
    encode_int_on_blanks(field, 8, v);
    if (std::memcmp(field, counter + 1, 8) != 0) FAIL() << v;
    // Adds one by hand: trailing nines turn to zeros and the column before them goes up, a blank
    // there becoming 1, so 99 becomes 100.
    int k = 8;  // counter + 1
    while (counter[k] == '9') counter[k--] = '0';
    counter[k] = counter[k] == ' ' ? '1' : static_cast<char>(counter[k] + 1);
  }
}

TEST(EncodeText, WidthRules) {
  std::string s(9, '?');
  encode_text(s.data(), 9, "K47 ");
  EXPECT_EQ(s, "     K47 ");
  s.assign(1, '?');
  encode_text(s.data(), 1, "K47 ");
  EXPECT_EQ(s, "K");
}

std::vector<std::pair<std::string, bool>> records(const Layout& l,
                                                  std::initializer_list<RecordValue> v) {
  std::vector<std::pair<std::string, bool>> out;
  // Each record is copied into a string, because the view points into the formatter's own line
  // buffer, which is blanked for the next record and gone on return.
  format_records(l, v, [&](std::string_view r, bool end) { out.emplace_back(r, end); });
  return out;
}

TEST(FormatRecords, RecordEndsWithItsLastLiteralOrValue) {
  // The literal, the skip and the value end at column 1 + 3 + 2 = 6; the final 24X moves the
  // position but not the record's end.
  constexpr Layout l{R"(("0", 3X, I2, 24X))"};
  const auto r = records(l, {7});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].first, "0    7");
  constexpr Layout blanks{R"(("0", 2X, "AB  ", 5X))"};
  EXPECT_EQ(records(blanks, {})[0].first, "0  AB  ");
}

TEST(FormatRecords, SlashAndDollar) {
  constexpr Layout l{R"(("0", A4, /, 48X, "R"))"};
  const auto r = records(l, {std::string_view("K47 ")});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].first, "0K47 ");
  EXPECT_EQ(r[1].first, std::string(48, ' ') + "R");
  // The closing $ emits the record itself, and the formatter then leaves out its usual last emit,
  // hence one record and not an empty second.
  constexpr Layout prompt{R"((" ", "ENTER INPUT FILE NAME:", $))"};
  const auto p = records(prompt, {});
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].first, " ENTER INPUT FILE NAME:");
  EXPECT_FALSE(p[0].second);
}

}  // namespace
}  // namespace pilefoot
