// How a list is cut into ranges for the pool, and the work below which the pool is not woken.
#pragma once

#include <algorithm>

namespace velquora {

// Below this much work (in units of one straight segment of a motif copy) a drawn pass
// stays on the calling thread: waking the workers and replaying would cost more than they
// save. Measured with BM_RedrawOnThreads (see kArcWork).
inline constexpr long long kMinParallelWork = 15000;
// Below this many items a list split by ForEachRange (the label boxes of a pass's copies)
// is worked on the calling thread.
inline constexpr int kMinItemsOnPool = 4096;
// Below this many group elements the rotated copies are made on the calling thread: q
// compositions of about 15 ns each per element do not pay for waking the workers.
inline constexpr int kMinElementsOnPool = 4096;

// Ranges per thread of a drawn list: enough that a thread finishing early finds more, few
// enough that the replay of the first range starts soon and the buffers stay warm. With two
// threads the caller replays every range and computes some as well; at 4 it was left
// waiting for the last ranges (20000 vertices, high quality: 1.39 x one thread; 1.66 x at 8
// and 16, and 16 was slower on all cores).
inline constexpr int kDrawnRangesPerThread = 8;
// The least work (in kMinParallelWork's units) a drawn range is given: a range costs the
// pool some microseconds to hand over and replay, about as much as 200 units of drawing.
inline constexpr long long kWorkPerRange = 2000;
// Bands of rows per thread of a replay in bands (BandedPicture): every band looks at every
// buffer's blocks, so more bands cost more, but rows differ in how much they hold and a
// thread that finishes early takes another band.
inline constexpr int kBandsPerThread = 2;
// The fewest threads on which the lines of a pass are replayed in bands (Replay): with
// fewer, the calling thread replays them in order while the workers draw, and keeps up.
// 20000 vertices at high quality, in order against in bands: 4 threads 10.0 against
// 10.9 ms, 7 threads 7.1 against 7.6, 8 threads 7.9 against 7.1, 10 threads 8.1 against 6.1,
// 15 threads 7.3 against 5.3 ms. Antialiased lines stay in order on any count: each band
// draws every one of them.
inline constexpr int kMinThreadsForLineBands = 8;
// The fewest rows a band is given: thinner ones would each look at every buffer for little.
inline constexpr int kMinBandRows = 16;

// The bands a picture of `rows` rows is replayed in by `threads` threads.
inline int BandCount(int rows, int threads) {
  return std::min(threads * kBandsPerThread, rows / kMinBandRows);
}

// Ranges per thread of a list split by ForEachRange: a thread that the system holds up
// leaves little.
inline constexpr int kSplitRangesPerThread = 2;

// Whether a drawn pass of `work` is worth the pool.
inline bool WorthThePool(long long work) {
  return work >= kMinParallelWork;
}

// The first item of range r when `count` items are split into `ranges` ranges in order
// (range `ranges` starts at count).
inline int RangeStart(int count, int ranges, int r) {
  return static_cast<int>(static_cast<long long>(count) * r / ranges);
}

// A list of `count` items cut into `ranges` ranges in order, for both pool loops.
struct RangePlan {
  int count = 0;
  int ranges = 0;

  int Begin(int r) const { return RangeStart(count, ranges, r); }
  int End(int r) const { return RangeStart(count, ranges, r + 1); }
};

// `perThread` ranges for each of `threads` threads, but no more than `mostRanges`, nor
// than there are items.
inline RangePlan PlanRanges(int count, int threads, int perThread, long long mostRanges) {
  const int wanted = static_cast<int>(std::min<long long>(threads * perThread, mostRanges));
  return {count, count < wanted ? count : wanted};
}

// A drawn list of `work` (DrawInRanges): each range is worth its hand-over, so a small list
// is cut into few ranges.
inline RangePlan DrawnRanges(int count, long long work, int threads) {
  return PlanRanges(count, threads, kDrawnRangesPerThread, std::max(2LL, work / kWorkPerRange));
}

// A list split by ForEachRange.
inline RangePlan SplitRanges(int count, int threads) {
  return PlanRanges(count, threads, kSplitRangesPerThread, count);
}

}  // namespace velquora
