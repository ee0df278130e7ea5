#include "recio/card_input.h"

#include <cassert>

#include "recio/fatal.h"
#include "recio/fields.h"

namespace pilefoot {

bool CardInput::next() {
  switch (reader_.next()) {
    case CardReader::Status::kCard: return true;
    case CardReader::Status::kEnd: return false;
    case CardReader::Status::kError: break;
  }
  throw record_error(kReadError, kUnit, name_);
}

void CardInput::require(char type) {
  if (next()) return;
  std::string where = "  the deck ends where card ";
  where += type;
  where += " of problem " + std::to_string(problem_) + " is due";
  throw record_error(kEndOfFile, kUnit, name_, where);
}

void CardFields::a(Word& w) {
  const Layout::Field& it = next();
  assert(it.edit == Layout::Edit::A);
  const std::string_view s = field(it);
  w = word("    ");
  if (it.width <= 4)
    s.copy(w.data(), it.width);
  else
    s.substr(it.width - 4).copy(w.data(), 4);
}

void CardFields::a(char& c) {
  const Layout::Field& it = next();
  assert(it.edit == Layout::Edit::A && it.width == 1);
  c = card_[it.column];
}

void CardFields::i(int& v) {
  const Layout::Field& it = next();
  assert(it.edit == Layout::Edit::I);
  if (!decode_int(field(it), v)) conversion_error(it);
}

void CardFields::conversion_error(const Layout::Field& it) const {
  std::string where = "  line " + std::to_string(in_.line()) + ", columns " +
                      std::to_string(it.column + 1) + "-" + std::to_string(it.column + it.width) +
                      ": \"";
  where += field(it);
  where += '"';
  throw record_error(kConversionError, CardInput::kUnit, in_.name(), where);
}

}  // namespace pilefoot
