/*
 * Checks the printed result tables against lines laid out by hand, and the decoding of case codes
 * on its own. The table tests fill an Analysed, pass it through write_results by way of lines(),
 * and compare the text that comes back.
 */
#include "report/results.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pilefoot {
namespace {

/// The lines write_results gives, without line ends and without the empty
/// lines of the "0" controls.
struct Analysed {
  std::unique_ptr<Problem> p = std::make_unique<Problem>();
  std::unique_ptr<Envelopes> e = std::make_unique<Envelopes>();
};

// The report is closed and destroyed before the file is rewound and read, so what it still held
// has been written by then; f itself is closed here.
std::vector<std::string> lines(const Analysed& m) {
  std::FILE* f = std::tmpfile();
  {
    ReportFile out;
    out.attach(f);
    write_results(out, *m.p, *m.e);
    out.close();
  }
  std::rewind(f);
  std::vector<std::string> result;
  std::string line;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      continue;
    }
    // A line of text loses its '\r' here, while a bare '\n' leaves nothing to add, so indices into
    // the result count only lines with text.
    if (!line.empty()) {
      EXPECT_EQ(line.back(), '\r');
      line.pop_back();
      result.push_back(line);
    }
    line.clear();
  }
  std::fclose(f);
  return result;
}

TEST(Results, PileLineExample) {
  Analysed m;
  m.p->NROW = 1;
  m.p->NPILE[1] = 2;
  m.e->piles.PMAX[1][2] = 123.4f;
  // 2301 holds set 2, group 3 and case 1, and prints in the order group, set, case: 3, 2, 1.
  m.e->piles.KMAX[1][2] = 2301;
  m.e->piles.PMIN[1][2] = -5.6f;
  m.e->piles.KMIN[1][2] = 202;
  const auto l = lines(m);
  ASSERT_GE(l.size(), 4u);
  //                  position 1 is the carriage control, dropped here
  std::string expected(95, ' ');
  // Position 1 is not in the string and indices start at 0, so a field ending at 45 has its last
  // character at index 43: "123." takes 40 to 43.
  const auto put = [&](int last, const std::string& s) {
    expected.replace(last - 1 - s.size(), s.size(), s);  // ends at `last`, 1-based
  };
  const std::pair<int, std::string> fields[] = {{26, "1"}, {32, "2"}, {45, "123."}, {51, "3"},
                                                {58, "2"}, {64, "1"}, {77, "-6."},  {83, "2"},
                                                {90, "0"}, {96, "2"}};
  for (const auto& [last, text] : fields) put(last, text);
  // Two heading lines and the line of pile 1 come first, so pile 2 is at index 3.
  EXPECT_EQ(l[3], expected);
}

// Code 0 prints as three zeros. Row 2 has no piles and adds no pile line, but still gets its line
// in the row table; without columns the COL heading stands alone.
TEST(Results, NoCaseRunPrintsTheStartingValuesAndZeros) {
  Analysed m;
  m.p->NROW = 2;
  m.p->NPILE[1] = 1;
  m.e->piles.PMAX[1][1] = -999999.0f;
  m.e->piles.PMIN[1][1] = 999999.0f;
  const auto l = lines(m);
  const std::vector<std::string> expected = {
      "                                     MAXIMUM   LOAD    LL    WL      MINIMUM   LOAD    LL   "
      " WL",
      "                       ROW  PILE    PILE LOAD  GROUP  CASE  CASE    PILE LOAD  GROUP  CASE  "
      "CASE",
      "                        1     1     -999999.     0      0     0      999999.     0      0   "
      "  0",
      "         * * * * * *  GROUP I   * * * * * *               GROUP II               * * * * * "
      "*  GROUP III * * * * * *",
      "         MAXIMUM  MINIMUM  MAXIMUM  MAXIMUM  MAXIMUM  MINIMUM  MAXIMUM  MAXIMUM  MAXIMUM  "
      "MINIMUM  MAXIMUM  MAXIMUM    ",
      "   ROW   MOMENT   MOMENT    V LT     V RT    MOMENT   MOMENT    V LT     V RT    MOMENT   "
      "MOMENT    V LT     V RT      ",
      "    1         0.       0.       0.       0.       0.       0.       0.       0.       0.    "
      "   0.       0.       0.",
      "    2         0.       0.       0.       0.       0.       0.       0.       0.       0.    "
      "   0.       0.       0.",
      "   COL",
  };
  EXPECT_EQ(l, expected);
}

// Codes with a one-digit case read as set * 1000 + group * 100 + case: 12302 is set 12, group 3,
// case 2.
TEST(Results, CaseCodesDecodeIntoGroupSetAndCase) {
  const struct {
    int code;
    DecodedCase d;
  } cases[] = {
      {203, {2, 0, 3}},
      {4100, {1, 4, 0}},
      {12302, {3, 12, 2}},
      {0, {0, 0, 0}},
      {99305, {3, 99, 5}},  // a case above 9 carries into the group digit, as
                            // archived:
      {212, {3, 0, 2}},     // Group II case 12 prints group 3, case 2
  };
  for (const auto& c : cases) {
    const DecodedCase d = decode_case(c.code);
    EXPECT_EQ(d.group, c.d.group) << c.code;
    EXPECT_EQ(d.set, c.d.set) << c.code;
    EXPECT_EQ(d.kase, c.d.kase) << c.code;
  }
}

}  // namespace
}  // namespace pilefoot
