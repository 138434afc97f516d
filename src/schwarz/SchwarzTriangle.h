// The window's Schwarz triangle in disk coordinates, and the fold of a point into it.
#pragma once

#include "geometry/Complex.h"
#include "geometry/Isometry.h"
#include "geometry/Vector.h"

namespace velquora {

// Edge i joins point i to point (i + 1) mod count. The renderer refills it on every
// render with the fundamental triangle under the view; it holds 3 points afterwards.
class SchwarzTriangle : public Vector<Point> {};

// Carries (x, y) into the polygon by reflections in its sides, at most 200 edge
// tests. A clockwise polygon is first put into counter-clockwise order in place
// (points 0 and 2 exchanged). False, outputs untouched, when the point does not
// come to rest inside.
bool FoldIntoSchwarzPolygon(SchwarzTriangle& polygon, double x, double y, Isometry& folding,
                            int& reflections);

}  // namespace velquora
