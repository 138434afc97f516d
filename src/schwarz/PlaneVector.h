// Plane vector algebra on disk points read as vectors: dot, cross and modulus.
#pragma once

#include <cmath>

#include "geometry/Complex.h"

namespace velquora {

inline double Dot(Point u, Point v) {
  return u.re * v.re + u.im * v.im;
}

// Positive when v lies counter-clockwise of u (y points up).
inline double Cross(Point u, Point v) {
  return u.re * v.im - u.im * v.re;
}

// Exactly 0 for the origin, otherwise sqrt(re^2 + im^2), without scaling.
inline double Modulus(Point z) {
  if (z.re == 0.0 && z.im == 0.0) return 0.0;
  return std::sqrt(z.re * z.re + z.im * z.im);
}

inline bool IsFinite(Point z) {
  return std::isfinite(z.re) && std::isfinite(z.im);
}

}  // namespace velquora
