// The Joukowsky model: the upper half-plane through Joukowsky's map u -> (u + 1/u) / 2, halved.
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// u = i (1 + z) / (1 - z) is the half-plane model unmoved, and w = (u + 1/u) / 4, which is
// one to one on the upper half-plane: the centre (u = i) goes to the origin and the rim
// to the rays |x| >= 1/2 of the x axis, so the plane fills the whole picture but those two
// slits. Conformal; the imaginary diameter is the y axis.
struct Joukowsky {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCurves;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
