#include "run/parallel.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <sched.h>
#include <sys/types.h>

#include "model/deck.h"
#include "recio/card_input.h"
#include "recio/fatal.h"
#include "run/cycle.h"
#include "run/split.h"

namespace pilefoot {
namespace {

/// The outputs of a part, written on its worker to memory.
class PartWriters : public ResultSink {
 public:
  PartWriters(const std::vector<OutputSink*>& outputs, int before) {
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
  /// What each output wrote, in the outputs' order.
  void take(std::vector<PartText>& texts) {
    texts.clear();
    for (auto& w : writers_) texts.push_back(w->take_part());
  }
  int told = 0;  ///< problems the outputs were told of

 private:
  std::vector<std::unique_ptr<OutputSink>> writers_;
};

/// A part's run on a worker.
struct PartResult {
  /// kAgain: a condition stopped it (a problem read past its part, or
  /// the run must stop there): it is run again on one thread, which decides.
  enum Kind { kDone, kAgain } kind = kDone;
  std::string report;           ///< its report lines, as they follow the part before
  std::vector<PartText> texts;  ///< of each output besides the report
  int told = 0;                 ///< problems the outputs were told of
  int problems = 0;             ///< problems begun
  long lines = 0;               ///< lines read: all the part's, where it ran through
};

/// Runs `part` into `result`, whose report buffer may hold a capacity
/// from an earlier part.
void run_part(const Part& part, const std::string& deck_name, const RunStamp& stamp,
              const Rules& rules, const std::vector<OutputSink*>& outputs, Workspace& w,
              PartResult& result) {
  {
    // Read where the part is.  Its lines are counted from its start: the
    // line numbers only diagnostics show, and a part that stops the run is
    // run again on one thread, knowing the lines before it.
    CardInput in(part.bytes, deck_name);
    in.start_after(0, part.index);
    ReportFile out;
    // Room for the part's report at once (some three times the deck's bytes),
    // so that it is not copied again as it grows.
    result.report.reserve(4 * part.bytes.size());
    out.to_memory(&result.report, part.sequence > 0);
    PartWriters writers(outputs, part.index);
    try {
      run_problems(in, stamp, rules, w, out, outputs.empty() ? nullptr : &writers);
    } catch (const RecordError&) {
      // A problem that reads past its part reads the next problem card in
      // the deck, and a condition that stops the run names its line: the
      // one thread decides what either gives.
      result.kind = PartResult::kAgain;
    }
    out.sync();
    writers.take(result.texts);
    result.told = writers.told;
    result.problems = in.problems() - part.index;
    result.lines = in.line();
  }
}

/// The workers and the parts in flight.
class Pool {
 public:
  /// The outputs are only read on the workers (to make their part writers).
  Pool(int jobs, const std::string& deck_name, const RunStamp& stamp, const Rules& rules,
       const std::vector<OutputSink*>& outputs) {
    for (int k = 0; k < jobs; ++k)
      threads_.emplace_back([this, deck_name, stamp, rules, outputs] {
        auto w = new_workspace(rules);
        std::shared_ptr<const Part> part;
        PartResult r;
        for (;;) {
          {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            part = queue_.front();
            queue_.pop_front();
            if (!spare_reports_.empty()) {
              r.report = std::move(spare_reports_.back());
              spare_reports_.pop_back();
            }
          }
          run_part(*part, deck_name, stamp, rules, outputs, *w, r);
          const int sequence = part->sequence;
          part.reset();  // the part may be used again once its result is taken
          {
            std::lock_guard lock(mutex_);
            done_[sequence] = std::move(r);
          }
          r = PartResult{};
          finished_.notify_all();
        }
      });
  }
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  void submit(std::shared_ptr<const Part> part) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(part));
    }
    work_.notify_one();
  }
  PartResult take(int sequence) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return done_.count(sequence) != 0; });
    PartResult r = std::move(done_[sequence]);
    done_.erase(sequence);
    return r;
  }
  /// A report buffer written out, kept with its capacity for a later part:
  /// memory taken once instead of for every part.
  void recycle(std::string&& report) {
    report.clear();
    std::lock_guard lock(mutex_);
    spare_reports_.push_back(std::move(report));
  }

 private:
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<const Part>> queue_;
  std::map<int, PartResult> done_;
  std::vector<std::string> spare_reports_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

/// The bytes not yet run, then the rest of the deck, as one stream.
struct Rest {
  std::string bytes;
  std::size_t pos = 0;
  std::FILE* deck;
};

ssize_t read_rest(void* cookie, char* buffer, std::size_t size) {
  Rest& r = *static_cast<Rest*>(cookie);
  if (r.pos < r.bytes.size()) {
    const std::size_t n = std::min(size, r.bytes.size() - r.pos);
    std::memcpy(buffer, r.bytes.data() + r.pos, n);
    r.pos += n;
    return static_cast<ssize_t>(n);
  }
  const std::size_t n = std::fread(buffer, 1, size, r.deck);
  if (n == 0 && std::ferror(r.deck)) return -1;
  return static_cast<ssize_t>(n);
}

/// The rest of the deck on this thread, from the part `index` on.
void run_rest(Rest& rest, int index, long lines_before, const std::string& deck_name,
              const RunStamp& stamp, const Rules& rules, ReportFile& report, ResultSink* sink) {
  cookie_io_functions_t io{};
  io.read = read_rest;
  std::FILE* f = fopencookie(&rest, "rb", io);
  if (!f) throw record_error(kReadError, CardInput::kUnit, deck_name);
  struct Closer {
    std::FILE* f;
    ~Closer() { std::fclose(f); }
  } closer{f};
  CardInput in(f, deck_name);
  in.start_after(lines_before, index);
  run_cycle(in, stamp, rules, report, sink);
}

}  // namespace

int default_jobs() {
  // The processors this process may run on (a run confined to four by
  // its affinity or its container's cpuset starts four), not the machine's.
  unsigned cores = std::thread::hardware_concurrency();
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = static_cast<unsigned>(CPU_COUNT(&set));
  return static_cast<int>(std::clamp(cores, 1u, 8u));
}

void run_cycle_parallel(std::FILE* deck, const std::string& deck_name, const RunStamp& stamp,
                        const Rules& rules, int jobs, ReportFile& report,
                        const std::vector<OutputSink*>& outputs) {
  Splitter splitter(deck);
  std::deque<std::shared_ptr<const Part>> in_flight;  // in deck order
  std::vector<std::shared_ptr<Part>> spare_parts;     // written, kept for their capacity
  const std::size_t window = 4 * static_cast<std::size_t>(jobs);
  bool split_done = false;
  bool stopped = false;  // the splitter could not go on
  int problems = 0;      // begun by the parts written
  long lines = 0;        // of the parts written
  auto pool = std::make_unique<Pool>(jobs, deck_name, stamp, rules, outputs);

  for (;;) {
    while (!split_done && in_flight.size() < window) {
      std::shared_ptr<Part> part;
      if (spare_parts.empty()) {
        part = std::make_shared<Part>();
      } else {
        part = std::move(spare_parts.back());
        spare_parts.pop_back();
      }
      const Splitter::Result r = splitter.next(*part);
      if (r != Splitter::Result::kPart) {
        split_done = true;
        stopped = r == Splitter::Result::kStop;
        break;
      }
      in_flight.push_back(part);
      pool->submit(part);
    }
    if (in_flight.empty()) break;

    const Part& part = *in_flight.front();
    PartResult r = pool->take(part.sequence);
    // A problem that read a "*" line as one of its cards leaves the parts
    // after it counting problems wrongly: the one thread from there too.
    // So with a part that stops the run, for its diagnostic's line.
    if (r.kind != PartResult::kDone || part.index != problems) break;
    problems += r.problems;
    lines += r.lines;
    report.append(r.report, true);
    for (std::size_t k = 0; k < outputs.size(); ++k) outputs[k]->append_part(r.texts[k], r.told);
    pool->recycle(std::move(r.report));
    if (in_flight.front().use_count() == 1) {
      auto spare = std::const_pointer_cast<Part>(std::move(in_flight.front()));
      spare->chunk.reset();
      spare_parts.push_back(std::move(spare));
    }
    in_flight.pop_front();
  }
  pool.reset();  // the workers stop; their parts are run again below
  if (in_flight.empty() && !stopped) return;

  // From the first part not written on: what is in flight, what the
  // splitter holds, then the deck.
  Rest rest{{}, 0, deck};
  for (const auto& part : in_flight) rest.bytes += part->bytes;
  rest.bytes += splitter.pending();
  in_flight.clear();
  Sinks sinks(outputs);
  run_rest(rest, problems, lines, deck_name, stamp, rules, report,
           outputs.empty() ? nullptr : &sinks);
}

}  // namespace pilefoot
