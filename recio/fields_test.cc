#include "recio/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "recio/cpu.h"

namespace pilefoot {
namespace {

struct RealCase {
  const char* field;
  int decimals;
  float value;
};

// A middle dot in the examples is a blank column here.
TEST(DecodeReal, FieldTable) {
  const RealCase cases[] = {
      {"12.5  ", 3, 12.5f},
      {"  12.5", 3, 12.5f},
      {"   125", 3, 0.125f},
      {"125   ", 3, 0.125f},
      {"    -5", 3, -0.005f},
      {"      ", 3, 0.0f},
      {"1.5E2 ", 3, 150.0f},
      {"   150.", 0, 150.0f},
      {"    150", 0, 150.0f},
      {"  .5", 0, 0.5f},
      {"   5", 2, 0.05f},
      {" 1 2 5", 3, 0.125f},
      // Exponent forms: E or D in either case, or a sign alone.
      {"1.5e2", 0, 150.0f},
      {"1.5D2", 0, 150.0f},
      {"1.5d+2", 0, 150.0f},
      {"15-1", 0, 1.5f},
      {"15+1", 0, 150.0f},
      {"125E1", 3, 1.25f},
      {"+2.", 3, 2.0f},
      {"-.25", 0, -0.25f},
      // Only a sign and/or a point: zero.
      {"  +  ", 3, 0.0f},
      {"  .  ", 3, 0.0f},
      // Beyond the single range: infinity; below its smallest value: zero.
      {"1E39", 0, std::numeric_limits<float>::infinity()},
      {"-1E39", 0, -std::numeric_limits<float>::infinity()},
      {"1E38", 0, 1e38f},
      {"1E-46", 0, 0.0f},
      {"1E-45", 0, 1e-45f},
      {"1E99999", 0, std::numeric_limits<float>::infinity()},
      {"1E-99999", 0, 0.0f},
      {"0E99999", 0, 0.0f},
  };
  for (const RealCase& c : cases) {
    float v = -7.0f;
    ASSERT_TRUE(decode_real(c.field, c.decimals, v)) << '"' << c.field << '"';
    EXPECT_EQ(v, c.value) << '"' << c.field << '"';
  }
}

TEST(DecodeReal, NegativeZeroKeepsItsSign) {
  for (const char* field : {"-0", " - ", "-.", "-0.0E5"}) {
    float v = 1.0f;
    ASSERT_TRUE(decode_real(field, 3, v)) << field;
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(std::signbit(v)) << field;
  }
}

TEST(DecodeReal, ConversionErrors) {
  for (const char* field : {"12O.5", "1.2.3", "E5", "-E5", ".E5", "1E", "1E+", "1+", "--1", "+-1",
                            "1E2.5", "1E2E3", "1\t2", "1,5", "1\r", "1E--2", "x"}) {
    float v = 42.0f;
    EXPECT_FALSE(decode_real(field, 3, v)) << '"' << field << '"';
    EXPECT_EQ(v, 42.0f);
  }
}

// The decimal value is rounded once.  Through a double first, this value
// would land on the midpoint 1 + 2^-24 and then tie down to 1.
TEST(DecodeReal, RoundsOnceDirectlyToSingle) {
  float v = 0;
  ASSERT_TRUE(decode_real("1.0000000596046448", 0, v));
  EXPECT_EQ(v, std::nextafter(1.0f, 2.0f));
  ASSERT_TRUE(decode_real("10000000596046448", 16, v));  // implied decimals too
  EXPECT_EQ(v, std::nextafter(1.0f, 2.0f));
}

// Every single written as its shortest decimal reads back to itself, with
// and without a written point.
TEST(DecodeReal, ShortestDecimalsReadBackExactly) {
  std::mt19937 rng(12345);
  for (int n = 0; n < 200000; ++n) {
    const float x = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (!std::isfinite(x)) continue;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    float v = 0;
    ASSERT_TRUE(decode_real(std::string(buf, r.ptr), 0, v)) << buf;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(x)) << buf;
  }
}

// Short fields of every shape against the C library's correctly rounded
// strtof, on the same decimal value.
TEST(DecodeReal, AgreesWithStrtofOnShortFields) {
  std::mt19937 rng(2024);
  const char alphabet[] = "0123456789000.";
  for (int n = 0; n < 300000; ++n) {
    const int width = 1 + static_cast<int>(rng() % 12);
    const int decimals = static_cast<int>(rng() % 6);
    std::string field;
    for (int k = 0; k < width; ++k) field += alphabet[rng() % (sizeof alphabet - 1)];
    if (rng() % 3 == 0) field += "E" + std::to_string(static_cast<int>(rng() % 90) - 45);
    if (rng() % 2 == 0) field.insert(0, "-");
    float v = 0;
    if (field.find_first_of("0123456789") == std::string::npos) continue;
    if (!decode_real(field, decimals, v)) continue;  // two points
    std::string text = field;
    if (field.find('.') == std::string::npos) {  // place the implied point
      const std::size_t e = std::min(text.find('E'), text.size());
      std::string digits = text.substr(0, e), exp = text.substr(e);
      const bool minus = digits[0] == '-';
      if (minus) digits.erase(0, 1);
      digits.insert(0, static_cast<std::size_t>(decimals), '0');
      digits.insert(digits.size() - decimals, ".");
      text = (minus ? "-" : "") + digits + exp;
    }
    const float ref = std::strtof(text.c_str(), nullptr);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(v), std::bit_cast<std::uint32_t>(ref))
        << field << " d=" << decimals << " as " << text;
  }
}

// The decimal scaling against a single divide, which rounds once because
// both operands are exact singles: every digit string and every scale.
TEST(DecodeReal, ScalingEqualsTheSingleDivideEverywhere) {
  const float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  for (int scale = 0; scale <= 10; ++scale) {
    for (std::uint32_t m = 0; m <= std::uint32_t{1} << 24; ++m) {
      const float expect = static_cast<float>(m) / kPow10[scale];
      const float got = decimal_to_single(m, scale);
      if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(expect))
        FAIL() << m << " / 10^" << scale;
    }
  }
}

// The one-load decoder against the loops: every field of up to five columns
// over blanks, digits, points, signs and an exponent letter, then random
// longer fields, each followed by digits that must not be read.  It may
// decline a field, never read one differently.
TEST(DecodeReal, OneLoadAgreesWithTheLoops) {
  const char alphabet[] = " 0123456789.-+E";
  const int letters = sizeof alphabet - 1;
  char buf[kFieldLoad + 1];
  long taken = 0;
  const auto check = [&](int width, int decimals) {
    float loaded = -1.0f, looped = -1.0f;
    const std::string_view field(buf, static_cast<std::size_t>(width));
    const bool ok = decode_real(field, decimals, looped);
    if (byte_vectors_on && decode_real_loaded(buf, width, decimals, loaded)) {
      ++taken;
      ASSERT_TRUE(ok) << '"' << field << "\" d=" << decimals;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(looped))
          << '"' << field << "\" d=" << decimals;
    }
    float at = -1.0f;
    ASSERT_EQ(decode_real_at(buf, width, decimals, at), ok) << '"' << field << '"';
    if (ok) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(at), std::bit_cast<std::uint32_t>(looped));
    }
  };
  for (int width = 1; width <= 5; ++width) {
    long count = 1;
    for (int k = 0; k < width; ++k) count *= letters;
    for (long n = 0; n < count; ++n) {
      long code = n;
      for (int k = 0; k < width; ++k, code /= letters) buf[k] = alphabet[code % letters];
      for (int k = width; k < kFieldLoad; ++k) buf[k] = '7';
      check(width, static_cast<int>(n % 12));
      if (HasFatalFailure()) return;
    }
  }
  std::mt19937 rng(16);
  const char common[] = "  0123456789012345678901234.-";
  for (int n = 0; n < 1000000; ++n) {
    const int width = 6 + static_cast<int>(rng() % 11);
    for (int k = 0; k < kFieldLoad; ++k)
      buf[k] =
          k < width ? common[rng() % (sizeof common - 1)] : static_cast<char>('0' + rng() % 10);
    check(width, static_cast<int>(rng() % 12));
    if (HasFatalFailure()) return;
  }
  if (!processor().byte_vectors)
    GTEST_SKIP() << "the one-load path needs SSE4.1, BMI1 and BMI2, which this processor lacks "
                    "(the loops were checked against decode_real_at)";
  EXPECT_GT(taken, 100000);  // where the one load runs, it reads most fields
}

TEST(DecodeInt, FieldTable) {
  const struct {
    const char* field;
    int value;
  } cases[] = {{" 3", 3},
               {"3 ", 3},
               {"1 2", 12},
               {"  ", 0},
               {"-9", -9},
               {"+7", 7},
               {" -", 0},
               {"+", 0},
               {"2147483647", 2147483647},
               {"-2147483648", -2147483647 - 1}};
  for (const auto& c : cases) {
    int v = -1;
    ASSERT_TRUE(decode_int(c.field, v)) << c.field;
    EXPECT_EQ(v, c.value) << c.field;
  }
}

TEST(DecodeInt, ConversionErrors) {
  for (const char* field :
       {"1.", "A", "1-", "--", "1E2", "2147483648", "-2147483649", "99999999999999999999", "\t1"}) {
    int v = 42;
    EXPECT_FALSE(decode_int(field, v)) << field;
    EXPECT_EQ(v, 42);
  }
}

}  // namespace
}  // namespace pilefoot
