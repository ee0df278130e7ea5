#include "report/csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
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

TEST(Csv, AbandonedProblemIsOneRowWithItsMessage) {
  static Model m;
  m.PROBNO = word("  12");
  const std::string s = csv_of([](CsvWriter& w) { w.abandoned(m, "CARD OUT OF ORDER"); });
  EXPECT_EQ(s, std::string(CsvWriter::kHeader) + "1,12,,,,,,,,,,,CARD OUT OF ORDER\r\n");
}

}  // namespace
}  // namespace pilefoot
