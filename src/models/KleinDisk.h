// The Klein disk: the Poincaré disk seen through z -> 2z / (1 + |z|^2).
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// Geodesics are straight chords; angles are not true. The map is PoincareToKlein's.
struct KleinDisk {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kStraight;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
