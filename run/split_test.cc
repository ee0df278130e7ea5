#include "run/split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace pilefoot {
namespace {

/// The parts of `deck`, all of them, and how the splitter ended.
struct Cut {
  std::vector<Part> parts;
  Splitter::Result end;
  std::string pending;
};

Cut cut_deck(std::string deck) {
  Cut c;
  std::FILE* f = fmemopen(deck.data(), deck.size(), "rb");
  if (deck.empty()) f = std::fopen("/dev/null", "rb");
  EXPECT_NE(f, nullptr);
  Splitter s(f);
  for (;;) {
    Part p;
    c.end = s.next(p);
    if (c.end != Splitter::Result::kPart) break;
    c.parts.push_back(p);
  }
  c.pending = s.pending();
  std::fclose(f);
  return c;
}

/// Every part holds whole problems in deck order, with the problems and
/// parts before it, the deck's last bytes in the last.
void expect_sound(const std::string& deck, const Cut& c) {
  std::string joined;
  int problems_before = 0;
  for (std::size_t k = 0; k < c.parts.size(); ++k) {
    const Part& p = c.parts[k];
    EXPECT_EQ(p.sequence, static_cast<int>(k));
    if (k > 0) {
      EXPECT_EQ(p.bytes.substr(0, 1), "*") << "part " << k;
    }
    EXPECT_EQ(p.index, problems_before) << "part " << k;
    // A part begins a problem at its first line and at every "*" line after.
    for (std::size_t at = 0; (at = p.bytes.find("\n*", at)) != std::string_view::npos; ++at)
      ++problems_before;
    ++problems_before;
    EXPECT_EQ(p.last, k + 1 == c.parts.size() && c.end == Splitter::Result::kEnd);
    joined += p.bytes;
  }
  EXPECT_EQ(joined + c.pending, deck);
}

std::string problems(int n, int cards, const char* end = "\n") {
  std::string d;
  for (int k = 0; k < n; ++k) {
    d += "*K47" + std::to_string(k) + "\n";
    for (int c = 0; c < cards; ++c) d += "1   10.    2.\n";
  }
  d.pop_back();
  return d + end;
}

TEST(Splitter, PartsEndBeforeProblemCardsBoundedByProblems) {
  const struct {
    std::string deck;
    std::vector<int> part_problems;  ///< problems of each part
  } cases[] = {
      {"", {}},
      {"*K47 1\n", {1}},
      {problems(1, 3, ""), {1}},  // no LF at the end
      {problems(kPartProblems, 2), {kPartProblems}},
      {problems(kPartProblems + 1, 2), {kPartProblems, 1}},
      {problems(40, 0), {kPartProblems, kPartProblems, 8}},
      {"card before\n" + problems(3, 1), {3}},    // the first line begins the part
      {"*K47 1 A*B\n1  * *\n**\n*K47 2\n", {3}},  // '*' within lines, "**" begins one
  };
  for (const auto& c : cases) {
    const Cut cut = cut_deck(c.deck);
    EXPECT_EQ(cut.end, Splitter::Result::kEnd);
    ASSERT_EQ(cut.parts.size(), c.part_problems.size()) << c.deck;
    int before = 0;
    for (std::size_t k = 0; k < cut.parts.size(); ++k) {
      EXPECT_EQ(cut.parts[k].index, before);
      before += c.part_problems[k];
    }
    expect_sound(c.deck, cut);
  }
}

/// Many chunks' worth of problems of every size: parts of about kPartSize,
/// cut the same wherever the chunks end.
TEST(Splitter, ALongDeckAcrossChunks) {
  std::mt19937 rng(7);
  std::string deck;
  for (int k = 0; deck.size() < 3 * kDeckChunk + 12345; ++k)
    deck += problems(1, static_cast<int>(rng() % 400));
  const Cut cut = cut_deck(deck);
  EXPECT_EQ(cut.end, Splitter::Result::kEnd);
  expect_sound(deck, cut);
  for (const Part& p : cut.parts) {
    EXPECT_LT(p.bytes.size(), kPartSize + 400 * 15 + 16);
    EXPECT_NE(p.chunk, nullptr);
  }
}

/// A part past kMaxPart stops the split; what was read and not handed out
/// is pending, whole.
TEST(Splitter, APartTooLongStops) {
  const std::string deck =
      problems(2, 1) + problems(1, (kMaxPart + kDeckChunk) / 14) + problems(2, 1);
  const Cut cut = cut_deck(deck);
  EXPECT_EQ(cut.end, Splitter::Result::kStop);
  ASSERT_EQ(cut.parts.size(), 0u);  // the first part is the long one's too
  EXPECT_FALSE(cut.pending.empty());
  EXPECT_EQ(deck.substr(0, cut.pending.size()), cut.pending);
}

}  // namespace
}  // namespace pilefoot
