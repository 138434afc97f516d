// What the radial models share: a point at distance d from the centre at a radius R(d).
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// The hyperbolic distance from the centre that the unbounded models put at world radius 1
// (the picture's half height at zoom 1): about five edges of the {7, 3} tiling.
inline constexpr double kAzimuthalReach = 3.0;

// R(d), its derivative and its inverse: increasing, with R(0) = 0.
struct RadialProfile {
  double (*radius)(double d);
  double (*slope)(double d);
  double (*distance)(double radius);
};

// The point z in its own direction at world radius R(d) / R(kAzimuthalReach).
Point RadialForward(const RadialProfile& profile, Point z);
std::optional<Point> RadialInverse(const RadialProfile& profile, Point w);
Jacobian RadialJacobian(const RadialProfile& profile, Point z);

}  // namespace velquora
