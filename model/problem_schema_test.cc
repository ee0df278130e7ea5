#include "model/problem_schema.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pilefoot {
namespace {

// The committed schema is the one the field table writes: a key added to
// the table without writing the schema anew fails here.
TEST(ProblemSchema, TheCommittedFileIsTheFieldTables) {
  std::ifstream in(PILEFOOT_SOURCE_DIR "/docs/problem-file.schema.json", std::ios::binary);
  std::stringstream committed;
  committed << in.rdbuf();
  EXPECT_EQ(committed.str(), problem_file_schema())
      << "write it anew: build/problem_schema > docs/problem-file.schema.json";
}

}  // namespace
}  // namespace pilefoot
