// Hyperbolic measures computed with std::complex and textbook formulas, to check the engine.
#pragma once

#include <cmath>
#include <complex>

#include "geometry/Complex.h"

namespace velquora::testing {

using C = std::complex<double>;

inline C ToStd(Point z) {
  return {z.re, z.im};
}

// Distance in the Poincaré disk: acosh(1 + 2|z - w|^2 / ((1 - |z|^2)(1 - |w|^2))).
inline double DiskDistance(Point z, Point w) {
  const C a = ToStd(z), b = ToStd(w);
  const double num = 2.0 * std::norm(a - b);
  const double den = (1.0 - std::norm(a)) * (1.0 - std::norm(b));
  return std::acosh(1.0 + num / den);
}

// Angle at vertex A of the geodesic triangle A B C, by the hyperbolic law of cosines.
inline double TriangleAngle(Point a, Point b, Point c) {
  const double ab = DiskDistance(a, b), ac = DiskDistance(a, c), bc = DiskDistance(b, c);
  return std::acos((std::cosh(ab) * std::cosh(ac) - std::cosh(bc)) /
                   (std::sinh(ab) * std::sinh(ac)));
}

// Distance from z to the geodesic through a and b: move a to the centre, where the
// geodesic is a diameter, then sinh(d) = 2 r sin(phi) / (1 - r^2).
inline double DistanceToGeodesic(Point z, Point a, Point b) {
  const C A = ToStd(a);
  auto toCentre = [&](C w) { return (w - A) / (1.0 - std::conj(A) * w); };
  const C bb = toCentre(ToStd(b));
  const C zz = toCentre(ToStd(z)) * std::conj(bb) / std::abs(bb);  // diameter on the real axis
  const double r = std::abs(zz);
  if (r == 0.0) return 0.0;
  return std::asinh(2.0 * std::abs(zz.imag()) / (1.0 - r * r));
}

}  // namespace velquora::testing
