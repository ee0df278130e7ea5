/*
 * Appends JSON text to a caller's string as the calls come, with no tree in between. A stack holds
 * one flag per open container, true until its first element. Keys and values alike pass through
 * before_value(), which turns that flag into a comma and, in the outer levels, a line break; a key
 * then lets its own value skip that step. Strings are escaped and their malformed UTF-8 replaced
 * on the way out.
 */
#include "recio/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "recio/encode.h"

namespace pilefoot {

// Writing may resume inside `depth` containers already open in `out`: with `first` false, the next
// element of the innermost starts with a comma.
JsonText::JsonText(std::string& out, int depth, bool first) : out_(out), first_(depth, true) {
  if (depth > 0) first_.back() = first;
}

void JsonText::new_line(int depth) {
  out_ += '\n';
  out_.append(2 * depth, ' ');
}

void JsonText::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (first_.empty()) return;
  if (!first_.back()) out_ += ',';
  first_.back() = false;
  // The stack's size is the element's depth: containers nested deeper than lines_ stay on one
  // line.
  if (static_cast<int>(first_.size()) <= lines_) new_line(static_cast<int>(first_.size()));
}

JsonText& JsonText::begin_object() {
  before_value();
  out_ += '{';
  first_.push_back(true);
  return *this;
}

JsonText& JsonText::end_object() {
  // Taken before the pop, so that the test matches the one before_value() made for the elements;
  // the bracket then stands one level further out. An empty container closes on the same line.
  const int depth = static_cast<int>(first_.size());
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty && depth <= lines_) new_line(depth - 1);
  out_ += '}';
  return *this;
}

JsonText& JsonText::begin_array() {
  before_value();
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonText& JsonText::end_array() {
  const int depth = static_cast<int>(first_.size());
  const bool empty = first_.back();
  first_.pop_back();
  if (!empty && depth <= lines_) new_line(depth - 1);
  out_ += ']';
  return *this;
}

JsonText& JsonText::key(std::string_view name) {
  before_value();
  out_ += json_string(name);
  out_ += static_cast<int>(first_.size()) <= lines_ ? ": " : ":";
  after_key_ = true;
  return *this;
}

JsonText& JsonText::string(std::string_view v) {
  before_value();
  out_ += json_string(v);
  return *this;
}

JsonText& JsonText::integer(long long v) {
  before_value();
  out_ += std::to_string(v);
  return *this;
}

JsonText& JsonText::boolean(bool v) {
  before_value();
  out_ += v ? "true" : "false";
  return *this;
}

JsonText& JsonText::null() {
  before_value();
  out_ += "null";
  return *this;
}

JsonText& JsonText::real(float v) {
  // JSON has no notation for infinities or NaN.
  if (!std::isfinite(v)) return null();
  return decimal(shortest(v));
}

JsonText& JsonText::real(double v) {
  if (!std::isfinite(v)) return null();
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return decimal(std::string_view(b, static_cast<std::size_t>(r.ptr - b)));
}

JsonText& JsonText::raw(std::string_view json) {
  before_value();
  out_ += json;
  return *this;
}

JsonText& JsonText::decimal(std::string_view text) {
  const std::string_view digits = text.substr(!text.empty() && text[0] == '-');
  // Tested before before_value(), as null() writes its own separator. ".5" and "-" both become
  // null.
  if (digits.empty() || digits[0] < '0' || digits[0] > '9') return null();
  before_value();
  out_ += text;
  return *this;
}

namespace {

/// The length of the UTF-8 sequence at s[k], or 0 where it is not one.
std::size_t utf8_length(std::string_view s, std::size_t k) {
  const unsigned char c = static_cast<unsigned char>(s[k]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // C0 and C1 could only begin overlong forms; above F4 lies beyond U+10FFFF.
  if (n == 0 || (n == 2 && c < 0xC2) || (n == 4 && c > 0xF4) || k + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[k + i]) >> 6) != 2) return 0;
  const unsigned char c1 = static_cast<unsigned char>(s[k + 1 < s.size() ? k + 1 : k]);
  // The second byte rules out overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF
  // (F4).
  if ((n == 3 && c == 0xE0 && c1 < 0xA0) || (n == 3 && c == 0xED && c1 >= 0xA0) ||
      (n == 4 && c == 0xF0 && c1 < 0x90) || (n == 4 && c == 0xF4 && c1 >= 0x90))
    return 0;
  return n;
}

}  // namespace

std::string json_string(std::string_view s) {
  std::string out = "\"";
  for (std::size_t k = 0; k < s.size();) {
    const char c = s[k];
    const std::size_t n = utf8_length(s, k);
    // One byte is skipped at a time, so a cut-off E2 82 gives two replacement characters.
    if (n == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++k;
      continue;
    }
    if (n > 1) {
      out.append(s.substr(k, n));
      k += n;
      continue;
    }
    ++k;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace pilefoot
