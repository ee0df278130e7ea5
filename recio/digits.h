#ifndef PILEFOOT_RECIO_DIGITS_H_
#define PILEFOOT_RECIO_DIGITS_H_

// Digits onto the blank columns of a report field: what the plain encoder
// and its four-at-a-time kernel both write with.

#include <cstdint>
#include <cstring>

namespace pilefoot {

inline void asterisks(char* out, int w) { std::memset(out, '*', w); }

/// Eight digits (one a byte, 0..9, the most significant in the lowest
/// byte) and a minus sign if asked,
/// right-justified so that they end at `end`, onto blank columns from
/// `end` - 8 on, the leading zeros left blank.  False, having written
/// nothing, if they do not fit from `out` on.
inline bool eight_onto_blanks(char* out, char* end, std::uint64_t digits, bool minus) {
  const int lead = __builtin_ctzll(digits | std::uint64_t{1} << 56) / 8;  // zeros before
  const int used = 8 - lead + minus;
  if (used > end - out) return false;
  const std::uint64_t text =
      digits + 0x3030303030303030 - (0x1010101010101010 & ((std::uint64_t{1} << 8 * lead) - 1));
  std::memcpy(end - 8, &text, 8);
  if (minus) end[-used] = '-';
  return true;
}

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_DIGITS_H_
