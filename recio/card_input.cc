/*
 * Reads a deck card by card and turns the columns of each card into words, integers and reals in
 * layout order. CardFields works on the card its CardInput read last, and each call moves on past
 * the fields it takes, so the calls must follow the layout. A watcher, if set, is called only
 * after the card or field has been read. A missing card or a failed conversion throws a
 * RecordError that carries its line and column.
 */
#include "recio/card_input.h"

#include <algorithm>
#include <cassert>

#include "recio/fatal.h"
#include "recio/fields.h"

namespace pilefoot {

bool CardInput::next() {
  switch (reader_.next()) {
    case CardReader::Status::kCard:
      if (watcher_) watcher_->card(*this);
      return true;
    case CardReader::Status::kEnd: return false;
    case CardReader::Status::kError: break;
  }
  throw record_error(kReadError, kUnit, name_);
}

void CardInput::begin_problem(std::string_view number) {
  ++problems_;
  number_ = trim_blanks(number);
  table_ = 0;
  table_index_ = 0;
  if (watcher_) watcher_->problem_begun(*this);
}

namespace {

std::string ordinal(int n) {
  // The last two digits decide first, since 11 to 13 take "th": 111 gives 11 and "111th", while
  // 121 gives 21 and "121st".
  const int tens = n % 100;
  const char* suffix = tens >= 11 && tens <= 13 ? "th"
                       : n % 10 == 1            ? "st"
                       : n % 10 == 2            ? "nd"
                       : n % 10 == 3            ? "rd"
                                                : "th";
  return std::to_string(n) + suffix;
}

}  // namespace

void CardInput::require(char type) {
  if (next()) return;
  std::string where = "  the deck ends where card ";
  where += type;
  where += " of problem ";
  where += number_.empty() ? "(no number)" : number_;
  where += " (the " + ordinal(problems_) + " problem of the deck) is due";
  RecordError e = record_error(kEndOfFile, kUnit, name_, where);
  e.line = line() + 1;
  e.column = 1;
  throw e;
}

void CardFields::a(Word& w) {
  const Layout::Field& it = next();
  assert(it.edit == Layout::Edit::A);
  // Up to four columns left-justified, or the last four of a wider field.
  w = word("    ");
  const int n = it.width < 4 ? it.width : 4;
  // For a width of 6, n is 4 and the copy starts two columns in; for a width of 2 it starts at the
  // field and w keeps two trailing blanks.
  const char* from = card_ + it.column + (it.width - n);
  for (int k = 0; k < n; ++k) w[k] = from[k];
  if (in_.watcher()) watched(it);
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
  if (in_.watcher()) watched(it);
}

void CardFields::reals(float* const* values, int n) {
  assert(k_ + n <= layout_.fields());
  const Layout::Field* fields = &layout_.field(k_);
  for (int k = 0; k < n; ++k) assert(fields[k].edit == Layout::Edit::F);
  k_ += n;
  const int read = decode_reals_at(card_, fields, n, values);
  if (in_.watcher()) [[unlikely]]
    for (int k = 0; k < read; ++k) watched(fields[k]);
  // Thrown after the loop above, so the watcher has seen the fields before the bad one.
  if (read < n) conversion_error(fields[read]);
}

void CardFields::f(float* v, int n) {
  constexpr int kMost = 16;
  float* values[kMost];
  // Goes in batches that fit the pointer array: 40 values are read as 16, 16 and 8. An error in a
  // later batch leaves the earlier ones stored.
  for (int done = 0; done < n; done += kMost) {
    const int m = std::min(kMost, n - done);
    for (int k = 0; k < m; ++k) values[k] = v + done + k;
    reals(values, m);
  }
}

void CardFields::watched(const Layout::Field& it) const {
  in_.watcher()->field(in_, it, name_of(it), field(it));
}

std::string format_of(const Layout::Field& it) {
  std::string f = it.edit == Layout::Edit::A ? "A" : it.edit == Layout::Edit::I ? "I" : "F";
  f += std::to_string(it.width);
  if (it.edit == Layout::Edit::F) f.append(".").append(std::to_string(it.decimals));
  return f;
}

void CardFields::conversion_error(const Layout::Field& it) const {
  // Layout columns count from 0 and messages from 1: column 4 with width 4 shows as 5-8.
  std::string where = "  line " + std::to_string(in_.line()) + ", columns " +
                      std::to_string(it.column + 1) + "-" + std::to_string(it.column + it.width);
  const FieldName* name = name_of(it);
  where += " (";
  if (name) where += std::string(name->name) + ", ";
  where += format_of(it) + "): \"";
  where += field(it);
  where += '"';
  RecordError e = record_error(kConversionError, CardInput::kUnit, in_.name(), where);
  e.line = in_.line();
  e.column = it.column + 1;
  throw e;
}

}  // namespace pilefoot
