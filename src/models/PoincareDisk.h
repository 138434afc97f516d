// The Poincaré disk, where all geometry is done: the identity map.
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// The disk itself: geodesics are arcs of circles orthogonal to the rim, or diameters.
struct PoincareDisk {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCircles;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
