// The uniform snub: polygon orders from the triangle's angles, the common half edge, trilateration.
#include "schwarz/UniformSnub.h"

#include <cmath>
#include <numbers>

#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "schwarz/GeodesicConstructions.h"
#include "schwarz/PlaneVector.h"
#include "schwarz/WythoffPicking.h"
#include "schwarz/WythoffPoint.h"

namespace velquora {

namespace {

constexpr double kPi = std::numbers::pi;
// Stands for "no bound yet" in the scan for the largest cos(pi / f).
constexpr double kNoBound = -1e300;
// The circumradius of an apeirogon (order 0).
constexpr double kInfiniteRadius = 1e300;
// The bisection ends when the midpoint equals a bound; a bracket of doubles
// starting at 1 reaches that in fewer steps than this, which only guards the loop.
constexpr int kBisectionStepLimit = 4096;
// Radius of the auxiliary points that fix the directions of the two rays.
constexpr double kRayPointRadius = 0.5;

// A face order counts as 0 (infinite) when it is neither below nor above 0: NaN too.
bool IsInfiniteOrder(double f) {
  return !(f < 0.0) && !(f > 0.0);
}

// Comparisons with NaN count as "not different", which ends the bisection.
bool Differs(double x, double y) {
  return x < y || x > y;
}

Point UnitDirection(double angle) {
  return {kRayPointRadius * std::cos(angle), kRayPointRadius * std::sin(angle)};
}

// u.re * v.im - u.im * v.re to within a few ulps of the result (Kahan's difference of
// products with fused multiply-adds), also when the two products nearly cancel.
double AccurateCross(Point u, Point v) {
  const double w = u.im * v.re;
  const double e = std::fma(-u.im, v.re, w);
  const double f = std::fma(u.re, v.im, -w);
  return f + e;
}

bool InsideOpenDisk(Point z) {
  return ModulusSquared(z) < 1.0;
}

}  // namespace

double AngleAtVertex(Point a, Point v, Point b) {
  const Isometry toCentre = Translation(-v);
  const Point u = Apply(toCentre, a);
  const Point w = Apply(toCentre, b);
  // The sine part carries the angle near 0 and pi: from the cross product taken to a
  // few ulps, it keeps its digits there, where acos(dot), or chords between rounded unit
  // vectors, lose them.
  return std::atan2(std::fabs(AccurateCross(u, w)), Dot(u, w));
}

double UniformHalfEdge(const Vector<double>& faces, double multiplicity, double turns) {
  const int m = faces.count;
  const double d = multiplicity;
  if (m == 0 || d == 0.0) return 0.0;
  double e = kNoBound;
  for (int i = 0; i < m; ++i) {
    const double f = faces.data[i];
    if (IsInfiniteOrder(f)) {
      e = 1.0;
      break;
    }
    const double c = std::cos(kPi / f);
    if (c > e) e = c;
  }
  // H = cosh(half edge) in [1, hi]: at hi every angle 2 asin(cos(pi/f) / H) is at most
  // the share 2 pi turns / (m d) of the full turn.
  double lo = 1.0;
  double hi = e / std::sin(turns * kPi / (m * d));
  double mid = lo + (hi - lo) * 0.5;
  for (int step = 0; step < kBisectionStepLimit && Differs(mid, lo) && Differs(mid, hi); ++step) {
    double r = 0.0;
    for (int i = 0; i < m; ++i) {
      const double f = faces.data[i];
      const bool infinite = IsInfiniteOrder(f);
      const double c = infinite ? 1.0 : std::cos(kPi / f);
      const double sigma = infinite ? f : std::sin(kPi / f);
      // A negative order (sin(pi/f) < 0) counts its angle negatively; 1/sigma tells
      // +0 from -0.
      const double angle = 2.0 * d * std::asin(c / mid);
      r = 1.0 / sigma >= 0.0 ? r + angle : r - angle;
    }
    // The angle sum falls as H grows.
    if (2.0 * kPi * turns >= r) {
      hi = mid;
    } else {
      lo = mid;
    }
    mid = lo + (hi - lo) * 0.5;
  }
  return Acosh(mid);
}

double PolygonCircumradius(double order, double halfEdge) {
  if (order == 0.0) return kInfiniteRadius;
  return Asinh(Sinh(halfEdge) / std::sin(kPi / order));
}

double AngleFromSides(double opposite, double side1, double side2) {
  return std::acos((Cosh(side1) * Cosh(side2) - Cosh(opposite)) / (Sinh(side1) * Sinh(side2)));
}

std::optional<Point> Trilaterate(const Vector<double>& distances, const SchwarzTriangle& polygon) {
  if (polygon.count < 3 || distances.count < 2) return std::nullopt;
  const Point v0 = polygon.data[0];
  const Point v1 = polygon.data[1];
  const Point v2 = polygon.data[2];
  const double r0 = distances.data[0];
  const double r1 = distances.data[1];
  const double d01 = GeodesicDistance(v0, v1);
  // -1 reports a vertex outside the disk as seen from the other; 0, coincident
  // vertices. Neither is a side to build a triangle on.
  if (!(d01 > 0.0)) return std::nullopt;
  double alpha = AngleFromSides(r1, r0, d01);
  double beta = AngleFromSides(r0, d01, r1);
  // Clockwise polygon: vertex 2 lies on the other side of v0 -> v1.
  if (CounterClockwiseAt(v2, v0, v1, 0.0)) {
    alpha = -alpha;
    beta = -beta;
  }
  const Isometry to0 = Translation(-v0);
  const Point u1 = Apply(to0, v1);
  const double phi0 = std::atan2(u1.im, u1.re);
  const Point ray0 = Apply(Translation(v0), UnitDirection(phi0 + alpha));
  const Isometry to1 = Translation(-v1);
  const Point u0 = Apply(to1, v0);
  const double phi1 = std::atan2(u0.im, u0.re);
  const Point ray1 = Apply(Translation(v1), UnitDirection(phi1 - beta));
  return IntersectGeodesics(v0, ray0, v1, ray1);
}

std::optional<Vector<double>> SolveUniformSnub(const SchwarzTriangle& polygon) {
  const int n = polygon.count;
  if (n < 3) return std::nullopt;
  // Angles and distances only make sense for vertices inside the disk.
  for (int j = 0; j < n; ++j) {
    if (!IsFinite(polygon.data[j]) || !InsideOpenDisk(polygon.data[j])) return std::nullopt;
  }
  // Around a snub vertex: a triangle, then the k_0-gon, a triangle, the k_1-gon, ...
  Vector<double> orders(n);
  Vector<double> faces(2 * n);
  for (int j = n - 1; j >= 0; --j) {
    const double alpha =
        AngleAtVertex(polygon.data[(j + n - 1) % n], polygon.data[j], polygon.data[(j + 1) % n]);
    orders.data[j] = kPi / alpha;
  }
  for (int j = 0; j < n; ++j) {
    faces.data[2 * j] = static_cast<double>(n);
    faces.data[2 * j + 1] = orders.data[j];
  }
  const double s = UniformHalfEdge(faces, 1.0, 1.0);
  Vector<double> radii(n);
  for (int j = n - 1; j >= 0; --j) radii.data[j] = PolygonCircumradius(orders.data[j], s);
  const std::optional<Point> vertex = Trilaterate(radii, polygon);
  if (!vertex) return std::nullopt;
  const Point x = *vertex;
  // The picked distances are close, but the cevians that rebuild the point from them
  // are not the inverse of the picking: refine them until they rebuild x itself.
  Vector<double> solved(n);
  CoefficientsFromPoint(x, polygon, solved);
  if (!RefineCoefficientsToPoint(solved, x, polygon)) return std::nullopt;
  return solved;
}

}  // namespace velquora
