// The worker pool where threads cannot start: it draws with those it has, never aborts.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

#include "parallel/WorkerPool.h"
#include "support/ChildProcess.h"

namespace velquora {
namespace {

// Room for a few thread stacks (8 MB each by default) beyond what the process holds.
constexpr rlim_t kRoom = 24 * 1024 * 1024;
constexpr int kAskedThreads = 64;
constexpr int kTasks = 200;

// The process's address space now, from /proc/self/statm (in pages).
rlim_t AddressSpace() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

TEST(WorkerPoolLimit, ThreadsThatCannotStartLeaveAPoolOfFewerThatRunsEveryTask) {
  const std::string problems = test::RunInChild([]() -> std::string {
    const rlimit limit{AddressSpace() + kRoom, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return "setrlimit failed";
    WorkerPool pool(kAskedThreads);
    std::string found;
    if (pool.Threads() < 1 || pool.Threads() >= kAskedThreads) {
      found += "threads: " + std::to_string(pool.Threads()) + "; ";
    }
    std::vector<std::atomic<int>> runs(kTasks);
    pool.Run(kTasks, [&](int task, int) { ++runs[static_cast<std::size_t>(task)]; });
    for (int t = 0; t < kTasks; ++t) {
      if (runs[static_cast<std::size_t>(t)] != 1) found += "task " + std::to_string(t) + "; ";
    }
    return found;
  });
  EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace velquora
