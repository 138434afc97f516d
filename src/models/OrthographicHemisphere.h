// The orthographic model: the plane's azimuthal orthographic projection, at radius sinh d.
#pragma once

#include <optional>

#include "models/ModelMaps.h"
#include "models/RadialModel.h"

namespace velquora {

// A point at distance d from the centre goes to radius sinh d in its own direction: what
// the orthographic map of a globe does with a sphere's radius sin d, on the sphere of
// imaginary radius (and what a hyperboloid's point (x, y) is, seen straight along its
// axis). Unbounded; world radius 1 is the distance kAzimuthalReach.
struct OrthographicHemisphere {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCurves;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
