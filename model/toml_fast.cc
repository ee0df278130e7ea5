/*
 * Parses a plain subset of TOML in one pass: bare keys, table headers, strings without escapes,
 * simple decimal numbers, booleans and arrays. Whatever falls outside it makes parse return false,
 * even where it is valid TOML. The cursor k_ moves through the text as line() hands each line to
 * header() or key_value(), and current_ is the table that takes the keys. Nodes keep views of the
 * text and pointers to one another, so the text must outlive them and the node stores must not
 * move their elements as they grow.
 */
#include "model/toml_fast.h"

#include <algorithm>
#include <cstring>

namespace pilefoot {
namespace {

bool bare_key_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}
bool digit(char c) { return c >= '0' && c <= '9'; }
bool blank(char c) { return c == ' ' || c == '\t'; }
/// What may follow a value on its line or in its array.
bool ends_value(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ']' || c == '#' || c == '\r' || c == '\n';
}

/// Digits from `k`: how many.
std::size_t digits(std::string_view s, std::size_t k) {
  std::size_t n = 0;
  while (k + n < s.size() && digit(s[k + n])) ++n;
  return n;
}

/// The length of the decimal number at the start of `s`, as TOML writes
/// one (no underscores, no leading zero), or 0; `real` says whether it has
/// a fraction or an exponent.
std::size_t decimal(std::string_view s, bool& real) {
  // For "-12.5e3" the cursor goes past the sign to 1, the whole part to 3, the fraction to 5 and
  // the exponent to 7, the length returned.
  std::size_t k = 0;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
  const std::size_t whole = digits(s, k);
  // "0.5" passes since its whole part is one digit long; "05" is refused, as is a number that
  // starts with its point.
  if (whole == 0 || (whole > 1 && s[k] == '0')) return 0;
  k += whole;
  real = false;
  if (k < s.size() && s[k] == '.') {
    const std::size_t frac = digits(s, k + 1);
    if (frac == 0) return 0;
    k += 1 + frac;
    real = true;
  }
  if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
    std::size_t e = k + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
    const std::size_t exp = digits(s, e);
    if (exp == 0 || exp > 2) return 0;  // toml++ refuses what a double cannot hold
    k = e + exp;
    real = true;
  }
  // An integer toml++ holds in 64 bits; a token of reasonable length.
  if ((!real && whole > 18) || k > 64) return 0;
  return k;
}

}  // namespace

bool FastArray::is_array_of_tables() const {
  // An empty array has no tables to show, so it does not count as one of tables.
  if (items_.empty()) return false;
  for (const FastNode* n : items_)
    if (!n->is_table()) return false;
  return true;
}

const FastNode* FastTable::get(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.key.name == key) return e.node;
  return nullptr;
}

toml::source_position FastToml::position(std::size_t at) const {
  // Columns count characters; a line all ASCII so far counts its bytes.
  if (!wide_) return {line_, static_cast<std::uint32_t>(at - line_start_ + 1)};
  std::uint32_t column = 1;
  // Continuation bytes, 10xxxxxx, are not counted, so a two-byte letter takes one column. string()
  // sets wide_ when it meets a byte beyond ASCII.
  for (std::size_t m = line_start_; m < at; ++m)
    column += (static_cast<unsigned char>(s_[m]) & 0xC0) != 0x80;
  return {line_, column};
}

FastTable* FastToml::new_table(std::size_t at) {
  FastTable& t = tables_.emplace_back();
  t.type_ = toml::node_type::table;
  t.region_.begin = t.region_.end = position(at);
  return &t;
}

FastArray* FastToml::new_array(std::size_t at) {
  FastArray& a = arrays_.emplace_back();
  a.type_ = toml::node_type::array;
  a.region_.begin = position(at);
  return &a;
}

// Keeps the entries sorted by name. The search runs from the back, so keys arriving in order cost
// one comparison, and it stops just after any equal name, which is why looking at the one entry
// before is enough to find a repeat.
bool FastToml::add(FastTable& t, FastKey key, const FastNode* node) {
  auto& e = t.entries_;
  auto it = e.end();
  while (it != e.begin() && key.name < (it - 1)->key.name) --it;
  if (it != e.begin() && (it - 1)->key.name == key.name) return false;  // a repeated key
  e.insert(it, {key, node});
  return true;
}

// Clears the earlier result first, so nodes from a previous call are gone. `first_line` is the
// number given to the text's first line. After a false return the tree is only partly built.
bool FastToml::parse(std::string_view text, long first_line) {
  s_ = text;
  k_ = 0;
  line_ = static_cast<std::uint32_t>(first_line);
  line_start_ = 0;
  wide_ = false;
  tables_.clear();
  arrays_.clear();
  scalars_.clear();
  // The root has to be the first table made: header() finds it as tables_.front().
  current_ = new_table(0);
  while (k_ < s_.size())
    if (!line()) return false;
  return true;
}

// With `lines` set, as inside arrays, this also crosses comments and line ends and keeps the line
// count; without it, it stops at the end of the blanks.
void FastToml::skip_blanks(bool lines) {
  for (;;) {
    while (k_ < s_.size() && blank(s_[k_])) ++k_;
    if (!lines || k_ >= s_.size()) return;
    const char c = s_[k_];
    if (c == '#') {
      const void* end = std::memchr(s_.data() + k_, '\n', s_.size() - k_);
      k_ = end ? static_cast<const char*>(end) - s_.data() : s_.size();
      continue;
    }
    // The carriage return is passed only when a newline follows, so a lone one stops the skipping
    // and is left for the caller to refuse.
    if (c == '\r' && k_ + 1 < s_.size() && s_[k_ + 1] == '\n') ++k_;
    if (s_[k_] != '\n') return;
    ++k_;
    new_line();
  }
}

// Called after each header and pair, so anything but a comment left on the line, as in "a = 1 b",
// fails the parse.
bool FastToml::end_of_line() {
  while (k_ < s_.size() && blank(s_[k_])) ++k_;
  if (k_ < s_.size() && s_[k_] == '#') {
    // A comment holds no control character but the tab (the screen refuses them).
    const void* end = std::memchr(s_.data() + k_, '\n', s_.size() - k_);
    k_ = end ? static_cast<const char*>(end) - s_.data() : s_.size();
  }
  if (k_ < s_.size() && s_[k_] == '\r') ++k_;
  if (k_ >= s_.size()) return true;
  if (s_[k_] != '\n') return false;
  ++k_;
  new_line();
  return true;
}

bool FastToml::line() {
  while (k_ < s_.size() && blank(s_[k_])) ++k_;
  if (k_ >= s_.size()) return true;
  const char c = s_[k_];
  if (c == '#' || c == '\n' || c == '\r') return end_of_line();
  if (c == '[') return header() && end_of_line();
  return key_value() && end_of_line();
}

FastKey FastToml::bare_key() {
  // A key that starts with any other character, a quote for instance, comes back with an empty
  // name, which both callers refuse.
  const std::size_t from = k_;
  while (k_ < s_.size() && bare_key_char(s_[k_])) ++k_;
  FastKey key{s_.substr(from, k_ - from), {position(from), position(k_)}};
  return key;
}

bool FastToml::header() {
  const std::size_t at = k_;
  const bool many = s_.substr(k_, 2) == "[[";
  k_ += many ? 2 : 1;
  // Each part but the last names a table met, or the last table of an
  // array of them; the last is a new table, or one more of an array.
  FastTable* t = &tables_.front();
  for (;;) {
    const FastKey key = bare_key();
    if (key.name.empty()) return false;
    const bool last = k_ >= s_.size() || s_[k_] != '.';
    FastNode* found = const_cast<FastNode*>(t->get(key.name));
    if (!last) {
      ++k_;
      if (found && found->is_table()) {
        t = static_cast<FastTable*>(found);
      } else if (found && found->is_array() && static_cast<FastArray*>(found)->headers_) {
        // After a second [[problem]], [problem.footing] belongs to that second one. back() is
        // there to take because an array with headers_ gets its first table as it is made; an
        // array written as a value lacks the mark and cannot be entered.
        t = const_cast<FastTable*>(static_cast<FastArray*>(found)->items_.back()->as_table());
      } else if (!found) {
        // A table made on the way, which a header of its own may define later.
        FastTable* made = new_table(at);
        made->implicit_ = true;
        if (!add(*t, key, made)) return false;
        t = made;
      } else {
        return false;
      }
      continue;
    }
    if (s_.substr(k_, many ? 2 : 1) != (many ? "]]" : "]")) return false;
    k_ += many ? 2 : 1;
    // [a.b] followed by [a] is allowed: the first made `a` on the way, the second defines it.
    // Clearing the mark makes another [a] fail as a repeat.
    if (!many && found && found->is_table() && static_cast<FastTable*>(found)->implicit_) {
      FastTable* defined = static_cast<FastTable*>(found);
      defined->implicit_ = false;
      defined->region_.begin = defined->region_.end = position(at);  // toml++ places it here
      current_ = defined;
      return true;
    }
    FastTable* made = new_table(at);
    if (!many) {
      if (found || !add(*t, key, made)) return false;
    } else if (!found) {
      // The first [[x]] makes both the array and its first table; later ones append to it.
      FastArray* a = new_array(at);
      a->headers_ = true;
      if (!add(*t, key, a)) return false;
      a->items_.push_back(made);
    } else if (found->is_array() && static_cast<FastArray*>(found)->headers_) {
      static_cast<FastArray*>(found)->items_.push_back(made);
    } else {
      return false;
    }
    current_ = made;
    return true;
  }
}

bool FastToml::key_value() {
  const FastKey key = bare_key();
  if (key.name.empty()) return false;
  skip_blanks(false);
  // A dotted key such as a.b = 1 ends here, as bare_key stops at the point.
  if (k_ >= s_.size() || s_[k_] != '=') return false;
  ++k_;
  skip_blanks(false);
  const FastNode* v = value(0);
  return v && add(*current_, key, v);
}

const FastNode* FastToml::value(int depth) {
  if (k_ >= s_.size()) return nullptr;
  const char c = s_[k_];
  if (c == '"') return string();
  if (c == '[') return array(depth);
  if (c == 't' || c == 'f') {
    const std::string_view word = s_.substr(k_, c == 't' ? 4 : 5);
    if (word != "true" && word != "false") return nullptr;
    // Without this check "truex" would pass as true with a rest.
    if (k_ + word.size() < s_.size() && !ends_value(s_[k_ + word.size()])) return nullptr;
    FastNode& n = scalars_.emplace_back();
    n.type_ = toml::node_type::boolean;
    n.region_ = {position(k_), position(k_ + word.size())};
    n.written_ = word;
    k_ += word.size();
    return &n;
  }
  // Everything else is tried as a number, so inline tables, dates, inf and single-quoted strings
  // fail there and with them the whole parse.
  return number();
}

const FastNode* FastToml::number() {
  bool real = false;
  const std::size_t n = decimal(s_.substr(k_), real);
  if (n == 0) return nullptr;
  // A value ends at a blank, a comma, a bracket, a comment or the line end.
  const std::size_t end = k_ + n;
  if (end < s_.size() && !ends_value(s_[end])) return nullptr;
  FastNode& v = scalars_.emplace_back();
  v.type_ = real ? toml::node_type::floating_point : toml::node_type::integer;
  v.region_ = {position(k_), position(end)};
  // The number stays as its text; nothing is converted here.
  v.written_ = s_.substr(k_, n);
  k_ = end;
  return &v;
}

const FastNode* FastToml::string() {
  const std::size_t at = k_;
  if (s_.substr(k_, 3) == "\"\"\"") return nullptr;
  std::size_t m = k_ + 1;
  // No escape and no control character but the tab.
  while (m < s_.size() && s_[m] != '"') {
    const unsigned char b = static_cast<unsigned char>(s_[m]);
    // A newline is refused here too, so a string left open cannot run on into the next line. With
    // no escapes to decode, text_ can be a plain view between the quotes.
    if (b == '\\' || (b < 0x20 && b != '\t') || b == 0x7F) return nullptr;
    wide_ = wide_ || b >= 0x80;
    ++m;
  }
  if (m >= s_.size()) return nullptr;
  FastNode& v = scalars_.emplace_back();
  v.type_ = toml::node_type::string;
  v.region_ = {position(at), position(m + 1)};
  v.written_ = s_.substr(at, m + 1 - at);
  v.text_ = s_.substr(at + 1, m - at - 1);
  k_ = m + 1;
  return &v;
}

const FastNode* FastToml::array(int depth) {
  // The outermost array has depth 0, so eight levels are read and a ninth is refused, which bounds
  // the recursion between value() and array().
  if (depth >= 8) return nullptr;
  const std::size_t at = k_;
  const std::uint32_t first_line = line_;
  FastArray* a = new_array(at);
  ++k_;
  for (;;) {
    skip_blanks(true);
    if (k_ >= s_.size()) return nullptr;
    // Tested ahead of each value, so both [] and a comma before the closing bracket, [1, 2,], are
    // accepted.
    if (s_[k_] == ']') break;
    const FastNode* v = value(depth + 1);
    if (!v) return nullptr;
    a->items_.push_back(v);
    skip_blanks(true);
    if (k_ >= s_.size()) return nullptr;
    if (s_[k_] == ',') {
      ++k_;
      continue;
    }
    if (s_[k_] != ']') return nullptr;
    break;
  }
  ++k_;
  a->region_.end = position(k_);
  // An array spread over several lines gets no written_ text.
  if (line_ == first_line) a->written_ = s_.substr(at, k_ - at);
  return a;
}

}  // namespace pilefoot
