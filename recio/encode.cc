#include "recio/encode.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "recio/cpu.h"

namespace pilefoot {
namespace {

/// Right-justifies text[0..n) in w columns, or fills them with asterisks.
void place(char* out, int w, const char* text, int n) {
  if (n > w) {
    std::memset(out, '*', w);
    return;
  }
  std::memset(out, ' ', w - n);
  std::memcpy(out + (w - n), text, n);
}

void asterisks(char* out, int w) { std::memset(out, '*', w); }

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

/// Writes the digits of n and a minus sign if asked, right-justified so that
/// they end at `end`, onto columns out[0..end) that already hold blanks;
/// asterisks if they do not fit.
template <class Unsigned>
inline void digits_onto_blanks(char* out, char* end, Unsigned n, bool minus) {
  char* p = end;
  for (; n >= 100; n /= 100) {  // two digits at a time
    const unsigned pair = static_cast<unsigned>(n % 100);
    if (p - out < 2) return asterisks(out, static_cast<int>(end - out));
    p -= 2;
    p[0] = kPairs[2 * pair];
    p[1] = kPairs[2 * pair + 1];
  }
  if (n >= 10) {
    if (p - out < 2) return asterisks(out, static_cast<int>(end - out));
    p -= 2;
    p[0] = kPairs[2 * n];
    p[1] = kPairs[2 * n + 1];
  } else {
    if (p == out) return asterisks(out, static_cast<int>(end - out));
    *--p = static_cast<char>('0' + n);
  }
  if (minus) {
    if (p == out) return asterisks(out, static_cast<int>(end - out));
    *--p = '-';
  }
}

/// Every number below 10^4 as its four digits, one a byte (0..9), leading
/// zeros included, the most significant in the lowest byte.
constexpr auto kFourDigits = [] {
  std::array<std::uint32_t, 10000> t{};
  for (std::uint32_t n = 0; n < 10000; ++n)
    t[n] = n / 1000 | n / 100 % 10 << 8 | n / 10 % 10 << 16 | n % 10 << 24;
  return t;
}();

/// The eight digits of n < 10^8, the same way: two lookups that do not wait
/// on each other.
inline std::uint64_t eight_digits(std::uint32_t n) {
  return kFourDigits[n / 10000] | static_cast<std::uint64_t>(kFourDigits[n % 10000]) << 32;
}

/// Eight digits (as eight_digits() gives them) and a minus sign if asked,
/// right-justified so that they end at `end`, onto blank columns from
/// `end` - 8 on, the leading zeros left blank.  False, having written
/// nothing, if they do not fit from `out` on.
inline bool eight_onto_blanks(char* out, char* end, std::uint64_t digits, bool minus) {
  const int lead = __builtin_ctzll(digits | std::uint64_t{1} << 56) / 8;  // zeros before
  const int used = 8 - lead + minus;
  if (used > end - out) return false;
  const std::uint64_t text =
      digits + 0x3030303030303030 - (0x1010101010101010 & ((std::uint64_t{1} << 8 * lead) - 1));
  std::memcpy(end - 8, &text, 8);
  if (minus) end[-used] = '-';
  return true;
}

/// The same for any magnitude: below 10^8, with room for eight columns, in
/// one word without a loop; else in 32-bit arithmetic where it fits.
inline void magnitude_onto_blanks(char* out, char* end, std::uint64_t n, bool minus) {
  if (n < 100000000 && end - out >= 8) {
    if (!eight_onto_blanks(out, end, eight_digits(static_cast<std::uint32_t>(n)), minus))
      asterisks(out, static_cast<int>(end - out));
    return;
  }
  if (n <= UINT32_MAX)
    digits_onto_blanks(out, end, static_cast<std::uint32_t>(n), minus);
  else
    digits_onto_blanks(out, end, n, minus);
}

/// `magnitude` (below 10^15) rounded to an integer, half to even.
inline std::uint64_t rounded(float magnitude) {
#if defined(__x86_64__)
  // The conversion rounds in the default mode, half to even, exactly.
  return static_cast<std::uint64_t>(_mm_cvtss_si64(_mm_set_ss(magnitude)));
#else
  // The float widened is exact; adding and taking away 2^52 rounds it to an
  // integer in the default mode, half to even, exactly.
  const double r = (static_cast<double>(magnitude) + 0x1p52) - 0x1p52;
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(r));
#endif
}

}  // namespace

void encode_real_on_blanks(char* out, int w, float value) {
  const double x = value;
  const double magnitude = std::fabs(x);
  if (!(magnitude < 1e15)) {  // wider than any field here; or not a number, or infinite
    if (std::isnan(x)) return place(out, w, "NaN", 3);
    if (std::isinf(x)) return x > 0 ? place(out, w, "Inf", 3) : place(out, w, "-Inf", 4);
    return asterisks(out, w);
  }
  if (w < 2) return asterisks(out, w);
  out[w - 1] = '.';
  // A negative value keeps its sign even when it rounds to zero; an exact
  // negative zero does not.
  magnitude_onto_blanks(out, out + w - 1, rounded(std::fabs(value)), x < 0);
  if (out[0] == '*') asterisks(out, w);
}

#if defined(__x86_64__)
namespace {

/// Four fields of w >= 9 columns whose values round below 10^8: the four
/// magnitudes rounded and cut into digits side by side, each field then
/// written as encode_real_on_blanks() writes it.  False, having written
/// nothing, when a value is larger or not a number.
[[gnu::target("sse4.1")]] bool four_reals(char* out, int w, const float* values) {
  const __m128 x = _mm_loadu_ps(values);
  const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
  // The conversion rounds in the default mode, half to even, as rounded()
  // does; a value too large or not a number gives a negative integer.
  const __m128i n = _mm_cvtps_epi32(magnitude);
  const __m128i small = _mm_and_si128(_mm_cmpgt_epi32(_mm_set1_epi32(100000000), n),
                                      _mm_cmpgt_epi32(n, _mm_set1_epi32(-1)));
  if (_mm_movemask_ps(_mm_castsi128_ps(small)) != 0xf) return false;
  const unsigned minus = _mm_movemask_ps(_mm_cmplt_ps(x, _mm_setzero_ps()));

  // Each n as two groups of four digits: n / 10^4 by a multiply and a shift
  // (exact below 2^32), the rest by a multiply and a subtract.
  const __m128i magic = _mm_set1_epi32(static_cast<int>(0xd1b71759u));
  const __m128i even = _mm_srli_epi64(_mm_mul_epu32(n, magic), 45);
  const __m128i odd = _mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(n, 32), magic), 45);
  const __m128i high = _mm_or_si128(even, _mm_slli_epi64(odd, 32));
  const __m128i low = _mm_sub_epi32(n, _mm_mullo_epi32(high, _mm_set1_epi32(10000)));
  const __m128i groups = _mm_packus_epi32(high, low);  // the four highs, the four lows
  // A group a b c d (below 10^4): ab = g / 100, cd = the rest; then tens and units.
  const __m128i ab = _mm_srli_epi16(_mm_mulhi_epu16(groups, _mm_set1_epi16(5243)), 3);
  const __m128i cd = _mm_sub_epi16(groups, _mm_mullo_epi16(ab, _mm_set1_epi16(100)));
  const auto tens_units = [](__m128i pair) {  // a pair below 100 as two digit bytes
    const __m128i tens = _mm_mulhi_epu16(pair, _mm_set1_epi16(6554));
    const __m128i units = _mm_sub_epi16(pair, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
    return _mm_or_si128(tens, _mm_slli_epi16(units, 8));
  };
  const __m128i first = tens_units(ab), second = tens_units(cd);
  const __m128i highs = _mm_unpacklo_epi16(first, second);  // four digits a group
  const __m128i lows = _mm_unpackhi_epi16(first, second);
  const __m128i digits[2] = {_mm_unpacklo_epi32(highs, lows), _mm_unpackhi_epi32(highs, lows)};
  for (int k = 0; k < 4; ++k) {
    char* const field = out + w * k;
    char* const end = field + w - 1;
    *end = '.';
    const __m128i pair = digits[k / 2];
    const auto eight = static_cast<std::uint64_t>(k % 2 == 0 ? _mm_cvtsi128_si64(pair)
                                                             : _mm_extract_epi64(pair, 1));
    if (!eight_onto_blanks(field, end, eight, minus >> k & 1)) asterisks(field, w);
  }
  return true;
}

}  // namespace
#endif

void encode_four_reals_on_blanks(char* out, int w, const float* values) {
#if defined(__x86_64__)
  if (byte_vectors_on && w >= 9 && four_reals(out, w, values)) return;
#endif
  for (int k = 0; k < 4; ++k) encode_real_on_blanks(out + w * k, w, values[k]);
}

void encode_int_on_blanks(char* out, int w, int value) {
  // One digit, as the case digits of the pile lines mostly are.
  if (static_cast<unsigned>(value) < 10u && w >= 1) {
    out[w - 1] = static_cast<char>('0' + value);
    return;
  }
  const std::int64_t v = value;
  magnitude_onto_blanks(out, out + w, static_cast<std::uint64_t>(v < 0 ? -v : v), v < 0);
}

std::string shortest(float value) {
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, value);
  return std::string(b, r.ptr);
}

void encode_int(char* out, int w, int value) {
  std::memset(out, ' ', w);
  encode_int_on_blanks(out, w, value);
}

void encode_real(char* out, int w, float value) {
  std::memset(out, ' ', w);
  encode_real_on_blanks(out, w, value);
}

void encode_text(char* out, int w, std::string_view text) {
  const int n = static_cast<int>(text.size());
  if (w <= n) {
    std::memcpy(out, text.data(), w);
  } else {
    std::memset(out, ' ', w - n);
    std::memcpy(out + (w - n), text.data(), n);
  }
}

}  // namespace pilefoot
