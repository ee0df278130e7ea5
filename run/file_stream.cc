#include "run/file_stream.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>

#include "recio/card_input.h"
#include "recio/fatal.h"
#include "recio/printable.h"
#include "run/cycle.h"
#include "run/ordered_pool.h"
#include "run/split.h"

namespace pilefoot {
namespace {

constexpr std::string_view kProblemHeader = "[[problem]]";

/// A line that is the header "[[problem]]" alone, at `k` of `text`.
bool problem_header_at(std::string_view text, std::size_t k) {
  if (text.compare(k, kProblemHeader.size(), kProblemHeader) != 0) return false;
  const std::size_t end = k + kProblemHeader.size();
  return end == text.size() || std::strchr(" \t#\r\n", text[end]);
}

long line_ends(std::string_view s) {
  return static_cast<long>(std::count(s.begin(), s.end(), '\n'));
}

}  // namespace

std::size_t ProblemCutter::next_problem(std::size_t from) const {
  static constexpr std::string_view kLine = "\n[[problem]]";
  for (std::size_t k = from;;) {
    const void* hit = memmem(text_.data() + k, text_.size() - k, kLine.data(), kLine.size());
    if (!hit) return std::string_view::npos;
    const std::size_t at = static_cast<const char*>(hit) - text_.data() + 1;
    // The header ends the piece only where the byte after it is read too.
    if (at + kProblemHeader.size() == text_.size() && !end_) return std::string_view::npos;
    if (problem_header_at(text_, at)) return at;
    k = at;
  }
}

bool ProblemCutter::fill() {
  buffer_.erase(0, start_);
  start_ = 0;
  const std::size_t had = buffer_.size();
  constexpr std::size_t kBlock = 1 << 16;
  buffer_.resize(had + kBlock);
  const std::size_t n = std::fread(buffer_.data() + had, 1, kBlock, in_);
  buffer_.resize(had + n);
  text_ = buffer_;
  if (n == 0) {
    if (std::ferror(in_)) {
      failed_ = true;
      return false;
    }
    end_ = true;
    if (screen_ && !screen_->finish()) refused_ = true;
    return !refused_;
  }
  if (screen_ && !screen_->feed({buffer_.data() + had, n})) refused_ = true;
  return !refused_;
}

ProblemCutter::Result ProblemCutter::next(std::string_view& piece, long& first_line) {
  for (;;) {
    std::size_t end = std::string_view::npos;
    if (head_ && start_ == 0 && text_.size() <= kProblemHeader.size() && !end_) {
      // Too little read to tell whether the file opens with a problem.
    } else if (head_ && start_ == 0 && problem_header_at(text_, 0)) {
      end = 0;  // no head
    } else {
      end = next_problem(start_);
      if (end == std::string_view::npos && end_) end = text_.size();
    }
    if (end != std::string_view::npos) {
      if (!head_ && start_ == text_.size()) return Result::kEnd;
      piece = text_.substr(start_, end - start_);
      first_line = line_;
      line_ += line_ends(piece);
      start_ = end;
      head_ = false;
      return Result::kPiece;
    }
    if (end_ || !fill()) return failed_ ? Result::kReadError : Result::kRefused;
  }
}

namespace {

/// The parts of a file in order, a few problems each, its head read first.
class PartReader {
 public:
  enum class Result { kPart, kEnd, kFailed };

  explicit PartReader(ProblemCutter& cut) : cut_(cut) {
    std::string_view head;
    long line = 0;
    const ProblemCutter::Result r = cut_.next(head, line);
    failed_ = r != ProblemCutter::Result::kPiece;
    refused_ = r == ProblemCutter::Result::kRefused;
    head_ = head;
  }
  /// What comes before the first problem; empty where the reading failed.
  const std::string& head() const { return head_; }
  bool failed() const { return failed_; }
  /// A refusal of the screen (not a failed read) failed it.
  bool refused() const { return refused_; }

  Result next(ProblemPart& part) {
    if (failed_) return Result::kFailed;
    part.text.clear();
    std::string_view piece;
    long line = 0;
    int problems = 0;
    while (part.text.size() < kPartSize && problems < kPartProblems) {
      const ProblemCutter::Result r = cut_.next(piece, line);
      if (r == ProblemCutter::Result::kEnd) break;
      if (r != ProblemCutter::Result::kPiece) {
        failed_ = true;
        refused_ = r == ProblemCutter::Result::kRefused;
        return Result::kFailed;
      }
      if (part.text.empty()) {
        part.first_line = line;
        part.first = next_index_;
      }
      part.text += piece;
      ++problems;
    }
    next_index_ += problems;
    return problems > 0 ? Result::kPart : Result::kEnd;
  }
  /// The problems in the parts so far, if each piece holds one.
  int problems() const { return next_index_ - 1; }

 private:
  ProblemCutter& cut_;
  std::string head_;
  int next_index_ = 1;
  bool failed_ = false, refused_ = false;
};

/// Whether every problem of the file reads with the fast reader, on `jobs`
/// threads: each part read and dropped.  False where any part is declined,
/// the screen refuses a byte or a read fails.
bool all_plain(ProblemCutter& cut, int jobs, UnitSystem& units) {
  PartReader parts(cut);
  if (parts.failed() || !read_plain_head(parts.head(), units)) return false;
  const auto plain = [&](std::vector<ProblemInput>& scratch, const ProblemPart& part, bool& ok) {
    scratch.clear();
    ok = read_plain_problems(part.text, part.first_line, part.first, units, scratch);
  };
  std::deque<std::unique_ptr<ProblemPart>> in_flight;
  std::unique_ptr<OrderedPool<ProblemPart, bool>> pool;
  if (jobs > 1)
    pool = std::make_unique<OrderedPool<ProblemPart, bool>>(
        jobs, [] { return std::vector<ProblemInput>{}; }, plain);
  std::vector<ProblemInput> scratch;
  bool ok = true, more = true;
  while (ok && (more || !in_flight.empty())) {
    while (more && in_flight.size() < 4 * static_cast<std::size_t>(jobs)) {
      auto part = std::make_unique<ProblemPart>();
      const PartReader::Result r = parts.next(*part);
      more = r == PartReader::Result::kPart;
      if (r == PartReader::Result::kFailed) ok = false;
      if (!more) break;
      if (pool) {
        pool->submit(*part);
        in_flight.push_back(std::move(part));
      } else {
        plain(scratch, *part, ok);
        if (!ok) break;
      }
    }
    if (!in_flight.empty()) {
      ok = pool->take() && ok;
      in_flight.pop_front();
    }
  }
  pool.reset();  // before the parts it reads
  // The full reader counts the problems of a file with too many, and
  // says that a file has none.
  return ok && parts.problems() > 0 && parts.problems() <= static_cast<int>(kMaxProblems);
}

bool regular_file(std::FILE* f) {
  struct stat st {};
  return fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int load_problem_source(DeckFile& deck, int jobs, ProblemSource& source, std::FILE* diagnostics,
                        FindingCounts* counted) {
  source = ProblemSource{};
  source.name = deck.name;
  std::FILE* f = deck.file;
  const long start = deck.under ? -1 : std::ftell(f);
  if (start < 0 || !regular_file(f)) {
    // A pipe: held whole (the screen bounds it) and cut in memory.
    ByteScreen screen;
    if (!read_screened(f, source.held, screen)) {
      std::fprintf(diagnostics, "error during read, unit 5, file %s\n",
                   printable(deck.name).c_str());
      return kReadError;
    }
    ProblemCutter cut(source.held);
    if (!screen.refused() && all_plain(cut, jobs, source.units)) {
      source.streamed = true;
      if (counted) *counted = {};
      return 0;
    }
    const int status =
        load_problem_text(source.held, screen, deck.name, source.whole, diagnostics, counted);
    source.held.clear();
    source.held.shrink_to_fit();
    source.units = source.whole.units;
    return status;
  }
  ByteScreen screen;
  ProblemCutter cut(f, &screen);
  if (all_plain(cut, jobs, source.units)) {
    source.streamed = true;
    source.file = f;
    source.start = start;
    if (counted) *counted = {};
    return 0;
  }
  // The full reader, from the start, says what there is.
  if (std::fseek(f, start, SEEK_SET) != 0) {
    std::fprintf(diagnostics, "error during read, unit 5, file %s\n", printable(deck.name).c_str());
    return kReadError;
  }
  std::clearerr(f);
  const int status = load_problem_file(f, deck.name, source.whole, diagnostics, counted);
  source.units = source.whole.units;
  return status;
}

namespace {

/// A part's run on a worker: its report and its outputs' texts.
struct PartRun {
  bool done = false;  ///< else the part is run again on the main thread, which stops there
  std::string report;
  std::vector<PartText> texts;
  int told = 0;
};

/// The outputs of a part, written on its worker to memory.
class PartSinks : public ResultSink {
 public:
  PartSinks(const std::vector<OutputSink*>& outputs, int before) {
    for (const OutputSink* out : outputs) writers_.push_back(out->part_writer(before));
  }
  void analysed(const ProblemInput& in, const ProblemResults& r) override {
    ++told;
    for (auto& w : writers_) w->analysed(in, r);
  }
  void abandoned(const ProblemInput& in, Outcome why) override {
    ++told;
    for (auto& w : writers_) w->abandoned(in, why);
  }
  void take(std::vector<PartText>& texts) {
    for (auto& w : writers_) texts.push_back(w->take_part());
  }
  int told = 0;

 private:
  std::vector<std::unique_ptr<OutputSink>> writers_;
};

/// The problems of `part`, read; a file changed since it was loaded is a
/// read error.
void read_part(const ProblemPart& part, UnitSystem units, const std::string& name,
               std::vector<ProblemInput>& problems) {
  problems.clear();
  if (!read_plain_problems(part.text, part.first_line, part.first, units, problems, false))
    throw record_error(kReadError, CardInput::kUnit, name);
}

void run_part_here(const ProblemPart& part, const ProblemSource& source, const RunStamp& stamp,
                   const Rules& rules, Workspace& w, std::vector<ProblemInput>& problems,
                   ReportFile& report, ResultSink* sink) {
  read_part(part, source.units, source.name, problems);
  for (const ProblemInput& in : problems) run_file_problem(in, stamp, rules, w, report, sink);
}

}  // namespace

void run_problem_stream(const ProblemSource& source, const RunStamp& stamp, const Rules& rules,
                        int jobs, ReportFile& report, const std::vector<OutputSink*>& outputs) {
  ProblemCutter cut =
      source.file ? ProblemCutter(source.file, nullptr) : ProblemCutter(source.held);
  if (source.file && std::fseek(source.file, source.start, SEEK_SET) != 0)
    throw record_error(kReadError, CardInput::kUnit, source.name);
  PartReader parts(cut);
  // A file changed since it was loaded cannot be read as it was: a read error.
  const auto next = [&](ProblemPart& part) {
    const PartReader::Result r = parts.next(part);
    if (r == PartReader::Result::kFailed)
      throw record_error(kReadError, CardInput::kUnit, source.name);
    return r == PartReader::Result::kPart;
  };
  if (parts.failed()) throw record_error(kReadError, CardInput::kUnit, source.name);
  Sinks sinks(outputs);
  ResultSink* sink = outputs.empty() ? nullptr : &sinks;
  std::vector<ProblemInput> problems;
  if (jobs <= 1) {
    auto w = new_workspace(rules);
    ProblemPart part;
    while (next(part)) run_part_here(part, source, stamp, rules, *w, problems, report, sink);
    return;
  }
  struct Worker {
    std::unique_ptr<Workspace> w;
    std::vector<ProblemInput> problems;
  };
  const auto work = [&](Worker& worker, const ProblemPart& part, PartRun& r) {
    try {
      read_part(part, source.units, source.name, worker.problems);
      ReportFile out;
      r.report.reserve(part.text.size());
      out.to_memory(&r.report, part.first > 1);
      PartSinks writers(outputs, part.first - 1);
      for (const ProblemInput& in : worker.problems)
        run_file_problem(in, stamp, rules, *worker.w, out, outputs.empty() ? nullptr : &writers);
      out.sync();
      writers.take(r.texts);
      r.told = writers.told;
      r.done = true;
    } catch (const RecordError&) {
      r.done = false;  // the main thread meets it again, and stops there
    }
  };
  // At most a few parts a worker in flight: memory stays bounded.  (The
  // parts outlive the pool, which reads them.)
  std::deque<std::unique_ptr<ProblemPart>> in_flight;
  OrderedPool<ProblemPart, PartRun> pool(
      jobs,
      [&] {
        return Worker{new_workspace(rules), {}};
      },
      work);
  const std::size_t window = 4 * static_cast<std::size_t>(jobs);
  bool more = true;
  auto w = new_workspace(rules);
  for (;;) {
    while (more && in_flight.size() < window) {
      auto part = std::make_unique<ProblemPart>();
      more = next(*part);
      if (!more) break;
      pool.submit(*part);
      in_flight.push_back(std::move(part));
    }
    if (in_flight.empty()) return;
    PartRun r = pool.take();
    if (!r.done) {
      run_part_here(*in_flight.front(), source, stamp, rules, *w, problems, report, sink);
    } else {
      report.append(r.report, true);
      for (std::size_t k = 0; k < outputs.size(); ++k) outputs[k]->append_part(r.texts[k], r.told);
    }
    in_flight.pop_front();
  }
}

}  // namespace pilefoot
