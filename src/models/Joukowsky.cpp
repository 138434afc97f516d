// The Joukowsky model's map w = (u + 1/u) / 4 of the half-plane point u, and its inverse.
#include "models/Joukowsky.h"

#include <cmath>

namespace velquora {

namespace {

constexpr Cplx kI{0.0, 1.0};

// Where the rim's two slits begin on the x axis.
constexpr double kSlitStart = 0.5;

Cplx HalfPlanePoint(Cplx z) {
  return kI * (1.0 + z) / (1.0 - z);
}

}  // namespace

Point Joukowsky::Forward(Point z) {
  const Cplx u = HalfPlanePoint(ToCplx(z));
  return ToPoint(0.25 * (u + 1.0 / u));
}
// u solves u^2 - 4wu + 1 = 0: of its two roots, whose product is 1, exactly one lies in
// the upper half-plane unless both are real (w on a slit). The larger root is taken
// first and the other found from it, without cancellation.
std::optional<Point> Joukowsky::Inverse(Point w) {
  const Cplx twice = 2.0 * ToCplx(w);
  const Cplx root = std::sqrt(twice - 1.0) * std::sqrt(twice + 1.0);
  const Cplx plus = twice + root, minus = twice - root;
  const Cplx large = std::abs(plus) >= std::abs(minus) ? plus : minus;
  const Cplx u = large.imag() > 0.0 ? large : 1.0 / large;
  if (!(u.imag() > 0.0) || !std::isfinite(u.real())) return std::nullopt;
  return InsideDisk((u - kI) / (u + kI));
}
Jacobian Joukowsky::JacobianAt(Point z) {
  const Cplx c = ToCplx(z);
  const Cplx u = HalfPlanePoint(c);
  const Cplx d = 1.0 - c;
  return HolomorphicJacobian(0.25 * (1.0 - 1.0 / (u * u)) * (2.0 * kI / (d * d)));
}
ModelRegion Joukowsky::Region() {
  return {RegionShape::kSlitPlane, kSlitStart, 0.0};
}

}  // namespace velquora
