// Ranges of a list drawn by the pool into replay buffers, replayed in order on the caller.
#include "parallel/RangeDrawing.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "parallel/ReplayBuffer.h"
#include "parallel/WorkerPool.h"

namespace velquora {

namespace {

// The buffers, kept from pass to pass so that their storage is reused.
std::mutex buffersMutex;
std::vector<std::unique_ptr<ReplayBuffer>> buffers;
std::atomic<long long> listsDrawn{0};

}  // namespace

int DrawingThreads() {
  return DrawingPool().Threads();
}

bool DrawInRanges(DrawTarget& g, long long work, int count, const RangeDrawer& draw,
                  const ItemCheck* keepGoing) {
  if (!WorthThePool(work) || count < 2 || !g.Capabilities().replayable) return false;
  WorkerPool& pool = DrawingPool();
  if (pool.Threads() < 2) return false;
  const std::unique_lock<std::mutex> lock(buffersMutex, std::try_to_lock);
  if (!lock.owns_lock()) return false;
  const RangePlan plan = DrawnRanges(count, work, pool.Threads());
  const int ranges = plan.ranges;
  while (static_cast<int>(buffers.size()) < ranges)
    buffers.push_back(std::make_unique<ReplayBuffer>());
  // Every buffer takes g's state before any worker starts: the workers must not read g.
  for (int r = 0; r < ranges; ++r) buffers[static_cast<std::size_t>(r)]->Start(g);
  // Once the list has ended, ranges not yet begun are left undrawn.
  std::atomic<bool> ended{false};
  pool.RunOrdered(
      ranges,
      [&](int r, int thread) {
        if (ended.load(std::memory_order_relaxed)) return;
        draw(*buffers[static_cast<std::size_t>(r)], plan.Begin(r), plan.End(r), thread);
      },
      [&](int r) {
        if (ended.load(std::memory_order_relaxed)) return;
        const int begin = plan.Begin(r);
        const int end = plan.End(r);
        for (int item = begin; keepGoing != nullptr && item < end; ++item) {
          if ((*keepGoing)(item)) continue;
          ended = true;
          if (item > begin) draw(g, begin, item, kStraightIntoTarget);
          return;
        }
        buffers[static_cast<std::size_t>(r)]->Replay(g);
      });
  ++listsDrawn;
  return true;
}

long long ListsDrawnInRanges() {
  return listsDrawn;
}

}  // namespace velquora
