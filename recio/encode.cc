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

/// Digits of `magnitude`, with a leading minus sign if asked, at the end of
/// buf; returns the first character.
char* digits(char* end, std::uint64_t magnitude, bool minus) {
  char* p = end;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (minus) *--p = '-';
  return p;
}

}  // namespace

void encode_int(char* out, int w, int value) {
  char buf[16];
  const std::int64_t v = value;
  char* p = digits(buf + sizeof buf, static_cast<std::uint64_t>(v < 0 ? -v : v), v < 0);
  place(out, w, p, static_cast<int>(buf + sizeof buf - p));
}

void encode_real(char* out, int w, float value) {
  const double x = value;
  if (std::isnan(x)) return place(out, w, "NaN", 3);
  if (std::isinf(x)) return x > 0 ? place(out, w, "Inf", 3) : place(out, w, "-Inf", 4);
  // Exactly: the float widened is exact, and so is rounding it to an integer
  // in the default mode, half to even.
  const double r = std::nearbyint(x);
  const double magnitude = std::fabs(r);
  if (magnitude >= 1e18) return place(out, w, "", w + 1);  // never fits
  char buf[32];
  char* end = buf + sizeof buf;
  *--end = '.';
  // A negative value keeps its sign even when it rounds to zero; an exact
  // negative zero does not.
  char* p = digits(end, static_cast<std::uint64_t>(magnitude), x < 0);
  place(out, w, p, static_cast<int>(buf + sizeof buf - p));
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
