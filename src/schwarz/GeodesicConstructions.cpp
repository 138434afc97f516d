// Geodesic constructions done at the disk centre: move a point there, use plane algebra, move back.
#include "schwarz/GeodesicConstructions.h"

#include <cmath>

#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "schwarz/PlaneVector.h"

namespace velquora {

namespace {

// The translation that takes p to the centre, and its inverse.
Isometry ToCentre(Point p) {
  return Translation(-p);
}
Isometry FromCentre(Point p) {
  return Translation(p);
}

// The sine of the angle below which an end of one geodesic is taken to lie on the other.
constexpr double kSameGeodesicSine = 1e-12;

}  // namespace

bool CounterClockwiseAt(Point p, Point q, Point r, double eps) {
  const Isometry t = ToCentre(q);
  // Written as "eps^2 < cross" so that a NaN cross product answers false.
  return eps * eps < Cross(Apply(t, p), Apply(t, r));
}

Point GeodesicEndpoint(Point x, Point a) {
  const Point p = Apply(ToCentre(a), x);
  // Through the centre the geodesic is a diameter: its end beyond the centre is -p/|p|.
  const double m = Modulus(p);
  const Point end{-p.re / m, -p.im / m};
  return Apply(FromCentre(a), end);
}

double PerpendicularFromOrigin(Point a, Point b, Point& foot) {
  const Point p = GeodesicEndpoint(b, a);
  const Point q = GeodesicEndpoint(a, b);
  const Point c = (p + q) * 0.5;
  // With half-chord s the chord's midpoint lies at sqrt(1 - s^2); the geodesic's
  // nearest point to the centre is on the same ray at |c| / (1 + s).
  const double h = 1.0 / (0.5 * Modulus(q - p) + 1.0);
  foot = c * h;
  return TwiceAtanh(Modulus(c) * h);
}

double PerpendicularFoot(Point p, Point a, Point b, Point& foot) {
  const Isometry t = ToCentre(p);
  Point centred;
  const double d = PerpendicularFromOrigin(Apply(t, a), Apply(t, b), centred);
  foot = Apply(FromCentre(p), centred);
  return d;
}

std::optional<Point> IntersectGeodesics(Point a1, Point e1, Point a2, Point e2) {
  // Move the second geodesic's point nearest the centre to the centre: it becomes the
  // diameter through c and -c, and t*c on it meets the first geodesic where
  // (a + b) t^2 - 2 D t + (a + b) = 0.
  Point f;
  PerpendicularFromOrigin(a2, e2, f);
  const Isometry t = ToCentre(f);
  const Point ta1 = Apply(t, a1);
  const Point te1 = Apply(t, e1);
  const Point ta2 = Apply(t, a2);
  const Point te2 = Apply(t, e2);
  const Point p = GeodesicEndpoint(te1, ta1);
  const Point q = GeodesicEndpoint(p, te1);
  const Point c = GeodesicEndpoint(te2, ta2);
  const double a = Dot(c, p);
  const double b = Dot(c, q);
  const double d = 2.0 * a * b - Dot(p, q) + 1.0;
  const double discriminant = d * d - (a + b) * (a + b);
  // Negative: the diameter misses the first geodesic. Not a finite number: the input
  // was degenerate (coincident points, NaN), and there is nothing to report.
  if (!(discriminant >= 0.0) || !std::isfinite(discriminant)) return std::nullopt;
  // The trap: a first geodesic symmetric about the line perpendicular to c has
  // a + b = 0 and d = 0 exactly, so the test above passes on rounding noise and the
  // quotient below is arbitrary. The diameter meets the geodesic exactly when the
  // geodesic's ends lie on opposite sides of it, a test that stays sound there.
  const double sideP = Cross(c, p);
  const double sideQ = Cross(c, q);
  if (sideP * sideQ > 0.0) return std::nullopt;
  // Both ends on the diameter: one geodesic twice (two cevians along one side), which
  // meets itself everywhere; the quotient below would be noise over noise.
  if (std::fabs(sideP) < kSameGeodesicSine && std::fabs(sideQ) < kSameGeodesicSine) {
    return std::nullopt;
  }
  // The root of smaller modulus, the one inside the disk; it may be negative.
  const double root = (a + b) / (d + std::sqrt(discriminant));
  const Point meet = Apply(FromCentre(f), c * root);
  if (!IsFinite(meet)) return std::nullopt;
  return meet;
}

}  // namespace velquora
