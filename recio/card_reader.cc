#include "recio/card_reader.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "recio/cpu.h"

namespace pilefoot {

bool CardReader::fill() {
  if (eof_ || error_) return false;
  end_ = std::fread(buffer_, 1, sizeof buffer_, file_);
  pos_ = 0;
  if (end_ == 0) {
    if (std::ferror(file_))
      error_ = true;
    else
      eof_ = true;
    return false;
  }
  return true;
}

namespace {

/// A line of at most 80 columns found and copied sixteen bytes at a time:
/// the LF among the next 96 bytes, the columns before it (less a CR right
/// before it) and blanks after; returns the bytes the line takes with its
/// LF.  Zero, having done nothing, when the LF comes later.  SSE2 is in
/// every x86-64.
std::size_t short_line(const char* at, char* card, std::size_t& line_length) {
#if defined(__x86_64__)
  constexpr int kChunks = 6;  // 96 bytes: the 80 columns, the LF and more
  const __m128i lf = _mm_set1_epi8('\n');
  std::uint64_t first = 0, rest = 0;  // a bit a byte where there is an LF
  for (int k = 0; k < kChunks; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
    const std::uint64_t m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
    if (k < 4)
      first |= m << 16 * k;
    else
      rest |= m << 16 * (k - 4);
  }
  const int n = first ? __builtin_ctzll(first) : rest ? 64 + __builtin_ctzll(rest) : 96;
  if (n > CardReader::kColumns) return 0;
  const int length = n - (n > 0 && at[n - 1] == '\r');
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i used = _mm_set1_epi8(static_cast<char>(length));
  __m128i column = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  for (int k = 0; k < CardReader::kColumns / 16; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
    const __m128i keep = _mm_cmplt_epi8(column, used);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(card + 16 * k),
                     _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, blank)));
    column = _mm_add_epi8(column, _mm_set1_epi8(16));
  }
  line_length = static_cast<std::size_t>(length);
  return static_cast<std::size_t>(n) + 1;
#else
  (void)at, (void)card, (void)line_length;
  return 0;
#endif
}

constexpr std::size_t kShortLineBytes = 96;  ///< what short_line() reads

}  // namespace

CardReader::Status CardReader::next() {
  if (pos_ == end_ && !fill()) return error_ ? Status::kError : Status::kEnd;
  // Most lines of a deck are cards of 80 columns or fewer (sixteen bytes at
  // a time, unless the plain paths are asked for).
  if (byte_vectors_on && end_ - pos_ >= kShortLineBytes) {
    if (const std::size_t taken = short_line(data_ + pos_, card_, length_)) {
      pos_ += taken;
      text_past_columns_ = false;
      ++line_;
      return Status::kCard;
    }
  }
  std::size_t length = 0;  // bytes of the line so far, terminator excluded
  text_past_columns_ = false;
  char last = 0;
  bool ended_by_lf = false;
  for (;;) {
    const char* start = data_ + pos_;
    const void* lf = std::memchr(start, '\n', end_ - pos_);
    const std::size_t n = lf ? static_cast<const char*>(lf) - start : end_ - pos_;
    std::size_t take = 0;
    if (length < kColumns) {
      take = n < kColumns - length ? n : kColumns - length;
      std::memcpy(card_ + length, start, take);
    }
    for (std::size_t k = take; k < n && !text_past_columns_; ++k)
      text_past_columns_ = start[k] != ' ' && start[k] != '\r';
    if (n > 0) last = start[n - 1];
    length += n;
    pos_ += n;
    if (lf) {
      ++pos_;
      ended_by_lf = true;
      break;
    }
    if (!fill()) {
      if (error_) return Status::kError;
      break;  // a last line without LF
    }
  }
  // CR is part of the terminator only before an LF; at the end of a last
  // line without one it is an ordinary character.
  if (ended_by_lf && last == '\r') --length;
  length_ = length;
  if (length < kColumns) std::memset(card_ + length, ' ', kColumns - length);
  ++line_;
  return Status::kCard;
}

}  // namespace pilefoot
