// The cards' lines found sixteen bytes at a time: the x86 kernel beside the
// byte loop of card_reader.cc, which reads the same cards (card_reader_test
// compares them).  Elsewhere it declines.

#include "recio/card_reader_x86.h"

#include "recio/card_reader.h"

#if defined(__x86_64__)
#include <emmintrin.h>

#include <cstdint>

namespace pilefoot {

/// A line of at most 80 columns found and copied sixteen bytes at a time:
/// the LF among the next 96 bytes, the columns before it (less a CR right
/// before it) and blanks after; returns the bytes the line takes with its
/// LF.  Zero, having done nothing, when the LF comes later.  SSE2 is in
/// every x86-64.
std::size_t short_line_loaded(const char* at, char* card, std::size_t& line_length) {
  constexpr int kChunks = 6;  // 96 bytes: the 80 columns, the LF and more
  const __m128i lf = _mm_set1_epi8('\n');
  std::uint64_t first = 0, rest = 0;  // a bit a byte where there is an LF
  for (int k = 0; k < kChunks; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
    const std::uint64_t m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
    if (k < 4)
      first |= m << 16 * k;
    else
      rest |= m << 16 * (k - 4);
  }
  const int n = first ? __builtin_ctzll(first) : rest ? 64 + __builtin_ctzll(rest) : 96;
  if (n > CardReader::kColumns) return 0;
  const int length = n - (n > 0 && at[n - 1] == '\r');
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i used = _mm_set1_epi8(static_cast<char>(length));
  __m128i column = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  for (int k = 0; k < CardReader::kColumns / 16; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
    const __m128i keep = _mm_cmplt_epi8(column, used);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(card + 16 * k),
                     _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, blank)));
    column = _mm_add_epi8(column, _mm_set1_epi8(16));
  }
  line_length = static_cast<std::size_t>(length);
  return static_cast<std::size_t>(n) + 1;
}

}  // namespace pilefoot

#else  // not x86-64: no kernel

namespace pilefoot {

std::size_t short_line_loaded(const char*, char*, std::size_t&) { return 0; }

}  // namespace pilefoot

#endif
