#include "recio/output_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "recio/commit_journal.h"

namespace pilefoot {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

/// The pid of a process that has ended.
long gone_pid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("pilefoot_output_" + std::to_string(getpid()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    dir_ = fs::canonical(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// The use of one output: open, write, finish, commit.  Nothing of it is
// seen before the commit, nothing at all once it is abandoned.
TEST_F(OutputFileTest, AnOutputIsSeenOnlyOnceCommitted) {
  put(at("old"), "old");
  for (const bool commit : {false, true}) {
    OutputFile created, replacing;
    ASSERT_TRUE(created.open(at("new")));
    ASSERT_TRUE(replacing.open(at("old")));
    std::fputs("NEW", created.file());
    std::fputs("NEWER", replacing.file());
    ASSERT_TRUE(created.finish(false));  // a file created is made either way
    ASSERT_TRUE(replacing.finish(true));
    EXPECT_EQ(names_in(dir_), std::set<std::string>{"old"});
    if (commit) {
      EXPECT_FALSE(commit_outputs());
      EXPECT_EQ(slurp(at("new")), "NEW");
      EXPECT_EQ(slurp(at("old")), "NEWER");
    } else {
      abandon_replacements();
      EXPECT_EQ(names_in(dir_), std::set<std::string>{"old"});
      EXPECT_EQ(slurp(at("old")), "old");
    }
  }
  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"new", "old"}));
}

TEST_F(OutputFileTest, AJournalCutShortIsNeverTakenAsWhole) {
  Journal j;
  j.pid = 4321;
  j.number = 2;
  j.folders = {"/a", "/b\nwith a line end"};
  j.entries = {{"/a/r", "/a/.r.4321.new", "/a/.r.4321.old", false, 3, 77, 6, "r"},
               {"/b/c", "/b/.c.4321.new", "", true, 3, 78, 7, "c"}};
  const std::string bytes = encode_journal(j);
  Journal back;
  for (std::size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(decode_journal(bytes.substr(0, n), back)) << n;
  ASSERT_TRUE(decode_journal(bytes, back));
  EXPECT_EQ(back.folders, j.folders);
  EXPECT_EQ(back.entries[1].shown, "c");
  EXPECT_TRUE(back.entries[1].moved);
  EXPECT_EQ(encode_journal(back), bytes);
}

/// A created file's entry in a journal: the file `path` is now.
CommitEntry created(const std::string& path, long pid, int unit) {
  struct stat st {};
  stat(path.c_str(), &st);
  return {path, side_name(path, pid, "new"), "", false, st.st_dev, st.st_ino, unit, path};
}

// What a killed run left: its journal, the new and old names of its files.
// A recovery of "r" puts r back, removes the file the run created and the
// run's names; it leaves a file another program put where the run was to
// create one, another file's journal and names, and a live run's names.
TEST_F(OutputFileTest, ARecoveryPutsBackOnlyWhatTheRunMade) {
  const long dead = gone_pid();
  const std::string r = at("r"), fresh = side_name(r, dead, "new"), old = side_name(r, dead, "old");
  put(r, "old r");
  fs::create_hard_link(r, old);
  put(fresh, "new r");
  fs::rename(fresh, r);  // killed after its first rename
  put(fresh, "");        // and a name its journal does not list
  put(at("made"), "made by the run");
  put(at("theirs"), "made by another program");
  Journal j;
  j.pid = dead;
  j.folders = {dir_.string()};
  j.entries = {{r, fresh, old, false, 0, 0, kReportUnit, "r"},
               created(at("made"), dead, kCsvUnit),
               created(at("theirs"), dead, kPageUnit)};
  j.entries[2].ino += 1;  // not the file it created
  put(journal_name(dir_.string(), dead, 0), encode_journal(j));

  const std::string x_journal = journal_name(dir_.string(), dead, 1);
  Journal other = j;
  other.number = 1;
  other.entries = {created(at("x"), dead, kReportUnit)};
  put(x_journal, encode_journal(other));
  const std::string x_new = side_name(at("x"), dead, "new"), live = side_name(r, getppid(), "new");
  put(x_new, "x's");
  put(live, "a live run's");

  const Recovery rec = recover_outputs({r});
  EXPECT_FALSE(rec.refusal);
  EXPECT_EQ(slurp(r), "old r");
  const auto name = [](const std::string& p) { return fs::path(p).filename().string(); };
  EXPECT_EQ(names_in(dir_),
            (std::set<std::string>{"r", "theirs", name(x_journal), name(x_new), name(live)}));
}

}  // namespace
}  // namespace pilefoot
