// The radial models' maps, from their profile R(d).
#include "models/RadialModel.h"

#include <cmath>

namespace velquora {

namespace {

// The distance from the centre of a disk point at radius r.
double DistanceAt(double r) {
  return 2.0 * std::atanh(r);
}

}  // namespace

Point RadialForward(const RadialProfile& profile, Point z) {
  const double r = std::hypot(z.re, z.im);
  if (r == 0.0) return {0.0, 0.0};
  const double f = profile.radius(DistanceAt(r)) / (r * profile.radius(kAzimuthalReach));
  return {z.re * f, z.im * f};
}

std::optional<Point> RadialInverse(const RadialProfile& profile, Point w) {
  const double big = std::hypot(w.re, w.im);
  if (!std::isfinite(big)) return std::nullopt;
  if (big == 0.0) return Point{0.0, 0.0};
  const double d = profile.distance(big * profile.radius(kAzimuthalReach));
  const double f = std::tanh(0.5 * d) / big;
  return InsideDisk({w.re * f, w.im * f});
}

// Along the radius the map stretches by R'(d) dd/dr, across it by R(d) / r; at the centre
// both are 2 R'(0).
Jacobian RadialJacobian(const RadialProfile& profile, Point z) {
  const double scale = 1.0 / profile.radius(kAzimuthalReach);
  const double r = std::hypot(z.re, z.im);
  const double d = DistanceAt(r);
  const double along = profile.slope(d) * 2.0 / (1.0 - r * r) * scale;
  if (r == 0.0) return {along, 0.0, 0.0, along};
  const double across = profile.radius(d) / r * scale;
  const double ux = z.re / r, uy = z.im / r;
  const double extra = along - across;
  return {across + extra * ux * ux, extra * ux * uy, extra * ux * uy, across + extra * uy * uy};
}

}  // namespace velquora
