#ifndef PILEFOOT_RECIO_CARD_INPUT_H_
#define PILEFOOT_RECIO_CARD_INPUT_H_

// The deck unit: cards read one at a time, their fields taken in the order
// of a layout.  A field that does not convert, the end of the deck where a
// card is due, and a refused read throw the record layer's conditions, with
// a line that shows the user where.

#include <cassert>
#include <cstdio>
#include <string>
#include <string_view>

#include "recio/card_reader.h"
#include "recio/fields.h"
#include "recio/layout.h"
#include "recio/word.h"

namespace pilefoot {

class CardInput {
 public:
  static constexpr int kUnit = 5;

  /// Reads from `file`; `name` is the file name diagnostics show.
  CardInput(std::FILE* file, std::string name) : reader_(file), name_(std::move(name)) {}

  /// Reads the next card; false at the end of the deck.
  bool next();
  /// Reads the next card, which must exist: card `type` of the current problem.
  void require(char type);

  /// Counts the problems begun, for the messages that say where.
  void begin_problem() { ++problem_; }

  std::string_view card() const { return reader_.card(); }
  long line() const { return reader_.line(); }
  const std::string& name() const { return name_; }

 private:
  CardReader reader_;
  std::string name_;
  int problem_ = 0;
};

/// The fields of the card last read, taken one by one in layout order.
class CardFields {
 public:
  CardFields(const CardInput& in, const Layout& layout)
      : in_(in), layout_(layout), card_(in.card().data()) {}

  void a(Word& w);
  void a(char& c);
  void i(int& v);
  void f(float& v) {
    const Layout::Field& it = next();
    assert(it.edit == Layout::Edit::F);
    if (!decode_real(field(it), it.decimals, v)) conversion_error(it);
  }
  /// Passes over the next field without converting it.
  void skip() { next(); }

 private:
  const Layout::Field& next() {
    assert(k_ < layout_.fields());
    return layout_.field(k_++);
  }
  std::string_view field(const Layout::Field& it) const { return {card_ + it.column, it.width}; }
  [[noreturn]] void conversion_error(const Layout::Field& it) const;

  const CardInput& in_;
  const Layout& layout_;
  const char* card_;  ///< the 80 columns of the card
  int k_ = 0;
};

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_CARD_INPUT_H_
