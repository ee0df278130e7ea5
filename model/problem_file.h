#ifndef PILEFOOT_MODEL_PROBLEM_FILE_H_
#define PILEFOOT_MODEL_PROBLEM_FILE_H_

// The problem file: one or more problems in TOML, every field of the field
// table under its key, in a unit system the file names, the counts taken
// from the lengths of the tables and arrays.  Each problem fills the tables
// exactly as its cards would: a value is the single nearest to the decimal
// written, converted once from the file's units.

#include <string>
#include <string_view>
#include <vector>

#include "model/place.h"
#include "model/problem_input.h"
#include "model/units.h"

namespace pilefoot {

struct ProblemFile {
  UnitSystem units = UnitSystem::kFtLb;
  std::vector<ProblemInput> problems;
};

/// Reads the problem file `text`: every error found, not just the first
/// (a TOML syntax error stops the reading where it stands).  The problems
/// are usable only when no finding is an error.
std::vector<FileFinding> read_problem_file(std::string_view text, ProblemFile& file);

/// The same through toml++ alone, which finds and places every error: what
/// read_problem_file() does where the fast reader declines (and the other
/// side of the test that holds the two to the same problems).
std::vector<FileFinding> read_problem_file_in_full(std::string_view text, ProblemFile& file);

/// The fast reading of a plain problem file (model/toml_fast.h): true,
/// with its problems, where it reads the whole file and finds nothing to
/// say; false where it declines the text or finds anything, and then
/// read_problem_file() finds and places what there is.  The two read the
/// same problems from every file this one takes.
bool read_plain_problem_file(std::string_view text, ProblemFile& file);

/// The head of a plain problem file, what comes before its first line
/// "[[problem]]": its units.  False as read_plain_problem_file() is.
bool read_plain_head(std::string_view head, UnitSystem& units);

/// A part of a plain problem file: whole problems, from a line "[[problem]]"
/// on; its first line is line `first_line` of the file and its first
/// problem the file's problem `first` (1-based), in the file's `units`;
/// its bytes screened already (model/toml_screen.h's ByteScreen).
/// Appends them to `out`; false as read_plain_problem_file() is, and then
/// the whole file is read by read_problem_file().  Without `screen`, the
/// part was screened before, as it is read again.
bool read_plain_problems(std::string_view part, long first_line, int first, UnitSystem units,
                         std::vector<ProblemInput>& out, bool screen = true);

/// Whether a file name says problem file: it ends with ".toml", in any case.
bool is_problem_file_name(std::string_view name);

/// The known key nearest to `key` (by edits, a swap of two neighbours one
/// edit), or "" when none is close.
std::string nearest_key(std::string_view key, const std::vector<std::string_view>& known);

}  // namespace pilefoot

#endif  // PILEFOOT_MODEL_PROBLEM_FILE_H_
