#ifndef PILEFOOT_RECIO_CARD_INPUT_H_
#define PILEFOOT_RECIO_CARD_INPUT_H_

// The deck unit: cards read one at a time, their fields taken in the order
// of a layout.  A field that does not convert, the end of the deck where a
// card is due, and a refused read throw the record layer's conditions, with
// a line that shows the user where.

#include <cassert>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

#include "recio/card_reader.h"
#include "recio/fields.h"
#include "recio/layout.h"
#include "recio/unit_numbers.h"
#include "recio/word.h"

namespace pilefoot {

class CardInput;

/// What a field of a card is, for messages and the deck check.  `card`,
/// `field` and `index` are the codes of the reader that names the field
/// (the deck's: model/deck.h), so that a watcher knows what it was told of
/// without comparing names.
struct FieldName {
  const char* name;         ///< "pile rows NROW"
  const char* unit;         ///< "ft", or "" for a count or a text
  std::uint8_t card = 0;    ///< which card of the reader's it stands on
  std::uint16_t field = 0;  ///< what it stands for there
  std::uint8_t index = 0;   ///< the pile, column or word it is of, from 1; 0 for none
};

/// Told of every card and every field the program reads: the deck check
/// follows the reading this way, with the program's own reader and rules.
class CardWatcher {
 public:
  virtual ~CardWatcher() = default;
  virtual void card(const CardInput& in) = 0;
  /// A field read with its layout item, its name (if the reader gave one)
  /// and its columns' text.
  virtual void field(const CardInput& in, const Layout::Field& f, const FieldName* name,
                     std::string_view text) = 0;
  /// A card whose type is not the one due.
  virtual void wrong_type(const CardInput& in, char expected) = 0;
  /// The reader begins the problem whose problem card was read last.
  virtual void problem_begun(const CardInput& in) { (void)in; }
};

class CardInput {
 public:
  static constexpr int kUnit = kDeckUnit;

  /// Reads from `file`; `name` is the file name diagnostics show.
  CardInput(std::FILE* file, std::string name) : reader_(file), name_(std::move(name)) {}
  /// The cards of `bytes` in memory, read where they are.
  CardInput(std::string_view bytes, std::string name) : reader_(bytes), name_(std::move(name)) {}

  /// Reads the next card; false at the end of the deck.
  bool next();
  /// Reads the next card, which must exist: card `type` of the current problem.
  void require(char type);

  /// Counts the problems begun and keeps the number of the current one
  /// (columns 5-8 of its problem card), for the messages that say where.
  void begin_problem(std::string_view number);
  /// Reads a part of a deck as if `lines` lines and `problems` problems of
  /// it came before, for the messages that say where.
  void start_after(long lines, int problems) {
    reader_.start_after(lines);
    problems_ = problems;
  }
  /// The reader is at table `table` (its code), number `index`, of the
  /// problem: the cards it reads next are that table's.
  void at_table(std::uint8_t table, int index) {
    table_ = table;
    table_index_ = index;
  }
  std::uint8_t table() const { return table_; }
  int table_index() const { return table_index_; }
  /// Tells the watcher, if any, of a card whose type is not `expected`.
  void wrong_type(char expected) const {
    if (watcher_) watcher_->wrong_type(*this, expected);
  }

  std::string_view card() const { return reader_.card(); }
  long line() const { return reader_.line(); }
  /// Problems begun, those before start_after() included.
  int problems() const { return problems_; }
  const CardReader& reader() const { return reader_; }
  const std::string& name() const { return name_; }

  void watch(CardWatcher* watcher) { watcher_ = watcher; }
  CardWatcher* watcher() const { return watcher_; }

 private:
  CardReader reader_;
  std::string name_;
  int problems_ = 0;
  std::string number_;  ///< of the current problem
  CardWatcher* watcher_ = nullptr;
  std::uint8_t table_ = 0;
  int table_index_ = 0;
};

/// The format of a field as a layout writes it: "F6.3", "I2", "A4".
std::string format_of(const Layout::Field& it);

/// The fields of the card last read, taken one by one in layout order.
class CardFields {
 public:
  /// `names`, if given, names every field of the layout, for messages.
  CardFields(const CardInput& in, const Layout& layout, const FieldName* names = nullptr)
      : in_(in), layout_(layout), names_(names), card_(in.card().data()) {}

  void a(Word& w);
  void a(char& c);
  void i(int& v);
  /// The next fields into `first`, `rest`... in order, read in one call.
  template <class... Reals>
  void f(float& first, Reals&... rest) {
    float* const values[] = {&first, &rest...};
    reals(values, static_cast<int>(std::size(values)));
  }
  /// f() of `v[0]` .. `v[n-1]`.
  void f(float* v, int n);
  /// Passes over the next field without converting it.
  void skip() { next(); }

 private:
  const Layout::Field& next() {
    assert(k_ < layout_.fields());
    return layout_.field(k_++);
  }
  std::string_view field(const Layout::Field& it) const { return {card_ + it.column, it.width}; }
  void reals(float* const* values, int n);
  [[noreturn]] void conversion_error(const Layout::Field& it) const;
  void watched(const Layout::Field& it) const;
  const FieldName* name_of(const Layout::Field& it) const {
    return names_ ? &names_[&it - &layout_.field(0)] : nullptr;
  }

  const CardInput& in_;
  const Layout& layout_;
  const FieldName* names_;
  const char* card_;  ///< the 80 columns of the card
  int k_ = 0;
};

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_CARD_INPUT_H_
