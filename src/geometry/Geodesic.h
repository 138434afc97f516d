// Points along geodesics of the Poincaré disk, and hyperbolic distances.
#pragma once

#include "geometry/Complex.h"
#include "geometry/Vector.h"

namespace velquora {

// Below this squared radius of Q seen from P the two points count as one, and the
// point is interpolated linearly (the hyperbolic formulas would divide by ~0).
inline constexpr double kCoincidenceThreshold = 1e-12;
// Returned as the distance when Q lies outside the closed disk as seen from P.
inline constexpr double kFailureDistance = -1.0;

// The point a fraction t of the way from P to Q along their geodesic (t = 2 is P's
// mirror image beyond Q), written to out; returns the distance from P to Q, or -1.
double GeodesicPoint(Point p, Point q, double t, Point& out);

// Writes points[k + i] = GeodesicPoint(P, Q, (i + 1) / (n + 1)) for i = 0 .. n-1;
// returns n. The tolerance is accepted for the callers' sake and not used.
int GeodesicPoints(Point p, Point q, double tolerance, int n, int k, Vector<Point>& points);

double GeodesicDistance(Point p, Point q);

}  // namespace velquora
