// Drawing a long list in ranges on the drawing pool, replayed into the target in list order.
#pragma once

#include <functional>
#include <optional>

#include "graphics/DrawTarget.h"
#include "parallel/RangePlan.h"

namespace velquora {

// Draws the items begin .. end - 1 of a list into `buffer`, a target with g's mapping,
// size and current colour; `thread` (0 .. DrawingThreads() - 1) names the thread, for
// scratch of its own, or is kStraightIntoTarget when the calling thread draws the items
// before a stop into g itself and must not use any thread's scratch. Every range starts
// with the colour g had when the list began, so draw must leave the colour (and any other
// state of the target) as it found it after each item.
using RangeDrawer = std::function<void(DrawTarget& buffer, int begin, int end, int thread)>;
inline constexpr int kStraightIntoTarget = -1;

// Asked on the calling thread with each item's index, in list order, before the item is
// drawn into the target; false ends the list there.
using ItemCheck = std::function<bool(int item)>;

// The first of the items begin .. end - 1, asked in order, for which keepGoing answers
// false; none when every one goes on (or there is no check).
inline std::optional<int> FirstStop(int begin, int end, const ItemCheck* keepGoing) {
  for (int item = begin; keepGoing != nullptr && item < end; ++item) {
    if (!(*keepGoing)(item)) return item;
  }
  return std::nullopt;
}

// How the buffers reach a target whose picture can be drawn in bands (DrawTarget::Bands).
// In bands every thread replays every buffer, leaving out blocks of calls that miss its
// rows; the calling thread alone replays in order, while the workers draw later ranges.
// Bands pay where the calls paint many pixels each: the faces (20000 vertices at high
// quality, 15 threads: 13.7 ms in order, 9.3 ms in bands). Lines below a pixel long on
// average, as at high quality, paint about as much as it costs to look at them, and every
// band looks at a good part of them: bands pay for them only on many threads, where the
// calling thread no longer keeps up (kMinThreadsForLineBands), and never for antialiased
// ones, which every band draws whole (15 threads: 10.6 ms in order, 24 ms in bands).
enum class Replay { kInBands, kInOrder };

// The threads that drawing uses, the calling thread included.
int DrawingThreads();

// Splits the list of `count` items into ranges, draws them on the drawing pool into
// buffers and draws the buffers into g in range order, so that g receives the calls
// that draw(g, 0, count, 0) would make, in the same order, but for what draw leaves
// out on the strength of its own thread's earlier drawing. With kInBands, a target whose
// picture can be drawn in bands (DrawTarget::Bands) gets them in bands of its rows on the
// pool, each band given every buffer in order as its range is done, so that every pixel
// receives its calls in the same order; a call that reads the picture (a flood fill) is
// drawn into g itself when the bands have come up to it. Other targets, and kInOrder, get
// the buffers one by one on the calling thread as the ranges are done. With keepGoing, a false
// answer for an item ends the list there: the items of its range before it are drawn with draw(g,
// rangeBegin, item, kStraightIntoTarget), after the ranges before it, and nothing after it; with
// bands every check is made before anything is drawn into g. False, with nothing drawn, when the
// list should be drawn on the calling thread: one thread, less than kMinParallelWork of work,
// another pass already using the buffers, or a target that is not replayable (whose picture does
// not follow from the calls alone).
bool DrawInRanges(DrawTarget& g, long long work, int count, const RangeDrawer& draw,
                  const ItemCheck* keepGoing = nullptr, Replay replay = Replay::kInBands);

// How many lists DrawInRanges has drawn on the pool since the program started, so that
// a test can tell that its pictures took that path.
long long ListsDrawnInRanges();

}  // namespace velquora
