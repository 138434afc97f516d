// The band model's map w = (4 / pi) atanh z and its inverse z = tanh(pi w / 4).
#include "models/Band.h"

#include <cmath>
#include <numbers>

namespace velquora {

namespace {

constexpr double kScale = 4.0 / std::numbers::pi;

}  // namespace

Point Band::Forward(Point z) {
  return ToPoint(kScale * std::atanh(ToCplx(z)));
}
// tanh repeats every 4i of w: only the band itself is the model.
std::optional<Point> Band::Inverse(Point w) {
  if (!(std::fabs(w.im) < 1.0) || !std::isfinite(w.re)) return std::nullopt;
  return InsideDisk(std::tanh(ToCplx(w) / kScale));
}
Jacobian Band::JacobianAt(Point z) {
  const Cplx c = ToCplx(z);
  return HolomorphicJacobian(kScale / (1.0 - c * c));
}
ModelRegion Band::Region() {
  return {RegionShape::kBand, 1.0, 0.0};
}

}  // namespace velquora
