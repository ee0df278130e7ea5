#include "recio/encode.h"

#include <cmath>
#include <cstdint>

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

/// Writes the digits of n, a minus sign if asked, and leading blanks into
/// out[0..end), right to left; asterisks if they do not fit.
void right_justify(char* out, char* end, std::uint64_t n, bool minus) {
  char* p = end;
  do {
    if (p == out) return asterisks(out, static_cast<int>(end - out));
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (minus) {
    if (p == out) return asterisks(out, static_cast<int>(end - out));
    *--p = '-';
  }
  while (p != out) *--p = ' ';
}

}  // namespace

void encode_int(char* out, int w, int value) {
  const std::int64_t v = value;
  right_justify(out, out + w, static_cast<std::uint64_t>(v < 0 ? -v : v), v < 0);
}

void encode_real(char* out, int w, float value) {
  const double x = value;
  const double magnitude = std::fabs(x);
  if (!(magnitude < 1e15)) {  // never fits; or not a number, or infinite
    if (std::isnan(x)) return place(out, w, "NaN", 3);
    if (std::isinf(x)) return x > 0 ? place(out, w, "Inf", 3) : place(out, w, "-Inf", 4);
    return asterisks(out, w);
  }
  if (w < 2) return asterisks(out, w);
  // The float widened is exact; adding and taking away 2^52 rounds it to an
  // integer in the default mode, half to even, exactly.
  const double r = (magnitude + 0x1p52) - 0x1p52;
  out[w - 1] = '.';
  // A negative value keeps its sign even when it rounds to zero; an exact
  // negative zero does not.
  right_justify(out, out + w - 1, static_cast<std::uint64_t>(r), x < 0);
  if (out[0] == '*') asterisks(out, w);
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
