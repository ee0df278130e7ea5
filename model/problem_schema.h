#ifndef PILEFOOT_MODEL_PROBLEM_SCHEMA_H_
#define PILEFOOT_MODEL_PROBLEM_SCHEMA_H_

// The JSON Schema of the problem file, written from the field table: every
// table and key, its type, its unit in each unit system, its default and
// limits, so that an editor that reads TOML against a JSON Schema completes
// and checks the keys.  docs/problem-file.schema.json is this text; a test
// holds it to the table (tools/problem_schema writes it anew).

#include <string>

namespace pilefoot {

/// The schema, JSON text ending with a line end.
std::string problem_file_schema();

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_PROBLEM_SCHEMA_H_
