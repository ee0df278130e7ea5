#include "run/split.h"

#include <cstring>

namespace pilefoot {

Splitter::Result Splitter::next(Part& part) {
  for (;;) {
    // A part ends before a line that starts with '*'; the byte after an LF
    // must have been read to know.
    while (scan_ + 1 < buffer_.size()) {
      const void* lf = std::memchr(buffer_.data() + scan_, '\n', buffer_.size() - scan_ - 1);
      if (!lf) {
        scan_ = buffer_.size() - 1;
        break;
      }
      scan_ = static_cast<const char*>(lf) - buffer_.data();
      ++lfs_;
      if (buffer_[scan_ + 1] == '*') {
        if (scan_ + 1 - start_ >= kPartSize || inner_ + 1 >= kPartProblems)
          return cut(scan_ + 1, false, part);
        ++inner_;  // another problem in this part
      }
      ++scan_;
    }
    if (end_) {
      if (start_ == buffer_.size()) return Result::kEnd;
      return cut(buffer_.size(), true, part);
    }
    if (buffer_.size() - start_ > kMaxPart || !fill()) return Result::kStop;
  }
}

bool Splitter::fill() {
  if (start_ > buffer_.size() / 2) {  // drop what was handed out, now and then
    buffer_.erase(0, start_);
    scan_ -= start_;
    start_ = 0;
  }
  char block[1 << 16];
  const std::size_t n = std::fread(block, 1, sizeof block, deck_);
  if (n == 0) {
    if (std::ferror(deck_)) return false;  // the one thread meets the error itself
    end_ = true;
  }
  buffer_.append(block, n);
  return true;
}

Splitter::Result Splitter::cut(std::size_t end, bool last, Part& part) {
  part.sequence = sequence_++;
  part.index = index_;
  index_ += 1 + inner_;
  inner_ = 0;
  part.lines_before = lines_;
  part.bytes.assign(buffer_, start_, end - start_);
  part.last = last;
  // Its lines, as the scan counted them; the deck's last byte is never
  // scanned (what follows an LF must be known to end a part there).
  lines_ += static_cast<long>(lfs_) + (last && end > start_ && buffer_[end - 1] == '\n');
  lfs_ = 0;
  start_ = end;
  scan_ = end;
  return Result::kPart;
}

}  // namespace pilefoot
