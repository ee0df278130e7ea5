#include "recio/fields.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

#include "recio/fields_x86.h"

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

}  // namespace

int decode_reals_at(const char* card, const Layout::Field* fields, int n, float* const* values) {
  if (byte_vectors_on) return decode_reals_loaded(card, fields, n, values);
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
