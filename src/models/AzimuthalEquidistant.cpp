// The azimuthal equidistant profile R(d) = d.
#include "models/AzimuthalEquidistant.h"

#include <cmath>

namespace velquora {

namespace {

// Passes the identity to the shared radial code as both radius and inverse, with its constant
// derivative 1, so equal steps of d stay equal steps outward.
const RadialProfile kProfile{[](double d) { return d; }, [](double /*d*/) { return 1.0; },
                             [](double radius) { return radius; }};

}  // namespace

Point AzimuthalEquidistant::Forward(Point z) {
  return RadialForward(kProfile, z);
}
std::optional<Point> AzimuthalEquidistant::Inverse(Point w) {
  return RadialInverse(kProfile, w);
}
Jacobian AzimuthalEquidistant::JacobianAt(Point z) {
  return RadialJacobian(kProfile, z);
}
// d has no upper bound and is itself the radius, hence the plane.
ModelRegion AzimuthalEquidistant::Region() {
  return {RegionShape::kPlane, 0.0, 0.0};
}

}  // namespace velquora
