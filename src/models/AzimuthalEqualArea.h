// The azimuthal equal-area model: a point at distance d from the centre at radius 2 sinh(d / 2).
#pragma once

#include <optional>

#include "models/ModelMaps.h"
#include "models/RadialModel.h"

namespace velquora {

// The disk of hyperbolic radius d, of area 4 pi sinh^2(d / 2), keeps its area. Unbounded;
// world radius 1 is the distance kAzimuthalReach (so areas are true up to one factor).
struct AzimuthalEqualArea {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCurves;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
