#include "run/split.h"

#include <algorithm>
#include <cstring>

namespace pilefoot {

Splitter::Result Splitter::next(Part& part) {
  for (;;) {
    // A part ends before a line that starts with '*'; the byte after an LF
    // must have been read to know.  Its lines are counted by the worker
    // that reads it, not here.
    const std::size_t size = chunk_ ? chunk_->size : 0;
    const char* const bytes = chunk_ ? chunk_->data.get() : nullptr;
    while (scan_ + 1 < size) {
      const void* star = std::memchr(bytes + scan_ + 1, '*', size - scan_ - 1);
      if (!star) {
        scan_ = size - 1;
        break;
      }
      scan_ = static_cast<const char*>(star) - bytes;
      if (bytes[scan_ - 1] != '\n') continue;  // a '*' within a line
      if (scan_ - start_ >= kPartSize || inner_ + 1 >= kPartProblems)
        return cut(scan_, false, part);
      ++inner_;  // another problem in this part
    }
    if (end_) {
      if (start_ == size) return Result::kEnd;
      return cut(size, true, part);
    }
    if (size - start_ > kMaxPart || !fill()) return Result::kStop;
  }
}

bool Splitter::fill() {
  constexpr std::size_t kBlock = 1 << 16;  ///< read at a time
  if (!chunk_ || chunk_->capacity - chunk_->size < kBlock) {
    // A new chunk, what was not handed out carried over: the parts cut
    // from the old one keep it until they are done.
    // The chunk before, once no part holds it, is used again: its memory
    // is taken once, not for every chunk.
    const std::size_t tail = chunk_ ? chunk_->size - start_ : 0;
    std::shared_ptr<DeckChunk> next = std::move(spare_);
    if (!next || next.use_count() > 1) next = std::make_shared<DeckChunk>();
    if (next->capacity < 2 * tail + kBlock) {
      next->capacity = std::max(kDeckChunk, 2 * tail + kBlock);
      next->data = std::make_unique_for_overwrite<char[]>(next->capacity);
    }
    if (tail) std::memcpy(next->data.get(), chunk_->data.get() + start_, tail);
    next->size = tail;
    scan_ -= start_;
    start_ = 0;
    spare_ = std::move(chunk_);
    chunk_ = std::move(next);
  }
  // Past what the parts hold: they are read while this is written.
  const std::size_t n = std::fread(chunk_->data.get() + chunk_->size, 1, kBlock, deck_);
  if (n == 0) {
    if (std::ferror(deck_)) return false;  // the one thread meets the error itself
    end_ = true;
  }
  chunk_->size += n;
  return true;
}

Splitter::Result Splitter::cut(std::size_t end, bool last, Part& part) {
  part.sequence = sequence_++;
  part.index = index_;
  index_ += 1 + inner_;
  inner_ = 0;
  part.chunk = chunk_;
  const char* const bytes = chunk_->data.get();
  part.bytes = std::string_view(bytes + start_, end - start_);
  part.last = last;
  start_ = end;
  scan_ = end;
  return Result::kPart;
}

}  // namespace pilefoot
