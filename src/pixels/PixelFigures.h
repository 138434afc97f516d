// The line figures of a scene as the per-pixel renderer draws them: segments near the triangle.
#pragma once

#include <array>
#include <vector>

#include "geometry/Vector.h"
#include "graphics/Color.h"
#include "pixels/Hyperboloid.h"
#include "scene/DrawSettings.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

// One figure (the dual, the snub, the primal): the segments that can be nearest to a
// point of the fundamental triangle, for the point's hand (index 1: folded there by an
// odd number of reflections). The dual and the primal are their own mirror images, and
// for them the segments inside the triangle are enough: folding never brings a point
// nearer to a segment, so the nearest one to a point of the triangle lies in it. The snub
// has one hand and crosses the sides: its list holds the images of its motif under the
// rotations about the triangle's corners and M.
struct PixelFigure {
  Color colour = 0;
  std::array<std::vector<GeodesicSegment>, 2> segments;
  // The figure's length per area of the plane, for the colour of regions too fine to show.
  double density = 0.0;

  SegmentReach Nearest(const Minkowski& point, bool odd) const;
};

// The figures in the lines renderer's order of passes (dual, snub, primal), those the
// settings draw. `complete` is false when a Wythoff point could not be built: the lines
// renderer ends its render there, and the figures after it (also the Schwarz triangle
// and the boundary) are not drawn.
struct PixelFigures {
  std::vector<PixelFigure> figures;
  bool complete = true;
};

// The area of the fundamental triangle of {p, q}.
double TriangleArea(int p, int q);

PixelFigures BuildPixelFigures(const TilingFrame& frame, const Vector<double>& coefficients,
                               const DrawSettings& settings);

}  // namespace velquora
