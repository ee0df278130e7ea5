#include "report/markup.h"

#include <charconv>

#include <algorithm>

#include <cmath>
#include <cstdio>

namespace pilefoot {

namespace {

/// The length of the UTF-8 sequence at `k` that is whole and shortest, or 0.
std::size_t utf8_length(std::string_view t, std::size_t k) {
  const auto c = static_cast<unsigned char>(t[k]);
  const std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
  if (!n || k + n > t.size()) return 0;
  unsigned cp = c & (0x7F >> n);
  for (std::size_t m = 1; m < n; ++m) {
    const auto b = static_cast<unsigned char>(t[k + m]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (b & 0x3F);
  }
  if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && cp < 0x10000) ||
      cp > 0x10FFFF)
    return 0;
  return n;
}

}  // namespace

std::string css_string(std::string_view text) {
  std::string out = "\"";
  char b[16];
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto c = static_cast<unsigned char>(text[k]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '<' && c != '>') {
      out += static_cast<char>(c);
      continue;
    }
    unsigned cp = c;
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xA0)) cp = 0xFFFD;
    if (c >= 0x80)
      if (const std::size_t n = utf8_length(text, k)) {
        cp = c & (0x7F >> n);
        for (std::size_t m = 1; m < n; ++m)
          cp = cp << 6 | (static_cast<unsigned char>(text[k + m]) & 0x3F);
        k += n - 1;
      }
    std::snprintf(b, sizeof b, "\\%X ", cp);
    out += b;
  }
  return out + "\"";
}

namespace {

/// `text` escaped, onto the end of `out`.
void append_escaped(std::string& out, std::string_view text) {
  // Most text needs nothing escaped: taken whole.
  const auto plain = [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c >= 0x20 && c < 0x7f && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
  };
  if (std::all_of(text.begin(), text.end(), plain)) {
    out += text;
    return;
  }
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char ch = text[k];
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += "&#xFFFD;";
        } else if (c >= 0x80) {
          // UTF-8 as it is; any other byte as its Latin-1 character, but
          // the C1 controls, which no page may hold, as a replacement.
          if (const std::size_t n = utf8_length(text, k)) {
            out.append(text.substr(k, n));
            k += n - 1;
          } else if (c >= 0xA0) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
          } else {
            out += "&#xFFFD;";
          }
        } else {
          out += ch;
        }
    }
  }
}

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_escaped(out, text);
  return out;
}

void Markup::start(std::string_view tag, Attributes attributes) {
  out_ += '<';
  out_ += tag;
  for (const auto& [name, value] : attributes) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    append_escaped(out_, value);
    out_ += '"';
  }
}

Markup& Markup::open(std::string_view tag, Attributes attributes) {
  start(tag, attributes);
  out_ += '>';
  return *this;
}

Markup& Markup::close(std::string_view tag) {
  out_ += "</";
  out_ += tag;
  out_ += ">\n";
  return *this;
}

Markup& Markup::empty(std::string_view tag, Attributes attributes) {
  start(tag, attributes);
  out_ += "/>";
  return *this;
}

Markup& Markup::element(std::string_view tag, std::string_view text, Attributes attributes) {
  open(tag, attributes);
  out_ += escaped(text);
  return close(tag);
}

Markup& Markup::text(std::string_view text) {
  out_ += escaped(text);
  return *this;
}

Markup& Markup::raw(std::string_view markup) {
  out_ += markup;
  return *this;
}

std::string coordinate(double v) {
  if (!std::isfinite(v)) return "0";
  char b[64];
  // Two decimals, or the exponent form for a magnitude two decimals would
  // write in more digits than a double holds: never cut.
  // (to_chars with a precision writes as printf does: "%.2f", "%.9e".)
  const auto r = std::fabs(v) < 1e15
                     ? std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 2)
                     : std::to_chars(b, b + sizeof b, v, std::chars_format::scientific, 9);
  return std::string(b, r.ptr);
}

}  // namespace pilefoot
