/*
 * Feeds small TOML texts to read_problem_file() and compares the tables it fills, and the findings
 * it reports, with values worked out by hand. small() gives a valid problem with two places for
 * extra lines, and findings_of() turns the findings into one string, so that a test compares line,
 * column and message together. A line added to or taken from small() moves the places the tests
 * expect. The last three tests call nearest_key() and the unit conversions directly, with no file
 * around them.
 */
#include "model/problem_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pilefoot {
namespace {

/// A small valid problem; `extra` lines are added at its end.
std::string small(const std::string& footing_extra = "", const std::string& extra = "") {
  return "[[problem]]\n"        // 1
         "number = \"7\"\n"     // 2
         "title = \"SMALL\"\n"  // 3
         "[problem.footing]\n"  // 4
         "length = 10.0\n"      // 5
         "width = 2\n"          // 6
         "thickness = 0.5\n" +  // 7
         footing_extra +
         "[[problem.column]]\n"
         "x = 5.0\n"
         "[[problem.row]]\n"
         "x = 2.0\n"
         "piles = [-0.5, 0.5]\n"
         "[[problem.row]]\n"
         "x = 8.0\n"
         "piles = [-0.5, 0.5]\n"
         "[problem.dead]\n"
         "P = [1000]\n" +
         extra;
}

// One line a finding, in the order the reader returns them; a text without findings gives "". The
// tables read are dropped here, so a test that needs them calls read_problem_file() itself.
std::string findings_of(const std::string& text) {
  ProblemFile f;
  std::string s;
  for (const FileFinding& x : read_problem_file(text, f))
    s += std::to_string(x.at.line) + ":" + std::to_string(x.at.column) + ": " +
         (x.error ? "error: " : "warning: ") + x.message + "\n";
  return s;
}

TEST(ProblemFile, FillsTheTablesAsTheCardsWould) {
  ProblemFile f;
  ASSERT_EQ(findings_of(small()), "");
  read_problem_file(small("", "[[problem.live]]\nP = [5]\nHX = [-1.5]\n"), f);
  ASSERT_EQ(f.problems.size(), 1u);
  const Problem& p = f.problems[0].problem;
  // Text is padded with blanks as on a card: the one character 7 fills out to four, and SMALL
  // spreads over TITLE[1] and TITLE[2], eight characters together.
  EXPECT_EQ(std::string(view(p.PROBNO)), "7   ");
  EXPECT_EQ(std::string(view(p.TITLE[1])) + std::string(view(p.TITLE[2])), "SMALL   ");
  EXPECT_EQ(p.FLEN, 10.0f);
  EXPECT_EQ(p.FWID, 2.0f);
  EXPECT_EQ(p.NCOL, 1);
  EXPECT_EQ(p.XCOL[1], 5.0f);
  // The deck's tables count from 1 and the entry after the last column holds the end marker, so
  // one column puts it at XCOL[2]. The live-load sets count from 0, the columns within them from
  // 1.
  EXPECT_EQ(p.XCOL[2], kEndMarker);
  EXPECT_EQ(p.NROW, 2);
  EXPECT_EQ(p.NPILE[2], 2);
  EXPECT_EQ(p.YPILE[2][1], -0.5f);
  EXPECT_EQ(p.DL.P[1], 1000.0f);
  EXPECT_EQ(p.NLL, 1);
  EXPECT_EQ(f.problems[0].LL[0].HX[1], -1.5f);
  const Sources& at = f.problems[0].sources;
  EXPECT_EQ(at.place(FieldId::kRowX, 2).line, 14);
  EXPECT_EQ(at.place(FieldId::kPileY, 2, 2).line, 15);
  EXPECT_EQ(at.place(FieldId::kPileY, 2, 2).column, 16);
  EXPECT_EQ(at.find(FieldId::kPileY, 2, 2)->written, "0.5");
}

// Each kind of mistake, at the line and column of the key or value.
TEST(ProblemFile, EveryErrorWithItsPlace) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {small("lenght = 3.0\n"),
       "8:1: error: unknown key 'lenght' in [problem.footing] of problem 1; did you mean "
       "'length'?\n"},
      {small("water_unit_weight = \"62.4\"\n"),
       "8:21: error: 'water_unit_weight' in [problem.footing] of problem 1 must be a number, not "
       "a string\n"},
      {small("", "MY = [1, 2]\n"),
       "18:6: error: 'MY' in [problem.dead] of problem 1 has 2 values; the problem has 1 "
       "column\n"},
      {"units = \"ft-kips\"\n" + small(),
       "1:9: error: unknown unit system 'ft-kips'; use \"ft-lb\", \"ft-kip\" or \"m-kN\"\n"},
      {"[[problem]]\nnumber = \"12345\"\n[problem.footing]\nwidth = 1.0\nthickness = 1.0\n",
       "2:10: error: 'number' in [[problem]] 1 has 5 characters, more than the 4 its card "
       "columns hold\n"
       "3:1: error: missing key 'length' in [problem.footing] of problem 1\n"},
      {small() + "piles = [1, 2\n",
       "18:15: error: TOML syntax: Error while parsing array: encountered end-of-file\n"},
      {small("", "[[problem.live]]\nP = [nan]\n"),
       "19:6: error: 'P' in [[problem.live]] 1 of problem 1 (column 1) is nan, which no deck "
       "field can hold\n"},
      // Factors finite, and never making a load infinite.
      {small("", "[[problem.combination]]\nname = \"A\"\nDC = inf\n"),
       "20:6: error: 'DC' in [[problem.combination]] 1 of problem 1 must be a finite factor of "
       "at most 1000 either way\n"},
      {small("", "MY = [3.0e38]\n[[problem.combination]]\nname = \"A\"\nDC = [1.25, 0.9]\n"),
       "21:6: error: the factors of [[problem.combination]] 1 (A) of problem 1 would make its "
       "cases' MY of column 1 pass the largest value a single holds (3.4E38): every value with "
       "it would be infinite; give smaller factors or loads\n"},
      {small("",
             "[[problem.live]]\nP = [3.0e38]\n[[problem.combination]]\nname = \"A\"\n"
             "dead = 1.0\nlive = 1.2\n"),
       "20:1: error: the factors of [[problem.combination]] 1 (A) of problem 1 would make its "
       "cases' P of column 1 pass the largest value a single holds (3.4E38): every value with "
       "it would be infinite; give smaller factors or loads\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(findings_of(c.text), c.expected) << c.text;
}

TEST(ProblemFile, EveryErrorIsFoundNotJustTheFirst) {
  // Two unknown keys in the footing and one array too long for the single column make three
  // findings, each ending in one line end, which is what is counted.
  const std::string s = findings_of(small("lenght = 1.0\nwidht = 2.0\n", "MX = [1, 2]\n"));
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 3) << s;
}

TEST(ProblemFile, MoreThanTheTablesHold) {
  std::string t = small();
  // small() has one column already, so four more make five, one past the limit.
  for (int k = 0; k < 4; ++k) t += "[[problem.column]]\nx = 1.0\n";
  const std::string s = findings_of(t);
  EXPECT_NE(s.find("5 columns, more than the 4 a problem may have"), std::string::npos) << s;
  std::string piles =
      "[[problem]]\nnumber = \"1\"\n[problem.footing]\nlength = 1.0\nwidth = "
      "1.0\nthickness = 1.0\n[[problem.row]]\nx = 0.0\npiles = [";
  // Twenty values here and the one that closes the array make 21. The message is searched for
  // rather than compared whole, so other findings about this short text do not matter.
  for (int k = 0; k < 20; ++k) piles += "0.0, ";
  piles += "0.0]\n";
  EXPECT_NE(findings_of(piles).find("21 piles in [[problem.row]] 1 of problem 1, more than the 19"),
            std::string::npos);
}

TEST(ProblemFile, SuggestsTheNearestKey) {
  const std::vector<std::string_view> keys = {"length", "width", "thickness", "lever_arm"};
  // A swap of two neighbours, a letter in the other case and a hyphen for an underscore all still
  // find their key; "colour" is too far from every key in the list and gets "".
  EXPECT_EQ(nearest_key("lenght", keys), "length");
  EXPECT_EQ(nearest_key("Width", keys), "width");
  EXPECT_EQ(nearest_key("lever-arm", keys), "lever_arm");
  EXPECT_EQ(nearest_key("colour", keys), "");
}

// A decimal in kips is shifted, not multiplied: the single nearest to the
// decimal in pounds, as a deck would read the pounds.
TEST(ProblemFile, KipsAreADecimalShift) {
  // 16777.217 kips is 16777217 pounds, one more than 2 to the 24th, which no single holds exactly,
  // so the rounding itself is tested. Appending "e3" to the text writes the same shift into the
  // decimal.
  for (const char* v : {"520", "0.1", "123.456789", "3.3333333", "0.001", "16777.217"}) {
    float kips = 0, pounds = 0;
    ASSERT_TRUE(to_deck_units(v, UnitSystem::kFtKip, Quantity::kForce, kips));
    // The exact product, where the decimal has few digits, against strtof.
    ASSERT_TRUE(to_deck_units(std::string(v) + "e3", UnitSystem::kFtLb, Quantity::kForce, pounds));
    EXPECT_EQ(kips, pounds) << v;
  }
  float length = 0;
  ASSERT_TRUE(to_deck_units("12.5", UnitSystem::kFtKip, Quantity::kLength, length));
  EXPECT_EQ(length, 12.5f);
  EXPECT_STREQ(unit_name(UnitSystem::kFtKip, Quantity::kMoment), "kip-ft");
}

// Metres and kilonewtons by the exact definitions of the foot and the
// pound-force.
TEST(ProblemFile, MetricAgainstAHandConversion) {
  float v = 0;
  ASSERT_TRUE(to_deck_units("0.3048", UnitSystem::kMkN, Quantity::kLength, v));
  EXPECT_EQ(v, 1.0f);
  ASSERT_TRUE(to_deck_units("4.4482216152605", UnitSystem::kMkN, Quantity::kForce, v));
  EXPECT_EQ(v, 1000.0f);
  // Kilonewtons over 4.4482216152605 are kips and metres over 0.3048 are feet, so the value comes
  // to about 1000 pound-feet. The expected side is worked in double and narrowed once, which lets
  // EXPECT_EQ ask for the very same single.
  ASSERT_TRUE(to_deck_units("1.35581794833", UnitSystem::kMkN, Quantity::kMoment, v));
  EXPECT_EQ(v, static_cast<float>(1.35581794833 / (4.4482216152605 * 0.3048) * 1000));
  // A length in the denominator turns the factor round: per cubic metre to per cubic foot
  // multiplies by 0.3048 three times, and 23.6 comes to about 150.2.
  ASSERT_TRUE(to_deck_units("23.6", UnitSystem::kMkN, Quantity::kUnitWeight, v));
  EXPECT_EQ(v, static_cast<float>(23.6 / 4.4482216152605 * 1000 * 0.3048 * 0.3048 * 0.3048));
  // The way back is compared within a tolerance because 23.563 is itself rounded to three
  // decimals.
  EXPECT_NEAR(from_deck_units(150.0f, UnitSystem::kMkN, Quantity::kUnitWeight), 23.563, 1e-3);
}

}  // namespace
}  // namespace pilefoot
