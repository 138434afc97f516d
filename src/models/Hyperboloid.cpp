// The hyperboloid seen from below: the sheet's point, the tilted parallel projection and back.
#include "models/Hyperboloid.h"

#include <cmath>

#include "geometry/Numeric.h"
#include "models/RadialModel.h"

namespace velquora {

namespace {

const double kCos = std::cos(kHyperboloidTilt);
const double kSin = std::sin(kHyperboloidTilt);
// World units per unit of the sheet.
const double kScale = 1.0 / std::sinh(kAzimuthalReach);

}  // namespace

// The picture's x is -X (the eye looks up), its y the sheet's height across the line of
// sight, Y cos a - T sin a, moved so that the centre (0, 0, 1) lies at the origin.
Point Hyperboloid::Forward(Point z) {
  const double d = 1.0 - NormSquared(z.re, z.im);
  const double x = 2.0 * z.re / d, y = 2.0 * z.im / d, t = 2.0 / d - 1.0;
  return {-x * kScale, (y * kCos - t * kSin + kSin) * kScale};
}

// The line of sight through the picture point is (X, Y, T) = (p, q cos a + s sin a,
// -q sin a + s cos a) for the distance s along it; on the sheet,
// cos 2a s^2 - 2 sin 2a q s - cos 2a q^2 - 1 - p^2 = 0, whose larger root is the upper sheet.
std::optional<Point> Hyperboloid::Inverse(Point w) {
  const double p = -w.re / kScale, q = w.im / kScale - kSin;
  const double c2 = kCos * kCos - kSin * kSin, s2 = 2.0 * kSin * kCos;
  const double s = (s2 * q + std::sqrt(q * q + c2 * (1.0 + p * p))) / c2;
  const double y = q * kCos + s * kSin, t = -q * kSin + s * kCos;
  if (!(t >= 1.0)) return std::nullopt;
  return InsideDisk({p / (1.0 + t), y / (1.0 + t)});
}

Jacobian Hyperboloid::JacobianAt(Point z) {
  const double d = 1.0 - NormSquared(z.re, z.im);
  const double g = 4.0 / (d * d);
  const double dxdx = 2.0 / d + g * z.re * z.re, dxdy = g * z.re * z.im;
  const double dydx = dxdy, dydy = 2.0 / d + g * z.im * z.im;
  const double dtdx = g * z.re, dtdy = g * z.im;
  return {-dxdx * kScale, -dxdy * kScale, (dydx * kCos - dtdx * kSin) * kScale,
          (dydy * kCos - dtdy * kSin) * kScale};
}

ModelRegion Hyperboloid::Region() {
  return {RegionShape::kPlane, 0.0, 0.0};
}

}  // namespace velquora
