#ifndef PILEFOOT_RECIO_LAYOUT_H_
#define PILEFOOT_RECIO_LAYOUT_H_

// Record layouts in the notation the program's cards and report lines are
// described in: "(A1, I2, 10F6.3)", "(\"0\", 19X, 2I6, 3X, F10.0)".  A layout
// is parsed once, at compile time, into a flat list of items with repeat
// counts and groups expanded, so reading a card or writing a line never looks
// at the text again.

#include <cstdint>
#include <string_view>

namespace pilefoot {

class Layout {
 public:
  enum class Edit : std::uint8_t {
    A,       ///< text, w columns
    I,       ///< integer, w columns
    F,       ///< real, w columns, d decimals
    X,       ///< skip w columns
    Lit,     ///< literal text (output)
    Slash,   ///< end of record (output)
    Dollar,  ///< end of record without a line end (console prompts)
  };

  struct Item {
    Edit edit = Edit::X;
    std::uint8_t width = 0;
    std::uint8_t decimals = 0;
    std::uint8_t column = 0;  ///< first column, 0-based, for input items
    std::string_view text;    ///< the characters of a literal
  };

  /// A data item (A, I or F) of an input layout, where it stands on the card.
  struct Field {
    Edit edit = Edit::A;
    std::uint8_t width = 0;
    std::uint8_t decimals = 0;
    std::uint8_t column = 0;  ///< first column, 0-based
  };

  static constexpr int kMaxItems = 64;

  consteval explicit Layout(std::string_view src) {
    std::size_t pos = 0;
    skip_blanks(src, pos);
    expect(src, pos, '(');
    parse_list(src, pos, 1);
    expect(src, pos, ')');
    skip_blanks(src, pos);
    if (pos != src.size()) fail("text after the layout");
  }

  constexpr int size() const { return count_; }
  constexpr const Item& operator[](int k) const { return items_[k]; }
  constexpr const Item* begin() const { return items_; }
  constexpr const Item* end() const { return items_ + count_; }

  /// Number of data items (A, I, F): the values one record reads or writes.
  constexpr int fields() const { return nfields_; }
  /// The k-th data item, skips passed over.
  constexpr const Field& field(int k) const { return fields_[k]; }
  /// Columns an input record of this layout spans.
  constexpr int columns() const { return columns_; }

 private:
  // A throw inside a consteval function is a compile error naming this call.
  static void fail(const char*) { throw "malformed layout"; }

  static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static constexpr void skip_blanks(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
  }
  static constexpr void expect(std::string_view s, std::size_t& pos, char c) {
    skip_blanks(s, pos);
    if (pos >= s.size() || s[pos] != c) fail("expected character");
    ++pos;
  }
  static constexpr int number(std::string_view s, std::size_t& pos) {
    int n = 0;
    if (pos >= s.size() || !is_digit(s[pos])) fail("expected number");
    while (pos < s.size() && is_digit(s[pos])) n = n * 10 + (s[pos++] - '0');
    return n;
  }

  static constexpr Item item(Edit e, int width = 0, std::string_view text = {}) {
    Item it;
    it.edit = e;
    it.width = static_cast<std::uint8_t>(width);
    it.text = text;
    return it;
  }

  constexpr void add(Item it) {
    if (count_ == kMaxItems) fail("layout too long");
    if (it.edit == Edit::A || it.edit == Edit::I || it.edit == Edit::F || it.edit == Edit::X) {
      it.column = static_cast<std::uint8_t>(columns_);
      columns_ += it.width;
    }
    if (it.edit == Edit::A || it.edit == Edit::I || it.edit == Edit::F)
      fields_[nfields_++] = {it.edit, it.width, it.decimals, it.column};
    items_[count_++] = it;
  }

  // list := item {"," item}; the items of a group are parsed `repeat` times.
  constexpr void parse_list(std::string_view s, std::size_t& pos, int repeat) {
    const std::size_t start = pos;
    for (int r = 0; r < repeat; ++r) {
      pos = start;
      for (;;) {
        parse_item(s, pos);
        skip_blanks(s, pos);
        if (pos < s.size() && s[pos] == ',') {
          ++pos;
          continue;
        }
        break;
      }
    }
  }

  constexpr void parse_item(std::string_view s, std::size_t& pos) {
    skip_blanks(s, pos);
    if (pos >= s.size()) fail("unexpected end");
    const char c = s[pos];
    if (c == '"') {
      const std::size_t close = s.find('"', pos + 1);
      if (close == std::string_view::npos) fail("unclosed literal");
      add(item(Edit::Lit, 0, s.substr(pos + 1, close - pos - 1)));
      pos = close + 1;
      return;
    }
    if (c == '/') {
      ++pos;
      add(item(Edit::Slash));
      return;
    }
    if (c == '$') {
      ++pos;
      add(item(Edit::Dollar));
      return;
    }
    int repeat = 1;
    if (is_digit(c)) repeat = number(s, pos);
    if (pos >= s.size()) fail("unexpected end");
    const char e = s[pos++];
    if (e == '(') {
      parse_list(s, pos, repeat);
      expect(s, pos, ')');
      return;
    }
    if (e == 'X') {  // nX: the count is the width
      add(item(Edit::X, repeat));
      return;
    }
    Item it;
    if (e == 'A')
      it.edit = Edit::A;
    else if (e == 'I')
      it.edit = Edit::I;
    else if (e == 'F')
      it.edit = Edit::F;
    else
      fail("unknown edit");
    it.width = static_cast<std::uint8_t>(number(s, pos));
    if (it.edit == Edit::F) {
      expect(s, pos, '.');
      it.decimals = static_cast<std::uint8_t>(number(s, pos));
    }
    for (int r = 0; r < repeat; ++r) add(it);
  }

  Item items_[kMaxItems] = {};
  Field fields_[kMaxItems] = {};
  int count_ = 0;
  int nfields_ = 0;
  int columns_ = 0;
};

}  // namespace pilefoot

#endif  // PILEFOOT_RECIO_LAYOUT_H_
