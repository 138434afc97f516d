// The hand-drawn motif as the per-pixel renderer draws it: each stroke's images near the triangle.
#pragma once

#include <array>
#include <vector>

#include "geometry/Rect.h"
#include "graphics/Color.h"
#include "pixels/Hyperboloid.h"
#include "pixels/TriangleFold.h"
#include "scene/DrawnMotif.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

// Consecutive segments of one image of a stroke, and the box around them in the Klein
// coordinates of the triangle's frame, where geodesics are straight: the box holds the
// segments whole, and a point farther from it than its reach (hyperbolic distances are
// never shorter than Klein-disk ones) skips them all.
struct StrokeChunk {
  WorldBox box;
  int begin = 0;  // of the segments
  int end = 0;
};

// The chunks of one image of a stroke under one rotation, and the box around them all:
// a point looks at the few images near it, and at their chunks.
struct StrokeRun {
  WorldBox box;
  int begin = 0;  // of the chunks
  int end = 0;
};

// One stroke: the geodesic segments between its points, under every rotation of the
// tiling that brings them near the fundamental triangle. The lines renderer draws a
// stroke in the rotated copies alone, so a point folded by an odd number of reflections
// sees the strokes' mirror image (in the real axis): index 1 holds the images near the
// triangle's mirror image, mirrored onto the triangle.
struct PixelStroke {
  Color colour = 0;
  double halfWidth = 0.5;  // in pixels
  // The stroke's length per area of the plane, for the colour of regions too fine to show.
  double density = 0.0;
  std::array<std::vector<GeodesicSegment>, 2> segments;
  std::array<std::vector<StrokeChunk>, 2> chunks;
  std::array<std::vector<StrokeRun>, 2> runs;

  // The nearest of the segments to a point of the triangle (`klein`, its Klein
  // coordinates) for the point's hand; runs and chunks whose box lies farther than
  // `within` (hyperbolic) or than the nearest found are not looked at, and when all are,
  // the distance is infinite.
  SegmentReach Nearest(const Minkowski& point, Point klein, bool odd, double within) const;
};

// The strokes in drawing order (none for a stroke of fewer than two points), for the
// triangle of `frame` folded into by `fold`, whose diameter is `triangleSize`.
std::vector<PixelStroke> BuildPixelStrokes(const TilingFrame& frame, const TriangleFold& fold,
                                           double triangleSize, const DrawnMotif& motif);

}  // namespace velquora
