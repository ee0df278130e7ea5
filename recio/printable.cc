/*
 * Turns text that may hold any bytes into text a message can show, one character per pass. For
 * each position utf8_length() checks the bytes, utf8_decode() makes a code point of them, and
 * printable() copies or escapes the character by that value. The decoder checks nothing itself, so
 * the length has to come from utf8_length() first.
 */
#include "recio/printable.h"

#include <cstdio>

namespace pilefoot {

int utf8_length(std::string_view s) {
  if (s.empty()) return 0;
  const unsigned char b = static_cast<unsigned char>(s[0]);
  if (b < 0x80) return 1;
  // The lead byte gives the length and the range of the second byte, which
  // excludes the overlong forms, the surrogates and what lies past U+10FFFF.
  int n = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A character cut off by the end of the text is invalid; the reads of s[1] and beyond rely on
  // this check.
  if (s.size() < static_cast<std::size_t>(n)) return 0;
  const unsigned char second = static_cast<unsigned char>(s[1]);
  if (second < low || second > high) return 0;
  for (int k = 2; k < n; ++k)
    if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return 0;
  return n;
}

char32_t utf8_decode(const char* s, int n) {
  // Indexed by length. For C2 9B, n is 2: C2 & 1F = 2, then (2 << 6) | 1B = 9B.
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(s[0]) & kLeadBits[n];
  for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
  return c;
}

std::string printable(std::string_view text, std::size_t max_chars) {
  std::string out;
  out.reserve(text.size());
  std::size_t chars = 0;
  for (std::size_t k = 0; k < text.size();) {
    // Tested before a character is written, so a text of exactly max_chars gets no ellipsis. An
    // escape counts as one character.
    if (chars++ == max_chars) return out + "…";
    const unsigned char b = static_cast<unsigned char>(text[k]);
    const int n = utf8_length(text.substr(k));
    char code[12];
    if (n == 0) {
      std::snprintf(code, sizeof code, "\\x%02x", b);
      out += code;
      // Skip one byte only, so that a valid character right after a bad byte is still recognised.
      ++k;
      continue;
    }
    const char32_t c = utf8_decode(text.data() + k, n);
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(c));
      out += code;
    } else if (c >= 0x80 && c <= 0x9F) {
      std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
      out += code;
    } else {
      out.append(text, k, n);
    }
    k += n;
  }
  return out;
}

}  // namespace pilefoot
