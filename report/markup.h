#ifndef PILEFOOT_REPORT_MARKUP_H_
#define PILEFOOT_REPORT_MARKUP_H_

// A small writer of HTML and SVG: elements with attributes and text, every
// text escaped, so that nothing from a deck (a title holding <, & or quotes,
// or any byte at all) can change the page's structure.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace pilefoot {

/// Text for an element or an attribute value: & < > " ' as references,
/// control bytes as U+FFFD, bytes of 128 and above as the Latin-1 characters
/// they are on a card.
std::string escaped(std::string_view text);

using Attributes = std::initializer_list<std::pair<std::string_view, std::string>>;

class Markup {
 public:
  explicit Markup(std::string& out) : out_(out) {}

  /// <tag a="v" ...>
  Markup& open(std::string_view tag, Attributes attributes = {});
  /// </tag>
  Markup& close(std::string_view tag);
  /// <tag a="v" .../>
  Markup& empty(std::string_view tag, Attributes attributes = {});
  /// <tag ...>text</tag>
  Markup& element(std::string_view tag, std::string_view text, Attributes attributes = {});
  /// Escaped text.
  Markup& text(std::string_view text);
  /// Markup written by the program itself, as it stands.
  Markup& raw(std::string_view markup);

 private:
  void start(std::string_view tag, Attributes attributes);
  std::string& out_;
};

/// Text as a quoted CSS string, for a style the page writes itself: quotes,
/// backslashes, < and > and every character past ASCII as its code point
/// escaped, so that nothing can end the string or the style; bytes as
/// escaped() reads them (UTF-8, else Latin-1, controls as U+FFFD).
std::string css_string(std::string_view text);

/// A number for an attribute of SVG geometry: fixed, two decimals.
std::string coordinate(double v);

}  // namespace pilefoot

#endif  // PILEFOOT_REPORT_MARKUP_H_
