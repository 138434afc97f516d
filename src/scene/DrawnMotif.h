// The hand-drawn motif: strokes in the fundamental triangle's coordinates, drawn in every copy.
#pragma once

#include <vector>

#include "geometry/Complex.h"
#include "graphics/Color.h"

namespace velquora {

// A file or a window holds at most this many strokes, each of at most kMaxStrokePoints
// points and all of them together at most kMaxMotifPoints: a motif that full still
// fits a tessellation file (kMaxSceneFileBytes) with room to spare.
inline constexpr int kMaxMotifStrokes = 500;
inline constexpr int kMaxStrokePoints = 2000;
inline constexpr int kMaxMotifPoints = 16000;
// A stroke is a polyline: one point alone draws nothing.
inline constexpr int kMinStrokePoints = 2;

// One polyline as it was drawn. The points are Poincaré-disk points of the fundamental
// triangle at the identity view (its vertex at the origin, its edge midpoint on the
// positive real axis): the renderer maps them through every copy as it maps the
// figures. A stroke begins in the triangle; the points after its first may leave it
// (the stroke is kept whole, never cut at the triangle's sides), and a neighbouring copy
// then draws them where they were drawn. `width` is a line width as Scene's
// lineThickness counts it.
struct MotifStroke {
  Color color = 0;
  int width = 1;
  std::vector<Point> points;

  bool operator==(const MotifStroke&) const = default;
};

// The strokes in drawing order: later ones lie over earlier ones. None is no motif, and
// then nothing of it is drawn or saved.
struct DrawnMotif {
  std::vector<MotifStroke> strokes;

  bool operator==(const DrawnMotif&) const = default;
};

// The points of all strokes together.
int MotifPointCount(const DrawnMotif& motif);

// Whether one more stroke of `points` points may join the motif within the limits.
bool RoomForStroke(const DrawnMotif& motif, int points);

}  // namespace velquora
