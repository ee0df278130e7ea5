#ifndef PILEFOOT_RECIO_WORD_H_
#define PILEFOOT_RECIO_WORD_H_

#include <array>
#include <string_view>

namespace pilefoot {

/// Four characters of text as an A edit leaves them, left-justified and
/// blank-padded: a card type, the deck code, the problem number, a quarter
/// of a title line.
using Word = std::array<char, 4>;

inline std::string_view view(const Word& w) { return {w.data(), w.size()}; }
constexpr Word word(const char (&s)[5]) { return {s[0], s[1], s[2], s[3]}; }

/// A text without its leading and trailing blanks, as a number or a title
/// read with A edits is shown outside the report.
constexpr std::string_view trim_blanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_WORD_H_
