/*
 * Checks the CSV text byte for byte, by running a writer on a temporary file and reading the file
 * back. The problems and envelopes are filled in by hand, with no analysis run, so values and case
 * codes are known in advance. The tests cover the rows of the tables, the labels of shared
 * sections, the exact return of singles and the row of an abandoned problem.
 */
#include "report/csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "analysis/walk.h"

namespace pilefoot {
namespace {

// `p` points into the input that `in` owns, so the input must not be replaced while `p` is in use.
struct Analysed {
  std::unique_ptr<ProblemInput> in = std::make_unique<ProblemInput>();
  Problem* p = &in->problem;
  std::unique_ptr<Envelopes> e = std::make_unique<Envelopes>();
};

template <class Fill>
std::string csv_of(Fill fill) {
  std::FILE* f = std::tmpfile();
  {
    CsvWriter w(f, "t.csv");
    fill(w);
    // Flushed before the writer goes out of scope, so that its text is in the file when the stream
    // is rewound. The stream stays the caller's to close.
    w.flush();
  }
  std::rewind(f);
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
  std::fclose(f);
  return s;
}

TEST(Csv, RowsOfAnAnalysedProblem) {
  Analysed m;
  m.p->PROBNO = word(" 7,2");
  m.p->NROW = 1;
  m.p->NPILE[1] = 1;
  m.p->NCOL = 1;
  m.e->piles.PMAX[1][1] = 0.1f;
  m.e->piles.KMAX[1][1] = 12302;  // set 12, Group III case 2
  m.e->piles.PMIN[1][1] = -3.4028235e38f;
  // 201 reads as group 2, set 0, case 1.
  m.e->piles.KMIN[1][1] = 201;
  // The first index is the load set, so this value shows up with 3 in the group column.
  m.e->sections.row[3][1].VRMAX = 1.0e-7f;
  m.e->sections.row[3][1].KVRMAX = 12305;
  m.e->sections.col[2][1].MMIN = -12.5f;
  const std::string s = csv_of([&](CsvWriter& w) { w.analysed(*m.in, group_results(*m.e)); });
  EXPECT_EQ(s.substr(0, s.find('\n') + 1), CsvWriter::header());
  // The report's fields of the cases, the positions, and the cases in words.
  EXPECT_NE(s.find("1,\"7,2\",pile,1,1,,,max_load,0.1,3,12,2,,lb,,,0,0,\"Group III, live-load set "
                   "12, case 2\",,\r\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("1,\"7,2\",pile,1,1,,,min_load,-3.4028235e+38,2,0,1,,lb,,,0,0,\"Group II, case "
                   "1\",,\r\n"),
            std::string::npos);
  EXPECT_NE(s.find("1,\"7,2\",row,1,,,3,right_shear,1e-07,3,12,5,,lb,,R1,0,,\"Group III, live-load "
                   "set 12, case 5\",,\r\n"),
            std::string::npos);
  // Code 0 leaves zeros in the three case fields and nothing in the case in words.
  EXPECT_NE(s.find("1,\"7,2\",column,,,1,2,min_moment,-12.5,0,0,0,,lb-ft,,C1,0,,,,\r\n"),
            std::string::npos);
  EXPECT_NE(s.find("1,\"7,2\",pile,1,1,,,max_lateral,0,0,0,0,,lb,,,0,0,,,\r\n"), std::string::npos);
  // 1 pile x 3 (its largest and smallest load, its horizontal share) + 1 row
  // x 12 + 1 column x 12, and the header.
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 28);
}

// A row and a column at one position are one section, and both say so.
TEST(Csv, SectionRowsNameTheirSectionAndPosition) {
  Analysed m;
  m.p->PROBNO = word("   3");
  m.p->NROW = 1;
  m.p->XROW[1] = 4.5f;
  m.p->NCOL = 2;
  m.p->XCOL[1] = 4.5f;
  m.p->XCOL[2] = 9.25f;
  SectionPlan plan;
  plan.count = 2;
  // Kind, row and column: row 1 and column 1 share this section, while the next is column 2 alone.
  plan.at[0] = {kRowAndColumn, 1, 1, 0};
  plan.at[1] = {kColumn, 1, 2, 0};
  ProblemResults r = group_results(*m.e);
  r.plan = &plan;
  const std::string s = csv_of([&](CsvWriter& w) { w.analysed(*m.in, r); });
  EXPECT_NE(s.find("1,3,row,1,,,1,max_moment,0,0,0,0,,lb-ft,,R1+C1,4.5,,,,\r\n"), std::string::npos)
      << s;
  EXPECT_NE(s.find("1,3,column,,,1,1,max_moment,0,0,0,0,,lb-ft,,R1+C1,4.5,,,,\r\n"),
            std::string::npos);
  EXPECT_NE(s.find("1,3,column,,,2,3,right_shear,0,0,0,0,,lb,,C2,9.25,,,,\r\n"), std::string::npos);
}

// Every value reads back to the very single it was written from.
TEST(Csv, ValuesReadBackToTheExactSingles) {
  Analysed m;
  m.p->PROBNO = word("   1");
  m.p->NROW = 99;
  PileEnvelope& pe = m.e->piles;
  std::uint32_t bits = 0x3f800001u;
  for (int i = 1; i <= 99; ++i) {
    m.p->NPILE[i] = 19;
    for (int j = 1; j <= 19; ++j) {
      // Steps through 32-bit patterns, the unsigned product wrapping, so that the singles vary
      // widely in sign and size. Patterns that are infinite or not a number are replaced by a
      // fraction from 1/1 to 1/1000.
      bits = bits * 1664525u + 1013904223u;
      float v;
      std::memcpy(&v, &bits, 4);
      if (!std::isfinite(v)) v = 1.0f / static_cast<float>(bits % 1000 + 1);
      pe.PMAX[i][j] = v;
      pe.PMIN[i][j] = -v;
    }
  }
  const std::string s = csv_of([&](CsvWriter& w) { w.analysed(*m.in, group_results(*m.e)); });
  std::size_t pos = s.find('\n') + 1;
  int checked = 0;
  for (int i = 1; i <= 99; ++i)
    for (int j = 1; j <= 19; ++j, pos = s.find('\n', pos) + 1)  // past the horizontal share
      for (float expected : {pe.PMAX[i][j], pe.PMIN[i][j]}) {
        // The value is the ninth field of the row.
        std::size_t start = pos;
        // Eight commas lead to the ninth field. Counting them works because no field before the
        // value holds a comma of its own.
        for (int k = 0; k < 8; ++k) start = s.find(',', start) + 1;
        const std::size_t end = s.find(',', start);
        float v = 0;
        std::from_chars(s.data() + start, s.data() + end, v);
        // Compared by bits, which also tells a negative zero from a positive one.
        ASSERT_EQ(std::memcmp(&v, &expected, 4), 0) << s.substr(start, end - start);
        pos = s.find('\n', pos) + 1;
        ++checked;
      }
  // 99 rows of 19 piles with two values each, 3762 in all, so the test cannot pass on loops that
  // compared too few.
  EXPECT_EQ(checked, 99 * 19 * 2);
}

TEST(Csv, AbandonedProblemIsOneRowWithItsMessage) {
  Analysed m;
  m.p->PROBNO = word("  12");
  const std::string s = csv_of([&](CsvWriter& w) { w.abandoned(*m.in, Outcome::kOutOfOrder); });
  // Ten empty columns lie between the problem number and the message, and eight follow it.
  EXPECT_EQ(s, std::string(CsvWriter::header()) + "1,12,,,,,,,,,,,CARD OUT OF ORDER,,,,,,,,\r\n");
}

}  // namespace
}  // namespace pilefoot
