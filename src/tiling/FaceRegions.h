// The regions of one copy of the fundamental triangle and its mirror image that the fill paints.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "geometry/Complex.h"
#include "geometry/Vector.h"
#include "scene/DrawSettings.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

// What a region belongs to, and so its colour: the face around a tiling vertex (V's
// images), around an edge midpoint (M's), around a face centre (C's), or a snub triangle.
// In the triangles mode the copies are vertex faces and their mirror images edge faces.
enum class FaceKind { Vertex, Edge, Centre, SnubTriangle };

Color FaceColor(FaceKind kind, const DrawSettings& settings);

// A geodesic polygon whose corners are indices into FaceRegions::points, in order.
struct FaceRegion {
  FaceKind kind = FaceKind::Vertex;
  int count = 0;
  std::array<int, 4> corners{};
};

// Regions in the fundamental frame (Poincaré coordinates) whose images under the
// renderer's rotated copies cover the disk once, without gaps: the quadrilaterals that
// the Wythoff point W and its feet on the three sides cut the triangle into, and their
// mirror images in side VM (the real axis); the snub's faces split into triangles from
// the rotation centres (which the rotated copies alone carry, the snub having one hand);
// or the triangle and its mirror image.
struct FaceRegions {
  std::vector<Point> points;
  std::vector<FaceRegion> regions;
};

// The regions of the settings' fill mode: in the faces mode those of the snub when the
// snub figure is on (of the hand snubParity picks), otherwise those of the Wythoff
// point; a quadrilateral that W's lying on a side (a zero coefficient) collapses is left
// out, and a corner it merges with W is dropped. None when the mode is not a fill or the
// Wythoff point cannot be built.
std::optional<FaceRegions> BuildFaceRegions(const TilingFrame& frame,
                                            const Vector<double>& coefficients,
                                            const DrawSettings& settings);

}  // namespace velquora
