// Writes the problem file's JSON Schema, from the field table, to standard
// output: build/problem_schema > docs/problem-file.schema.json.

#include <cstdio>

#include "model/problem_schema.h"

int main() {
  const std::string schema = pilefoot::problem_file_schema();
  return std::fwrite(schema.data(), 1, schema.size(), stdout) == schema.size() &&
                 std::fflush(stdout) == 0
             ? 0
             : 1;
}
