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

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_WORD_H_
