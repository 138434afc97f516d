// Picking in the {7,3} triangle: signed distances to the sides, mirrors, the corners.
#include "schwarz/WythoffPicking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/Geodesic.h"
#include "support/ReferenceGeometry.h"

namespace velquora {
namespace {

using test::Polygon;
using test::Reflect;
using test::SignedDistanceToGeodesic;

// Used where a picked point lies inside, on a side or at a vertex of the triangle; the tests with
// random, mirrored or inverted points allow 1e-8 instead.
constexpr double kRoundoff = 1e-9;

SchwarzTriangle SevenThree() {
  return test::SchlafliPolygon(7, 3);
}

// The coefficients of a picked point; untouched entries stay at -99.
Vector<double> Pick(SchwarzTriangle& p, Point z, bool* ok = nullptr) {
  Vector<double> c(3);
  c[0] = c[1] = c[2] = -99;
  // The polygon goes in by mutable reference because a pick may renumber its vertices, so callers
  // that look at it afterwards see the changed order.
  const bool picked = PickWythoffPoint(p, c, z.re, z.im);
  if (ok) *ok = picked;
  return c;
}

// Signed distances to the sides opposite each vertex, positive inside.
Vector<double> Expected(const SchwarzTriangle& p, Point w) {
  Vector<double> c(3);
  // Going round cyclically, the sides are 1-2, 2-0 and 0-1 for i = 0, 1, 2. All three run in the
  // same sense, which is what gives an inside point of a counterclockwise triangle three positive
  // signs.
  for (int i = 0; i < 3; ++i) c[i] = SignedDistanceToGeodesic(w, p[(i + 1) % 3], p[(i + 2) % 3]);
  return c;
}

void ExpectCoefficients(const Vector<double>& got, const Vector<double>& want, double tol) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

Point InsidePoint(const SchwarzTriangle& p) {
  Point mid, w;
  // First a point on side 1-2, then one on the way from there to vertex 0. Neither step reaches an
  // end, so no coefficient of the result is zero.
  GeodesicPoint(p[1], p[2], 0.3, mid);
  GeodesicPoint(mid, p[0], 0.4, w);
  return w;
}

TEST(CoefficientsFromPoint, AreTheSignedDistancesToTheSides) {
  const SchwarzTriangle p = SevenThree();
  // These points need not lie in the triangle; outside it at least one expected distance is
  // negative, so the signs are compared too.
  for (const Point w : test::RandomDiskPoints(100, 0.9, 31)) {
    Vector<double> c(3);
    CoefficientsFromPoint(w, p, c);
    ExpectCoefficients(c, Expected(p, w), 1e-8);
  }
}

TEST(CoefficientsFromPoint, ZeroesTheEntriesPastTheThird) {
  SchwarzTriangle p = SevenThree();
  SchwarzTriangle four;
  four.Resize(4);
  for (int i = 0; i < 3; ++i) four[i] = p[i];
  four[3] = {0.05, 0.1};
  Vector<double> c(4);
  // A nonzero start shows that the fourth entry is really overwritten and not merely left alone.
  c[3] = 5;
  CoefficientsFromPoint(InsidePoint(p), four, c);
  EXPECT_EQ(c[3], 0.0);
  EXPECT_GT(c[0], 0.0);
}

TEST(PickWythoffPoint, InsideTheTriangleGivesThePointsOwnDistances) {
  SchwarzTriangle p = SevenThree();
  // Copied before the pick, which could reorder the vertices; a counterclockwise triangle must
  // come back exactly as it was.
  const SchwarzTriangle before = p;
  const Point w = InsidePoint(p);
  bool ok = false;
  const Vector<double> c = Pick(p, w, &ok);
  ASSERT_TRUE(ok);
  ExpectCoefficients(c, Expected(p, w), kRoundoff);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(c[i], 0.0);
    EXPECT_EQ(p[i], before[i]);
  }
}

TEST(PickWythoffPoint, AtVertexZeroGivesItsDistanceToTheOppositeSide) {
  SchwarzTriangle p = SevenThree();
  const Vector<double> c = Pick(p, p[0]);
  EXPECT_NEAR(c[0], SignedDistanceToGeodesic(p[0], p[1], p[2]), kRoundoff);
  // Rules out a result of zeros all round. The other two vanish because sides 2-0 and 0-1 meet at
  // vertex 0.
  EXPECT_GT(c[0], 0.1);
  EXPECT_NEAR(c[1], 0.0, kRoundoff);
  EXPECT_NEAR(c[2], 0.0, kRoundoff);
}

TEST(PickWythoffPoint, OnSideOneTwoGivesZeroForVertexZero) {
  SchwarzTriangle p = SevenThree();
  Point w;
  GeodesicPoint(p[1], p[2], 0.4, w);
  const Vector<double> c = Pick(p, w);
  EXPECT_NEAR(c[0], 0.0, kRoundoff);
  EXPECT_GT(c[1], 0.0);
  EXPECT_GT(c[2], 0.0);
}

TEST(PickWythoffPoint, InAMirrorImageGivesTheInsidePointsCoefficients) {
  SchwarzTriangle p = SevenThree();
  const Point w = InsidePoint(p);
  const Vector<double> inside = Pick(p, w);
  // The mirrors are sides 0-1, 1-2 and 2-0 in turn. Folding the image back across its mirror lands
  // on w again, hence the same coefficients.
  for (int side = 0; side < 3; ++side) {
    ExpectCoefficients(Pick(p, Reflect(w, p[side], p[(side + 1) % 3])), inside, 1e-8);
  }
}

TEST(PickWythoffPoint, InACornerOutsideTheDiskReversesTheMirrorPointsSigns) {
  for (const Point corner : {Point{1, 1}, Point{-1, 1}, Point{-1, -1}, Point{1, -1}}) {
    SchwarzTriangle p = SevenThree();
    bool ok = false;
    const Vector<double> outside = Pick(p, corner, &ok);
    ASSERT_TRUE(ok);
    // One over the conjugate is inversion in the unit circle: corner (1, 1), of squared modulus 2,
    // goes to (0.5, 0.5), of squared modulus 0.5.
    const Vector<double> mirror = Pick(p, Point{1, 0} / Conj(corner));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(outside[i], -mirror[i], 1e-8) << i;
  }
}

TEST(PickWythoffPoint, InAClockwisePolygonNumbersTheVerticesAfterTheRepair) {
  // A view that reflects the picture stores the triangle clockwise.
  SchwarzTriangle ccw = SevenThree();
  SchwarzTriangle cw = Polygon(Conj(ccw[0]), Conj(ccw[1]), Conj(ccw[2]));
  const Point w = InsidePoint(ccw);
  const Vector<double> straight = Pick(ccw, w);
  // This pick must run before cw is read below, since it is the call that reverses the order in
  // cw: vertices 0 and 2 trade places and vertex 1 stays.
  const Vector<double> mirrored = Pick(cw, Conj(w));
  EXPECT_EQ(cw[0], Conj(ccw[2]));  // coefficient 0 now belongs to the face centre
  EXPECT_NEAR(mirrored[0], straight[2], kRoundoff);
  EXPECT_NEAR(mirrored[1], straight[1], kRoundoff);
  EXPECT_NEAR(mirrored[2], straight[0], kRoundoff);
}

TEST(PickWythoffPoint, OnTheCircleKeepsTheCoefficients) {
  SchwarzTriangle p = SevenThree();
  // Starts as true so that the false expected below can only come from the pick. The point
  // qualifies because 0.36 + 0.64 = 1.
  bool ok = true;
  const Vector<double> c = Pick(p, {0.6, 0.8}, &ok);
  EXPECT_FALSE(ok);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c[i], -99);
}

}  // namespace
}  // namespace velquora
