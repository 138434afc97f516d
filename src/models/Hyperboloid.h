// The hyperboloid model seen from below: its sheet projected along a tilted line of sight.
#pragma once

#include <numbers>
#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// The disk point z lies on the sheet T^2 - X^2 - Y^2 = 1, T > 0, at (2z, 1 + |z|^2) / (1 - |z|^2).
// The eye looks up at it from below, kHyperboloidTilt off the axis toward -Y, and sees it
// in parallel projection: every line of sight steeper than the asymptotic cone meets the
// sheet once, so the picture is one to one and fills the plane. Seen from below, the
// picture is mirrored (X to the left); the centre lies at the origin, and world radius 1
// is sinh(kAzimuthalReach) of the sheet's units.
// How far the line of sight leans off the axis: less than the asymptotic cone's quarter turn.
inline constexpr double kHyperboloidTilt = std::numbers::pi / 6.0;

struct Hyperboloid {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCurves;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
