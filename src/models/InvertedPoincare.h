// The inverted Poincaré model: the disk reflected in a circle, so the centre lies at infinity.
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// w = r z / |z|^2 with r = kInvertedRim: the rim is the circle of radius r, the centre
// goes to infinity, and the plane lies outside the circle. Anticonformal (a reflection);
// geodesics are arcs of circles orthogonal to the rim, or lines through the origin. The
// disk's centre itself has no finite image: Forward gives it infinite coordinates.
// The radius of the rim circle: the window shows the plane out to twice it and more.
inline constexpr double kInvertedRim = 0.5;

struct InvertedPoincare {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCircles;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
