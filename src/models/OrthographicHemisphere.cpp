// The orthographic model's profile R(d) = sinh d.
#include "models/OrthographicHemisphere.h"

#include <cmath>

namespace velquora {

namespace {

// The slope must be the radius function's derivative and the third function its inverse, or
// JacobianAt and Inverse would disagree with Forward. At d = 3, sinh 3 is divided by itself,
// giving world radius 1.
const RadialProfile kProfile{[](double d) { return std::sinh(d); },
                             [](double d) { return std::cosh(d); },
                             [](double radius) { return std::asinh(radius); }};

}  // namespace

Point OrthographicHemisphere::Forward(Point z) {
  return RadialForward(kProfile, z);
}
std::optional<Point> OrthographicHemisphere::Inverse(Point w) {
  return RadialInverse(kProfile, w);
}
Jacobian OrthographicHemisphere::JacobianAt(Point z) {
  return RadialJacobian(kProfile, z);
}
ModelRegion OrthographicHemisphere::Region() {
  return {RegionShape::kPlane, 0.0, 0.0};
}

}  // namespace velquora
