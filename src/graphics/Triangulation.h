// Ear clipping: a simple polygon cut into triangles, for targets that draw only triangles.
#pragma once

#include <vector>

#include "graphics/PolygonFill.h"

namespace velquora {

// Cuts the polygon through the points (either winding, concave allowed, the last point
// joined to the first) into count - 2 triangles whose corners are the polygon's own
// points, three indices per triangle into `triangles` (replaced). Points equal to their
// predecessor are passed over. A polygon that is not simple (or is so up to rounding)
// still ends with triangles: where no ear is left the most convex corner is cut.
void TriangulatePolygon(const PixelPoint* points, int count, std::vector<int>& triangles,
                        std::vector<int>& scratch);

}  // namespace velquora
