// The inverted Poincaré model's reflection w = r z / |z|^2 in the rim circle of radius r.
#include "models/InvertedPoincare.h"

#include <limits>

#include "geometry/Numeric.h"

namespace velquora {

Point InvertedPoincare::Forward(Point z) {
  const double s = NormSquared(z.re, z.im);
  if (s == 0.0) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    return {kInfinity, kInfinity};
  }
  return {kInvertedRim * z.re / s, kInvertedRim * z.im / s};
}
std::optional<Point> InvertedPoincare::Inverse(Point w) {
  const double s = NormSquared(w.re, w.im);
  if (!(s > kInvertedRim * kInvertedRim) || !std::isfinite(s)) return std::nullopt;
  return InsideDisk({kInvertedRim * w.re / s, kInvertedRim * w.im / s});
}
// w = g(conj z) with g(u) = r / u.
Jacobian InvertedPoincare::JacobianAt(Point z) {
  const Cplx u = std::conj(ToCplx(z));
  return AntiHolomorphicJacobian(-kInvertedRim / (u * u));
}
ModelRegion InvertedPoincare::Region() {
  return {RegionShape::kOutsideDisk, kInvertedRim, 0.0};
}

}  // namespace velquora
