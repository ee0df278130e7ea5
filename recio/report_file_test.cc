/*
 * Runs ReportFile against real files and checks the bytes that end up in them. The ReportFileTest
 * cases work in a temporary folder and mostly go through open(), record() and close(); the target
 * then keeps its old state until the outputs are committed by a call outside the class. The layout
 * test needs no files: it sends the same values through write() and write_compiled() into strings
 * and compares the two, with the global byte_vectors_on switched both ways.
 */
#include "recio/report_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "recio/cpu.h"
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
    // Clears what a run that ended before TearDown() may have left under the same name.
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
  // No line is pending yet, so this '0' writes one LF; the later '0' writes two, one of them
  // ending the CD line. The last LF comes from close().
  r.record("0AB");
  r.record(" CD");
  r.record("0EF");
  r.close();
  ASSERT_FALSE(commit_outputs());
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
    // A new report for each case, since the first record must find no pending line. Only '0' and '
    // ' look at that flag; '1' and '+' write the same bytes in both places.
    ReportFile r;
    ASSERT_TRUE(r.open(path));
    r.record(c.first);
    r.record(c.later);
    r.close();
    ASSERT_FALSE(commit_outputs());
    EXPECT_EQ(slurp(path), c.bytes) << c.first;
  }
}

TEST_F(ReportFileTest, NoRecordLeavesANewFileEmpty) {
  const std::string path = (dir_ / "r").string();
  ReportFile r;
  ASSERT_TRUE(r.open(path));
  r.close();
  EXPECT_FALSE(fs::exists(path));  // until the run commits its outputs
  ASSERT_FALSE(commit_outputs());
  EXPECT_EQ(slurp(path), "");
}

TEST_F(ReportFileTest, ReplacedFileChangesOnlyWhenARecordIsWritten) {
  const std::string path = (dir_ / "r").string();
  // Far longer than the new report, so a leftover tail of the old text would show in the
  // comparison.
  const std::string old(100000, 'x');
  std::ofstream(path) << old;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    ReportFile r;
    ASSERT_TRUE(r.open(path));
    // With no record written, close() finishes the output without asking for a replacement.
    r.close();
  }
  EXPECT_EQ(slurp(path), old);
  ReportFile r;
  ASSERT_TRUE(r.open(path));
  r.record("0NEW");
  EXPECT_EQ(slurp(path), old);  // whole until the run commits its outputs
  r.close();
  // close() has already flushed the new text, so this shows that it was not written into the
  // target itself.
  EXPECT_EQ(slurp(path), old);
  EXPECT_EQ(commit_replacements(), "");
  EXPECT_EQ(slurp(path), "\nNEW\r\n");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // One entry: no side name is left beside the report.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ReportFileTest, ReplacementsTakeTheirPlacesAllTogetherOrNone) {
  const std::string a = (dir_ / "a").string(), b = (dir_ / "b").string();
  for (const bool commit : {false, true}) {
    std::ofstream(a) << "old a";
    std::ofstream(b) << "old b";
    {
      // The reports are destroyed before the commit or the abandon, so pending replacements must
      // outlive the objects that made them.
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
  // The file itself stays writable; only making new names in its folder is forbidden, and that
  // alone must make open() fail.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  ReportFile r;
  EXPECT_FALSE(r.open(path));
  // Restored before anything else, or TearDown() could not remove the folder's contents.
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
  // Nothing is thrown here: the few bytes stay in the buffer, and the device refuses them only
  // when close() writes them out.
  r.record("0A");
  try {
    r.close();
    FAIL() << "no error";
  } catch (const RecordError& e) {
    EXPECT_EQ(e.status, 38);
    EXPECT_EQ(e.diagnostic, "error during write, unit 6, file full");
  }
}

// The compiled layouts write the interpreted ones' bytes: runs of 1 to 9
// reals of one width (four at a time where they can be), beside integers,
// texts and skips, on values of every kind, with the fast paths and without.
constexpr Layout kRun1{R"((" ", F9.0))"};
constexpr Layout kRun2{R"((" ", I3, 2F10.0))"};
constexpr Layout kRun3{R"(("0", 3F9.0, 2X, I4))"};
constexpr Layout kRun4{R"((" ", 4F10.0))"};
constexpr Layout kRun5{R"((" ", I4, 5F9.0))"};
constexpr Layout kRun6{R"((" ", 6F9.0, 1X, A4))"};
constexpr Layout kRun7{R"((" ", 7F12.0))"};
constexpr Layout kRun8{R"((" ", 2I4, 8F9.0))"};
constexpr Layout kRun9{R"((" ", 9F10.0, 3X, F8.0))"};

/// The data items of L (I, F and A: the ones that take a value), in order.
template <const Layout& L>
constexpr auto data_items() {
  // Maps the position of a value in the argument list to the index of its item in L. More than 32
  // data items would fail to compile, as this is evaluated at compile time.
  std::array<int, 32> at{};
  int n = 0;
  // Item 0 is the carriage control, which takes no value.
  for (int k = 1; k < L.size(); ++k)
    if (L[k].edit == Layout::Edit::I || L[k].edit == Layout::Edit::F ||
        L[k].edit == Layout::Edit::A)
      at[n++] = k;
  return std::pair{at, n};
}

template <const Layout& L, std::size_t... K>
void compare_layouts(std::mt19937& rng, std::index_sequence<K...>) {
  // Signed zeros, exact halves for the rounding, values too wide for their fields (1e30 fits none
  // of them), and NaN and the infinities.
  constexpr float kSpecial[] = {0.0f,  -0.0f, 0.5f,   -0.5f, 1.5f,     2.5f,      99999999.0f,
                                -1e7f, 1e30f, -3e38f, NAN,   INFINITY, -INFINITY, 123456.7f};
  for (int round = 0; round < 2000; ++round) {
    // Every item gets a value of its kind: an F a float, an I an int, an A a
    // text; the others take none.
    float f[sizeof...(K)];
    int n[sizeof...(K)];
    for (std::size_t k = 0; k < sizeof...(K); ++k) {
      // About one value in three is special. The others are whole numbers from -1000000 to 999999
      // scaled by 2^-6 to 2^13, so magnitudes reach about 8.19e9.
      f[k] = rng() % 3 == 0 ? kSpecial[rng() % std::size(kSpecial)]
                            : std::ldexp(static_cast<float>(rng() % 2000000) - 1e6f,
                                         static_cast<int>(rng() % 20) - 6);
      // From -10000 to 9999, so that some do not fit I3 or I4: -10000 needs six characters.
      n[k] = static_cast<int>(rng() % 20000) - 10000;
    }
    constexpr auto items = data_items<L>().first;
    const auto value = [&](std::size_t d) -> RecordValue {
      const int k = items[d];
      switch (L[k].edit) {
        case Layout::Edit::I: return n[d];
        case Layout::Edit::A: return std::string_view("ABCD");
        default: return f[d];
      }
    };
    std::string interpreted, compiled;
    {
      // Each report holds its 256 KiB buffer inside itself, so the pair takes half a megabyte of
      // stack.
      ReportFile a, b;
      a.to_memory(&interpreted, false);
      b.to_memory(&compiled, false);
      a.write(L, {value(K)...});
      b.write_compiled<L>({value(K)...});
      // Without sync() the records would stay in the buffers and both strings would be empty.
      a.sync();
      b.sync();
    }
    // Two empty strings would compare equal and hide a pair of writers that wrote nothing.
    ASSERT_FALSE(interpreted.empty());
    ASSERT_EQ(compiled, interpreted) << "round " << round;
  }
}

template <const Layout& L>
void compare_layouts(std::mt19937& rng) {
  compare_layouts<L>(rng, std::make_index_sequence<data_items<L>().second>{});
}

TEST(CompiledLayouts, WriteTheInterpretedBytes) {
  const bool fast = byte_vectors_on;
  for (const bool on : {true, false}) {
    // On a processor without the vector instructions both passes take the plain path.
    byte_vectors_on = on && processor().byte_vectors;
    // Seeded anew in each pass, so both settings meet the same values and a failing round can be
    // repeated.
    std::mt19937 rng(7);
    compare_layouts<kRun1>(rng);
    compare_layouts<kRun2>(rng);
    compare_layouts<kRun3>(rng);
    compare_layouts<kRun4>(rng);
    compare_layouts<kRun5>(rng);
    compare_layouts<kRun6>(rng);
    compare_layouts<kRun7>(rng);
    compare_layouts<kRun8>(rng);
    compare_layouts<kRun9>(rng);
  }
  // The flag is global, so later tests need its old value back. A failed ASSERT in
  // compare_layouts() returns from that function only, and this line is still reached.
  byte_vectors_on = fast;
}

}  // namespace
}  // namespace pilefoot
