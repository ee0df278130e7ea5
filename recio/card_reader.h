#ifndef PILEFOOT_RECIO_CARD_READER_H_
#define PILEFOOT_RECIO_CARD_READER_H_

// Splits a byte stream into card images.  A record is the bytes up to LF,
// without one CR right before it; a last line without LF is still a record,
// a CR at its end included.
// Every other byte is an ordinary character.  The card keeps the first 80
// columns, padded with blanks: no layout reads further, and a short record
// reads its missing columns as blanks.

#include <cstdio>
#include <string_view>

#include "recio/fields.h"

namespace pilefoot {

class CardReader {
 public:
  static constexpr int kColumns = 80;
  enum class Status { kCard, kEnd, kError };

  explicit CardReader(std::FILE* file) : file_(file) {}
  /// The cards of `bytes`, read where they are (a part of a deck in memory).
  explicit CardReader(std::string_view bytes)
      : file_(nullptr), eof_(true), data_(bytes.data()), end_(bytes.size()) {}
  CardReader(const CardReader&) = delete;
  CardReader& operator=(const CardReader&) = delete;

  /// Reads the next record.  kEnd when no byte is left, kError when the
  /// system refuses the read.
  Status next();

  /// The card's columns; kFieldLoad bytes past them stay readable.
  std::string_view card() const { return {card_, kColumns}; }
  /// Counts the lines from `lines` on, as if they came before.
  void start_after(long lines) { line_ = lines; }
  /// 1-based line number of the card last read.
  long line() const { return line_; }
  /// Bytes of the line last read, its terminator excluded.
  std::size_t length() const { return length_; }
  /// Whether that line holds something other than blanks past column 80.
  bool text_past_columns() const { return text_past_columns_; }

 private:
  bool fill();

  std::FILE* file_;
  char card_[kColumns + kFieldLoad] = {};
  long line_ = 0;
  std::size_t length_ = 0;
  bool text_past_columns_ = false;
  bool eof_ = false;
  bool error_ = false;
  const char* data_ = buffer_;  ///< the bytes read: buffer_, or the bytes given
  std::size_t pos_ = 0, end_ = 0;
  char buffer_[1 << 16];
};

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_CARD_READER_H_
