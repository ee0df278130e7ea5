#ifndef PILEFOOT_MODEL_TOML_FAST_H_
#define PILEFOOT_MODEL_TOML_FAST_H_

// A reader of the plain TOML nearly every problem file is written in, into
// a tree with the shape and places toml++ would give it, in a fraction of
// its time.  It takes bare keys, the headers [a.b] and [[a.b]] of tables
// already met, decimal numbers, one-line strings without escapes, booleans
// and arrays; it declines everything else (an inline table, a quoted or
// dotted key, a repeated key, any text that is not TOML) by returning
// false, and the caller then reads the text with toml++, which finds and
// places every error.  The screen (model/toml_screen.h) stands before it
// as before toml++.

#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "model/toml.h"

namespace pilefoot {

/// A place as toml++ gives it: line and column, both 1-based.
struct FastRegion {
  toml::source_position begin, end;
};

class FastNode;

/// A key of a table, with its place.
struct FastKey {
  std::string_view name;
  FastRegion region;
  std::string_view str() const { return name; }
  const FastRegion& source() const { return region; }
};

/// A value of the tree: a table, an array, or a scalar.
class FastNode {
 public:
  toml::node_type type() const { return type_; }
  bool is_table() const { return type_ == toml::node_type::table; }
  bool is_array() const { return type_ == toml::node_type::array; }
  bool is_string() const { return type_ == toml::node_type::string; }
  bool is_integer() const { return type_ == toml::node_type::integer; }
  bool is_floating_point() const { return type_ == toml::node_type::floating_point; }
  bool is_boolean() const { return type_ == toml::node_type::boolean; }
  const class FastTable* as_table() const;
  const class FastArray* as_array() const;
  const FastRegion& source() const { return region_; }
  /// The value as written: a number's or a boolean's token, a string's
  /// quotes and characters, a one-line array's brackets and all.
  std::string_view written() const { return written_; }
  /// A string's characters.
  std::string_view text() const { return text_; }
  bool boolean() const { return written_ == "true"; }

 private:
  friend class FastToml;
  toml::node_type type_ = toml::node_type::none;
  FastRegion region_;
  std::string_view written_, text_;
};

class FastArray : public FastNode {
 public:
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const FastNode* get(std::size_t k) const { return k < items_.size() ? items_[k] : nullptr; }
  /// As toml++: not empty, and every item a table.
  bool is_array_of_tables() const;

  struct iterator {
    std::vector<const FastNode*>::const_iterator it;
    const FastNode& operator*() const { return **it; }
    iterator& operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const iterator& o) const { return it != o.it; }
  };
  iterator begin() const { return {items_.begin()}; }
  iterator end() const { return {items_.end()}; }

 private:
  friend class FastToml;
  std::vector<const FastNode*> items_;
  bool headers_ = false;  ///< an array of tables made by [[...]] headers
};

class FastTable : public FastNode {
 public:
  struct Entry {
    FastKey key;
    const FastNode* node;
  };
  const FastNode* get(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }

  /// In the order of the keys, as toml++ keeps them.
  struct iterator {
    std::vector<Entry>::const_iterator it;
    std::pair<const FastKey&, const FastNode&> operator*() const { return {it->key, *it->node}; }
    iterator& operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const iterator& o) const { return it != o.it; }
  };
  iterator begin() const { return {entries_.begin()}; }
  iterator end() const { return {entries_.end()}; }

 private:
  friend class FastToml;
  std::vector<Entry> entries_;  ///< sorted by key
  bool implicit_ = false;       ///< made by a header of a table within it, not defined yet
};

inline const FastTable* FastNode::as_table() const {
  return is_table() ? static_cast<const FastTable*>(this) : nullptr;
}
inline const FastArray* FastNode::as_array() const {
  return is_array() ? static_cast<const FastArray*>(this) : nullptr;
}

/// The tree of one text, kept for the text's lifetime (its views point
/// into it); parse() again to reuse its memory.
class FastToml {
 public:
  /// Reads `text`, whose first line is line `first_line` of its file;
  /// false where it declines the text.
  bool parse(std::string_view text, long first_line = 1);
  const FastTable& root() const { return tables_.front(); }

 private:
  bool line();
  bool header();
  bool key_value();
  const FastNode* value(int depth);
  const FastNode* number();
  const FastNode* string();
  const FastNode* array(int depth);
  /// Blanks, and with `lines` also line ends and comments between them.
  void skip_blanks(bool lines);
  /// Only blanks and a comment left on the line: past its end.
  bool end_of_line();
  FastTable* new_table(std::size_t at);
  FastArray* new_array(std::size_t at);
  static bool add(FastTable& t, FastKey key, const FastNode* node);
  toml::source_position position(std::size_t at) const;
  FastKey bare_key();
  void new_line() {
    ++line_;
    line_start_ = k_;
    wide_ = false;
  }

  std::string_view s_;
  std::size_t k_ = 0;
  std::uint32_t line_ = 1;
  std::size_t line_start_ = 0;
  bool wide_ = false;  ///< a character beyond ASCII on the line before k_
  std::deque<FastTable> tables_;
  std::deque<FastArray> arrays_;
  std::deque<FastNode> scalars_;
  FastTable* current_ = nullptr;
};

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_TOML_FAST_H_
