// The Wythoff point as the meeting point of two cevians, each weighed by two coefficients.
#include "schwarz/WythoffPoint.h"

#include <cmath>

#include "geometry/Isometry.h"
#include "schwarz/GeodesicConstructions.h"
#include "schwarz/PlaneVector.h"

namespace velquora {

namespace {

// Vertices at or beyond this squared radius are treated as ideal points: the
// translation that would take them to the centre is too ill-conditioned there.
constexpr double kIdealVertexRadius = 0.999999;
constexpr double kIdealVertexRadiusSquared = kIdealVertexRadius * kIdealVertexRadius;
static_assert(kIdealVertexRadiusSquared == 0.9999980000009999);

// Stands in for a zero |S|^2 so that a degenerate direction becomes 0, not NaN, and
// the cevian collapses onto its vertex.
constexpr double kZeroDirectionSquared = 1e-20;

// The construction uses the first three points of the triangle and coefficients.
constexpr int kTrianglePoints = 3;

// Refined coefficients must put the Wythoff point this close (disk distance) to the
// point asked for.
constexpr double kLandingDistance = 1e-13;
// The second start of the secant steps, relative to the first, and a bound on the
// steps: from a start within a few per cent they converge in well under ten.
constexpr double kSecantStart = 1e-4;
constexpr int kSecantSteps = 60;

Point Divided(Point z, double d) {
  return {z.re / d, z.im / d};
}

// Summed from the last entry to the first; shared by WeightedSum and the cevians so
// both round alike without building vectors for two terms.
Point SumBackwards(const double* weights, const Point* points, int n) {
  Point out{0.0, 0.0};
  for (int i = n - 1; i >= 0; --i) out = out + points[i] * weights[i];
  return out;
}

Point FiniteCevianEndpoint(Point v, Point o0, Point o1, double w0, double w1) {
  const Isometry toCentre = Translation(-v);
  const Point u[2] = {Apply(toCentre, o0), Apply(toCentre, o1)};
  // Each weight times the other image's modulus: S = |u0||u1| (w0 u0/|u0| + w1 u1/|u1|).
  const double r[2] = {w0 * Modulus(u[1]), w1 * Modulus(u[0])};
  Point s = SumBackwards(r, u, 2);
  double s2 = ModulusSquared(s);
  if (s2 == 0.0) s2 = kZeroDirectionSquared;
  s = Divided(s, std::sqrt(s2));
  return Apply(Translation(v), s);
}

// The vertex is (nearly) on the circle: work with the angles at the centre between
// v and the far ends of the geodesics to the other two vertices.
Point IdealCevianEndpoint(Point v, Point o0, Point o1, double w0, double w1) {
  const double v2 = ModulusSquared(v);
  const Point others[2] = {o0, o1};
  Point out[2];
  for (int k = 0; k < 2; ++k) {
    const Point e = GeodesicEndpoint(v, others[k]);
    const double d = Dot(v, e);
    // The unit vector perpendicular to v pointing towards e ...
    Point g = e - v * (d / v2);
    const double gm = Modulus(g);
    if (gm != 0.0) g = Divided(g, gm);
    // ... scaled by 0.5 cot(theta / 2), d = cos(theta).
    const double s = 0.5 * std::sqrt(2.0 / (1.0 - d) - 1.0);
    out[k] = g * s;
  }
  const double sum = w0 + w1;
  const double normalised[2] = {w0 / sum, w1 / sum};
  const Point s = SumBackwards(normalised, out, 2);
  const double m = Modulus(s);
  const Point u = m != 0.0 ? Divided(s, m) : Point{0.0, 0.0};
  // The point of the circle at the angle theta from v towards u with 0.5 cot(theta / 2) = m.
  const double t = 2.0 / (4.0 * m * m + 1.0) - 1.0;
  return u * std::sqrt(1.0 - t * t) - v * t;
}

// Scales a weight pair by the power of two that brings its larger magnitude into
// [0.5, 1). That is exact, so the ratios and every rounding of the cevian stay as they
// were, while weights near the largest double no longer overflow |S|^2 or w0 + w1 (nor
// do subnormal ones underflow). Zero, infinite and NaN pairs are left alone: they end
// the construction as before.
void ScaleWeights(double& w0, double& w1) {
  const double largest = std::fabs(w0) > std::fabs(w1) ? std::fabs(w0) : std::fabs(w1);
  if (!(largest > 0.0) || !std::isfinite(largest)) return;
  int exponent = 0;
  std::frexp(largest, &exponent);
  w0 = std::ldexp(w0, -exponent);
  w1 = std::ldexp(w1, -exponent);
}

Point CevianEndpointOf(Point v, Point o0, Point o1, double w0, double w1) {
  ScaleWeights(w0, w1);
  if (ModulusSquared(v) < kIdealVertexRadiusSquared) return FiniteCevianEndpoint(v, o0, o1, w0, w1);
  return IdealCevianEndpoint(v, o0, o1, w0, w1);
}

// Keeps the two cevians from the vertices other than the one whose coefficient, divided
// by the sum of the three, is largest in absolute value: those two stay well defined
// even for (1, 0, 0). Divided by the sum s, the pair (i, j) scores
// |c_i/s + c_j/s - 1| = |c_k|/|s|, with the same divisor for every pair, so |c_k| ranks
// the pairs alike without a sum that could overflow (1e308 triples) or vanish, and
// (1, 0, 1) chooses as (0.5, 0, 0.5) does. On equal scores the first pair scanned wins;
// NaN scores never win, and every pair then has a NaN cevian that makes the
// intersection fail.
void ChooseCevianPair(const double* c, int& first, int& second) {
  double best = -1.0;
  first = 1;
  second = 0;
  for (int i = 0; i < kTrianglePoints; ++i) {
    for (int j = 0; j < i; ++j) {
      const double e = std::fabs(c[kTrianglePoints - i - j]);
      if (e > best) {
        best = e;
        first = i;
        second = j;
      }
    }
  }
}

// Seen from x, the sine of the turn from the direction towards a cevian's vertex to the
// direction towards its far end: 0 when the cevian passes through x.
double MissAt(Point x, Point vertex, Point end) {
  const Isometry toX = Translation(-x);
  const Point a = Apply(toX, vertex);
  const Point e = Apply(toX, end);
  return Cross(a, e) / (Modulus(a) * Modulus(e));
}

// The weight c[free] for which the cevian from vertex i (weights c[i + 1], c[i + 2])
// passes through x, by secant steps from its start value; the other weight stays.
// Returns the value of least miss met.
double WeightThrough(const Point* v, double* c, int i, int free, Point x) {
  const int j = (i + 1) % kTrianglePoints;
  const int k = (i + 2) % kTrianglePoints;
  const auto miss = [&](double w) {
    c[free] = w;
    return MissAt(x, v[i], CevianEndpointOf(v[i], v[j], v[k], c[j], c[k]));
  };
  const double start = c[free];
  double w0 = start;
  double w1 = start != 0.0 ? start * (1.0 + kSecantStart) : kSecantStart;
  double f0 = miss(w0);
  double f1 = miss(w1);
  double best = std::fabs(f0) <= std::fabs(f1) ? w0 : w1;
  double bestMiss = std::fmin(std::fabs(f0), std::fabs(f1));
  for (int step = 0; step < kSecantSteps && f1 != 0.0 && f1 != f0; ++step) {
    const double w2 = w1 - f1 * (w1 - w0) / (f1 - f0);
    if (!std::isfinite(w2) || w2 == w1) break;
    w0 = w1;
    f0 = f1;
    w1 = w2;
    f1 = miss(w1);
    if (std::fabs(f1) < bestMiss) {
      bestMiss = std::fabs(f1);
      best = w1;
    }
  }
  c[free] = best;
  return best;
}

}  // namespace

void WeightedSum(Point& out, const Vector<double>& weights, const Vector<Point>& points) {
  const int n = weights.count < points.count ? weights.count : points.count;
  out = SumBackwards(weights.data, points.data, n);
}

void CevianEndpoint(Point& endpoint, Point vertex, const Vector<Point>& others,
                    const Vector<double>& weights) {
  if (others.count < 2 || weights.count < 2) return;
  endpoint =
      CevianEndpointOf(vertex, others.data[0], others.data[1], weights.data[0], weights.data[1]);
}

std::optional<Point> WythoffPointFromCoefficients(const Vector<double>& coefficients,
                                                  const Vector<Point>& triangle) {
  const int n = kTrianglePoints;
  if (triangle.count < n || coefficients.count < n) return std::nullopt;
  const Point* v = triangle.data;
  const double* c = coefficients.data;

  int first = 1;
  int second = 0;
  ChooseCevianPair(c, first, second);
  const auto cevian = [&](int i) {
    const int j = (i + 1) % n;
    const int k = (i + 2) % n;
    return CevianEndpointOf(v[i], v[j], v[k], c[j], c[k]);
  };
  return IntersectGeodesics(v[first], cevian(first), v[second], cevian(second));
}

bool RefineCoefficientsToPoint(Vector<double>& coefficients, Point point,
                               const Vector<Point>& triangle) {
  const int n = kTrianglePoints;
  if (triangle.count < n || coefficients.count < n || !IsFinite(point)) return false;
  double c[kTrianglePoints];
  for (int i = 0; i < n; ++i) c[i] = coefficients[i];
  int first = 1;
  int second = 0;
  ChooseCevianPair(c, first, second);
  // The cevian from `first` weighs the left-out vertex and `second`; it leaves only
  // c[second] free once the left-out coefficient stays, and the other way round.
  WeightThrough(triangle.data, c, first, second, point);
  WeightThrough(triangle.data, c, second, first, point);
  Vector<double> refined(coefficients.count);
  for (int i = 0; i < coefficients.count; ++i) refined[i] = i < n ? c[i] : coefficients[i];
  const std::optional<Point> landed = WythoffPointFromCoefficients(refined, triangle);
  if (!landed || !(Modulus(*landed - point) <= kLandingDistance)) return false;
  coefficients = refined;
  return true;
}

}  // namespace velquora
