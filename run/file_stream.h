#ifndef PILEFOOT_RUN_FILE_STREAM_H_
#define PILEFOOT_RUN_FILE_STREAM_H_

// A problem file run as it is read, in the memory of a few problems
// whatever its length.  It is read twice: first whole, every problem read
// and dropped, so that a file with an error writes nothing (as when it was
// held whole); then again, cut at its lines "[[problem]]" into parts of a
// few problems, each read and run on a worker where there are several,
// their outputs written in the file's order.  A file the fast reader
// declines, or one with anything to say, is read whole by the full reader
// as before, which finds and places every error.

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/rules.h"
#include "model/problem_file.h"
#include "recio/clock.h"
#include "recio/report_file.h"
#include "report/sink.h"
#include "run/file_input.h"
#include "run/files.h"

namespace pilefoot {

/// A problem file as the run takes it: streamed, or held whole.
struct ProblemSource {
  std::string name;
  UnitSystem units = UnitSystem::kFtLb;
  bool streamed = false;
  ProblemFile whole;  ///< the problems, where not streamed
  /// Where streamed: the file, read again from `start`, or the text held
  /// where the file cannot be read again (a pipe: at most kMaxFileBytes).
  std::FILE* file = nullptr;
  long start = 0;
  std::string held;
};

/// Reads the problem file open on `deck` into `source` (on `jobs` threads),
/// as load_problem_file() does: the same findings on `diagnostics`, the
/// same status.
int load_problem_source(DeckFile& deck, int jobs, ProblemSource& source, std::FILE* diagnostics,
                        FindingCounts* counted = nullptr);

/// The problems of a streamed `source` on `jobs` threads (1: this one),
/// into `report` and `outputs`: the bytes one thread writes from the file
/// held whole.  Throws RecordError where that run would, and on a file
/// that changed since it was loaded.
void run_problem_stream(const ProblemSource& source, const RunStamp& stamp, const Rules& rules,
                        int jobs, ReportFile& report, const std::vector<OutputSink*>& outputs);

/// A part of a problem file cut as the run reads it.
struct ProblemPart {
  std::string text;     ///< whole problems, from a line "[[problem]]" on
  long first_line = 1;  ///< its first line in the file
  int first = 1;        ///< its first problem's number in the file
};

/// Cuts a problem file's text at its lines "[[problem]]" (column 1, the
/// header alone) as it is read: its head first, what comes before the
/// first of them, then one problem at a time.  A line in a string or an
/// array that looks like one cuts it wrongly, and the fast reader declines
/// both halves.
class ProblemCutter {
 public:
  /// From the open file `in`, every byte screened by `screen` if given.
  ProblemCutter(std::FILE* in, ByteScreen* screen) : in_(in), screen_(screen) {}
  /// Over `text`, held whole.
  explicit ProblemCutter(std::string_view text) : text_(text), end_(true) {}

  enum class Result { kPiece, kEnd, kReadError, kRefused };
  /// The next piece, valid until the next call, and its first line.
  Result next(std::string_view& piece, long& first_line);

 private:
  bool fill();
  /// Where the line that begins the next problem starts, from `from` on;
  /// npos where the text read so far holds none.
  std::size_t next_problem(std::size_t from) const;

  std::FILE* in_ = nullptr;
  ByteScreen* screen_ = nullptr;
  std::string buffer_;
  std::string_view text_;
  std::size_t start_ = 0;  ///< the next piece's first byte in text_
  long line_ = 1;
  bool end_ = false, head_ = true, failed_ = false, refused_ = false;
};

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_FILE_STREAM_H_
