// The hand-drawn motif's strokes drawn through the copies, a pass a stroke.
#include "tiling/DrawnMotifPass.h"

#include "tiling/SegmentEnds.h"

namespace velquora {

long long DrawDrawnMotif(DrawTarget& g, const Vector<Isometry>& copies, const DrawnMotif& motif,
                         int lineWidth, double tolerance, const DrawSettings& settings,
                         const CopyCheck* keepGoing) {
  DrawSettings unlabelled = settings;
  unlabelled.labelVertices = false;
  unlabelled.labelAllSegments = false;
  // A stop asked for in one stroke ends the strokes after it too.
  bool stopped = false;
  const CopyCheck check = [&](int copy) {
    stopped = !(*keepGoing)(copy);
    return !stopped;
  };
  long long segments = 0;
  for (const MotifStroke& stroke : motif.strokes) {
    const int n = static_cast<int>(stroke.points.size());
    if (n < kMinStrokePoints) continue;
    Vector<Point> points(n);
    for (int k = 0; k < n; ++k) points[k] = stroke.points[static_cast<std::size_t>(k)];
    Vector<SegmentEnds> pairs(n - 1);
    for (int k = 0; k + 1 < n; ++k) pairs[k] = {k, k + 1};
    const PassScope pass(g);
    g.SetColor(stroke.color);
    g.SetLineWidth(stroke.width);
    DrawMotif(g, copies, points, n - 1, pairs, tolerance, unlabelled,
              keepGoing != nullptr ? &check : nullptr);
    segments += static_cast<long long>(n - 1) * copies.count;
    if (stopped) break;
  }
  g.SetLineWidth(lineWidth);
  return segments;
}

}  // namespace velquora
