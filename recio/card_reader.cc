#include "recio/card_reader.h"

#include <cstring>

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
  std::size_t length = 0;  // bytes of the line so far, terminator excluded
  text_past_columns_ = false;
  char last = 0;
  bool ended_by_lf = false;
  for (;;) {
    const char* start = buffer_ + pos_;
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
