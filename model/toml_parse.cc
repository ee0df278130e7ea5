#include "model/toml_parse.h"

#include <cstdio>
#include <string>

namespace pilefoot {
namespace {

/// What the TOML parser is not given: control characters (TOML allows none
/// but the tab and the line end), characters beyond ASCII outside strings
/// and comments (TOML allows none there either), and table headers without
/// a key.  The parser assumes these away, so they are refused before it.
bool prescreen(std::string_view text, std::vector<FileFinding>& found) {
  long line = 1;
  std::size_t line_start = 0;
  const auto refuse = [&](std::size_t k, const std::string& why) {
    found.push_back({{line, static_cast<int>(k - line_start + 1)}, true, "TOML syntax: " + why});
    return false;
  };
  if (text.starts_with("\xEF\xBB\xBF")) {  // a byte-order mark, which TOML allows
    text.remove_prefix(3);
    line_start = 0;
  }
  char quote = 0;          // the string being read: '"' or '\'', or 0
  bool multiline = false;  // a string of three quotes
  bool comment = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if ((c < 0x20 && c != '\t' && c != '\n' &&
         !(c == '\r' && k + 1 < text.size() && text[k + 1] == '\n')) ||
        c == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", c);
      return refuse(
          k, std::string("control character ") + code + " (write it as an escape inside a string)");
    }
    if (c == '\n') {
      ++line;
      line_start = k + 1;
      comment = false;
      if (quote && !multiline) quote = 0;  // the parser says what is wrong
      continue;
    }
    if (comment) continue;
    if (quote) {
      if (c == '\\' && quote == '"') {
        if (k + 1 < text.size() && text[k + 1] != '\n') ++k;
      } else if (c == static_cast<unsigned char>(quote)) {
        if (!multiline) {
          quote = 0;
        } else if (text.substr(k, 3) == std::string(3, quote)) {
          quote = 0;
          k += 2;
          while (k + 1 < text.size() && text[k + 1] == quote) ++k;  // quotes closing the text
        }
      }
      continue;
    }
    if (c == '#') {
      comment = true;
    } else if (c == '"' || c == '\'') {
      quote = static_cast<char>(c);
      multiline = text.substr(k, 3) == std::string(3, quote);
      if (multiline) k += 2;
    } else if (c >= 0x80) {
      return refuse(k, "a character beyond ASCII outside a string or a comment");
    } else if (c == '[' && text.find_first_not_of(" \t", line_start) == k) {
      std::size_t m = k + 1;
      if (m < text.size() && text[m] == '[') ++m;
      while (m < text.size() && (text[m] == ' ' || text[m] == '\t')) ++m;
      const char n = m < text.size() ? text[m] : '\n';
      const bool key = (n >= 'A' && n <= 'Z') || (n >= 'a' && n <= 'z') || (n >= '0' && n <= '9') ||
                       n == '_' || n == '-' || n == '"' || n == '\'' || n == '[' || n == ']' ||
                       n == '+' || n == '.';
      if (!key) return refuse(m, "a table header needs a key after its brackets");
    }
  }
  return true;
}

}  // namespace

bool parse_toml(std::string_view text, toml::table& doc, std::vector<FileFinding>& found) {
  if (!prescreen(text, found)) return false;
  try {
    doc = toml::parse(text);
  } catch (const toml::parse_error& e) {
    const auto& at = e.source().begin;
    found.push_back({{static_cast<long>(at.line), static_cast<int>(at.column)},
                     true,
                     "TOML syntax: " + std::string(e.description())});
    return false;
  } catch (const TomlFault&) {
    found.push_back({{1, 1}, true, "TOML syntax: the file is not TOML the reader can take"});
    return false;
  }
  return true;
}

}  // namespace pilefoot
