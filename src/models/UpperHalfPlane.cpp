// The upper half-plane model's Möbius map w = 2iz / (1 - z) and its inverse z = w / (w + 2i).
#include "models/UpperHalfPlane.h"

namespace velquora {

namespace {

constexpr Cplx kTwoI{0.0, 2.0};

}  // namespace

Point UpperHalfPlane::Forward(Point z) {
  const Cplx c = ToCplx(z);
  return ToPoint(kTwoI * c / (1.0 - c));
}
std::optional<Point> UpperHalfPlane::Inverse(Point w) {
  if (!(w.im > -1.0)) return std::nullopt;
  const Cplx c = ToCplx(w);
  return InsideDisk(c / (c + kTwoI));
}
Jacobian UpperHalfPlane::JacobianAt(Point z) {
  const Cplx d = 1.0 - ToCplx(z);
  return HolomorphicJacobian(kTwoI / (d * d));
}
ModelRegion UpperHalfPlane::Region() {
  return {RegionShape::kHalfPlane, -1.0, 0.0};
}

}  // namespace velquora
