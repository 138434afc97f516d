// Ranges of a list drawn by the pool into the target's own buffers, taken in in order.
#include "tiling/GatheredRanges.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "parallel/RangePlan.h"
#include "parallel/WorkerPool.h"

namespace velquora {

namespace {

// Ranges of a batch, at least, per thread: enough that a thread finishing early finds more.
constexpr int kRangesPerBatchPerThread = 2;
// A batch holds no more ranges than give room for this many calls (about 25 MB of SVG
// buffers) beyond the least: the whole of a pass of 20000 vertices, whose target, finishing
// the pass before while the workers draw, does not keep them waiting.
constexpr long long kCallsPerBatch = 1 << 18;
std::atomic<long long> listsGathered{0};

// The ranges of the batch that starts at range `from`: at least `fewest`, and more while
// their items' calls stay within kCallsPerBatch.
int BatchAt(const RangePlan& plan, int from, int fewest, long long callsPerItem) {
  long long calls = 0;
  int ranges = 0;
  for (; from + ranges < plan.ranges; ++ranges) {
    const long long more = callsPerItem * (plan.End(from + ranges) - plan.Begin(from + ranges));
    if (ranges >= fewest && calls + more > kCallsPerBatch) break;
    calls += more;
  }
  return ranges;
}

}  // namespace

bool GatherInRanges(DrawTarget& g, long long work, int count, int arcs, int texts,
                    const RangeDrawer& draw, const ItemCheck* keepGoing) {
  if (!WorthThePool(work) || count < 2) return false;
  // Asked before the pool: a target without buffers never wakes it.
  if (g.RangeBuffer(0, 0) == nullptr) return false;
  WorkerPool& pool = DrawingPool();
  if (pool.Threads() < 2) return false;
  const RangePlan plan = DrawnRanges(count, work, pool.Threads());
  const auto bufferFor = [&](int r) {
    const long long items = plan.End(r) - plan.Begin(r);
    return g.RangeBuffer(items * arcs, items * texts);
  };
  // The ranges go to the pool a batch at a time, each batch's buffers made on the calling
  // thread when it starts (the workers must not read g) and let go as they are taken in: a
  // target that is slow to take them (one text at a time) is not left holding every range.
  // A batch holds room for about kCallsPerBatch calls, and a few ranges for each thread.
  const int fewest = pool.Threads() * kRangesPerBatchPerThread;
  const long long perItem = static_cast<long long>(arcs) + texts;
  std::atomic<bool> ended{false};
  std::vector<std::unique_ptr<DrawTarget>> buffers;
  for (int from = 0, ranges = 0; from < plan.ranges && !ended; from += ranges) {
    ranges = BatchAt(plan, from, fewest, perItem);
    buffers.clear();
    for (int t = 0; t < ranges; ++t) buffers.push_back(bufferFor(from + t));
    pool.RunOrdered(
        ranges,
        [&](int t, int thread) {
          if (ended.load(std::memory_order_relaxed)) return;
          draw(*buffers[static_cast<std::size_t>(t)], plan.Begin(from + t), plan.End(from + t),
               thread);
        },
        [&](int t) {
          const std::unique_ptr<DrawTarget> buffer =
              std::move(buffers[static_cast<std::size_t>(t)]);
          if (ended.load(std::memory_order_relaxed)) return;
          const int begin = plan.Begin(from + t);
          if (const std::optional<int> item = FirstStop(begin, plan.End(from + t), keepGoing)) {
            ended = true;
            if (*item > begin) draw(g, begin, *item, kStraightIntoTarget);
            return;
          }
          g.TakeRange(*buffer);
        });
  }
  ++listsGathered;
  return true;
}

long long ListsGatheredInRanges() {
  return listsGathered;
}

}  // namespace velquora
