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

using Bands = std::vector<std::unique_ptr<DrawTarget>>;

// A place in the buffers: piece `piece` of buffer `buffer`.
struct Mark {
  int buffer = 0;
  int piece = 0;
};

// Draws the buffers from .. to (to's own piece not included) into every band, the bands on
// the pool, and leaves the picture in the state the calls leave it.
void ReplaySpanInBands(BandedPicture& picture, const Bands& bands, Mark from, Mark to, int rows,
                       WorkerPool& pool) {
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

Bands MakeBands(BandedPicture& picture, int threads) {
  Bands bands;
  const int count = BandCount(picture.Rows(), threads);
  for (int b = 0; b < count; ++b) bands.push_back(picture.MakeBand());
  return bands;
}

// Draws buffers first .. used - 1 into g in bands of rows on the pool: between the pieces
// that bands cannot draw, which are drawn into g itself in their place.
void ReplayInBands(DrawTarget& g, BandedPicture& picture, const Bands& bands, int first, int used,
                   WorkerPool& pool) {
  const int rows = picture.Rows();
  std::vector<Mark> whole;
  for (int r = first; r < used; ++r) {
    buffers[static_cast<std::size_t>(r)]->ForEachWholePiece(picture, [&](int piece) {
      whole.push_back({r, piece});
    });
  }
  Mark from{first, 0};
  for (const Mark& at : whole) {
    ReplaySpanInBands(picture, bands, from, at, rows, pool);
    buffers[static_cast<std::size_t>(at.buffer)]->ReplayPieces(g, at.piece, at.piece + 1);
    from = {at.buffer, at.piece + 1};
  }
  const Mark end{used - 1, buffers[static_cast<std::size_t>(used - 1)]->Pieces()};
  ReplaySpanInBands(picture, bands, from, end, rows, pool);
}

// Draws the ranges into the buffers and, in the same job, the buffers into g in bands: the
// bands' tasks come after every range's, and each band takes the buffers in order as their
// ranges are done. Bands stop before the first buffer that holds a text or a flood fill
// (the picture must be asked about texts on this thread); the rest is drawn after the job.
void DrawOverlapped(DrawTarget& g, BandedPicture& picture, const RangePlan& plan,
                    const RangeDrawer& draw, WorkerPool& pool) {
  const Bands bands = MakeBands(picture, pool.Threads());
  const int count = static_cast<int>(bands.size());
  const int rows = picture.Rows();
  for (int b = 0; b < count; ++b) {
    picture.StartBand(*bands[static_cast<std::size_t>(b)], RangeStart(rows, count, b),
                      RangeStart(rows, count, b + 1));
  }
  const auto done = std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(plan.ranges));
  std::atomic<int> stopped{plan.ranges};  // the first buffer the bands left
  pool.Run(plan.ranges + count, [&](int task, int thread) {
    if (task < plan.ranges) {
      // Marked done however the range ends, so that no band waits for ever.
      struct Done {
        std::atomic<bool>& flag;
        ~Done() {
          flag.store(true, std::memory_order_release);
          flag.notify_all();
        }
      } marked{done[static_cast<std::size_t>(task)]};
      draw(*buffers[static_cast<std::size_t>(task)], plan.Begin(task), plan.End(task), thread);
      return;
    }
    DrawTarget& band = *bands[static_cast<std::size_t>(task - plan.ranges)];
    for (int r = 0; r < plan.ranges; ++r) {
      done[static_cast<std::size_t>(r)].wait(false, std::memory_order_acquire);
      const ReplayBuffer& buffer = *buffers[static_cast<std::size_t>(r)];
      if (buffer.HasTextsOrFills()) {
        stopped.store(r, std::memory_order_relaxed);  // the same r for every band
        return;
      }
      buffer.ReplayBand(band, 0, buffer.Pieces());
    }
  });
  picture.TakeBandState(*bands.front());
  if (stopped < plan.ranges) ReplayInBands(g, picture, bands, stopped, plan.ranges, pool);
}

// Draws the ranges into the buffers, then the buffers into g in bands. With keepGoing the
// items are asked in order as their ranges are done, before anything is drawn into g; a
// stop draws the ranges before its own in bands and the items of its range before it
// straight into g.
void DrawBanded(DrawTarget& g, BandedPicture& picture, const RangePlan& plan,
                const RangeDrawer& draw, const ItemCheck* keepGoing, WorkerPool& pool) {
  if (keepGoing == nullptr) {
    DrawOverlapped(g, picture, plan, draw, pool);
    return;
  }
  std::atomic<bool> ended{false};
  int used = plan.ranges;  // the ranges drawn whole
  int stop = -1;           // the item the list ended at
  const auto work = [&](int r, int thread) {
    if (ended.load(std::memory_order_relaxed)) return;
    draw(*buffers[static_cast<std::size_t>(r)], plan.Begin(r), plan.End(r), thread);
  };
  pool.RunOrdered(plan.ranges, work, [&](int r) {
    if (ended.load(std::memory_order_relaxed)) return;
    if (const std::optional<int> item = FirstStop(plan.Begin(r), plan.End(r), keepGoing)) {
      ended = true;
      used = r;
      stop = *item;
    }
  });
  if (used > 0) ReplayInBands(g, picture, MakeBands(picture, pool.Threads()), 0, used, pool);
  if (stop > plan.Begin(used)) draw(g, plan.Begin(used), stop, kStraightIntoTarget);
}

}  // namespace

int DrawingThreads() {
  return DrawingPool().Threads();
}

bool DrawInRanges(DrawTarget& g, long long work, int count, const RangeDrawer& draw,
                  const ItemCheck* keepGoing, Replay replay) {
  if (!WorthThePool(work) || count < 2 || !g.Capabilities().replayable) return false;
  WorkerPool& pool = DrawingPool();
  if (pool.Threads() < 2) return false;
  const std::unique_lock<std::mutex> lock(buffersMutex, std::try_to_lock);
  if (!lock.owns_lock()) return false;
  const RangePlan plan = DrawnRanges(count, work, pool.Threads());
  const int ranges = plan.ranges;
  while (static_cast<int>(buffers.size()) < ranges)
    buffers.push_back(std::make_unique<ReplayBuffer>());
  BandedPicture* picture = replay == Replay::kInBands ? g.Bands() : nullptr;
  const bool inBands = picture != nullptr && BandCount(picture->Rows(), pool.Threads()) >= 2;
  // Every buffer takes g's state before any worker starts: the workers must not read g.
  for (int r = 0; r < ranges; ++r) buffers[static_cast<std::size_t>(r)]->Start(g, inBands);
  if (inBands) {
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
        if (const std::optional<int> item = FirstStop(begin, plan.End(r), keepGoing)) {
          ended = true;
          if (*item > begin) draw(g, begin, *item, kStraightIntoTarget);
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
