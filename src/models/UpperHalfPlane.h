// The upper half-plane model: the disk sent by a Möbius map onto the half-plane y > -1.
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// w = 2iz / (1 - z), which is i (1 + z) / (1 - z) moved down by i: the centre goes to the
// origin, the rim to the line y = -1 (and the disk point 1 to infinity), so that the
// picture shows the half-plane two units high above its boundary at the bottom edge of a
// square window. Conformal; geodesics are half circles centred on the boundary line, or
// vertical lines.
struct UpperHalfPlane {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCircles;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
