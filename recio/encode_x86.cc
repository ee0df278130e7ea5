// The report numbers encoded four at a time: the x86 kernel beside the
// plain encoder of encode.cc, which writes the same columns (encode_test
// and the compiled layouts' test compare them).  Elsewhere it declines.

#include "recio/encode_x86.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstdint>

#include "recio/digits.h"

namespace pilefoot {

/// encode_four_reals_on_blanks() for four fields of w >= 9 columns whose values round below 10^8:
/// the four magnitudes rounded and cut into digits side by side, each field then written as
/// encode_real_on_blanks() writes it.  False, having written nothing, when a value is larger or not
/// a number.
[[gnu::target("sse4.1")]] bool four_reals_loaded(char* out, int w, const float* values) {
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

}  // namespace pilefoot

#else  // not x86-64: no kernel

namespace pilefoot {

bool four_reals_loaded(char*, int, const float*) { return false; }

}  // namespace pilefoot

#endif
