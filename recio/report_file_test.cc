#include "recio/report_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "recio/fatal.h"

namespace pilefoot {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class ReportFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pilefoot_report_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ReportFileTest, CarriageControlThroughThePendingLine) {
  const std::string path = (dir_ / "r").string();
  ReportFile r;
  ASSERT_TRUE(r.open(path));
  r.record("0AB");
  r.record(" CD");
  r.record("0EF");
  r.close();
  EXPECT_EQ(slurp(path), "\nAB\r\nCD\r\n\nEF\r\n");
}

TEST_F(ReportFileTest, EveryControlCharacterFirstAndLater) {
  const struct {
    const char* first;
    const char* later;
    const char* bytes;
  } cases[] = {
      {" A", " B", "A\r\nB\r\n"},
      {"0A", "0B", "\nA\r\n\nB\r\n"},
      {"1A", "1B", "\fA\r\fB\r\n"},
      {"+A", "+B", "A\rB\r\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = (dir_ / std::to_string(n++)).string();
    ReportFile r;
    ASSERT_TRUE(r.open(path));
    r.record(c.first);
    r.record(c.later);
    r.close();
    EXPECT_EQ(slurp(path), c.bytes) << c.first;
  }
}

TEST_F(ReportFileTest, NoRecordLeavesANewFileEmpty) {
  const std::string path = (dir_ / "r").string();
  ReportFile r;
  ASSERT_TRUE(r.open(path));
  r.close();
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(slurp(path), "");
}

TEST_F(ReportFileTest, ReplacedFileChangesOnlyWhenARecordIsWritten) {
  const std::string path = (dir_ / "r").string();
  const std::string old(100000, 'x');
  std::ofstream(path) << old;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    ReportFile r;
    ASSERT_TRUE(r.open(path));
    r.close();
  }
  EXPECT_EQ(slurp(path), old);
  ReportFile r;
  ASSERT_TRUE(r.open(path));
  r.record("0NEW");
  EXPECT_EQ(slurp(path), old);  // whole until the run commits its outputs
  r.close();
  EXPECT_EQ(slurp(path), old);
  EXPECT_EQ(commit_replacements(), "");
  EXPECT_EQ(slurp(path), "\nNEW\r\n");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ReportFileTest, ReplacementsTakeTheirPlacesAllTogetherOrNone) {
  const std::string a = (dir_ / "a").string(), b = (dir_ / "b").string();
  for (const bool commit : {false, true}) {
    std::ofstream(a) << "old a";
    std::ofstream(b) << "old b";
    {
      ReportFile ra, rb;
      ASSERT_TRUE(ra.open(a));
      ASSERT_TRUE(rb.open(b));
      ra.record(" NEW A");
      rb.record(" NEW B");
      ra.close();
      rb.close();
    }
    if (commit)
      EXPECT_EQ(commit_replacements(), "");
    else
      abandon_replacements();
    EXPECT_EQ(slurp(a), commit ? "NEW A\r\n" : "old a");
    EXPECT_EQ(slurp(b), commit ? "NEW B\r\n" : "old b");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  }
}

TEST_F(ReportFileTest, AFileThatCannotBeReplacedSafelyIsNotOpened) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write in any folder";
  const std::string path = (dir_ / "r").string();
  std::ofstream(path) << "old";
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  ReportFile r;
  EXPECT_FALSE(r.open(path));
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(slurp(path), "old");
}

TEST_F(ReportFileTest, ADirectoryCannotBeOpened) {
  ReportFile r;
  EXPECT_FALSE(r.open(dir_.string()));
}

TEST_F(ReportFileTest, RefusedWriteIsTheWriteErrorCondition) {
  if (!fs::exists("/dev/full")) GTEST_SKIP();
  ReportFile r;
  r.name_for_diagnostics(6, "full");
  ASSERT_TRUE(r.open("/dev/full"));
  r.record("0A");
  try {
    r.close();
    FAIL() << "no error";
  } catch (const RecordError& e) {
    EXPECT_EQ(e.status, 38);
    EXPECT_EQ(e.diagnostic, "error during write, unit 6, file full");
  }
}

}  // namespace
}  // namespace pilefoot
