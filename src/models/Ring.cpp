// The ring model's map w = exp(i k b - k), k = pi / kRingTurn, of the band point b.
#include "models/Ring.h"

#include <cmath>
#include <numbers>

#include "models/Band.h"

namespace velquora {

namespace {

constexpr double kTurnScale = std::numbers::pi / kRingTurn;
constexpr Cplx kI{0.0, 1.0};

}  // namespace

Point Ring::Forward(Point z) {
  const Cplx b = ToCplx(Band::Forward(z));
  return ToPoint(std::exp(kI * kTurnScale * b - kTurnScale));
}
// The principal logarithm's angle in (-pi, pi] picks the band x in (-kRingTurn, kRingTurn].
std::optional<Point> Ring::Inverse(Point w) {
  const Cplx c = ToCplx(w);
  if (!(std::norm(c) > 0.0) || !std::isfinite(std::norm(c))) return std::nullopt;
  const Cplx b = (std::log(c) + kTurnScale) / (kI * kTurnScale);
  return Band::Inverse(ToPoint(b));
}
Jacobian Ring::JacobianAt(Point z) {
  const Cplx w = ToCplx(Forward(z));
  const Jacobian band = Band::JacobianAt(z);
  const Cplx bandDerivative{band.xx, band.yx};
  return HolomorphicJacobian(kI * kTurnScale * w * bandDerivative);
}
ModelRegion Ring::Region() {
  return {RegionShape::kAnnulus, 1.0, std::exp(-2.0 * kTurnScale)};
}

}  // namespace velquora
