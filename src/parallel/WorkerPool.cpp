// The worker pool: workers waiting for jobs, tasks claimed in order, results consumed in order.
#include "parallel/WorkerPool.h"

#include <sched.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <system_error>

namespace velquora {

namespace {

// More threads than this cannot help any picture and would only cost stacks.
constexpr int kMostThreads = 256;

// CPU sets beyond glibc's fixed cpu_set_t (1024 CPUs) are asked for in this many.
constexpr int kLargestCpuSet = 1 << 16;

std::mutex poolMutex;  // the three below
std::unique_ptr<WorkerPool> pool;
int poolThreads = 0;  // the next pool's threads; 0 for ConfiguredThreadCount()
double poolStartMilliseconds = 0;

// The CPUs of the process's affinity mask; 0 when it cannot be read.
int AffinityCores() {
  for (int cpus = CPU_SETSIZE; cpus <= kLargestCpuSet; cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (set == nullptr) return 0;
    const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(bytes, set);
    const bool read = sched_getaffinity(0, bytes, set) == 0;
    const int count = read ? CPU_COUNT_S(bytes, set) : 0;
    const bool tooSmall = !read && errno == EINVAL;  // more CPUs than the set holds
    CPU_FREE(set);
    if (!tooSmall) return count;
  }
  return 0;
}

}  // namespace

int ConfiguredThreadCount() {
  if (const char* text = std::getenv("VELQUORA_THREADS")) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    if (errno == 0 && end != text && *end == '\0' && n >= 1) {
      return n > kMostThreads ? kMostThreads : static_cast<int>(n);
    }
  }
  const int allowed = AffinityCores();
  const unsigned cores =
      allowed > 0 ? static_cast<unsigned>(allowed) : std::thread::hardware_concurrency();
  if (cores == 0) return 1;
  return cores > kMostThreads ? kMostThreads : static_cast<int>(cores);
}

WorkerPool::WorkerPool(int threads) {
  const int workers = (threads < 1 ? 1 : threads) - 1;
  workers_.reserve(static_cast<std::size_t>(workers));
  for (int i = 1; i <= workers; ++i) {
    try {
      workers_.emplace_back([this, i] { WorkerLoop(i); });
    } catch (const std::system_error&) {
      // A thread that cannot start (no memory for its stack, a process limit): the pool
      // draws with the threads it has, down to the caller alone.
      break;
    }
  }
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

bool WorkerPool::RunOne(std::unique_lock<std::mutex>& lock, int thread) {
  if (next_ >= tasks_) return false;
  const int task = next_++;
  const Task* work = work_;
  ++running_;
  lock.unlock();
  std::exception_ptr error;
  try {
    (*work)(task, thread);
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  --running_;
  if (error && !error_) error_ = error;
  finished_[static_cast<std::size_t>(task)] = 1;
  done_.notify_one();
  return true;
}

void WorkerPool::WorkerLoop(int thread) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || next_ < tasks_; });
    if (stop_) return;
    while (RunOne(lock, thread)) {
    }
  }
}

void WorkerPool::RunOrdered(int tasks, const Task& work, const Consumer& consume) {
  if (tasks <= 0) return;
  const std::lock_guard<std::mutex> job(jobMutex_);
  if (workers_.empty() || tasks == 1) {
    for (int t = 0; t < tasks; ++t) {
      work(t, 0);
      if (consume) consume(t);
    }
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  work_ = &work;
  tasks_ = tasks;
  next_ = 0;
  error_ = nullptr;
  finished_.assign(static_cast<std::size_t>(tasks), 0);
  lock.unlock();
  wake_.notify_all();
  lock.lock();
  int consumed = 0;
  while (consumed < tasks) {
    if (error_) {
      // Nothing more is consumed; the tasks not yet claimed are dropped, and the ones
      // running are waited for, since they use `work`.
      next_ = tasks_;
      done_.wait(lock, [this] { return running_ == 0; });
      break;
    }
    if (finished_[static_cast<std::size_t>(consumed)]) {
      if (consume) {
        lock.unlock();
        std::exception_ptr error;
        try {
          consume(consumed);
        } catch (...) {
          error = std::current_exception();
        }
        lock.lock();
        if (error && !error_) error_ = error;
      }
      ++consumed;
      continue;
    }
    if (RunOne(lock, 0)) continue;
    done_.wait(lock);
  }
  const std::exception_ptr error = error_;
  work_ = nullptr;
  tasks_ = 0;
  next_ = 0;
  error_ = nullptr;
  lock.unlock();
  if (error) std::rethrow_exception(error);
}

void ForEachRange(int count, int minCount, const std::function<void(int begin, int end)>& f) {
  if (count <= 0) return;
  if (count < minCount) {
    f(0, count);
    return;
  }
  WorkerPool& pool = DrawingPool();
  if (pool.Threads() < 2) {
    f(0, count);
    return;
  }
  const RangePlan plan = SplitRanges(count, pool.Threads());
  pool.Run(plan.ranges, [&](int r, int) { f(plan.Begin(r), plan.End(r)); });
}

WorkerPool& DrawingPool() {
  const std::lock_guard<std::mutex> lock(poolMutex);
  if (!pool) {
    const auto start = std::chrono::steady_clock::now();
    pool = std::make_unique<WorkerPool>(poolThreads > 0 ? poolThreads : ConfiguredThreadCount());
    poolStartMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  return *pool;
}

bool DrawingPoolStarted() {
  const std::lock_guard<std::mutex> lock(poolMutex);
  return pool != nullptr;
}

double DrawingPoolStartMilliseconds() {
  const std::lock_guard<std::mutex> lock(poolMutex);
  return poolStartMilliseconds;
}

void SetDrawingThreads(int threads) {
  const std::lock_guard<std::mutex> lock(poolMutex);
  poolThreads = threads < 1 ? 1 : threads;
  pool.reset();
}

}  // namespace velquora
