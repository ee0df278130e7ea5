#include "recio/fields.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pilefoot {
namespace {

constexpr int kMaxField = 256;  // a field is at most 255 columns wide

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// The field without its blanks, in `out`; returns their number.
int squeeze(std::string_view field, char (&out)[kMaxField]) {
  int n = 0;
  for (char c : field)
    if (c != ' ' && n < kMaxField) out[n++] = c;
  return n;
}

}  // namespace

bool decode_int(std::string_view field, int& value) {
  char c[kMaxField];
  const int n = squeeze(field, c);
  int p = 0;
  bool negative = false;
  if (p < n && (c[p] == '+' || c[p] == '-')) negative = c[p++] == '-';
  std::int64_t v = 0;
  for (; p < n; ++p) {
    if (!is_digit(c[p])) return false;
    v = v * 10 + (c[p] - '0');
    if (v > std::int64_t{1} << 31) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<int>(v);
  return true;
}

/// A multiply in double by the reciprocal, rounded once to single, where a
/// divide in single is several times slower: the same single for every
/// `digits` and `scale` it is given (the tests try them all).
float decimal_to_single(std::uint32_t digits, int scale) {
  static constexpr double kTenth[] = {1e0,  1e-1, 1e-2, 1e-3, 1e-4, 1e-5,
                                      1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
  return static_cast<float>(static_cast<double>(digits) * kTenth[scale]);
}

namespace {

/// Most fields are blanks, a sign, a few digits with perhaps a point, and
/// blanks: up to 2^24 in digits and ten places, as decimal_to_single()
/// reads them.  False when the field needs the general path (an exponent,
/// blanks among the digits, more digits, or an error).
bool decode_plain_real(std::string_view field, int decimals, float& value) {
  const char* p = field.data();
  const char* const end = p + field.size();
  const auto digit = [&p, end](unsigned& v) {
    return p != end && (v = static_cast<unsigned>(*p - '0')) <= 9;
  };
  while (p != end && *p == ' ') ++p;
  if (p == end) {
    value = 0.0f;
    return true;
  }
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  std::uint64_t m = 0;
  unsigned v;
  const char* const first = p;
  for (; digit(v); ++p) m = m * 10 + v;
  long digits = p - first;
  long scale = decimals;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    for (; digit(v); ++p) m = m * 10 + v;
    scale = p - fraction;
    digits += scale;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end || digits == 0 || digits > 19 || m > (std::uint64_t{1} << 24) || scale > 10)
    return false;
  const float f = decimal_to_single(static_cast<std::uint32_t>(m), scale);
  value = negative ? -f : f;
  return true;
}

/// Every other field: exponents, blanks among the digits, long digit strings.
/// Kept out of line so that its buffers (two of a field's full width) stay
/// off the frame of the fast path, which most fields take.
[[gnu::noinline]] bool decode_general_real(std::string_view field, int decimals, float& value) {
  char c[kMaxField];
  const int n = squeeze(field, c);
  int p = 0;
  bool negative = false;
  if (p < n && (c[p] == '+' || c[p] == '-')) negative = c[p++] == '-';

  // Mantissa: digits with at most one point.
  char digits[kMaxField];
  int ndigits = 0;
  int fraction_digits = 0;
  bool point = false;
  for (; p < n; ++p) {
    if (is_digit(c[p])) {
      digits[ndigits++] = c[p];
      if (point) ++fraction_digits;
    } else if (c[p] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }

  // Exponent: a letter E or D with an optional sign, or a sign alone, then digits.
  int exponent = 0;
  if (p < n) {
    if (c[p] == 'E' || c[p] == 'e' || c[p] == 'D' || c[p] == 'd')
      ++p;
    else if (c[p] != '+' && c[p] != '-')
      return false;
    bool exp_negative = false;
    if (p < n && (c[p] == '+' || c[p] == '-')) exp_negative = c[p++] == '-';
    if (p == n) return false;
    for (; p < n; ++p) {
      if (!is_digit(c[p])) return false;
      if (exponent < 1000000) exponent = exponent * 10 + (c[p] - '0');
    }
    if (exp_negative) exponent = -exponent;
    if (ndigits == 0) return false;
  } else if (ndigits == 0) {
    value = negative ? -0.0f : 0.0f;  // only a sign and/or a point
    return true;
  }

  // The digit string read as an integer, scaled by a power of ten: the written
  // point overrides the implied decimals.
  const int scale = exponent - (point ? fraction_digits : decimals);

  int first = 0;  // the first significant digit
  while (first < ndigits && digits[first] == '0') ++first;

  char text[kMaxField + 16];
  int len = 0;
  for (int k = 0; k < ndigits; ++k) text[len++] = digits[k];
  text[len++] = 'e';
  len = static_cast<int>(std::to_chars(text + len, text + sizeof text, scale).ptr - text);

  float v = 0.0f;
  const auto [end, ec] = std::from_chars(text, text + len, v);
  if (ec == std::errc::result_out_of_range) {
    // Beyond the single range: an infinity if the value is at least 1, else zero.
    const bool large = (ndigits - first) + scale > 0;
    v = large ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (ec != std::errc() || end != text + len) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

#if defined(__x86_64__)
/// Sixteen bytes from kEdge + 16 - n: all ones in the first n lanes, zero
/// after.  Sixteen from kRamp + 16 - s: lane k holds k - s, negative (a
/// shuffle's zero) below s.
alignas(64) constexpr signed char kEdge[32] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                               -1, -1, -1, -1, -1, -1, -1, -1};
alignas(64) constexpr signed char kRamp[32] = {-16, -15, -14, -13, -12, -11, -10, -9, -8, -7, -6,
                                               -5,  -4,  -3,  -2,  -1,  0,   1,   2,  3,  4,  5,
                                               6,   7,   8,   9,   10,  11,  12,  13, 14, 15};

[[gnu::target("sse4.1")]] inline __m128i load16(const void* at) {
  return _mm_loadu_si128(static_cast<const __m128i*>(at));
}
#endif

}  // namespace

#if defined(__x86_64__)
/// decode_plain_real() without a loop: the field's bytes in one vector, its
/// shape read from bit masks (one bit a column), its digits summed by
/// multiply-adds.  Where the loops take a branch per column, and a guess
/// at the sign and the point, which cards of mixed fields mispredict, this
/// branches only on a blank field and on a shape it leaves to the loops.
#define PILEFOOT_FIELD_LOAD [[gnu::target("sse4.1,bmi,bmi2")]]

PILEFOOT_FIELD_LOAD [[gnu::always_inline]] inline bool one_load(const char* field, int width,
                                                                int decimals, float& value) {
  // One bit a column of the field: the bytes after it do not count.
  const __m128i x = load16(field);
  const unsigned text = _bzhi_u32(
      ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')))), width);
  if (text == 0) {
    value = 0.0f;
    return true;
  }
  const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8('0'));
  const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
  const unsigned digits = _mm_movemask_epi8(is_digit) & text;
  const unsigned point = _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('.'))) & text;

  // One run of text: an optional sign, then digits and at most one point.
  // Whether there is a sign or a point is taken as a mask, not a branch.
  const unsigned low = text & -text;  // the run's first column
  const char lead = field[__builtin_ctz(text)];
  const unsigned negative = lead == '-';
  const unsigned sign = low & -(negative | (lead == '+'));
  const int last = 31 - __builtin_clz(text);
  const int pointed = -static_cast<int>(point != 0);  // all ones with a point
  const int at = __builtin_ctz(point | 1u << 16);
  const int scale = ((last - at) & pointed) | (decimals & ~pointed);
  if ((((text + low) & text) | ((digits | point) ^ (text & ~sign)) | (point & (point - 1))) != 0 ||
      digits == 0 || scale > 10)
    return false;

  // The digits moved so the last is in lane 15, those before the point one
  // lane further to close its gap; lanes with a negative index come out zero
  // (and none after the last column of text is taken).
  const int shift = 15 - last;
  const int moved = (at + shift + 1) & pointed;  // lanes below this move once more
  const __m128i index = _mm_add_epi8(load16(kRamp + 16 - shift), load16(kEdge + 16 - moved));
  const __m128i aligned = _mm_shuffle_epi8(_mm_and_si128(d, is_digit), index);
  const __m128i pairs = _mm_maddubs_epi16(aligned, _mm_set1_epi16(0x010a));  // 10 a + b
  const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));   // 100 a + b
  const __m128i eights = _mm_madd_epi16(_mm_packus_epi32(fours, fours),
                                        _mm_set1_epi32(0x00012710));  // 10000 a + b
  const std::uint64_t m =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_cvtsi128_si32(eights))) *
          100000000u +
      static_cast<std::uint32_t>(_mm_extract_epi32(eights, 1));
  if (m > (std::uint64_t{1} << 24)) return false;
  const float f = decimal_to_single(static_cast<std::uint32_t>(m), scale);
  value = std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) ^ negative << 31);
  return true;
}

PILEFOOT_FIELD_LOAD bool decode_real_loaded(const char* field, int width, int decimals,
                                            float& value) {
  return one_load(field, width, decimals, value);
}

/// Every field of the card in one call, its constants loaded once.
PILEFOOT_FIELD_LOAD int decode_reals_loaded(const char* card, const Layout::Field* fields, int n,
                                            float* const* values) {
  for (int k = 0; k < n; ++k) {
    const Layout::Field& it = fields[k];
    const char* field = card + it.column;
    if (!(it.width <= kFieldLoad && one_load(field, it.width, it.decimals, *values[k])) &&
        !decode_real({field, it.width}, it.decimals, *values[k]))
      return k;
  }
  return n;
}
#else
bool decode_real_loaded(const char*, int, int, float&) { return false; }
#endif

int decode_reals_at(const char* card, const Layout::Field* fields, int n, float* const* values) {
#if defined(__x86_64__)
  if (byte_vectors_on) return decode_reals_loaded(card, fields, n, values);
#endif
  for (int k = 0; k < n; ++k) {
    const Layout::Field& it = fields[k];
    if (!decode_real_at(card + it.column, it.width, it.decimals, *values[k])) return k;
  }
  return n;
}

bool decode_real(std::string_view field, int decimals, float& value) {
  return decode_plain_real(field, decimals, value) || decode_general_real(field, decimals, value);
}

}  // namespace pilefoot
