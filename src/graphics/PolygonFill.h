// The scanline polygon fill: pixels whose centres lie inside a polygon by the nonzero rule.
#pragma once

#include <vector>

#include "graphics/DrawTarget.h"
#include "graphics/PixelBuffer.h"

namespace velquora {

// A point in pixel space: x to the right, y downward; pixel (i, j) covers [i, i + 1) x
// [j, j + 1), its centre is (i + 0.5, j + 0.5).
struct PixelPoint {
  double x = 0.0;
  double y = 0.0;
};

// Working memory of FillPolygonPixels, kept by the caller so that the many small fills
// of one picture allocate nothing.
struct PolygonScratch {
  struct Edge {
    double xTop, yTop, xBottom, yBottom;
    int winding;  // +1 when the polygon runs downward along the edge, -1 upward
  };
  struct Crossing {
    double x;
    int winding;
  };
  std::vector<Edge> edges;
  std::vector<Crossing> crossings;
};

// The target's pixel-space points of world points, through its world-to-pixel mapping;
// `out` is resized to count.
void ToPixelPoints(const DrawTarget& g, const WorldPoint* points, int count,
                   std::vector<PixelPoint>& out);

// False when the polygon certainly covers no pixel centre of a width x height picture:
// its box holds none, or a point is not finite.
bool MayCoverPixelCentres(const PixelPoint* points, int count, int width, int height);

// Paints every pixel whose centre lies inside the closed polygon through the points
// (count of them, the last joined to the first, each first rounded to 1/65536 pixel so
// that copies of one edge that differ by rounding noise agree) by the nonzero winding
// rule. A centre on
// an edge belongs to the side to its right or below: each edge's rows run from its top
// end inclusive to its bottom end exclusive, each span from its left crossing inclusive
// to its right one exclusive. Each edge's crossings are computed from its upper end
// whichever way it is walked, so two polygons that share an edge never both paint, and
// never both leave, a pixel whose centre lies on either side of it or on it. Polygons
// with a point that is not finite paint nothing.
void FillPolygonPixels(const PixelBuffer& buffer, const PixelPoint* points, int count, Rgb color,
                       PolygonScratch* scratch);

}  // namespace velquora
