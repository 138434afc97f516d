// The ring model: the band model wrapped round an annulus, kRingTurn of its length a turn.
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// w = exp(i pi b / kRingTurn - pi / kRingTurn) for the band point b: the band's edges go to
// the circles of radius 1 and exp(-2 pi / kRingTurn), its length round and round the ring.
// Conformal but not one to one: band points kRingTurn * 2 apart meet. Inverse gives the
// point whose band x lies in (-kRingTurn, kRingTurn].
// Half the band length that one turn of the ring holds.
inline constexpr double kRingTurn = 4.0;

struct Ring {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCurves;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
