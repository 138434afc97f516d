// The square model: the disk mapped conformally onto the square [-1, 1]^2 by Schwarz and
// Christoffel.
#pragma once

#include <optional>

#include "models/ModelMaps.h"

namespace velquora {

// w = f(z) / f(1) with f(z) = integral from 0 to z of dt / sqrt(1 + t^4), the map whose
// corners are the disk points exp(i pi / 4) i^k; f(z) = F(2 atan z | 1/2) / 2 for the
// incomplete elliptic integral F of modulus 1 / sqrt 2, and the inverse is
// z = sn(v) / (1 + cn(v)) at v = K w. Boost.Math gives F, K, sn, cn and dn of real
// arguments; the complex ones follow from them by the classical formulas (Jacobi's
// imaginary transformation). Conformal but at the four corners.
struct ConformalSquare {
  static constexpr GeodesicShape kGeodesics = GeodesicShape::kCurves;
  static Point Forward(Point z);
  static std::optional<Point> Inverse(Point w);
  static Jacobian JacobianAt(Point z);
  static ModelRegion Region();
};

}  // namespace velquora
