// Points and geodesics of the hyperboloid model: distances to segments by a few dot products.
#pragma once

#include "geometry/Complex.h"

namespace velquora {

// A point or vector of Minkowski space, t the time-like coordinate: a disk point z lifts
// to ((1 + |z|^2), 2 z) / (1 - |z|^2), on the sheet <X, X> = -1.
struct Minkowski {
  double t = 0.0;
  double x = 0.0;
  double y = 0.0;
};

inline double Dot(const Minkowski& a, const Minkowski& b) {
  return -a.t * b.t + a.x * b.x + a.y * b.y;
}

// The vector orthogonal (in the Minkowski product) to both.
inline Minkowski Cross(const Minkowski& a, const Minkowski& b) {
  return {-(a.x * b.y - a.y * b.x), a.y * b.t - a.t * b.y, a.t * b.x - a.x * b.t};
}

Minkowski Lift(Point z);

// The disk step of a tangent vector v of the sheet at the lift of z: the derivative of
// X -> (x + i y) / (1 + t) along v.
Point DiskStep(const Minkowski& lifted, const Minkowski& v);

// The geodesic line through two points as its unit normal n: <X, n> = sinh of the signed
// distance from X to the line; sides by its sign.
Minkowski LineNormal(const Minkowski& a, const Minkowski& b);

// The distance from a point to a geodesic segment, and the vector whose tangent part
// points from the point to its nearest point of the segment (an end, or the normal).
struct SegmentReach {
  double distance = 0.0;
  Minkowski toward;
};

// A geodesic segment between two disk points, ready for distances.
class GeodesicSegment {
 public:
  // The OpenGL shader takes the same numbers as its uniforms.
  friend struct PixelShaderData;

  GeodesicSegment(Point a, Point b);

  SegmentReach Reach(const Minkowski& point) const;

  // The hyperbolic length.
  double Length() const;

  Point start;
  Point end;

 private:
  Minkowski a_;
  Minkowski b_;
  Minkowski normal_;
  Minkowski pastA_;  // <X, pastA_> < 0: X's nearest point of the line lies beyond a
  Minkowski pastB_;
  bool point_ = false;  // both ends in one place: the distance is to that point
};

// The disk direction, at the lift `lifted` of disk point z, in which the nearest point
// of a reach lies.
Point ReachDirection(const Minkowski& lifted, const SegmentReach& reach);

}  // namespace velquora
