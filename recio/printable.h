#ifndef PILEFOOT_RECIO_PRINTABLE_H_
#define PILEFOOT_RECIO_PRINTABLE_H_

// Text from an input shown safely in a message: a file may hold any byte,
// and a control character echoed to a terminal can retitle it, clear it or
// move its cursor.

#include <cstddef>
#include <string>
#include <string_view>

namespace pilefoot {

/// `text` with every control character written as an escape (\t, \n, \r,
/// \x1b; the C1 controls, which some terminals obey, as \u009b) and every
/// byte that is not UTF-8 as \xNN; other characters, UTF-8 beyond ASCII
/// among them, as they are.  Cut after `max_chars` characters with "…"
/// where it holds more.
std::string printable(std::string_view text, std::size_t max_chars = std::string_view::npos);

/// The bytes of the UTF-8 character `s` starts with (1 to 4), or 0 where
/// they are not one: a stray or missing continuation byte, an overlong form,
/// a surrogate, a code point beyond U+10FFFF.
int utf8_length(std::string_view s);

/// The code point of the valid UTF-8 character of `n` bytes at `s`.
char32_t utf8_decode(const char* s, int n);

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_PRINTABLE_H_
