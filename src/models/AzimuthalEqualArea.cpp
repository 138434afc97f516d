// The azimuthal equal-area profile R(d) = 2 sinh(d / 2).
#include "models/AzimuthalEqualArea.h"

#include <cmath>

namespace velquora {

namespace {

// Gives the shared radial code the radius, its derivative cosh(d / 2) and its inverse, which must
// change together: d = 2 goes to 2 sinh(1), about 2.35, and asinh brings it back.
const RadialProfile kProfile{[](double d) { return 2.0 * std::sinh(0.5 * d); },
                             [](double d) { return std::cosh(0.5 * d); },
                             [](double radius) { return 2.0 * std::asinh(0.5 * radius); }};

}  // namespace

Point AzimuthalEqualArea::Forward(Point z) {
  return RadialForward(kProfile, z);
}
std::optional<Point> AzimuthalEqualArea::Inverse(Point w) {
  return RadialInverse(kProfile, w);
}
Jacobian AzimuthalEqualArea::JacobianAt(Point z) {
  return RadialJacobian(kProfile, z);
}
// The radius grows without bound as d does, so the image has no rim.
ModelRegion AzimuthalEqualArea::Region() {
  return {RegionShape::kPlane, 0.0, 0.0};
}

}  // namespace velquora
