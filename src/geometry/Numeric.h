// Numeric functions shared by the geometry: hyperbolic functions that stay accurate
// near zero, disk radius <-> distance, small-argument-safe quotients, planar helpers.
#pragma once

#include <cmath>

#include "geometry/Complex.h"
#include "geometry/Vector.h"

namespace velquora {

// Radii at or beyond the boundary are pulled in to this value before atanh, so a
// distance to the circle is large (about 16.81) but never infinite.
inline constexpr double kAtanhLimit = 0.9999999;

inline double Lerp(double a, double b, double t) {
  return a + (b - a) * t;
}
inline double Max4(double a, double b, double c, double d) {
  if (a >= b) {
    if (a >= c) return a >= d ? a : d;
  } else if (b >= c) {
    return b >= d ? b : d;
  }
  return c >= d ? c : d;
}

inline double ExpM1(double x) {
  const double u = std::exp(x);
  if (u == 1.0) return x;
  const double um1 = u - 1.0;
  if (um1 == -1.0) return -1.0;
  return um1 * x / std::log(u);
}

inline double Log1P(double x) {
  const double u = 1.0 + x;
  return std::log(u) - ((u - 1.0) - x) / u;
}

inline double Sinh(double x) {
  const double e = ExpM1(x);
  return ((0.5 * e) / (e + 1.0)) * (e + 2.0);
}

inline double Cosh(double x) {
  const double u = std::exp(x);
  return (1.0 / u + u) * 0.5;
}

inline double Tanh(double x) {
  const double e = ExpM1(x);
  return (e + 2.0) * (e / (e * (e + 2.0) + 2.0));
}

inline double Asinh(double x) {
  return Log1P(x * (x / (std::sqrt(x * x + 1.0) + 1.0) + 1.0));
}

inline double Acosh(double x) {
  return 2.0 * std::log(std::sqrt((x - 1.0) * 0.5) + std::sqrt((x + 1.0) * 0.5));
}

// No guard below -1: only radii, which are never negative, come near the limit.
inline double Atanh(double x) {
  if (x >= 1.0) x = kAtanhLimit;
  return 0.5 * Log1P(2.0 * x / (1.0 - x));
}

// Disk radius of the point at hyperbolic distance d from the centre, and back.
inline double TanhHalf(double d) {
  return Tanh(0.5 * d);
}
inline double TwiceAtanh(double r) {
  return 2.0 * Atanh(r);
}

inline double OneMinusCos(double x) {
  const double s = std::sin(0.5 * x);
  return 2.0 * s * s;
}

// The guards detect an x so small that the series' next term vanishes in double
// precision, so a curvature of 0 gives a straight line without a division by zero.
inline double Sinc(double x) {
  if (1.0 - x * x * (1.0 / 6.0) == 1.0) return 1.0;
  return std::sin(x) / x;
}
inline double AsinOverX(double x) {
  if (x * x * (1.0 / 3.0) + 1.0 == 1.0) return 1.0;
  return std::asin(x) / x;
}
inline double OneMinusCosOverX(double x) {
  if (1.0 - x * x * (1.0 / 6.0) == 1.0) return 0.5 * x;
  return OneMinusCos(x) / x;
}

inline double NormSquared(double x, double y) {
  return x * x + y * y;
}

// sqrt(re^2 + im^2), without scaling: exactly 0 for the origin.
inline double Modulus(Point z) {
  return std::sqrt(NormSquared(z.re, z.im));
}

// out = in.re * columns[0] + in.im * columns[1]: the linear map whose columns are the
// images of the two unit vectors.
inline void LinearMap2(Point& out, Point in, const Vector<Point>& columns) {
  const Point c0 = columns.data[0];
  const Point c1 = columns.data[1];
  out.re = in.re * c0.re + in.im * c1.re;
  out.im = in.re * c0.im + in.im * c1.im;
}

// Same point, seen in the Klein disk (radius 2r / (1 + r^2)).
inline Point PoincareToKlein(Point z) {
  const double s = z.re * z.re + z.im * z.im;
  const double f = 2.0 / (s + 1.0);
  return {f * z.re, f * z.im};
}

// In place; a point outside the unit disk is left as it is.
inline void KleinToPoincare(Point& z) {
  const double s = z.re * z.re + z.im * z.im;
  if (s > 1.0) return;
  const double f = 1.0 / (std::sqrt(1.0 - s) + 1.0);
  z = {f * z.re, f * z.im};
}

}  // namespace velquora
