// Orientation test, ideal endpoints, perpendicular feet and intersections of geodesics.
#pragma once

#include <optional>

#include "geometry/Complex.h"

namespace velquora {

// True when, seen from Q, R lies counter-clockwise of the direction towards P by more
// than eps^2 in the cross product (equality and NaN give false). With P the point
// under test and Q -> R a polygon edge, true means P is on the edge's right-hand side.
bool CounterClockwiseAt(Point p, Point q, Point r, double eps);

// The ideal point where the geodesic ray from X through A leaves the disk beyond A.
Point GeodesicEndpoint(Point x, Point a);

// Distance from the centre to the geodesic through A and B; foot = its nearest point.
double PerpendicularFromOrigin(Point a, Point b, Point& foot);

// Distance from P to the geodesic through A and B; foot = the foot of the perpendicular.
double PerpendicularFoot(Point p, Point a, Point b, Point& foot);

// Intersection of the geodesic through A1, E1 with the one through A2, E2 (E may be
// ideal); none when they do not meet.
std::optional<Point> IntersectGeodesics(Point a1, Point e1, Point a2, Point e2);

}  // namespace velquora
