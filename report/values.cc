/*
 * Turns numbers into text for use outside the fixed tables. One path rounds through encode_real,
 * as the report does; the other starts from a shortest decimal and shortens it in cut_decimal.
 * Both end in group_thousands, which works on finished text and so never changes a digit.
 */
#include "report/values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "recio/encode.h"
#include "recio/word.h"

namespace pilefoot {

// The buffer limits width to 32.
std::string report_text(float v, int width) {
  char b[32];
  encode_real(b, width, v);
  return std::string(trim_blanks(std::string_view(b, width)));
}

std::string page_number(float v, int decimals) {
  if (!std::isfinite(v)) return v != v ? "NaN" : v > 0 ? "inf" : "-inf";
  std::string s;
  if (decimals == 0) {
    // Rounded as the report rounds it, then without the report's point.
    char b[64];
    encode_real(b, 60, v);
    s = std::string(trim_blanks(std::string_view(b, 60)));
    if (!s.empty() && s.back() == '.') s.pop_back();
  } else {
    char b[80];
    std::snprintf(b, sizeof b, "%.*f", decimals, static_cast<double>(v));
    s = b;
  }
  // A value that rounded to zero loses its sign: -0.004 to 2 places is "-0.00" and becomes "0.00".
  if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) s.erase(0, s[0] == '-');
  return group_thousands(std::move(s));
}

std::string group_thousands(std::string s) {
  const std::size_t point = std::min(s.find('.'), s.size());
  const std::size_t first = !s.empty() && s[0] == '-' ? 1 : 0;
  std::string out(s, 0, first);
  for (std::size_t k = first; k < point; ++k) {
    // Counts the digits left before the point, so groups form from the right: in "12345" the comma
    // falls where 3 remain, giving "12,345".
    if (k > first && (point - k) % 3 == 0) out += ',';
    out += s[k];
  }
  return out.append(s, point);
}

std::string percent_text(double ratio) {
  // Infinity gives "-" as well as NaN.
  if (!std::isfinite(ratio)) return "-";
  char b[32];
  std::snprintf(b, sizeof b, "%.0f %%", ratio * 100);
  return b;
}

int display_decimals(UnitSystem u, Quantity q) {
  if (q == Quantity::kLength) return 3;
  if (q == Quantity::kUnitWeight) return u == UnitSystem::kFtLb ? 1 : 4;
  return u == UnitSystem::kFtLb ? 0 : 3;
}

std::string cut_decimal(const std::string& decimal, int decimals) {
  const double v = std::strtod(decimal.c_str(), nullptr);
  const std::size_t point = decimal.find('.');
  const bool exponent = decimal.find_first_of("eE") != std::string::npos;
  // Text already within the places keeps its own digits; an exponent form such as "1e-05" is
  // always rewritten, since its length says nothing about its places.
  const bool short_enough = !exponent && (point == std::string::npos ||
                                          decimal.size() - point - 1 <= std::size_t(decimals));
  std::string s = decimal;
  if (std::isfinite(v) && std::fabs(v) < 1e15 && !short_enough) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimals, v);
    s = b;
  }
  // Words such as "NaN" and values from 1e15 up go back as they came, without grouping.
  if (!std::isfinite(v) || std::fabs(v) >= 1e15) return s;
  // Only zeros after a point may go: "2.50" becomes "2.5", but "1200" must stay whole.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // Reached when a small negative is cut away: -0.0001 to 3 places is "-0.000", then "-0".
  if (s == "-0") s = "0";
  return group_thousands(std::move(s));
}

std::string value_text(float v, int decimals) {
  if (!std::isfinite(v)) return v != v ? "NaN" : v > 0 ? "inf" : "-inf";
  return cut_decimal(shortest(v), decimals);
}

std::string unit_text(float deck_value, UnitSystem u, Quantity q) {
  // The 0 has no effect, as value_text returns its word before it uses the places.
  if (!std::isfinite(deck_value)) return value_text(deck_value, 0);
  return cut_decimal(decimal_in(deck_value, u, q), display_decimals(u, q));
}

std::string grouped_number(double v) {
  // Written as a negation so that NaN also takes this branch and never reaches llround.
  if (!(std::fabs(v) < 1e15)) return v == 0 ? "0" : shortest(static_cast<float>(v));
  const long long whole = std::llround(std::fabs(v));
  // The sign is added only to a nonzero whole: -0.4 gives "0", while -1234.5 rounds away from zero
  // to "-1,235".
  return group_thousands((v < 0 && whole ? "-" : "") + std::to_string(whole));
}

}  // namespace pilefoot
