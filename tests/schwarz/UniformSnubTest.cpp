// The uniform snub solver on {7,3}, {4,5} and {5,4}: half edge, radii, equal edges, any view.
#include "schwarz/UniformSnub.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "geometry/Geodesic.h"
#include "schwarz/WythoffPoint.h"
#include "support/ReferenceGeometry.h"

namespace velquora {
namespace {

using test::kPi;
using test::Polygon;
using test::SchlafliPolygon;

constexpr double kRoundoff = 1e-9;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Vector<double> Values(std::initializer_list<double> values) {
  Vector<double> v(static_cast<int>(values.size()));
  int i = 0;
  for (const double x : values) v[i++] = x;
  return v;
}

// The triangle's orders: q at the vertex, 2 at the edge midpoint, p at the face centre.
struct Snub {
  double halfEdge;
  Vector<double> radii;
  Point vertex;
  bool placed;
};
Snub SolveByParts(const SchwarzTriangle& poly, double p, double q) {
  Snub s{UniformHalfEdge(Values({3, q, 3, 2, 3, p}), 1.0, 1.0), Vector<double>(3), {9, 9}, false};
  s.radii[0] = PolygonCircumradius(q, s.halfEdge);
  s.radii[1] = PolygonCircumradius(2, s.halfEdge);
  s.radii[2] = PolygonCircumradius(p, s.halfEdge);
  const std::optional<Point> vertex = Trilaterate(s.radii, poly);
  s.placed = vertex.has_value();
  s.vertex = vertex.value_or(s.vertex);
  return s;
}

// Distance from x to its image under the rotation by `angle` about v.
double TurnLength(Point x, Point v, double angle) {
  const Isometry turn = Compose(Translation(v), Compose(Rotation(angle), Translation(-v)));
  return test::Distance(x, Apply(turn, x));
}

TEST(AngleAtVertex, MeasuresTheTrianglesAngles) {
  const struct { int p, q; } cases[] = {{7, 3}, {4, 5}, {5, 4}, {3, 8}, {12, 12}};
  for (const auto& c : cases) {
    const SchwarzTriangle t = SchlafliPolygon(c.p, c.q);
    EXPECT_NEAR(AngleAtVertex(t[2], t[0], t[1]), kPi / c.q, kRoundoff) << c.p << "," << c.q;
    EXPECT_NEAR(AngleAtVertex(t[0], t[1], t[2]), kPi / 2, kRoundoff) << c.p << "," << c.q;
    EXPECT_NEAR(AngleAtVertex(t[1], t[2], t[0]), kPi / c.p, kRoundoff) << c.p << "," << c.q;
  }
  EXPECT_NEAR(AngleAtVertex({0.5, 0}, {0, 0}, {-0.3, 1e-12}), kPi, 1e-10);
  EXPECT_NEAR(AngleAtVertex({0.5, 0}, {0, 0}, {0.3, 1e-12}), 0.0, 1e-10);
}

// __float128 holds the products of two doubles exactly: the reference angle of the
// double points themselves, to the last digit.
__extension__ typedef __float128 Quad;
double ReferenceAngle(Point u, Point w) {
  const Quad cross = static_cast<Quad>(u.re) * w.im - static_cast<Quad>(u.im) * w.re;
  const Quad dot = static_cast<Quad>(u.re) * w.re + static_cast<Quad>(u.im) * w.im;
  return std::atan2(std::fabs(static_cast<double>(cross)), static_cast<double>(dot));
}

TEST(AngleAtVertex, KeepsItsDigitsNearZeroAndPi) {
  const double thetas[] = {1e-6, 1e-9, kPi - 1e-6};
  for (const double theta : thetas) {
    // At the centre, the two arms turned anywhere.
    for (const double phi : {0.0, 0.7, 2.0, -2.5}) {
      const Point a{0.5 * std::cos(phi), 0.5 * std::sin(phi)};
      const Point b{0.3 * std::cos(phi + theta), 0.3 * std::sin(phi + theta)};
      const double expected = ReferenceAngle(a, b);
      EXPECT_NEAR(expected, theta, 1e-15 + 1e-15 * theta);  // the points are the angle's
      EXPECT_NEAR(AngleAtVertex(a, {0, 0}, b), expected, 1e-12 * expected) << theta << " " << phi;
    }
    // Away from the centre, one arm along the real axis through the vertex.
    for (const double x : {0.3, -0.6}) {
      const Point v{x, 0.0};
      const Point a = Apply(Translation(v), {0.4, 0.0});
      const Point b = Apply(Translation(v), {0.2 * std::cos(theta), 0.2 * std::sin(theta)});
      EXPECT_NEAR(AngleAtVertex(a, v, b), theta, 1e-12 * theta) << theta << " " << x;
    }
  }
}

TEST(UniformHalfEdge, FillsTheFullTurn) {
  const Vector<double> faces = Values({3, 3, 3, 2, 3, 7});
  const double s = UniformHalfEdge(faces, 1.0, 1.0);
  EXPECT_NEAR(s, 0.18773, 1e-5);
  double sum = 0;
  for (int i = 0; i < faces.count; ++i) {
    sum += 2 * std::asin(std::cos(kPi / faces[i]) / std::cosh(s));
  }
  EXPECT_NEAR(sum, 2 * kPi, 1e-12);
}

TEST(UniformHalfEdge, IsZeroWhenNothingIsHyperbolic) {
  EXPECT_EQ(UniformHalfEdge(Values({4, 4, 4, 4}), 1.0, 1.0), 0.0);
  EXPECT_EQ(UniformHalfEdge(Vector<double>(), 1.0, 1.0), 0.0);
  EXPECT_EQ(UniformHalfEdge(Values({3, 7}), 0.0, 1.0), 0.0);
}

TEST(UniformHalfEdge, EndsOnOrdersThatAreNotNumbersOrInfinite) {
  // A NaN order takes the infinite order's cosine (its sign test fails, so it counts
  // negatively); a NaN bracket ends the bisection at once.
  const double apeirogons = UniformHalfEdge(Values({3, 0, 3, 0}), 1.0, 1.0);
  EXPECT_GT(apeirogons, 0.0);
  EXPECT_TRUE(std::isfinite(apeirogons));
  EXPECT_TRUE(std::isfinite(UniformHalfEdge(Values({3, kNaN, 3, 0}), 1.0, 1.0)));
  EXPECT_TRUE(std::isnan(UniformHalfEdge(Values({kNaN}), kNaN, kNaN)));
  EXPECT_FALSE(std::isnan(UniformHalfEdge(Values({-3, -3, 3}), 1.0, 1.0)));
}

TEST(PolygonCircumradius, OfTheRightAngledVertexIsTheHalfEdge) {
  EXPECT_NEAR(PolygonCircumradius(2, 0.3), 0.3, 1e-15);
  EXPECT_EQ(PolygonCircumradius(0, 0.3), 1e300);
  // A square of half edge s: sinh R = sqrt(2) sinh s.
  EXPECT_NEAR(std::sinh(PolygonCircumradius(4, 0.3)), std::sqrt(2.0) * std::sinh(0.3), 1e-14);
}

TEST(AngleFromSides, OfARightTriangle) {
  // Legs a, b and hypotenuse c = acosh(cosh a cosh b): the angle between the legs is pi/2.
  const double a = 0.4, b = 0.7, c = std::acosh(std::cosh(a) * std::cosh(b));
  EXPECT_NEAR(AngleFromSides(c, a, b), kPi / 2, 1e-12);
  EXPECT_TRUE(std::isnan(AngleFromSides(a + b + 0.1, a, b)));  // no such triangle
}

TEST(SolveUniformSnub, OfSevenThree) {
  const SchwarzTriangle poly = SchlafliPolygon(7, 3);
  const Snub s = SolveByParts(poly, 7, 3);
  ASSERT_TRUE(s.placed);
  EXPECT_NEAR(s.halfEdge, 0.18773, 1e-5);
  EXPECT_NEAR(s.radii[0], 0.21635, 1e-5);
  EXPECT_NEAR(s.radii[1], s.halfEdge, 1e-15);
  EXPECT_NEAR(s.radii[2], 0.42253, 1e-5);
  for (int j = 0; j < 3; ++j) EXPECT_NEAR(GeodesicDistance(s.vertex, poly[j]), s.radii[j], 1e-9);

  const std::optional<Vector<double>> solved = SolveUniformSnub(poly);
  ASSERT_TRUE(solved);
  const Vector<double>& c = *solved;
  // Coefficients that rebuild the snub vertex through the cevians, not its distances to
  // the sides (the cevians are not the inverse of those); the one that the cevian pair
  // leaves out keeps its distance, here the distance to side VM.
  const std::optional<Point> w = WythoffPointFromCoefficients(c, poly);
  ASSERT_TRUE(w);
  EXPECT_LT(std::hypot(w->re - s.vertex.re, w->im - s.vertex.im), 1e-13);
  EXPECT_NEAR(c[2], test::SignedDistanceToGeodesic(s.vertex, poly[0], poly[1]), 1e-12);
  for (int i = 0; i < 3; ++i) EXPECT_GT(c[i], 0.0);
}

TEST(SolveUniformSnub, GivesEqualEdges) {
  // Every snub edge joins the vertex to its turn about a triangle vertex by twice the
  // angle there: about the vertex (q-gon), the midpoint (two triangles), the centre (p-gon).
  const struct { int p, q; } cases[] = {{7, 3}, {4, 5}, {5, 4}, {3, 7}, {6, 6}, {8, 3}};
  for (const auto& k : cases) {
    const SchwarzTriangle poly = SchlafliPolygon(k.p, k.q);
    const Snub s = SolveByParts(poly, k.p, k.q);
    ASSERT_TRUE(s.placed);
    const double angles[3] = {kPi / k.q, kPi / 2, kPi / k.p};
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(TurnLength(s.vertex, poly[j], 2 * angles[j]), 2 * s.halfEdge, 1e-9)
          << k.p << "," << k.q << " vertex " << j;
    }
  }
}

TEST(SolveUniformSnub, OfFourFiveAndFiveFourShareTheHalfEdge) {
  const Snub a = SolveByParts(SchlafliPolygon(4, 5), 4, 5);
  const Snub b = SolveByParts(SchlafliPolygon(5, 4), 5, 4);
  EXPECT_NEAR(a.halfEdge, 0.28378, 1e-5);
  EXPECT_NEAR(b.halfEdge, a.halfEdge, 1e-14);
  EXPECT_NEAR(a.radii[0], b.radii[2], 1e-14);
  EXPECT_NEAR(a.radii[2], b.radii[0], 1e-14);
  EXPECT_NEAR(a.radii[1], b.radii[1], 1e-14);
  // The solver reads the same orders off the angles.
  ASSERT_TRUE(SolveUniformSnub(SchlafliPolygon(4, 5)));
  ASSERT_TRUE(SolveUniformSnub(SchlafliPolygon(5, 4)));
}

TEST(SolveUniformSnub, DoesNotDependOnTheView) {
  const SchwarzTriangle poly = SchlafliPolygon(7, 3);
  const std::optional<Vector<double>> reference = SolveUniformSnub(poly);
  ASSERT_TRUE(reference);
  for (const Isometry& view : test::RandomMotions(30, 0.9, 41)) {
    const SchwarzTriangle moved =
        Polygon(Apply(view, poly[0]), Apply(view, poly[1]), Apply(view, poly[2]));
    const std::optional<Vector<double>> c = SolveUniformSnub(moved);
    ASSERT_TRUE(c);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR((*c)[i], (*reference)[i], 1e-8) << i;
    const std::optional<Point> w = WythoffPointFromCoefficients(*c, moved);
    ASSERT_TRUE(w);
    const Snub s = SolveByParts(moved, 7, 3);
    EXPECT_LT(std::hypot(w->re - s.vertex.re, w->im - s.vertex.im), 1e-13);
  }
}

TEST(SolveUniformSnub, OfADegeneratePolygonIsNone) {
  const SchwarzTriangle t = SchlafliPolygon(7, 3);
  Point onSide;
  GeodesicPoint(t[0], t[1], 0.4, onSide);
  const SchwarzTriangle cases[] = {
      Polygon(t[0], t[0], t[2]),                    // two vertices coincide
      Polygon(t[0], t[1], t[1]),                    // the other two
      Polygon(t[0], t[1], t[0]),                    // the first and last
      Polygon(t[0], onSide, t[1]),                  // on one geodesic
      Polygon(t[0], t[1], {kNaN, 0.2}),             // not a number
      Polygon({0.6, 0.8}, t[1], t[2]),              // on the circle
      Polygon({1.5, 0.2}, t[1], t[2]),              // outside it
      Polygon({0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}),  // one point
  };
  for (const SchwarzTriangle& poly : cases) {
    EXPECT_FALSE(SolveUniformSnub(poly)) << poly[0].re << " " << poly[1].re << " " << poly[2].re;
  }
  EXPECT_FALSE(SolveUniformSnub(SchwarzTriangle()));
}

}  // namespace
}  // namespace velquora
