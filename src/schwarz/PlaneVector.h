// Plane vector algebra on disk points read as vectors: dot and cross (the modulus is Numeric's).
#pragma once

#include <cmath>

#include "geometry/Complex.h"
#include "geometry/Numeric.h"

namespace velquora {

inline double Dot(Point u, Point v) {
  return u.re * v.re + u.im * v.im;
}

// Positive when v lies counter-clockwise of u (y points up).
inline double Cross(Point u, Point v) {
  return u.re * v.im - u.im * v.re;
}

inline bool IsFinite(Point z) {
  return std::isfinite(z.re) && std::isfinite(z.im);
}

}  // namespace velquora
