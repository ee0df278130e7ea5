#include "model/toml_screen.h"

#include <cstdio>

#include "recio/printable.h"

namespace pilefoot {
namespace {

std::string control_character(unsigned char c) {
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", c);
  return std::string("TOML syntax: control character ") + code +
         " (write it as an escape inside a string)";
}

std::string not_utf8(char first) {
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(first));
  return std::string("TOML syntax: bytes from ") + code +
         " that are not UTF-8 (a problem file is UTF-8 text)";
}

bool printable_ascii(char c) { return (c >= ' ' && c < 0x7F) || c == '\t'; }

/// The bytes of a UTF-8 character its first byte announces, 0 for a byte
/// no character starts with.
int lead_length(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

/// The bytes of bare keys, and the bytes a value may hold outside its
/// strings that change nothing the screen follows (digits, letters, signs,
/// points, colons, blanks).
struct ByteClasses {
  bool bare[256]{}, plain[256]{};
  constexpr ByteClasses() {
    for (int c = 0; c < 256; ++c) {
      bare[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '-';
      plain[c] = c >= ' ' && c < 0x7F;
    }
    for (unsigned char c : "\"#',[]{}") plain[c] = false;
    plain['\t'] = plain['\r'] = true;
  }
};
constexpr ByteClasses kBytes;

bool bare_key_character(char c) { return kBytes.bare[static_cast<unsigned char>(c)]; }

/// The syntax the parser must not be given, found by following the text as
/// the parser will: its strings and comments, whether a key or a value
/// comes next, and the arrays and inline tables open.
class Syntax {
 public:
  Syntax(std::string_view text, std::vector<FileFinding>& found) : text_(text), found_(found) {}

  bool run() {
    const std::size_t start = text_.size() - without_byte_order_mark(text_).size();
    line_start_ = start;
    const std::size_t n = text_.size();
    for (std::size_t k = start; k < n; ++k) {
      const std::size_t from = k;
      if (key_) {
        while (k < n && bare_key_character(text_[k])) ++k;
        if (k - from > kMaxKeyChars) return refuse(from, long_key());
      } else {
        while (k < n && kBytes.plain[static_cast<unsigned char>(text_[k])]) ++k;
      }
      if (k < n && !token(k)) return false;
    }
    return true;
  }

 private:
  /// The byte at `k` outside strings and comments, and what it opens (`k`
  /// is left at the last byte of it).
  bool token(std::size_t& k) {
    switch (text_[k]) {
      case '\n': new_line(k); return true;
      case '#': {
        const std::size_t end = text_.find('\n', k);
        k = (end == std::string_view::npos ? text_.size() : end) - 1;
        return true;
      }
      case '"':
      case '\'': return string(k);
      case '=':
        if (key_ && !header_) key_ = false;
        dots_ = 0;
        return true;
      case '.':
        if (key_ && ++dots_ >= kMaxKeyParts)
          return refuse(k, "a key of more than " + std::to_string(kMaxKeyParts) +
                               " parts: dotted keys and table headers nest no deeper in a "
                               "problem file");
        return true;
      case '[':
        if (key_ && open_.empty() && !header_) return table_header(k);
        if (!key_) return open(k, '[');
        return true;
      case '{':
        if (!key_) return open(k, '{');
        return true;
      case ']':
        if (header_) {
          header_ = false;
          dots_ = 0;
          if (k + 1 < text_.size() && text_[k + 1] == ']') ++k;
        } else if (!open_.empty() && open_.back() == '[') {
          open_.pop_back();
        }
        return true;
      case '}':
        if (!open_.empty() && open_.back() == '{') {
          open_.pop_back();
          key_ = false;
        }
        return true;
      case ',':
        if (!open_.empty()) key_ = open_.back() == '{';
        dots_ = 0;
        return true;
      default:
        if (static_cast<unsigned char>(text_[k]) >= 0x80)
          return refuse(k, "TOML syntax: a character beyond ASCII outside a string or a comment");
        return true;
    }
  }

  /// The line end at `k`: outside an array or an inline table, a key comes
  /// next.
  void new_line(std::size_t k) {
    count_line(k);
    if (open_.empty()) {
      key_ = true;
      header_ = false;
      dots_ = 0;
    }
  }

  void count_line(std::size_t k) {
    ++line_;
    line_start_ = k + 1;
  }

  /// An array or an inline table opened at `k`.
  bool open(std::size_t k, char bracket) {
    if (open_.size() >= static_cast<std::size_t>(kMaxNesting))
      return refuse(k, "arrays and inline tables nested more than " + std::to_string(kMaxNesting) +
                           " deep, deeper than a problem file needs");
    open_.push_back(bracket);
    key_ = bracket == '{';
    dots_ = 0;
    return true;
  }

  /// [key] or [[key]] at `k`: the parser takes a key after the brackets
  /// for granted.
  bool table_header(std::size_t& k) {
    header_ = true;
    dots_ = 0;
    if (k + 1 < text_.size() && text_[k + 1] == '[') ++k;
    std::size_t m = k + 1;
    while (m < text_.size() && (text_[m] == ' ' || text_[m] == '\t')) ++m;
    const char n = m < text_.size() ? text_[m] : '\n';
    if (bare_key_character(n) || n == '"' || n == '\'' || n == '[' || n == ']' || n == '+' ||
        n == '.')
      return true;
    return refuse(m, "TOML syntax: a table header needs a key after its brackets");
  }

  /// The string whose opening quote is at `k`, to its closing quote (`k` is
  /// left there) or to the line end that cuts a one-line string short.
  /// The delimiters as the parser reads them: three to five quotes close a
  /// multi-line string, the last two of five belonging to it.
  bool string(std::size_t& k) {
    const Place open = place(k);
    const char quote = text_[k];
    const bool multi_line = text_.substr(k, 3) == std::string(3, quote);
    const bool key = key_;
    const std::size_t max = key ? kMaxKeyChars : kMaxStringChars;
    std::size_t chars = 0;
    bool closed = false;
    for (k += multi_line ? 3 : 1; k < text_.size() && !closed; ++k) {
      const char c = text_[k];
      if (c == quote) {
        std::size_t run = 1;
        while (multi_line && run < 5 && k + run < text_.size() && text_[k + run] == quote) ++run;
        closed = !multi_line || run >= 3;
        chars += closed ? run - (multi_line ? 3 : 1) : run;
        k += run - 1;
      } else if (c == '\n') {
        if (!multi_line) break;  // the parser says what is wrong
        count_line(k);
        ++chars;
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++chars;
        // An escaped character neither closes the string nor escapes the next.
        if (c == '\\' && quote == '"' && k + 1 < text_.size() && text_[k + 1] != '\n') ++k;
      }
      if (chars > max) {
        found_.push_back({open, true,
                          key ? long_key()
                              : "a string of more than " + std::to_string(max) +
                                    " characters, longer than a problem file needs"});
        return false;
      }
    }
    --k;  // at the closing quote, or before the line end
    return true;
  }

  static std::string long_key() {
    return "a key of more than " + std::to_string(kMaxKeyChars) +
           " characters, longer than a problem file needs";
  }

  /// The place of the byte at `k`, on the line being read.
  Place place(std::size_t k) const {
    int column = 1;
    for (std::size_t m = line_start_; m < k; ++m)
      column += (static_cast<unsigned char>(text_[m]) & 0xC0) != 0x80;
    return {line_, column};
  }

  bool refuse(std::size_t k, std::string why) {
    found_.push_back({place(k), true, std::move(why)});
    return false;
  }

  std::string_view text_;
  std::vector<FileFinding>& found_;
  long line_ = 1;
  std::size_t line_start_ = 0;
  bool key_ = true;      ///< a key comes next, else a value
  bool header_ = false;  ///< inside the brackets of a table header
  int dots_ = 0;         ///< the dots of the key being read
  std::string open_;     ///< the arrays and inline tables open
};

}  // namespace

bool ByteScreen::refuse(Place at, std::string why) {
  refusal_ = {at, true, std::move(why)};
  return false;
}

bool ByteScreen::end_character() {
  const int n = need_;
  have_ = need_ = 0;
  if (utf8_length({pending_, static_cast<std::size_t>(n)}) != n)
    return refuse(next_, not_utf8(pending_[0]));
  if (!opens_text_ || utf8_decode(pending_, n) != 0xFEFF) ++next_.column;
  return true;
}

bool ByteScreen::feed(std::string_view block) {
  if (refused()) return false;
  const std::size_t room = kMaxFileBytes - bytes_;
  const std::string_view within = block.substr(0, room);
  for (std::size_t k = 0; k < within.size(); ++k) {
    if (!need_ && !cr_) {  // runs of printable ASCII, nearly all of a problem file, at once
      const std::size_t from = k;
      while (k < within.size() && printable_ascii(within[k])) ++k;
      next_.column += static_cast<int>(k - from);
      if (k == within.size()) break;
    }
    const char ch = within[k];
    const unsigned char b = static_cast<unsigned char>(ch);
    if (need_) {
      pending_[have_++] = ch;
      if (have_ == need_ && !end_character()) return false;
      continue;
    }
    if (cr_ && b != '\n') return refuse(next_, control_character('\r'));
    if (b == '\n') {
      ++next_.line;
      next_.column = 1;
      cr_ = false;
    } else if (b == '\r') {
      cr_ = true;  // its column is counted with its LF's line end
    } else if (b < 0x80) {
      return refuse(next_, control_character(b));
    } else {
      need_ = lead_length(b);
      if (!need_) return refuse(next_, not_utf8(ch));
      pending_[0] = ch;
      have_ = 1;
      opens_text_ = bytes_ + k == 0;
    }
  }
  bytes_ += within.size();
  if (block.size() > room)
    return refuse(next_, "the file is larger than " + std::to_string(kMaxFileBytes >> 20) +
                             " MiB, the most a problem file may be");
  return true;
}

bool ByteScreen::finish() {
  if (refused()) return false;
  if (need_) return refuse(next_, "TOML syntax: the text ends inside a UTF-8 character");
  if (cr_) return refuse(next_, control_character('\r'));
  return true;
}

std::string_view without_byte_order_mark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

bool screen_syntax(std::string_view text, std::vector<FileFinding>& found) {
  return Syntax(text, found).run();
}

}  // namespace pilefoot
