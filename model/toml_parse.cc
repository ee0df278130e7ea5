#include "model/toml_parse.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "model/toml_screen.h"
#include "recio/printable.h"

namespace pilefoot {
namespace {

void append_utf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

/// The value of the escape \UXXXXXXXX at `k`, or 0.
char32_t long_escape(std::string_view text, std::size_t k) {
  if (text.substr(k, 2) != "\\U" || text.size() < k + 10) return 0;
  char32_t v = 0;
  for (std::size_t m = k + 2; m < k + 10; ++m) {
    const char h = text[m];
    const int d = h >= '0' && h <= '9'   ? h - '0'
                  : h >= 'a' && h <= 'f' ? h - 'a' + 10
                  : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                         : -1;
    if (d < 0) return 0;
    v = v << 4 | static_cast<char32_t>(d);
  }
  return v;
}

/// The parser asks whether a character is whitespace in many places: after
/// a line-ending backslash in a multi-line string, scanning a value to its
/// end (past a quote that follows a number), around the parts of a key.  It
/// asks it only of the characters of its text, so it is given none that
/// unclassifiable() names: each is replaced, one character for one (the
/// lines and columns stay the file's), by a stand-in of its own from the
/// planes above U+FFFF, which the parser classifies by a range check,
/// chosen among those the file holds nowhere, not even as an escape.  The
/// strings and keys of the tree, and the parser's messages, then get their
/// characters back, and no stand-in can be mistaken for a character the
/// file holds.
class StandIns {
 public:
  bool empty() const { return back_.empty(); }

  /// `text` (valid UTF-8) with its characters replaced into `out`; nothing
  /// is done when it holds none.  False when no stand-in is left (a file
  /// holding nearly every character there is).
  bool replace(std::string_view text, std::string& out) {
    if (!holds_unclassifiable(text)) return true;
    std::vector<bool> held(0x110000 - 0x10000);
    for_each(text, [&](std::size_t k, char32_t c) {
      if (c == '\\') c = long_escape(text, k);
      if (c >= 0x10000 && c <= 0x10FFFF) held[c - 0x10000] = true;
    });
    std::unordered_map<char32_t, char32_t> stand_in;
    char32_t next = 0xF0000;  // the private use planes first, then the rest
    out.reserve(text.size() + text.size() / 2);
    bool ok = true;
    for_each(text, [&](std::size_t k, char32_t c) {
      if (!unclassifiable(c)) {
        out.append(text, k, utf8_length(text.substr(k)));
        return;
      }
      auto [it, added] = stand_in.try_emplace(c, 0);
      if (added) {
        for (int tries = 0; tries < 0x100000 && (held[next - 0x10000] || (next & 0xFFFE) == 0xFFFE);
             ++tries)
          next = next == 0x10FFFF ? 0x10000 : next + 1;
        ok = ok && !held[next - 0x10000];
        held[next - 0x10000] = true;
        it->second = next;
        back_[next] = c;
      }
      append_utf8(out, it->second);
    });
    return ok;
  }

  /// `s` with the characters the stand-ins stood for.
  std::string restore(std::string_view s) const {
    std::string out;
    for (std::size_t k = 0; k < s.size();) {
      const int n = std::max(1, utf8_length(s.substr(k)));
      const auto it = n == 4 ? back_.find(utf8_decode(s.data() + k, n)) : back_.end();
      if (it != back_.end())
        append_utf8(out, it->second);
      else
        out.append(s, k, n);
      k += n;
    }
    return out;
  }

  /// Every string and key of the tree `t` as the file writes it.
  void restore(toml::table& t) const {
    std::vector<std::string> renamed;
    for (auto&& [key, value] : t) {
      restore(value);
      if (restore(key.str()) != key.str()) renamed.emplace_back(key.str());
    }
    // Two keys of the file are one after the replacement only if they are
    // one in the file: no renamed key meets another.
    for (const std::string& name : renamed) {
      const auto it = t.find(name);
      t.insert(toml::key(restore(name), it->first.source()), std::move(it->second));
      t.erase(it);
    }
  }

 private:
  void restore(toml::node& n) const {
    if (auto* s = n.as_string()) {
      s->get() = restore(s->get());
    } else if (auto* a = n.as_array()) {
      for (toml::node& e : *a) restore(e);
    } else if (auto* t = n.as_table()) {
      restore(*t);
    }
  }

  static bool holds_unclassifiable(std::string_view text) {
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (static_cast<unsigned char>(text[k]) < 0xC2) continue;  // ASCII, a continuation byte
      const int n = utf8_length(text.substr(k));
      if (n > 1 && unclassifiable(utf8_decode(text.data() + k, n))) return true;
    }
    return false;
  }

  /// Calls `f(byte offset, code point)` for each character of `text`.
  template <typename F>
  static void for_each(std::string_view text, F f) {
    for (std::size_t k = 0; k < text.size();) {
      const int n = utf8_length(text.substr(k));
      if (n == 0) return;  // not UTF-8: the screen refuses it first
      f(k, utf8_decode(text.data() + k, n));
      k += n;
    }
  }

  std::unordered_map<char32_t, char32_t> back_;  ///< stand-in -> the file's character
};

/// The parser's message, each text it quotes (a key, what it saw) cut to
/// 64 characters.
std::string cut_quotes(std::string_view s) {
  std::string out;
  std::size_t k = 0;
  for (;;) {
    const std::size_t open = s.find('\'', k);
    const std::size_t close = open == std::string_view::npos ? open : s.find('\'', open + 1);
    if (close == std::string_view::npos) break;
    out.append(s, k, open + 1 - k);
    out += printable(s.substr(open + 1, close - open - 1), 64);
    out += '\'';
    k = close + 1;
  }
  out.append(s, k);
  return out;
}

Place place(const toml::source_position& p) {
  return {static_cast<long>(p.line), static_cast<int>(p.column)};
}

/// At most kMaxProblems problems.
bool few_enough_problems(const toml::table& doc, std::vector<FileFinding>& found) {
  const toml::node* problems = doc.get("problem");
  const toml::array* list = problems ? problems->as_array() : nullptr;
  if (!list || list->size() <= kMaxProblems) return true;
  found.push_back({place(list->get(kMaxProblems)->source().begin), true,
                   "more than " + std::to_string(kMaxProblems) +
                       " problems, the most a problem file may hold"});
  return false;
}

}  // namespace

bool unclassifiable(char32_t c) {
  return (c >= 0xA1 && c <= 0x499) || (c >= 0x2C5E && c <= 0x3057 && c != 0x3000) ||
         (c >= 0xFB26 && c <= 0xFEFE);
}

bool parse_toml(std::string_view text, toml::table& doc, std::vector<FileFinding>& found) {
  ByteScreen bytes;
  if (!bytes.feed(text) || !bytes.finish()) {
    found.push_back(bytes.refusal());
    return false;
  }
  if (!screen_syntax(text, found)) return false;
  StandIns stand_ins;
  std::string replaced;
  if (!stand_ins.replace(text, replaced)) {
    found.push_back({{1, 1}, true, "the file holds nearly every character there is"});
    return false;
  }
  try {
    doc = toml::parse(stand_ins.empty() ? text : std::string_view(replaced));
  } catch (const toml::parse_error& e) {
    found.push_back({place(e.source().begin), true,
                     "TOML syntax: " + cut_quotes(stand_ins.restore(e.description()))});
    return false;
  } catch (const TomlFault&) {
    found.push_back({{1, 1}, true, "TOML syntax: the file is not TOML the reader can take"});
    return false;
  }
  if (!stand_ins.empty()) stand_ins.restore(doc);
  return few_enough_problems(doc, found);
}

}  // namespace pilefoot
