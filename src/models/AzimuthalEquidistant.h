// The azimuthal equidistant model: a point at distance d from the centre at radius d.
#pragma once

#include <optional>

#include "models/ModelMaps.h"
#include "models/RadialModel.h"

namespace velquora {

// Distances from the centre, and directions there, are true. Unbounded; world radius 1 is
// the distance kAzimuthalReach.
struct AzimuthalEquidistant {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCurves;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
