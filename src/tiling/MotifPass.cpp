// A motif pass's copies drawn in order with their shown labels, on the calling thread or the pool.
#include "tiling/MotifPass.h"

#include <algorithm>

#include "parallel/RangeDrawing.h"
#include "parallel/WorkerPool.h"
#include "tiling/GatheredRanges.h"
#include "tiling/JitterAhead.h"
#include "tiling/LineTarget.h"
#include "tiling/MotifLabels.h"
#include "tiling/SegmentPainter.h"

namespace velquora {

namespace {

// What an exact arc weighs next to a straight segment in the choice between drawing a
// pass on the calling thread and on the pool. Arcs are mostly worked out, which the pool
// shares; straight segments are mostly pixels, which the calling thread replays alone.
// Measured on {7,3}: arc passes gain from 900 copies on, straight ones from 30000 (but
// not at 9000); 20 puts both above kMinParallelWork and the losing sizes below it.
constexpr long long kArcWork = 20;

// The copies begin .. end - 1 of a pass, with their labels, into g (the painter's target).
// With `keepGoing`, it is asked before each copy and false ends the drawing there.
// `work` holds the mapped points.
void DrawCopies(SegmentPainter& painter, DrawTarget& g, const MotifCopies& c, int begin, int end,
                std::vector<Point>& work, const CopyCheck* keepGoing = nullptr) {
  const DrawSettings& settings = c.settings;
  // The next drawn label's entry in c.shownIndex and c.shownReach.
  std::size_t next =
      static_cast<std::size_t>(std::lower_bound(c.shownIndex.begin(), c.shownIndex.end(),
                                                static_cast<std::size_t>(begin) *
                                                    static_cast<std::size_t>(c.LabelsPerCopy())) -
                               c.shownIndex.begin());
  const auto drawn = [&]() {
    if (next < c.shownReach.size()) painter.Forget(c.shownReach[next++]);
  };
  work.resize(static_cast<std::size_t>(c.points.count));
  for (int s = begin; s < end; ++s) {
    if (keepGoing != nullptr && !(*keepGoing)(s)) return;
    const Isometry& iso = c.isometries[s];
    for (const int i : c.used) work[static_cast<std::size_t>(i)] = Apply(iso, c.points[i]);
    for (int j = 0; j < c.pairCount; ++j) {
      Point& first = work[static_cast<std::size_t>(c.pairs[j].from)];
      Point& second = work[static_cast<std::size_t>(c.pairs[j].to)];
      painter.Draw(first, second);
      if (settings.labelAllSegments && c.Shown(s, j)) {
        const Color saved = g.GetColor();
        g.SetColor(c.segmentLabelColor);
        const Point at = SegmentLabelPointInModel(first, second, settings.model);
        g.DrawTextCentred(SegmentLabel(s, j, iso.orientation), at.re, at.im);
        g.SetColor(saved);
        drawn();
      }
    }
    if (settings.labelVertices && c.Shown(s, c.LabelsPerCopy() - 1)) {
      const Color saved = g.GetColor();
      g.SetColor(c.elementLabelColor);
      const Point at = ElementLabelPointInModel(iso, c.labelOffset, settings.model);
      g.DrawTextCentred(ElementLabel(s, iso.orientation), at.re, at.im);
      g.SetColor(saved);
      drawn();
    }
  }
}

}  // namespace

void DrawMotif(DrawTarget& g, const Vector<Isometry>& isometries, const Vector<Point>& points,
               int pairCount, const Vector<SegmentEnds>& pairs, double /*tolerance*/,
               const DrawSettings& settings, const CopyCheck* keepGoing) {
  if (pairCount < 0 || pairCount > pairs.count) return;
  for (int j = 0; j < pairCount; ++j) {
    const SegmentEnds pair = pairs[j];
    if (pair.from < 0 || pair.from >= points.count || pair.to < 0 || pair.to >= points.count) {
      return;
    }
  }
  MotifCopies copies{isometries,          points, pairCount, pairs, settings, {},
                     kDefaultLabelOffset, {},     {},        {},    {}};
  if (settings.labelVertices) copies.labelOffset = ElementLabelOffset(isometries);
  copies.segmentLabelColor = LabelColorOn(kSegmentLabelColor, settings.backgroundColor);
  copies.elementLabelColor = LabelColorOn(kElementLabelColor, settings.backgroundColor);
  // Only the points some pair uses are mapped: nothing reads the others (the labels use
  // the pairs' points and the isometry's own image of the label offset).
  for (int i = 0; i < points.count; ++i) {
    for (int j = 0; j < pairCount; ++j) {
      if (pairs[j].from == i || pairs[j].to == i) {
        copies.used.push_back(i);
        break;
      }
    }
  }
  const LineTarget target = MakeLineTarget(g);
  // Which labels show is found first, on the calling thread, from the target's own text
  // boxes. A drawing that may stop early keeps every label: those after the stop cover
  // nothing.
  if ((settings.labelVertices || settings.labelAllSegments) && keepGoing == nullptr) {
    // Jittered labels go where the jitter moves them: it is taken first, in the order the
    // pass will draw, and replayed (a drawing that may stop early would take too much of it).
    if (settings.randomJitter) {
      copies.jitterSteps = TakeJitterAhead(static_cast<long long>(isometries.count) * pairCount);
    }
    ShownLabels(g, copies);
  }
  // The jitter's values come from one generator in drawing order: it stays on the calling
  // thread.
  if (!settings.randomJitter) {
    const bool arcs = settings.model == kPoincareModel && settings.highQuality;
    const long long work =
        static_cast<long long>(isometries.count) * pairCount * (arcs ? kArcWork : 1);
    std::vector<PixelMemo> memos;
    // Each thread's mapped points, made here: a worker that allocates takes address space
    // of its own.
    std::vector<std::vector<Point>> mapped;
    const auto drawRange = [&](DrawTarget& buffer, int begin, int end, int thread) {
      SegmentPainter painter({buffer, target.shortcuts, target.pixelExact, target.thinLines,
                              target.rotatedPoints, target.wholeArcs, target.piecesByLength},
                             settings);
      if (thread != kStraightIntoTarget && copies.LabelsPlaced()) {
        painter.RememberPixels(memos[static_cast<std::size_t>(thread)], !copies.shownIndex.empty());
      }
      std::vector<Point> own;
      DrawCopies(painter, buffer, copies, begin, end,
                 thread != kStraightIntoTarget ? mapped[static_cast<std::size_t>(thread)] : own);
    };
    if (WorthThePool(work)) {
      memos.resize(static_cast<std::size_t>(DrawingThreads()));
      mapped.assign(memos.size(),
                    std::vector<Point>(static_cast<std::size_t>(copies.points.count)));
    }
    // Lines and labels: many small calls, replayed in bands only on many threads, and never
    // antialiased (Replay).
    const Replay replay = WorthThePool(work) && !g.Capabilities().antialiasedLines &&
                                  DrawingThreads() >= kMinThreadsForLineBands
                              ? Replay::kInBands
                              : Replay::kInOrder;
    if (DrawInRanges(g, work, isometries.count, drawRange, keepGoing, replay) ||
        GatherInRanges(g, work, isometries.count, pairCount, copies.LabelsPerCopy(), drawRange,
                       keepGoing)) {
      return;
    }
  }
  SegmentPainter painter(target, settings);
  if (!copies.jitterSteps.empty()) painter.ReplayJitter(copies.jitterSteps.data());
  PixelMemo memo;
  if (copies.LabelsPlaced()) painter.RememberPixels(memo, false);
  std::vector<Point> mapped;
  DrawCopies(painter, g, copies, 0, isometries.count, mapped, keepGoing);
}

}  // namespace velquora
