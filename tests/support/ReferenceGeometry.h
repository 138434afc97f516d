// Reference geometry for the tests, by other routes than the engine's: Klein chords, the
// hyperboloid, and std::complex with textbook formulas.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "geometry/Vector.h"
#include "schwarz/SchwarzTriangle.h"

namespace velquora::test {

inline constexpr double kPi = std::numbers::pi;

// The fundamental triangle of {p, q}: vertex at the origin, edge midpoint on the positive
// real axis, face centre at angle pi/q; interior angles pi/q, pi/2, pi/p.
inline Vector<Point> FundamentalTriangle(int p, int q) {
  const double h = std::acosh(std::cos(kPi / p) / std::sin(kPi / q));
  const double r = std::acosh(1.0 / (std::tan(kPi / p) * std::tan(kPi / q)));
  Vector<Point> t(3);
  t[0] = {0.0, 0.0};
  t[1] = {std::tanh(h / 2.0), 0.0};
  t[2] = {std::tanh(r / 2.0) * std::cos(kPi / q), std::tanh(r / 2.0) * std::sin(kPi / q)};
  return t;
}

inline SchwarzTriangle Polygon(Point a, Point b, Point c) {
  SchwarzTriangle p;
  p.Resize(3);
  p[0] = a;
  p[1] = b;
  p[2] = c;
  return p;
}

inline SchwarzTriangle SchlafliPolygon(int p, int q) {
  const Vector<Point> t = FundamentalTriangle(p, q);
  return Polygon(t[0], t[1], t[2]);
}

// Klein turn of c about the chord a -> b: zero when the three lie on one geodesic,
// positive when c is on the left.
inline double ChordCross(Point a, Point b, Point c) {
  const Point u = PoincareToKlein(b) - PoincareToKlein(a);
  const Point v = PoincareToKlein(c) - PoincareToKlein(a);
  return u.re * v.im - u.im * v.re;
}

// Lift to the hyperboloid x^2 + y^2 - t^2 = -1.
struct Lifted {
  double x, y, t;
};
inline Lifted Lift(Point z) {
  const double r2 = z.re * z.re + z.im * z.im;
  const double k = 1.0 / (1.0 - r2);
  return {2.0 * z.re * k, 2.0 * z.im * k, (1.0 + r2) * k};
}
inline double Minkowski(Lifted u, Lifted v) {
  return u.x * v.x + u.y * v.y - u.t * v.t;
}

// Signed distance from w to the geodesic through a and b: positive when w lies to the
// left of the direction a -> b. sinh d = <w, n> / |n| with n the plane's normal.
inline double SignedDistanceToGeodesic(Point w, Point a, Point b) {
  const Lifted la = test::Lift(a);
  const Lifted lb = test::Lift(b);
  const Lifted c{la.y * lb.t - la.t * lb.y, la.t * lb.x - la.x * lb.t, la.x * lb.y - la.y * lb.x};
  const Lifted n{c.x, c.y, -c.t};
  return std::asinh(Minkowski(test::Lift(w), n) / std::sqrt(Minkowski(n, n)));
}

// The mirror image of z in the geodesic through a and b: X - 2 <X, n> / <n, n> n.
inline Point Reflect(Point z, Point a, Point b) {
  const Lifted la = test::Lift(a);
  const Lifted lb = test::Lift(b);
  const Lifted c{la.y * lb.t - la.t * lb.y, la.t * lb.x - la.x * lb.t, la.x * lb.y - la.y * lb.x};
  const Lifted n{c.x, c.y, -c.t};
  const Lifted x = test::Lift(z);
  const double k = 2.0 * Minkowski(x, n) / Minkowski(n, n);
  const Lifted r{x.x - k * n.x, x.y - k * n.y, x.t - k * n.t};
  return {r.x / (1.0 + r.t), r.y / (1.0 + r.t)};
}

inline double Distance(Point a, Point b) {
  return std::acosh(-Minkowski(test::Lift(a), test::Lift(b)));
}

// Where the chords through the Klein images of (a1, e1) and (a2, e2) cross; nothing
// when they are parallel or cross outside the open disk.
inline std::optional<Point> KleinIntersection(Point a1, Point e1, Point a2, Point e2) {
  const Point p = PoincareToKlein(a1), d1 = PoincareToKlein(e1) - p;
  const Point q = PoincareToKlein(a2), d2 = PoincareToKlein(e2) - q;
  const double det = d1.re * d2.im - d1.im * d2.re;
  if (std::fabs(det) < 1e-14) return std::nullopt;
  const Point pq = q - p;
  const double s = (pq.re * d2.im - pq.im * d2.re) / det;
  Point x = p + d1 * s;
  if (ModulusSquared(x) >= 1.0) return std::nullopt;
  KleinToPoincare(x);
  return x;
}

// Inside the triangle (or on it within tol): geodesic triangles are Euclidean in Klein.
inline bool InsideTriangle(Point z, Point a, Point b, Point c, double tol) {
  const Point k = PoincareToKlein(z);
  const Point v[3] = {PoincareToKlein(a), PoincareToKlein(b), PoincareToKlein(c)};
  const double area =
      (v[1].re - v[0].re) * (v[2].im - v[0].im) - (v[1].im - v[0].im) * (v[2].re - v[0].re);
  for (int i = 0; i < 3; ++i) {
    const Point e = v[(i + 1) % 3] - v[i];
    const Point w = k - v[i];
    const double side = (e.re * w.im - e.im * w.re) / std::sqrt(ModulusSquared(e));
    if ((area > 0 ? side : -side) < -tol) return false;
  }
  return true;
}

inline std::vector<Point> RandomDiskPoints(int n, double maxRadius, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> angle(-kPi, kPi);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Point> out;
  for (int i = 0; i < n; ++i) {
    const double r = maxRadius * std::sqrt(unit(gen)), t = angle(gen);
    out.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return out;
}

// Orientation-preserving isometries with |b| up to maxRadius.
inline std::vector<Isometry> RandomMotions(int n, double maxRadius, unsigned seed) {
  const std::vector<Point> bs = RandomDiskPoints(n, maxRadius, seed);
  std::mt19937 gen(seed + 1);
  std::uniform_real_distribution<double> angle(-kPi, kPi);
  std::vector<Isometry> out;
  for (const Point b : bs) {
    Isometry m = Rotation(angle(gen));
    m.b = b;
    out.push_back(m);
  }
  return out;
}

// Textbook formulas over std::complex.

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

}  // namespace velquora::test
