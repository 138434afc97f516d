// The worker pool: every task once, results consumed in order on the caller, errors passed on.
#include "parallel/WorkerPool.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

namespace velquora {
namespace {

// The CPUs this process may run on, read through the fixed-size set (enough here).
std::vector<int> AllowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  }
  return cpus;
}

class Pool : public ::testing::TestWithParam<int> {};

// Uneven tasks, so that they finish out of order: each runs once, on a thread of its
// own index range, and the consumer sees 0, 1, 2, ... on the calling thread, each only
// after its task's result exists.
TEST_P(Pool, RunsEveryTaskOnceAndConsumesInOrder) {
  WorkerPool pool(GetParam());
  EXPECT_EQ(pool.Threads(), GetParam());
  constexpr int kTasks = 200;
  std::vector<int> result(kTasks, -1);
  std::vector<std::atomic<int>> runs(kTasks);
  // Per-thread scratch written without a lock: a thread runs one task at a time.
  std::vector<long long> perThread(static_cast<std::size_t>(pool.Threads()), 0);
  std::vector<int> consumed;
  const std::thread::id caller = std::this_thread::get_id();
  bool consumerOnCaller = true;
  for (int round = 0; round < 3; ++round) {
    consumed.clear();
    pool.RunOrdered(
        kTasks,
        [&](int task, int thread) {
          ASSERT_GE(thread, 0);
          ASSERT_LT(thread, pool.Threads());
          perThread[static_cast<std::size_t>(thread)] += task;
          std::this_thread::sleep_for(std::chrono::microseconds((task * 37) % 200));
          result[static_cast<std::size_t>(task)] = task * task + round;
          ++runs[static_cast<std::size_t>(task)];
        },
        [&](int task) {
          consumerOnCaller = consumerOnCaller && std::this_thread::get_id() == caller;
          EXPECT_EQ(result[static_cast<std::size_t>(task)], task * task + round);
          consumed.push_back(task);
        });
    std::vector<int> expected(kTasks);
    for (int t = 0; t < kTasks; ++t) expected[static_cast<std::size_t>(t)] = t;
    EXPECT_EQ(consumed, expected);
  }
  EXPECT_TRUE(consumerOnCaller);
  for (int t = 0; t < kTasks; ++t) EXPECT_EQ(runs[static_cast<std::size_t>(t)], 3) << t;
  long long sum = 0;
  for (const long long s : perThread) sum += s;
  EXPECT_EQ(sum, 3LL * kTasks * (kTasks - 1) / 2);
}

// A task that throws: the first exception reaches the caller once the running tasks
// are done, nothing after it is consumed, and the pool works on.
TEST_P(Pool, PassesTheFirstErrorOnAndStaysUsable) {
  WorkerPool pool(GetParam());
  std::vector<int> consumed;
  std::atomic<int> running{0};
  EXPECT_THROW(pool.RunOrdered(
                   50,
                   [&](int task, int) {
                     ++running;
                     std::this_thread::sleep_for(std::chrono::microseconds(100));
                     --running;
                     if (task == 7) throw std::runtime_error("task 7");
                   },
                   [&](int task) { consumed.push_back(task); }),
               std::runtime_error);
  EXPECT_EQ(running, 0);
  EXPECT_LE(consumed.size(), 7u);
  for (std::size_t i = 0; i < consumed.size(); ++i) EXPECT_EQ(consumed[i], static_cast<int>(i));
  std::atomic<int> done{0};
  pool.Run(20, [&](int, int) { ++done; });
  EXPECT_EQ(done, 20);
}

// Two tasks that throw, the second only once the first's exception is in the pool's
// hands: the caller gets the first. The order is forced without timing. The two tasks
// first wait for each other, so that each holds one of the two threads. The one on the
// worker throws; that worker then claims task 2 (only the caller, busy in its own task,
// would stop it), which shows the first exception is kept. Then the caller's task throws.
TEST(WorkerPool, TheFirstOfTwoErrorsReachesTheCaller) {
  WorkerPool pool(2);
  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  bool laterTaskClaimed = false;
  auto waitFor = [&](auto ready) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, ready);
  };
  auto worker = [&](int task, int thread) {
    if (task == 2) {
      const std::lock_guard<std::mutex> lock(mutex);
      laterTaskClaimed = true;
      changed.notify_all();
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex);
      ++started;
      changed.notify_all();
    }
    waitFor([&] { return started == 2; });
    if (thread != 0) throw std::runtime_error("first");
    waitFor([&] { return laterTaskClaimed; });
    throw std::runtime_error("second");
  };
  for (int round = 0; round < 3; ++round) {
    started = 0;
    laterTaskClaimed = false;
    try {
      pool.Run(3, worker);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "first") << "round " << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, Pool, ::testing::Values(1, 2, 4, 9));

// Two threads handing the pool jobs at once: each job runs whole, one after the other.
TEST(WorkerPool, JobsOfTwoCallersDoNotMix) {
  WorkerPool pool(4);
  auto caller = [&pool](int id, std::vector<int>* seen) {
    for (int round = 0; round < 20; ++round) {
      pool.RunOrdered(
          16, [](int, int) {}, [&](int task) { seen->push_back(id * 1000 + task); });
    }
  };
  std::vector<int> a, b;
  std::thread other(caller, 2, &b);
  caller(1, &a);
  other.join();
  ASSERT_EQ(a.size(), 320u);
  ASSERT_EQ(b.size(), 320u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i], 1000 + static_cast<int>(i % 16));
    EXPECT_EQ(b[i], 2000 + static_cast<int>(i % 16));
  }
}

// VELQUORA_THREADS: a whole number from 1 up is taken, anything else gives the cores the
// process may run on.
TEST(WorkerPool, ThreadCountComesFromTheEnvironmentOrTheCores) {
  const char* saved = std::getenv("VELQUORA_THREADS");
  const std::string previous = saved ? saved : "";
  unsetenv("VELQUORA_THREADS");
  const int machine = static_cast<int>(AllowedCpus().size());
  ASSERT_GE(machine, 1);
  EXPECT_EQ(ConfiguredThreadCount(), machine);
  const struct {
    const char* value;
    int threads;
  } cases[] = {{"1", 1},        {"3", 3},        {"64", 64},    {"100000", 256},  {"0", machine},
               {"-2", machine}, {"2x", machine}, {"", machine}, {"many", machine}};
  for (const auto& c : cases) {
    setenv("VELQUORA_THREADS", c.value, 1);
    EXPECT_EQ(ConfiguredThreadCount(), c.threads) << '"' << c.value << '"';
  }
  if (saved) {
    setenv("VELQUORA_THREADS", previous.c_str(), 1);
  } else {
    unsetenv("VELQUORA_THREADS");
  }
}

// Ranges cover every index once, on the pool or, below the minimum count or with one
// thread, in one call on the caller.
TEST(WorkerPool, RangesCoverEveryIndexOnce) {
  for (const int threads : {1, 3, 8}) {
    SetDrawingThreads(threads);
    for (const int count : {0, 1, 7, 1000}) {
      for (const int minCount : {1, 500}) {
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(count));
        std::atomic<int> calls{0};
        ForEachRange(count, minCount, [&](int begin, int end) {
          ++calls;
          for (int i = begin; i < end; ++i) ++hits[static_cast<std::size_t>(i)];
        });
        for (int i = 0; i < count; ++i) EXPECT_EQ(hits[static_cast<std::size_t>(i)], 1) << i;
        const bool serial = count < minCount || threads == 1;
        EXPECT_EQ(calls == 0, count == 0);
        EXPECT_EQ(calls > 1, !serial && count > 1) << count << " of at least " << minCount;
      }
    }
  }
  SetDrawingThreads(ConfiguredThreadCount());
}

// As under `taskset -c a,b`: two cores give two threads however many the machine has, and
// VELQUORA_THREADS still decides where it is set.
TEST(WorkerPool, ThreadCountFollowsTheAffinityMask) {
  const std::vector<int> cpus = AllowedCpus();
  ASSERT_GE(cpus.size(), 2u) << "the test needs two cores to choose from";
  const std::string problems = test::RunInChild([&cpus]() -> std::string {
    cpu_set_t two;
    CPU_ZERO(&two);
    CPU_SET(cpus[0], &two);
    CPU_SET(cpus[1], &two);
    if (sched_setaffinity(0, sizeof two, &two) != 0) return "sched_setaffinity failed";
    std::string found;
    unsetenv("VELQUORA_THREADS");
    if (ConfiguredThreadCount() != 2) found += std::to_string(ConfiguredThreadCount()) + "; ";
    setenv("VELQUORA_THREADS", "5", 1);
    if (ConfiguredThreadCount() != 5) found += std::to_string(ConfiguredThreadCount()) + " set; ";
    return found;
  });
  EXPECT_EQ(problems, "");
}

// The pool's threads start with the first list big enough for them, not before.
TEST(WorkerPool, TheDrawingPoolStartsWithTheFirstListThatUsesIt) {
  SetDrawingThreads(4);
  EXPECT_FALSE(DrawingPoolStarted());
  int calls = 0;
  ForEachRange(10, 500, [&calls](int, int) { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(DrawingPoolStarted());
  const double before = DrawingPoolStartMilliseconds();
  std::atomic<int> ranges{0};
  ForEachRange(1000, 500, [&ranges](int, int) { ++ranges; });
  EXPECT_GT(ranges, 1);
  EXPECT_TRUE(DrawingPoolStarted());
  EXPECT_GT(DrawingPoolStartMilliseconds(), before);
  SetDrawingThreads(ConfiguredThreadCount());
}

TEST(WorkerPool, TheDrawingPoolTakesANewThreadCount) {
  SetDrawingThreads(3);
  EXPECT_EQ(DrawingPool().Threads(), 3);
  SetDrawingThreads(0);
  EXPECT_EQ(DrawingPool().Threads(), 1);
  SetDrawingThreads(ConfiguredThreadCount());
  EXPECT_EQ(DrawingPool().Threads(), ConfiguredThreadCount());
}

}  // namespace
}  // namespace velquora
