// The card fields read in one load: the x86 kernel beside the plain decode
// of fields.cc, which gives the same singles (fields_test compares them).
// Elsewhere its entries decline, and the plain decode reads every field.

#include "recio/fields_x86.h"

#include "recio/fields.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <bit>
#include <cstdint>

namespace pilefoot {
namespace {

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

}  // namespace

/// The plain decode of fields.cc without a loop: the field's bytes in one vector, its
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

}  // namespace pilefoot

#else  // not x86-64: no kernel

namespace pilefoot {

bool decode_real_loaded(const char*, int, int, float&) { return false; }

int decode_reals_loaded(const char* card, const Layout::Field* fields, int n,
                        float* const* values) {
  for (int k = 0; k < n; ++k) {
    const Layout::Field& it = fields[k];
    if (!decode_real({card + it.column, it.width}, it.decimals, *values[k])) return k;
  }
  return n;
}

}  // namespace pilefoot

#endif
