// The band model: the disk sent conformally onto the band |y| < 1.
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// w = (4 / pi) atanh z: the disk points -1 and 1 go to the band's two ends at infinity, the
// rim's two halves to its edges y = -1 and y = 1. Conformal; the real diameter is the x
// axis, and the other geodesics are curves.
struct Band {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCurves;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
