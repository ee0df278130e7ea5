#include "recio/card_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace pilefoot {
namespace {

/// The cards of `bytes`, each without its trailing blank padding.
std::vector<std::string> cards(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  CardReader r(f);
  std::vector<std::string> out;
  while (r.next() == CardReader::Status::kCard) {
    std::string c(r.card());
    EXPECT_EQ(c.size(), 80u);
    c.erase(c.find_last_not_of(' ') + 1);
    out.push_back(c);
    EXPECT_EQ(r.line(), static_cast<long>(out.size()));
  }
  std::fclose(f);
  return out;
}

using V = std::vector<std::string>;

TEST(CardReader, LineEnds) {
  EXPECT_EQ(cards(""), V{});
  EXPECT_EQ(cards("A\nB\r\nC"), (V{"A", "B", "C"}));
  EXPECT_EQ(cards("\n\n"), (V{"", ""}));
  EXPECT_EQ(cards("A\r\r\n"), (V{"A\r"}));      // only one CR belongs to the line end
  EXPECT_EQ(cards("A\rB\rC"), (V{"A\rB\rC"}));  // CR alone is an ordinary byte
  EXPECT_EQ(cards("A\nB\r"), (V{"A", "B\r"}));  // no LF: the last CR is the card's
  EXPECT_EQ(cards("\r"), (V{"\r"}));
  EXPECT_EQ(cards(std::string("A\0B\xff\n", 5)), (V{std::string("A\0B\xff", 4)}));
}

TEST(CardReader, KeepsEightyColumnsOfAnyLine) {
  const std::string longline = std::string(79, 'a') + "bc" + std::string(1 << 20, 'z');
  const V got = cards(longline + "\r\nnext\n" + std::string(200000, 'q'));
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], std::string(79, 'a') + "b");
  EXPECT_EQ(got[1], "next");
  EXPECT_EQ(got[2], std::string(80, 'q'));
}

TEST(CardReader, CarriageReturnAtTheBufferBoundary) {
  // The CR before LF is dropped also when a refill of the 64 KiB buffer
  // separates the two, or the line from its start.
  for (std::size_t n = 65524; n <= 65536; ++n) {
    const V got = cards(std::string(n, 'y') + "\nABCD\r\nE");
    ASSERT_EQ(got.size(), 3u) << n;
    EXPECT_EQ(got[1], "ABCD") << n;
    EXPECT_EQ(got[2], "E") << n;
    EXPECT_EQ(cards(std::string(n, 'y') + "\nABC\r").back(), "ABC\r") << n;
  }
}

// Random lines of every length around 80 columns, over bytes that matter to
// the splitting, against the rules read plainly: the card, the length and
// whether text stands past column 80.
TEST(CardReader, RandomLinesAgainstTheRules) {
  std::mt19937 rng(80);
  const char bytes[] = "  ab\r\r\0 \xff";
  std::string deck;
  std::vector<std::string> lines;
  while (deck.size() < 300000) {
    const int n = static_cast<int>(rng() % 100);
    std::string line;
    for (int k = 0; k < n; ++k) line += bytes[rng() % (sizeof bytes - 1)];
    lines.push_back(line);
    deck += line + "\n";
  }
  std::FILE* f = std::tmpfile();
  std::fwrite(deck.data(), 1, deck.size(), f);
  std::rewind(f);
  CardReader r(f);
  for (std::string line : lines) {
    ASSERT_EQ(r.next(), CardReader::Status::kCard);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string card = (line + std::string(80, ' ')).substr(0, 80);
    bool past = false;
    for (std::size_t k = 80; k < line.size(); ++k) past |= line[k] != ' ' && line[k] != '\r';
    ASSERT_EQ(std::string(r.card()), card) << r.line();
    ASSERT_EQ(r.length(), line.size()) << r.line();
    ASSERT_EQ(r.text_past_columns(), past) << r.line();
  }
  EXPECT_EQ(r.next(), CardReader::Status::kEnd);
  std::fclose(f);
}

}  // namespace
}  // namespace pilefoot
