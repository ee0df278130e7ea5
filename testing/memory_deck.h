#ifndef PILEFOOT_TESTING_MEMORY_DECK_H_
#define PILEFOOT_TESTING_MEMORY_DECK_H_

#include <cstdio>
#include <memory>
#include <string>

#include "recio/card_input.h"

namespace pilefoot::testing {

/// A CardInput over the bytes of a string.
class MemoryDeck {
 public:
  explicit MemoryDeck(const std::string& bytes) : file_(std::tmpfile()) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
    in_ = std::make_unique<CardInput>(file_, "deck");
  }
  ~MemoryDeck() {
    in_.reset();
    std::fclose(file_);
  }
  CardInput& in() { return *in_; }
  /// The first column of the next card, or 0 at the end of the deck.
  char next_type() { return in_->next() ? in_->card()[0] : 0; }

 private:
  std::FILE* file_;
  std::unique_ptr<CardInput> in_;
};

}  // namespace pilefoot::testing

#endif  // PILEFOOT_TESTING_MEMORY_DECK_H_
