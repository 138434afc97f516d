// Geodesic points and distances, against closed forms and the distance formula.
#include "geometry/Geodesic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Isometry.h"
#include "geometry/Numeric.h"

namespace velquora {
namespace {

// Hyperbolic distance by the textbook formula: acosh(1 + 2|p - q|^2 / ((1-|p|^2)(1-|q|^2))).
double ReferenceDistance(Point p, Point q) {
  // Both points must lie strictly inside the unit circle, or a factor of the denominator vanishes.
  // For 0 and 0.5 this is acosh(1 + 0.5 / 0.75) = acosh(5/3) = ln 3.
  const double d2 = ModulusSquared(p - q);
  return std::acosh(1 + 2 * d2 / ((1 - ModulusSquared(p)) * (1 - ModulusSquared(q))));
}

TEST(Geodesic, MidpointFromTheCentre) {
  Point out;
  // The result is the length of the whole segment, whatever the fraction. Half of ln 3 from the
  // centre lies at radius tanh(ln 3 / 4) = 2 - sqrt(3), about 0.268.
  EXPECT_NEAR(GeodesicPoint({0, 0}, {0.5, 0}, 0.5, out), std::log(3.0), 1e-12);
  EXPECT_NEAR(out.re, 2 - std::sqrt(3.0), 1e-12);
  EXPECT_EQ(out.im, 0.0);
}

TEST(Geodesic, FractionsAlongAGeneralPair) {
  const Point p{0.1, 0.2}, q{-0.4, 0.1};
  struct Case {
    double t;
    Point expected;
  };
  // A fraction of 2 runs past q by the same distance again, so fractions are not clamped to [0,
  // 1].
  const Case cases[] = {{0.0, p}, {1.0, q}, {2.0, {-0.745533, 0.082807}}};
  for (const Case& c : cases) {
    Point out;
    EXPECT_NEAR(GeodesicPoint(p, q, c.t, out), 1.093204, 1e-6) << c.t;
    EXPECT_NEAR(out.re, c.expected.re, 1e-6) << c.t;
    EXPECT_NEAR(out.im, c.expected.im, 1e-6) << c.t;
  }
  Point start;
  // At fraction 0 the start comes back bit for bit, not just within the tolerance used above.
  GeodesicPoint(p, q, 0.0, start);
  EXPECT_EQ(start, p);
  EXPECT_NEAR(GeodesicDistance(p, q), ReferenceDistance(p, q), 1e-12);
}

TEST(Geodesic, EveryFractionSplitsTheDistance) {
  const Point pairs[][2] = {
      {{0.1, 0.2}, {-0.4, 0.1}}, {{0.7, -0.3}, {-0.2, 0.85}}, {{0, 0.9}, {0.1, -0.9}}};
  for (const auto& pair : pairs) {
    const double whole = ReferenceDistance(pair[0], pair[1]);
    // Measuring both parts with the independent formula shows that the point is on the geodesic:
    // off it, the two parts would add up to more than the whole.
    for (double t : {0.1, 0.5, 0.8}) {
      Point m;
      GeodesicPoint(pair[0], pair[1], t, m);
      EXPECT_NEAR(ReferenceDistance(pair[0], m), t * whole, 1e-9);
      EXPECT_NEAR(ReferenceDistance(m, pair[1]), (1 - t) * whole, 1e-9);
    }
  }
}

TEST(Geodesic, CoincidentPointsInterpolateLinearly) {
  Point out;
  EXPECT_EQ(GeodesicPoint({0.3, 0.1}, {0.3, 0.1}, 0.5, out), 0.0);
  EXPECT_EQ(out, (Point{0.3, 0.1}));
  // Points this close are interpolated straight in coordinates, hence the exact comparison with
  // Lerp below. The distance is still hyperbolic: 2 * 1e-8 / (1 - 0.1) = 2.2222e-8.
  const Point p{0.3, 0.1}, q{0.3 + 1e-8, 0.1};
  const double d = GeodesicPoint(p, q, 0.5, out);
  EXPECT_NEAR(d, 2.222222e-8, 1e-13);
  EXPECT_EQ(out.re, Lerp(p.re, q.re, 0.5));
}

TEST(Geodesic, BoundaryAndOutsidePoints) {
  Point out;
  // The true distance to the circle is infinite. The finite value is the clamped one that
  // NumericTest expects of TwiceAtanh(1.0).
  EXPECT_NEAR(GeodesicPoint({0.2, 0}, {1, 0}, 0.5, out), 16.811243, 1e-6);
  EXPECT_NEAR(out.re, 0.999702, 1e-6);
  // The marker value shows that a failed call overwrites its output with zero. The second point is
  // outside the disk: 0.81 + 0.25 = 1.06.
  out = {5, 5};
  EXPECT_EQ(GeodesicPoint({0, 0.2}, {0.9, -0.5}, 0.5, out), kFailureDistance);
  EXPECT_EQ(out, (Point{0, 0}));
  EXPECT_EQ(GeodesicDistance({0, 0.2}, {0.9, -0.5}), -1.0);
}

TEST(Geodesic, PointsFillOnlyTheirRange) {
  const Point p{0.1, 0.2}, q{-0.4, 0.1};
  Vector<Point> v(11);
  // The marker lies outside the disk, so a slot left unfilled cannot pass for a geodesic point.
  // Slots 0 and 10 hold the ends and must survive the call.
  for (int i = 0; i < 11; ++i) v.data[i] = {9, 9};
  v.data[0] = p;
  v.data[10] = q;
  EXPECT_EQ(GeodesicPoints(v.data[0], v.data[10], 1e-4, 9, 1, v), 9);
  EXPECT_EQ(v.data[0], p);
  EXPECT_EQ(v.data[10], q);
  for (int i = 1; i <= 9; ++i) {
    Point expected;
    // Nine inner points cut the segment into ten equal parts, so slot i holds fraction i / 10.
    GeodesicPoint(p, q, i / 10.0, expected);
    EXPECT_NEAR(v.data[i].re, expected.re, 1e-15);
    EXPECT_NEAR(v.data[i].im, expected.im, 1e-15);
  }
}

}  // namespace
}  // namespace velquora
