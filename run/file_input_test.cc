#include "run/file_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pilefoot {
namespace {

/// What load_problem_file says of `text`, and its status.
struct Loaded {
  int status;
  std::string diagnostics;
  ProblemFile file;
};

Loaded load(std::string text) {
  Loaded r;
  std::FILE* in = fmemopen(text.data(), text.size(), "rb");
  char* said = nullptr;
  std::size_t said_size = 0;
  std::FILE* out = open_memstream(&said, &said_size);
  r.status = load_problem_file(in, "p.toml", r.file, out);
  std::fclose(out);
  std::fclose(in);
  r.diagnostics.assign(said, said_size);
  std::free(said);
  return r;
}

TEST(FileInput, AByteOrderMarkShiftsNoColumn) {
  // One line: every value on the line of the mark.
  const std::string line =
      "problem = [{number = \"7\", footing = {length = 10.0, width = 2.0, thickness = 0.5}, "
      "column = [{x = 5.0}], row = [{x = 2.0, piles = [-0.5, 0.5]}, {x = 8.0, piles = [-0.5, "
      "0.5]}], dead = {P = [1000.0]}}]\n";
  const Loaded plain = load(line), marked = load("\xEF\xBB\xBF" + line);
  EXPECT_EQ(plain.diagnostics, "");
  EXPECT_EQ(marked.diagnostics, "");
  ASSERT_EQ(marked.status, 0);
  const Problem& p = marked.file.problems.at(0).problem;
  EXPECT_EQ(p.FLEN, 10.0f);
  EXPECT_EQ(p.YPILE[2][2], 0.5f);
  EXPECT_EQ(p.DL.P[1], 1000.0f);
}

TEST(FileInput, AHundredErrorsListedTheRestCounted) {
  std::string text;
  char key[8];
  for (int k = 1; k <= 150; ++k) {
    std::snprintf(key, sizeof key, "k%03d", k);  // the keys in the order of their lines
    text += std::string(key) + " = 1\n";
  }
  const Loaded r = load(text);  // 150 unknown keys, and no problem
  EXPECT_EQ(r.status, kProblemFileErrors);
  EXPECT_EQ(std::count(r.diagnostics.begin(), r.diagnostics.end(), '\n'), 102);
  EXPECT_TRUE(
      r.diagnostics.ends_with("p.toml:100:1: error: unknown key 'k100' in the file\n"
                              "p.toml: and 51 more errors\np.toml: 151 errors: nothing written\n"))
      << r.diagnostics;
}

TEST(FileInput, ControlCharactersInMessagesAreEscaped) {
  const Loaded r = load("\"\\u001b]2;owned\\u0007\\u001b[2J\\u009b\" = 1\n");
  EXPECT_EQ(r.diagnostics.find('\x1b'), std::string::npos);
  EXPECT_NE(r.diagnostics.find("unknown key '\\x1b]2;owned\\x07\\x1b[2J\\u009b'"),
            std::string::npos)
      << r.diagnostics;
}

/// An endless source of one byte, counting what it gives.
struct Endless {
  char byte;
  std::size_t given = 0;
};

ssize_t give(void* cookie, char* buffer, std::size_t size) {
  Endless& e = *static_cast<Endless*>(cookie);
  std::memset(buffer, e.byte, size);
  e.given += size;
  return static_cast<ssize_t>(size);
}

/// The reading stops at the first bad byte, or once the text passes the
/// limit: an endless input is never read whole.
TEST(FileInput, ReadsNoFurtherThanTheScreenAllows) {
  const struct {
    char byte;
    std::size_t most;
    std::string said;
  } cases[] = {
      {'\0', 1 << 17,
       "p.toml:1:1: error: TOML syntax: control character 0x00 (write it as an escape inside a "
       "string)\n"},
      {' ', kMaxFileBytes + (1 << 17),
       "p.toml:1:16777217: error: the file is larger than 16 MiB, the most a problem file may "
       "be\n"},
  };
  for (const auto& c : cases) {
    Endless source{c.byte};
    std::FILE* in = fopencookie(&source, "rb", {give, nullptr, nullptr, nullptr});
    std::string text;
    ByteScreen screen;
    ASSERT_TRUE(read_screened(in, text, screen));
    std::fclose(in);
    EXPECT_LE(source.given, c.most);
    ASSERT_TRUE(screen.refused());
    EXPECT_EQ(finding_line("p.toml", screen.refusal()) + "\n", c.said);
  }
}

}  // namespace
}  // namespace pilefoot
