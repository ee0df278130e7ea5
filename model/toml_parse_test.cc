/*
 * Runs texts through parse_toml() and ByteScreen and compares what they refuse, written as line,
 * column and message, with the string expected, which is "" for an accepted text. refusals()
 * covers a whole parse and can hand back the tree, whose values some tests then read; screened()
 * feeds the screen alone, in blocks of a chosen size. Many cases sit on either side of a limit.
 * Messages are mostly compared word for word, so rewording one means changing it here too.
 */
#include "model/toml_parse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/toml_screen.h"

namespace pilefoot {
namespace {

/// What parse_toml refuses, as "LINE:COLUMN: message" lines; "" when it
/// parses.
std::string refusals(std::string_view text, toml::table* out = nullptr) {
  toml::table doc;
  std::vector<FileFinding> found;
  parse_toml(text, doc, found);
  std::string s;
  for (const FileFinding& f : found)
    s += std::to_string(f.at.line) + ":" + std::to_string(f.at.column) + ": " + f.message + "\n";
  // The tree is handed over after a refusal too, so callers check for "" before they read from it.
  if (out) *out = std::move(doc);
  return s;
}

// The size of the code point picks the number of bytes: U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29,
// the bytes C3 A9, and U+F0000 becomes F3 B0 80 80. A surrogate would come out as three bytes that
// are not UTF-8, so callers pass none.
std::string utf8(char32_t c) {
  std::string s;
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
  return s;
}

// Joins that many parts with dots: 3 gives a.a.a, and 168000 gives a key of 335999 bytes.
std::string long_dotted_key(int parts) {
  std::string key = "a";
  for (int k = 1; k < parts; ++k) key += ".a";
  return key;
}

const std::string kDeepKey =
    ": a key of more than 8 parts: dotted keys and table headers nest no deeper in a problem "
    "file\n";
const std::string kDeepValue =
    ": arrays and inline tables nested more than 8 deep, deeper than a problem file needs\n";

TEST(TomlParse, NestingBeyondAProblemFileIsRefusedAtItsPlace) {
  // A key is refused at the dot before its ninth part: in a.b.c.d.e.f.g.h.i that dot is at column
  // 16, and a header's bracket moves it to 17. Brackets and braces share one count, so arrays and
  // inline tables in turn are refused at the ninth opener, at column 29 in the case below.
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"a.b.c.d.e.f.g.h = 1\n", ""},
      {"a.b.c.d.e.f.g.h.i = 1\n", "1:16" + kDeepKey},
      {"[a.b.c.d.e.f.g.h.i]\n", "1:17" + kDeepKey},
      {"[[a . b.'c'.\"d\".e.f.g.h . i]]\n", "1:25" + kDeepKey},
      {"x = { y = 1, a.b.c.d.e.f.g.h.i = 1 }\n", "1:29" + kDeepKey},
      // Dots in values, strings, quoted keys and comments are no parts.
      {"x = [1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5]\nd = 1979-05-27T07:32:00.5\n", ""},
      {"\"a.b.c.d.e.f.g.h.i\" = 'a.b.c.d.e.f.g.h.i' # a.b.c.d.e.f.g.h.i\n", ""},
      {"x = [[[[[[[[1]]]]]]]]\n", ""},
      {"x = [[[[[[[[[1]]]]]]]]]\n", "1:13" + kDeepValue},
      {"x = [{a = [{b = [{c = [{}]}]}]}]\n", ""},
      {"x = [{a = [{b = [{c = [{d = [1]}]}]}]}]\n", "1:29" + kDeepValue},
      // A line opening with a bracket inside an array is no table header.
      {"x = [\n  [1, 2],\n  [[3]],\n]\n", ""},
      // The key that overflowed the parser's stack.
      {long_dotted_key(168000) + " = 1\n", "1:16" + kDeepKey},
  };
  for (const auto& c : cases) EXPECT_EQ(refusals(c.text), c.expected) << c.text.substr(0, 80);
}

TEST(TomlParse, KeysStringsAndProblemsWithinTheirLimits) {
  const std::string k128(128, 'k'), s1024(1024, 's');
  const std::string long_key =
      ": a key of more than 128 characters, longer than a problem file needs\n";
  const std::string long_string =
      ": a string of more than 1024 characters, longer than a problem file needs\n";
  // Of five closing quotes two belong to the string: 1022 characters and those two make 1024,
  // which fits, while 1023 and two make 1025, which does not. The repeated key is reported at its
  // value, column 132.
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {k128 + " = '" + s1024 + "'\n[t." + k128 + ".\"" + k128 + "\"]\n", ""},
      {"x = 1\n" + k128 + "k = 1\n", "2:1" + long_key},
      {"[a.'" + k128 + "k']\n", "1:4" + long_key},
      {"x = { \"" + k128 + "k\" = 1 }\n", "1:7" + long_key},
      // A key the parser's message quotes is cut after 64 characters.
      {k128 + " = 1\n" + k128 + " = 2\n",
       "2:132: TOML syntax: Error while parsing key-value pair: cannot redefine existing integer "
       "'" +
           k128.substr(64) + "…'\n"},
      {"x = \"" + s1024 + "s\"\n", "1:5" + long_string},
      {"x = ['''\n" + s1024 + "''']\n", "1:6" + long_string},  // its line end counts
      {"x = \"\"\"\n\n" + s1024 + "\"\"\"\n", "1:5" + long_string},
      // Five quotes close a multi-line string, the first two its own.
      {"x = \"\"\"" + s1024.substr(2) + "\"\"\"\"\"\n", ""},
      {"x = \"\"\"" + s1024.substr(1) + "\"\"\"\"\"\n", "1:5" + long_string},
  };
  for (const auto& c : cases) EXPECT_EQ(refusals(c.text), c.expected) << c.text.substr(0, 80);

  std::string problems;
  // One header a line, so the k-th problem stands on line k and the first one too many on line
  // kMaxProblems + 1.
  for (std::size_t k = 0; k < kMaxProblems; ++k) problems += "[[problem]]\n";
  EXPECT_EQ(refusals(problems), "");
  EXPECT_EQ(refusals(problems + "[[problem]]\n"),
            std::to_string(kMaxProblems + 1) +
                ":1: more than 10000 problems, the most a problem file may hold\n");
}

/// Every character the parser cannot classify, where it asks of it (after a
/// line-ending backslash, around the parts of a key it records), and in
/// every kind of string and comment, reads as the file writes it.
TEST(TomlParse, CharactersTheParserCannotClassifyReadAsWritten) {
  int tried = 0;
  // The ranges of unclassifiable() end below U+10000, so the loop can too. It stops at the first
  // character that fails.
  for (char32_t c = 0x80; c < 0x10000 && !HasFailure(); ++c) {
    if (!unclassifiable(c)) continue;
    ++tried;
    const std::string u = utf8(c);
    // In a, the backslash joins the lines, and the parser must ask whether the character is
    // whitespace to know where to stop skipping. In b, it skips blanks and an empty line as well,
    // and a second backslash swallows the last line end, which leaves just the two characters.
    const std::string text = "a = \"\"\"\\\n" + u + "\"\"\"\n" +                //
                             "b = \"\"\"\\  \n\n  " + u + u + "\\\n\"\"\"\n" +  //
                             "c = '" + u + "'\nd = '''" + u + "'''\ne = \"" + u + "\"  # " + u +
                             "\n\"" + u + "\" = 1\nf = { '" + u + "' = 2 }\n[g.\"" + u + "\"]\n";
    toml::table doc;
    ASSERT_EQ(refusals(text, &doc), "") << text;
    for (const char* key : {"a", "c", "d", "e"})
      EXPECT_EQ(doc[key].value_or(std::string()), u) << key << " " << text;
    EXPECT_EQ(doc["b"].value_or(std::string()), u + u) << text;
    EXPECT_EQ(doc[u].value_or(0), 1) << text;
    EXPECT_EQ(doc["f"][u].value_or(0), 2) << text;
    EXPECT_TRUE(doc["g"][u].is_table()) << text;
  }
  // The sizes of the three ranges: U+00A1 to U+0499 holds 1017, U+2C5E to U+3057 holds 1018 less
  // U+3000, and U+FB26 to U+FEFE holds 985. A range that gains or loses a character shows up here.
  EXPECT_EQ(tried, 1017 + 1017 + 985);
}

/// Where TOML refuses such a character the parser asks of it too (right
/// after a backslash; scanning a value that runs into a quote): refused,
/// and the message shows the character.
TEST(TomlParse, CharactersTheParserCannotClassifyRefusedWhereTomlRefusesThem) {
  for (char32_t c = 0x80; c < 0x10000 && !HasFailure(); ++c) {
    if (!unclassifiable(c)) continue;
    const std::string u = utf8(c);
    EXPECT_EQ(
        refusals("x = \"\"\"\\" + u + "\"\"\"\n"),
        "1:9: TOML syntax: Error while parsing string: unknown escape sequence '\\" + u + "'\n");
    for (const std::string& text :
         {"x = \"\"\"\\ " + u + "\"\"\"\n", "x = \"\\" + u + "\"\n", "x = 1\"" + u + "\"\n",
          "x = true'" + u + "'\n", "x = 1979-05-27\"\"\"" + u + "\"\"\"\n",
          "x = [1.5\"" + u + "\"]\n"})
      EXPECT_TRUE(refusals(text).starts_with("1:")) << text;
  }
}

/// The other characters may be asked about: their answers are the parser's
/// own (under the sanitizers, a character the set missed stops the test).
TEST(TomlParse, EveryOtherCharacterIsOneTheParserCanClassify) {
  int spaces = 0;
  // Surrogates are left out, being no characters. The function called is internal to toml++, so a
  // new version of the library can change this count or the function itself.
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c)
    if (!unclassifiable(c) && (c < 0xD800 || c > 0xDFFF)) spaces += toml::impl::is_whitespace(c);
  EXPECT_EQ(spaces, 23);  // U+0085, U+00A0, U+1680, U+180E, U+2000-U+200B, U+2028, ...
}

TEST(TomlParse, NoStandInIsTakenForACharacterOfTheFile) {
  // U+F0000 and U+F0001 are the stand-ins the parse would take first.
  const std::string first = utf8(0xF0000), second = utf8(0xF0001);
  toml::table doc;
  ASSERT_EQ(refusals("t = \"" + first + "\\U000F0001\xC3\xA9\xD0\x96\"\n\"\xC3\xA9\" = 1\n" +
                         "\"\xC3\xA8\" = 2\n\"" + first + "\" = 3\n",
                     &doc),
            "");
  EXPECT_EQ(doc["t"].value_or(std::string()), first + second + "\xC3\xA9\xD0\x96");
  EXPECT_EQ(doc["\xC3\xA9"].value_or(0), 1);
  EXPECT_EQ(doc["\xC3\xA8"].value_or(0), 2);
  EXPECT_EQ(doc[first].value_or(0), 3);
  EXPECT_EQ(doc.size(), 4u);
}

/// The screen's columns and the parser's count characters, not bytes, and
/// a byte-order mark takes none.
TEST(TomlParse, ColumnsCountCharactersAndNoByteOrderMark) {
  // In the first case the refused character is the ninth on its line, though its first byte is the
  // tenth.
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"t = \"\xC3\xA9\" \xC3\xA9\n",
       "1:9: TOML syntax: a character beyond ASCII outside a string or a comment\n"},
      {"t = '\xE2\x80\xA6\xE2\x80\xA6' x\n",
       "1:10: TOML syntax: Error while parsing key-value pair: expected a comment or whitespace, "
       "saw 'x'\n"},
      {"t = \"\xC3\xA9\x01\"\n",
       "1:7: TOML syntax: control character 0x01 (write it as an escape inside a string)\n"},
      {"x = { \"\xC3\xA9\" = 1, a.b.c.d.e.f.g.h.i = 2 }\n", "1:31" + kDeepKey},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusals(c.text), c.expected) << c.text;
    EXPECT_EQ(refusals("\xEF\xBB\xBF" + c.text), c.expected) << c.text;
  }
}

TEST(TomlParse, FloatsReadToTheNearestDouble) {
  toml::table doc;
  // The ends of the range of double are here: d is its largest value, e rounds to the smallest
  // above zero, and g is the smallest normal one. The comparisons below allow no tolerance, so a
  // detour through float would already show in a.
  ASSERT_EQ(refusals("a = 0.1\nb = 1e-45\nc = 3.4028235e38\nd = 1.7976931348623157e308\n"
                     "e = 4.9e-324\nf = -1_000.125\ng = 2.2250738585072014E-308\n",
                     &doc),
            "");
  EXPECT_EQ(doc["a"].value_or(0.0), 0.1);
  EXPECT_EQ(doc["b"].value_or(0.0), 1e-45);
  EXPECT_EQ(doc["c"].value_or(0.0), 3.4028235e38);
  EXPECT_EQ(doc["d"].value_or(0.0), 1.7976931348623157e308);
  EXPECT_EQ(doc["e"].value_or(0.0), 4.9e-324);
  EXPECT_EQ(doc["f"].value_or(0.0), -1000.125);
  EXPECT_EQ(doc["g"].value_or(0.0), 2.2250738585072014E-308);
}

/// `bytes` screened in blocks of `block` bytes.
std::string screened(std::string_view bytes, std::size_t block) {
  ByteScreen s;
  // The block must be larger than 0 or the loop would not advance; substr() cuts the last one
  // short.
  for (std::size_t k = 0; k < bytes.size(); k += block)
    if (!s.feed(bytes.substr(k, block))) break;
  // Some refusals can come only here: a carriage return or half a character at the very end cannot
  // be judged until it is known that no bytes follow.
  if (s.finish()) return "";
  const FileFinding& f = s.refusal();
  return std::to_string(f.at.line) + ":" + std::to_string(f.at.column) + ": " + f.message;
}

TEST(ByteScreen, RefusesTheFirstBadByteAtItsPlace) {
  using namespace std::string_literals;
  const std::string control = ": TOML syntax: control character ";
  const std::string escape = " (write it as an escape inside a string)";
  const std::string not_utf8 = " that are not UTF-8 (a problem file is UTF-8 text)";
  // The s suffix keeps the zero bytes, at which a plain literal would end when made a string.
  // Bytes that are not UTF-8 are reported at the first byte of the character they would form.
  const struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"\xEF\xBB\xBFx = 1\r\n\tt = '\xC3\xA9\xF0\x9F\x8C\x89'\n", ""},
      {"x = 1\n\0\0\0"s, "2:1" + control + "0x00" + escape},
      {"t = '\xC3\xA9\x1b'", "1:7" + control + "0x1B" + escape},
      {"\xEF\xBB\xBF\x7f", "1:1" + control + "0x7F" + escape},
      {"a\rb", "1:2" + control + "0x0D" + escape},
      {"a\r", "1:2" + control + "0x0D" + escape},
      {"t = '\xFF'", "1:6: TOML syntax: bytes from 0xFF" + not_utf8},
      {"\xC3(", "1:1: TOML syntax: bytes from 0xC3" + not_utf8},
      {"\xC0\xAF", "1:1: TOML syntax: bytes from 0xC0" + not_utf8},          // overlong
      {"\xE0\x80\xAF", "1:1: TOML syntax: bytes from 0xE0" + not_utf8},      // overlong
      {"\xED\xA0\x80", "1:1: TOML syntax: bytes from 0xED" + not_utf8},      // a surrogate
      {"\xF4\x90\x80\x80", "1:1: TOML syntax: bytes from 0xF4" + not_utf8},  // past U+10FFFF
      {"ab\xE2\x80", "1:3: TOML syntax: the text ends inside a UTF-8 character"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(screened(c.bytes, c.bytes.size()), c.expected) << c.expected;
    // One byte at a time splits the byte-order mark, the longer characters and the carriage return
    // from its line feed, so the screen has to carry its state from one call to the next.
    EXPECT_EQ(screened(c.bytes, 1), c.expected) << c.expected;
  }
}

TEST(ByteScreen, RefusesTheByteThatPassesTheSizeLimit) {
  ByteScreen s;
  const std::string line = std::string(1023, ' ') + "\n";
  for (std::size_t k = 0; k < kMaxFileBytes / line.size(); ++k) ASSERT_TRUE(s.feed(line));
  EXPECT_FALSE(s.feed("x"));
  EXPECT_EQ(s.refusal().at.line, static_cast<long>(kMaxFileBytes / line.size() + 1));
  EXPECT_EQ(s.refusal().at.column, 1);
  EXPECT_EQ(s.refusal().message, "the file is larger than 16 MiB, the most a problem file may be");
}

}  // namespace
}  // namespace pilefoot
