// The whole arc of a geodesic, for targets that draw circle arcs themselves.
#include "tiling/GeodesicArc.h"

#include <cmath>
#include <optional>

namespace velquora {

namespace {

// A geodesic whose circle is larger than this (in disk units) is handed on as straight:
// over a chord of at most 2 it bends by less than 1 / (2 kStraightRadius).
constexpr double kStraightRadius = 1e9;

}  // namespace

WholeArc GeodesicArc(Point p, Point q) {
  WholeArc arc;
  arc.x1 = p.re;
  arc.y1 = p.im;
  arc.x2 = q.re;
  arc.y2 = q.im;
  const std::optional<OrthogonalCircle> circle = GeodesicCircleThrough(p, q);
  if (!circle) return arc;
  const Point o = circle->centre;
  const double radiusSquared = circle->radiusSquared;
  if (!(radiusSquared > 0.0 && radiusSquared < kStraightRadius * kStraightRadius)) return arc;
  arc.straight = false;
  arc.cx = o.re;
  arc.cy = o.im;
  arc.radius = std::sqrt(radiusSquared);
  // The geodesic is the arc inside the disk, less than half a turn: it runs
  // counter-clockwise when the centre lies left of P -> Q.
  arc.counterClockwise = CentreOnTheLeft(p, q, o) > 0.0;
  return arc;
}

}  // namespace velquora
