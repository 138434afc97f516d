// The window's Schwarz triangle in disk coordinates, and the fold of a point into it.
#pragma once

#include <optional>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"
#include "geometry/Vector.h"

namespace velquora {

// Edge i joins point i to point (i + 1) mod count. The renderer refills it on every
// render with the fundamental triangle under the view; it holds 3 points afterwards.
class SchwarzTriangle : public Vector<Point> {};

// The reflections that carry a point into the polygon, composed, and their number.
struct SchwarzFold {
  Isometry folding;
  int reflections = 0;
};

// Carries (x, y) into the polygon by reflections in its sides, at most 200 edge
// tests. A clockwise polygon is first put into counter-clockwise order in place
// (points 0 and 2 exchanged). None when the point does not come to rest inside.
std::optional<SchwarzFold> FoldIntoSchwarzTriangle(SchwarzTriangle& polygon, double x, double y);

}  // namespace velquora
