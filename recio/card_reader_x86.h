#ifndef PILEFOOT_RECIO_CARD_READER_X86_H_
#define PILEFOOT_RECIO_CARD_READER_X86_H_

// The fast path of CardReader::next() (card_reader_x86.cc), taken where
// byte_vectors_on and kShortLineBytes of the deck are in the buffer.

#include <cstddef>

namespace pilefoot {

constexpr std::size_t kShortLineBytes = 96;  ///< what short_line_loaded() reads

/// A line of at most 80 columns at `at`: its columns copied to `card`, blanks
/// after, `line_length` its length; returns the bytes it takes with its LF.
/// Zero, having done nothing, where the LF comes later.
std::size_t short_line_loaded(const char* at, char* card, std::size_t& line_length);

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_CARD_READER_X86_H_
