// Ranges of a list drawn by the pool into replay buffers, replayed in order or in bands of rows.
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

// A place in the buffers: piece `piece` of buffer `buffer`.
struct Mark {
  int buffer = 0;
  int piece = 0;
};

// Draws the buffers from .. to (to's own piece not included) into every band, the bands on
// the pool, and leaves the picture in the state the calls leave it.
void ReplaySpanInBands(BandedPicture& picture,
                       const std::vector<std::unique_ptr<DrawTarget>>& bands, Mark from, Mark to,
                       int rows, WorkerPool& pool) {
  const int count = static_cast<int>(bands.size());
  for (int b = 0; b < count; ++b) {
    picture.StartBand(*bands[static_cast<std::size_t>(b)], RangeStart(rows, count, b),
                      RangeStart(rows, count, b + 1));
  }
  pool.Run(count, [&](int b, int /*thread*/) {
    DrawTarget& band = *bands[static_cast<std::size_t>(b)];
    for (int r = from.buffer; r <= to.buffer && r < static_cast<int>(buffers.size()); ++r) {
      const ReplayBuffer& buffer = *buffers[static_cast<std::size_t>(r)];
      const int first = r == from.buffer ? from.piece : 0;
      const int end = r == to.buffer ? to.piece : buffer.Pieces();
      buffer.ReplayBand(band, first, end);
    }
  });
  picture.TakeBandState(*bands.front());
}

// Draws buffers 0 .. used - 1 into g in bands of rows on the pool: between the pieces that
// bands cannot draw, which are drawn into g itself in their place.
void ReplayInBands(DrawTarget& g, BandedPicture& picture, int used, WorkerPool& pool) {
  const int rows = picture.Rows();
  const int count = BandCount(rows, pool.Threads());
  std::vector<Mark> whole;
  for (int r = 0; r < used; ++r) {
    buffers[static_cast<std::size_t>(r)]->ForEachWholePiece(picture, [&](int piece) {
      whole.push_back({r, piece});
    });
  }
  std::vector<std::unique_ptr<DrawTarget>> bands;
  for (int b = 0; b < count; ++b) bands.push_back(picture.MakeBand());
  Mark from;
  for (const Mark& at : whole) {
    ReplaySpanInBands(picture, bands, from, at, rows, pool);
    buffers[static_cast<std::size_t>(at.buffer)]->ReplayPieces(g, at.piece, at.piece + 1);
    from = {at.buffer, at.piece + 1};
  }
  const Mark end{used - 1, buffers[static_cast<std::size_t>(used - 1)]->Pieces()};
  ReplaySpanInBands(picture, bands, from, end, rows, pool);
}

// Draws the ranges into the buffers, then the buffers into g in bands. With keepGoing the
// items are asked in order as their ranges are done, before anything is drawn into g; a
// stop draws the ranges before its own in bands and the items of its range before it
// straight into g.
void DrawBanded(DrawTarget& g, BandedPicture& picture, const RangePlan& plan,
                const RangeDrawer& draw, const ItemCheck* keepGoing, WorkerPool& pool) {
  std::atomic<bool> ended{false};
  int used = plan.ranges;  // the ranges drawn whole
  int stop = -1;           // the item the list ended at
  const auto work = [&](int r, int thread) {
    if (ended.load(std::memory_order_relaxed)) return;
    draw(*buffers[static_cast<std::size_t>(r)], plan.Begin(r), plan.End(r), thread);
  };
  if (keepGoing == nullptr) {
    pool.Run(plan.ranges, work);
  } else {
    pool.RunOrdered(plan.ranges, work, [&](int r) {
      if (ended.load(std::memory_order_relaxed)) return;
      for (int item = plan.Begin(r); item < plan.End(r); ++item) {
        if ((*keepGoing)(item)) continue;
        ended = true;
        used = r;
        stop = item;
        return;
      }
    });
  }
  if (used > 0) ReplayInBands(g, picture, used, pool);
  if (stop > plan.Begin(used)) draw(g, plan.Begin(used), stop, kStraightIntoTarget);
}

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
  BandedPicture* picture = g.Bands();
  if (picture != nullptr && BandCount(picture->Rows(), pool.Threads()) >= 2) {
    DrawBanded(g, *picture, plan, draw, keepGoing, pool);
    ++listsDrawn;
    return true;
  }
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
