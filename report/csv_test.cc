#include "report/csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <string>

namespace pilefoot {
namespace {

std::string csv_of(void (*fill)(CsvWriter&)) {
  std::FILE* f = std::tmpfile();
  {
    CsvWriter w(f, "t.csv");
    fill(w);
    w.flush();
  }
  std::rewind(f);
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
  std::fclose(f);
  return s;
}

TEST(Csv, RowsOfAnAnalysedProblemReadBackExactly) {
  static Model m;
  m.PROBNO = word(" 7,2");
  m.NROW = 1, m.NPILE[1] = 1, m.NCOL = 1;
  m.PMAX[1][1] = 0.1f, m.KMAX[1][1] = 1232;
  m.PMIN[1][1] = -3.4028235e38f, m.KMIN[1][1] = 21;
  m.RVRMAX[3][1] = 1.0e-7f;
  m.CMMIN[2][1] = -12.5f;
  const std::string s = csv_of([](CsvWriter& w) { w.analysed(m); });
  EXPECT_EQ(s.substr(0, s.find('\n') + 1), CsvWriter::kHeader);
  EXPECT_NE(s.find("1,\"7,2\",pile,1,1,,,max_load,0.1,3,12,2,\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("1,\"7,2\",pile,1,1,,,min_load,-3.4028235e+38,2,0,1,\r\n"),
            std::string::npos);
  EXPECT_NE(s.find("1,\"7,2\",row,1,,,3,right_shear,1e-07,,,,\r\n"), std::string::npos);
  EXPECT_NE(s.find("1,\"7,2\",column,,,1,2,min_moment,-12.5,,,,\r\n"), std::string::npos);
  // 1 pile x 2 + 1 row x 12 + 1 column x 12, and the header.
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 27);
  for (const char* text : {"0.1", "-3.4028235e+38", "1e-07"}) {
    float v = 0;
    std::from_chars(text, text + std::strlen(text), v);
    EXPECT_TRUE(v == 0.1f || v == -3.4028235e38f || v == 1.0e-7f) << text;
  }
}

// Every value reads back to the very single it was written from.
TEST(Csv, ValuesReadBackToTheExactSingles) {
  static Model m;
  m.PROBNO = word("   1");
  m.NROW = 99, m.NCOL = 0;
  std::uint32_t bits = 0x3f800001u;
  for (int i = 1; i <= 99; ++i) {
    m.NPILE[i] = 19;
    for (int j = 1; j <= 19; ++j) {
      bits = bits * 1664525u + 1013904223u;
      float v;
      std::memcpy(&v, &bits, 4);
      if (!std::isfinite(v)) v = 1.0f / static_cast<float>(bits % 1000 + 1);
      m.PMAX[i][j] = v, m.PMIN[i][j] = -v;
    }
  }
  const std::string s = csv_of([](CsvWriter& w) { w.analysed(m); });
  std::size_t pos = s.find('\n') + 1;
  int checked = 0;
  for (int i = 1; i <= 99; ++i)
    for (int j = 1; j <= 19; ++j)
      for (float expected : {m.PMAX[i][j], m.PMIN[i][j]}) {
        // The value is the ninth field of the row.
        std::size_t start = pos;
        for (int k = 0; k < 8; ++k) start = s.find(',', start) + 1;
        const std::size_t end = s.find(',', start);
        float v = 0;
        std::from_chars(s.data() + start, s.data() + end, v);
        ASSERT_EQ(std::memcmp(&v, &expected, 4), 0) << s.substr(start, end - start);
        pos = s.find('\n', pos) + 1;
        ++checked;
      }
  EXPECT_EQ(checked, 99 * 19 * 2);
}

TEST(Csv, AbandonedProblemIsOneRowWithItsMessage) {
  static Model m;
  m.PROBNO = word("  12");
  const std::string s = csv_of([](CsvWriter& w) { w.abandoned(m, "CARD OUT OF ORDER"); });
  EXPECT_EQ(s, std::string(CsvWriter::kHeader) + "1,12,,,,,,,,,,,CARD OUT OF ORDER\r\n");
}

}  // namespace
}  // namespace pilefoot
