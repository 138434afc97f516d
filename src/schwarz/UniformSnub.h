// Coefficients whose snub figure has all edges equal: solve the vertex configuration.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "geometry/Vector.h"
#include "schwarz/SchwarzTriangle.h"

namespace velquora {

// Coefficients (polygon.count entries) whose Wythoff point is the snub vertex (to
// 1e-13), not its distances to the sides, which the cevians do not rebuild exactly.
// They are solved from the polygon alone; none when it is degenerate or leaves the disk.
std::optional<Vector<double>> SolveUniformSnub(const SchwarzTriangle& polygon);

// Angle at V between the geodesics to A and to B, 0 .. pi.
double AngleAtVertex(Point a, Point v, Point b);

// Half edge of regular polygons of the given orders (0: infinite; negative: counted
// negatively) whose angles fill `turns` full turns around a vertex; 0 when none.
double UniformHalfEdge(const Vector<double>& faces, double multiplicity, double turns);

// Circumradius of a regular polygon of the given order and half edge; 1e300 for order 0.
double PolygonCircumradius(double order, double halfEdge);

// Angle between side1 and side2 of the hyperbolic triangle with third side `opposite`.
double AngleFromSides(double opposite, double side1, double side2);

// The point on vertex 2's side of the geodesic through vertices 0 and 1, at
// distances[0] and distances[1] from them; none when no such point exists.
std::optional<Point> Trilaterate(const Vector<double>& distances, const SchwarzTriangle& polygon);

}  // namespace velquora
