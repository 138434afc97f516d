// The pool of worker threads that drawing shares, made once, and the thread count it uses.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "parallel/RangePlan.h"

namespace velquora {

// The number of threads drawing may use, the calling thread included: VELQUORA_THREADS
// when it holds a whole number from 1 up, otherwise the cores this process may run on
// (its affinity mask, as `taskset` sets it; the machine's cores where the mask cannot be
// read, 1 when they are unknown). 1 is the serial drawing of old.
int ConfiguredThreadCount();

// threads - 1 workers that wait for jobs; the thread that runs a job takes part in it.
// One job runs at a time: a second caller waits until the first has finished.
class WorkerPool {
 public:
  // A task of a job, and the thread it runs on: 0 for the caller, 1 .. threads - 1
  // for the workers. A thread runs one task at a time, so per-thread scratch indexed
  // by it needs no lock.
  using Task = std::function<void(int task, int thread)>;
  using Consumer = std::function<void(int task)>;

  // Starts threads - 1 workers; where one cannot start, the pool has fewer (Threads()).
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Threads() const { return static_cast<int>(workers_.size()) + 1; }

  // Runs work(0 .. tasks - 1), tasks taken in increasing order by whichever thread is
  // free, and calls consume(t) on the calling thread for t = 0, 1, ... in order, each
  // as soon as work(t) has finished; the caller works on tasks while the next one to
  // consume is not ready. Returns when every task is done and consumed. consume may be
  // empty.
  void RunOrdered(int tasks, const Task& work, const Consumer& consume);
  void Run(int tasks, const Task& work) { RunOrdered(tasks, work, Consumer()); }

 private:
  void WorkerLoop(int thread);
  // Claims and runs one task of the current job on `thread`; false when none is left.
  bool RunOne(std::unique_lock<std::mutex>& lock, int thread);

  std::mutex jobMutex_;           // one job at a time
  std::mutex mutex_;              // everything below
  std::condition_variable wake_;  // workers: a job arrived, or the pool is ending
  std::condition_variable done_;  // the caller: a task finished
  const Task* work_ = nullptr;
  int tasks_ = 0;
  int next_ = 0;  // the next task to claim
  std::vector<char> finished_;
  int running_ = 0;           // threads inside a task of the current job
  std::exception_ptr error_;  // the first exception a task or the consumer raised
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

// Calls f(begin, end) for the ranges of SplitRanges, which together cover 0 .. count - 1,
// each index once: on the drawing pool when count reaches minCount and the pool has more
// than one thread, otherwise once on the calling thread with (0, count). The ranges must
// not share anything they write.
void ForEachRange(int count, int minCount, const std::function<void(int begin, int end)>& f);

// The pool drawing uses, made on first use with ConfiguredThreadCount() threads (or those
// of SetDrawingThreads). Ask for it only where work is about to go to it: a picture too
// small for the pool should not start its threads.
WorkerPool& DrawingPool();
// Whether the drawing pool exists now, its threads started.
bool DrawingPoolStarted();
// The milliseconds spent starting drawing pools so far, for the setup time of --stats.
double DrawingPoolStartMilliseconds();
// Ends the drawing pool; the next DrawingPool() makes one of `threads` threads (at least
// 1). For tests and benchmarks that compare thread counts in one process. Not while a
// job runs.
void SetDrawingThreads(int threads);

}  // namespace velquora
