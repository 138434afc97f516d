// The circle of a geodesic through two disk points, and the geodesic as one whole arc.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "geometry/Numeric.h"
#include "graphics/DrawTarget.h"

namespace velquora {

// Absolute slack of a box around a geodesic arc, far above the rounding of disk coordinates.
inline constexpr double kBoxMargin = 1e-9;

// A circle orthogonal to the unit circle: its centre O and squared radius |O|^2 - 1.
struct OrthogonalCircle {
  Point centre;
  double radiusSquared;
};

// The circle through P and Q orthogonal to the unit circle, whose centre O solves
// 2 Re(z conj(O)) = |z|^2 + 1 for z = P and Q; none when P, Q and the centre are
// collinear (the geodesic is straight).
inline std::optional<OrthogonalCircle> GeodesicCircleThrough(Point p, Point q) {
  const double det = 2.0 * (p.re * q.im - p.im * q.re);
  if (det == 0.0) return std::nullopt;
  const double rp = NormSquared(p.re, p.im) + 1.0;
  const double rq = NormSquared(q.re, q.im) + 1.0;
  const Point o{(rp * q.im - rq * p.im) / det, (p.re * rq - q.re * rp) / det};
  return OrthogonalCircle{o, NormSquared(o.re, o.im) - 1.0};
}

// Positive when O lies left of the direction P -> Q.
inline double CentreOnTheLeft(Point p, Point q, Point o) {
  const Point po = o - p;
  const Point pq = q - p;
  return pq.re * po.im - pq.im * po.re;
}

// The geodesic from P to Q (both inside the disk) as a whole arc: the circle through
// them orthogonal to the unit circle, whose centre O solves 2 Re(z conj(O)) = |z|^2 + 1
// for z = P and Q, so |O|^2 = r^2 + 1; or the straight chord where they are collinear
// with the centre (or so nearly that the arc bends by less than a billionth).
WholeArc GeodesicArc(Point p, Point q);

}  // namespace velquora
