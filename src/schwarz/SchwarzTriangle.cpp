// The fold of a disk point into the Schwarz triangle by reflections in its sides.
#include "schwarz/SchwarzTriangle.h"

#include <cmath>

#include "schwarz/GeodesicConstructions.h"
#include "schwarz/PlaneVector.h"

namespace velquora {

namespace {

// A point outside an edge by less than this (in the cross product's square root), or
// on it, counts as inside; the orientation test uses the same margin.
constexpr double kFoldTolerance = 1e-6;
// Edge tests in all, reflecting or not. Points on the circle never come to rest
// (reflections keep them there), and points very near it may need more.
constexpr int kFoldTestLimit = 200;

// The reflection in the geodesic through p and q: move p to the centre, turn the
// geodesic onto the real axis, conjugate, and undo both.
Isometry ReflectionThrough(Point p, Point q) {
  const Isometry toCentre = Translation(-p);
  const Isometry fromCentre = Translation(p);
  const Point along = Apply(toCentre, q);
  const double theta = std::atan2(along.im, along.re);
  const Isometry unturn = Rotation(-theta);
  const Isometry turn = Rotation(theta);
  const Isometry conjugation{{1.0, 0.0}, {0.0, 0.0}, -1};
  Isometry m = Compose(unturn, toCentre);
  m = Compose(conjugation, m);
  m = Compose(turn, m);
  return Compose(fromCentre, m);
}

bool AllFinite(const SchwarzTriangle& polygon) {
  for (int i = 0; i < polygon.count; ++i) {
    if (!IsFinite(polygon.data[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<SchwarzFold> FoldIntoSchwarzTriangle(SchwarzTriangle& polygon, double x, double y) {
  const int n = polygon.count;
  // Every edge test would answer "inside" for a NaN, so such a point would come to rest
  // at once, unfolded: refuse it instead of reporting success.
  if (n < 3 || !std::isfinite(x) || !std::isfinite(y) || !AllFinite(polygon)) return std::nullopt;
  Point* v = polygon.data;

  // Seen from point 0, point 1 counter-clockwise of point 2: the polygon runs
  // clockwise. The exchange stays in the caller's polygon until the next render.
  if (CounterClockwiseAt(v[2], v[0], v[1], kFoldTolerance)) {
    const Point keep = v[0];
    v[0] = v[2];
    v[2] = keep;
  }

  Point z{x, y};
  Isometry accumulated = IdentityIsometry;
  int count = 0;
  int insideRun = 0;
  int i = 0;
  for (int test = 0; test < kFoldTestLimit; ++test) {
    const int next = (i + 1) % n;
    if (CounterClockwiseAt(z, v[i], v[next], kFoldTolerance)) {
      // On the right of the directed edge: outside, reflect back across it.
      const Isometry m = ReflectionThrough(v[i], v[next]);
      accumulated = Compose(m, accumulated);
      z = Apply(m, z);
      ++count;
      insideRun = 0;
    } else if (++insideRun == n) {
      return SchwarzFold{accumulated, count};
    }
    i = next;
  }
  return std::nullopt;
}

}  // namespace velquora
