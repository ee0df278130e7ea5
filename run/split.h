#ifndef PILEFOOT_RUN_SPLIT_H_
#define PILEFOOT_RUN_SPLIT_H_

// The deck cut into parts for the threads as it is read: whole problems,
// from a problem card (or the deck's first line) up to a line with "*" in
// column 1, bounded by bytes and by problems.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace pilefoot {

/// A part longer than this (a problem of thousands of cards, or one endless
/// line) is not split further: the rest of the deck runs on one thread, so
/// that memory stays bounded whatever the deck.
constexpr std::size_t kMaxPart = 256 << 10;
/// A part takes whole problems until it is this long: a few problems a part
/// keep the threads' handing over small beside the work.
constexpr std::size_t kPartSize = 24 << 10;
/// A part ends after this many problems however short they are: what a
/// worker holds of a part's outputs (a page of every problem) stays bounded
/// by problems as well as by bytes.
constexpr int kPartProblems = 16;

/// The deck is read into chunks of this size (or more, to hold a long
/// part), each shared by the parts cut from it: a part's bytes stay where
/// they were read.
constexpr std::size_t kDeckChunk = 1 << 20;

/// Bytes of the deck as read: filled at the end while the parts cut from
/// the front are read on the workers.
struct DeckChunk {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::size_t capacity = 0;
};

/// Whole problems' lines: from a problem card (or the deck's first line) up
/// to a line with "*" in column 1.
struct Part {
  int sequence = 0;                        ///< parts before it
  int index = 0;                           ///< problems before it, if each "*" line begins one
  std::string_view bytes;                  ///< in `chunk`
  std::shared_ptr<const DeckChunk> chunk;  ///< kept while the part is
  bool last = false;                       ///< it ends where the deck ends
};

/// Cuts the deck into parts as it is read.
class Splitter {
 public:
  enum class Result { kPart, kEnd, kStop };

  explicit Splitter(std::FILE* deck) : deck_(deck) {}

  /// The next part; kEnd at the end of the deck; kStop where the deck cannot
  /// be split further (a part too long, a refused read): pending() then
  /// holds what was read and not handed out.
  Result next(Part& part);

  /// What was read and not handed out.
  std::string pending() const {
    return chunk_ ? std::string(chunk_->data.get() + start_, chunk_->size - start_) : "";
  }

 private:
  bool fill();

  /// Hands out buffer_[start_, end) as the next part.
  Result cut(std::size_t end, bool last, Part& part);

  std::FILE* deck_;
  std::shared_ptr<DeckChunk> chunk_;  ///< read; from start_ on, not yet in a part
  std::shared_ptr<DeckChunk> spare_;  ///< the chunk before, used again once free
  std::size_t start_ = 0;             ///< the start of a line, the next part's first
  std::size_t scan_ = 0;              ///< where the search for the next part's end goes on
  bool end_ = false;
  int sequence_ = 0;
  int index_ = 0;
  int inner_ = 0;  ///< "*" lines after the first line of the part being cut
};

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_SPLIT_H_
