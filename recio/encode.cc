#include "recio/encode.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>  // the rounding conversion
#endif

#include "recio/cpu.h"
#include "recio/digits.h"
#include "recio/encode_x86.h"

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

void encode_four_reals_on_blanks(char* out, int w, const float* values) {
  if (byte_vectors_on && w >= 9 && four_reals_loaded(out, w, values)) return;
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
