// Ranges of a list drawn by the pool into piece buffers, replayed in order on the caller.
#include "parallel/RangeDrawing.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "parallel/ReplayBuffer.h"
#include "parallel/WorkerPool.h"

namespace velquora {

namespace {

// Ranges per thread: enough that a thread finishing early finds more, few enough that
// the replay of the first range starts soon and the buffers stay warm. With two threads
// the caller replays every range and computes some as well; at 4 it was left waiting for
// the last ranges (20000 vertices, high quality: 1.39 x one thread; 1.66 x at 8 and 16,
// and 16 was slower on all cores).
constexpr int kRangesPerThread = 8;
// The least work (in kMinParallelWork's units) a range is given: a range costs the pool
// some microseconds to hand over and replay, about as much as 200 units of drawing.
constexpr long long kWorkPerRange = 2000;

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
  if (work < kMinParallelWork || count < 2 || !g.Capabilities().replayable) return false;
  WorkerPool& pool = DrawingPool();
  if (pool.Threads() < 2) return false;
  const std::unique_lock<std::mutex> lock(buffersMutex, std::try_to_lock);
  if (!lock.owns_lock()) return false;
  // Each range is worth its hand-over: a small list is cut into few ranges.
  const long long worthIt = std::max(2LL, work / kWorkPerRange);
  const int wanted =
      static_cast<int>(std::min<long long>(pool.Threads() * kRangesPerThread, worthIt));
  const int ranges = count < wanted ? count : wanted;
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
        draw(*buffers[static_cast<std::size_t>(r)], RangeStart(count, ranges, r),
             RangeStart(count, ranges, r + 1), thread);
      },
      [&](int r) {
        if (ended.load(std::memory_order_relaxed)) return;
        const int begin = RangeStart(count, ranges, r);
        const int end = RangeStart(count, ranges, r + 1);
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
