#include "recio/card_reader.h"

#include <cstdint>
#include <cstring>

#include "recio/card_reader_x86.h"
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

CardReader::Status CardReader::next() {
  if (pos_ == end_ && !fill()) return error_ ? Status::kError : Status::kEnd;
  // Most lines of a deck are cards of 80 columns or fewer (sixteen bytes at
  // a time, unless the plain paths are asked for).
  if (byte_vectors_on && end_ - pos_ >= kShortLineBytes) {
    if (const std::size_t taken = short_line_loaded(data_ + pos_, card_, length_)) {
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
