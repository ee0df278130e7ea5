#ifndef PILEFOOT_RUN_ORDERED_POOL_H_
#define PILEFOOT_RUN_ORDERED_POOL_H_

// Worker threads that take jobs in turn and give their results back in the
// order the jobs were given: the outputs of a run on several threads are
// written as one thread writes them.

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace pilefoot {

template <class Job, class Result>
class OrderedPool {
 public:
  /// `work(job, result)` runs on the workers: it must not throw.
  /// `make_state()` gives each worker what it keeps from job to job.
  template <class MakeState, class Work>
  OrderedPool(int threads, MakeState make_state, Work work) {
    for (int k = 0; k < threads; ++k)
      threads_.emplace_back([this, make_state, work] {
        auto state = make_state();
        for (;;) {
          std::pair<long, const Job*> job;
          {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = queue_.front();
            queue_.pop_front();
          }
          Result r;
          work(state, *job.second, r);
          {
            std::lock_guard lock(mutex_);
            done_.emplace(job.first, std::move(r));
          }
          finished_.notify_all();
        }
      });
  }
  ~OrderedPool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;

  /// `job` is kept by the caller until its result is taken.
  void submit(const Job& job) {
    {
      std::lock_guard lock(mutex_);
      queue_.emplace_back(submitted_++, &job);
    }
    ready_.notify_one();
  }
  /// The result of the oldest job not yet taken, once it is done.
  Result take() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_.count(taken_) != 0; });
    auto it = done_.find(taken_++);
    Result r = std::move(it->second);
    done_.erase(it);
    return r;
  }
  long in_flight() const { return submitted_ - taken_; }

 private:
  std::mutex mutex_;
  std::condition_variable ready_, finished_;
  std::deque<std::pair<long, const Job*>> queue_;
  std::map<long, Result> done_;
  long submitted_ = 0, taken_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace pilefoot

#endif  // PILEFOOT_RUN_ORDERED_POOL_H_
