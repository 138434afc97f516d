// The fold into the {7,3} triangle: reflections, orientation repair, the circle and beyond.
#include "schwarz/SchwarzTriangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "geometry/Geodesic.h"
#include "support/ReferenceGeometry.h"

namespace velquora {
namespace {

using test::InsideTriangle;
using test::Polygon;
using test::Reflect;

// Folds points into the {7,3} triangle and checks the isometry, the reflection count and the
// polygon that come back. FoldPoint wraps each call and applies the returned isometry to the
// original point, so a wrong isometry shows up as a wrong image. The polygon is passed by mutable
// reference because the fold may reorder its vertices, and a refused fold is recognised by
// sentinels still in place. Parity ties the results together: an even count of reflections goes
// with orientation 1, an odd one with -1.
constexpr double kRoundoff = 1e-9;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

SchwarzTriangle SevenThree() {
  return test::SchlafliPolygon(7, 3);
}

void ExpectSamePoint(Point a, Point b, double tol) {
  EXPECT_NEAR(a.re, b.re, tol);
  EXPECT_NEAR(a.im, b.im, tol);
}

// Folds without the outputs' sentinels being visible to the caller.
struct Fold {
  bool ok;
  Isometry folding;
  int reflections;
  Point folded;
};
Fold FoldPoint(SchwarzTriangle& polygon, Point z) {
  // No successful fold can give these values: a count is not negative and an orientation is 1 or
  // -1. They are overwritten only when the fold returns a result.
  Fold f{false, {{9, 9}, {9, 9}, 7}, -5, {9, 9}};
  if (const std::optional<SchwarzFold> fold = FoldIntoSchwarzTriangle(polygon, z.re, z.im)) {
    f.ok = true;
    f.folding = fold->folding;
    f.reflections = fold->reflections;
    f.folded = Apply(f.folding, z);
  }
  return f;
}

void ExpectUntouched(const Fold& f) {
  EXPECT_FALSE(f.ok);
  EXPECT_EQ(f.folding.a.re, 9);
  EXPECT_EQ(f.folding.b.im, 9);
  EXPECT_EQ(f.folding.orientation, 7);
  EXPECT_EQ(f.reflections, -5);
}

TEST(FoldIntoSchwarzTriangle, LeavesAnInsidePointWhereItIs) {
  SchwarzTriangle p = SevenThree();
  const SchwarzTriangle before = p;
  Point inside;
  GeodesicPoint(p[2], {0.5 * p[1].re, 0.0}, 0.5, inside);
  const Fold f = FoldPoint(p, inside);
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.reflections, 0);
  // With no reflection made nothing is computed, so the isometry must equal the identity exactly,
  // without a tolerance.
  EXPECT_EQ(f.folding.a, IdentityIsometry.a);
  EXPECT_EQ(f.folding.b, IdentityIsometry.b);
  EXPECT_EQ(f.folding.orientation, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i], before[i]);
}

TEST(FoldIntoSchwarzTriangle, ReflectsAPointJustOutsideAnEdgeOnce) {
  for (int edge = 0; edge < 3; ++edge) {
    SchwarzTriangle p = SevenThree();
    const Point a = p[edge], b = p[(edge + 1) % 3], opposite = p[(edge + 2) % 3];
    Point mid, inside;
    GeodesicPoint(a, b, 0.5, mid);
    // A small step from the edge's midpoint towards the opposite vertex stays inside; its mirror
    // image in that edge then lies just outside, one reflection from home.
    GeodesicPoint(mid, opposite, 0.02, inside);
    const Fold f = FoldPoint(p, Reflect(inside, a, b));
    ASSERT_TRUE(f.ok) << edge;
    EXPECT_EQ(f.reflections, 1) << edge;
    EXPECT_EQ(f.folding.orientation, -1) << edge;
    ExpectSamePoint(f.folded, inside, kRoundoff);
  }
}

TEST(FoldIntoSchwarzTriangle, BringsFarPointsIntoTheTriangle) {
  SchwarzTriangle p = SevenThree();
  const auto pts = test::RandomDiskPoints(400, 0.97, 21);
  int folded = 0, even = 0, odd = 0;
  for (const Point z : pts) {
    const Fold f = FoldPoint(p, z);
    // A few failures among the far points are tolerated here, and the minimum on folded below
    // limits how many.
    if (!f.ok) continue;
    ++folded;
    (f.reflections % 2 == 0 ? even : odd)++;
    EXPECT_EQ(f.folding.orientation, f.reflections % 2 == 0 ? 1 : -1);
    EXPECT_TRUE(InsideTriangle(f.folded, p[0], p[1], p[2], 1e-8)) << z.re << "," << z.im;
    // A mirror image of z in any side lies in the same orbit and folds to the same point.
    const Fold g = FoldPoint(p, Reflect(z, p[1], p[2]));
    ASSERT_TRUE(g.ok);
    ExpectSamePoint(g.folded, f.folded, 1e-7);
    // The mirror image starts one reflection away, and a reflection reverses orientation, so the
    // two counts must differ in parity even though both points end at the same place.
    EXPECT_NE(g.reflections % 2, f.reflections % 2);
  }
  EXPECT_GT(folded, 380);
  EXPECT_GT(even, 50);
  EXPECT_GT(odd, 50);
}

TEST(FoldIntoSchwarzTriangle, PutsAClockwisePolygonInOrderInPlace) {
  SchwarzTriangle ccw = SevenThree();
  // The same vertices listed backwards. The fold should exchange the outer two and leave the
  // middle one, and as vertices are moved rather than recomputed, the comparison below is exact.
  SchwarzTriangle cw = Polygon(ccw[2], ccw[1], ccw[0]);
  const Point z{-0.4, 0.3};
  const Fold f = FoldPoint(cw, z);
  const Fold g = FoldPoint(ccw, z);
  ASSERT_TRUE(f.ok);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cw[i], ccw[i]) << i;
  EXPECT_EQ(f.reflections, g.reflections);
  ExpectSamePoint(f.folded, g.folded, kRoundoff);
}

TEST(FoldIntoSchwarzTriangle, GivesUpOnTheUnitCircle) {
  // Reflections of the disk map its circle to itself, so such a point can never reach the
  // triangle. Angle 0 gives exactly (1, 0), while at the others the modulus may miss 1 by rounding
  // and must be refused all the same.
  for (const double angle : {0.0, 0.5, 2.0, -1.0}) {
    SchwarzTriangle p = SevenThree();
    ExpectUntouched(FoldPoint(p, {std::cos(angle), std::sin(angle)}));
  }
}

TEST(FoldIntoSchwarzTriangle, TakesAPointOutsideTheCircleLikeItsMirrorImage) {
  SchwarzTriangle p = SevenThree();
  for (const Point w : test::RandomDiskPoints(50, 0.9, 22)) {
    // Inversion in the unit circle keeps the direction and inverts the modulus, so w = 0.5 becomes
    // z = 2.
    const Point z = Point{1, 0} / Conj(w);
    const Fold inner = FoldPoint(p, w);
    const Fold outer = FoldPoint(p, z);
    ASSERT_TRUE(inner.ok);
    ASSERT_TRUE(outer.ok);
    EXPECT_EQ(outer.reflections, inner.reflections);
    // Isometries of the disk commute with this inversion, so both points take the same
    // reflections, and inverting the outer result gives the inner one.
    ExpectSamePoint(Point{1, 0} / Conj(outer.folded), inner.folded, 1e-8);
  }
}

TEST(FoldIntoSchwarzTriangle, RefusesPointsAndPolygonsThatAreNotNumbers) {
  SchwarzTriangle p = SevenThree();
  ExpectUntouched(FoldPoint(p, {kNaN, 0.1}));
  ExpectUntouched(FoldPoint(p, {0.1, std::numeric_limits<double>::infinity()}));
  SchwarzTriangle bad = SevenThree();
  // One bad coordinate in a single vertex is enough for the whole polygon to be refused.
  bad[1].im = kNaN;
  ExpectUntouched(FoldPoint(bad, {0.1, 0.1}));
  SchwarzTriangle empty;
  ExpectUntouched(FoldPoint(empty, {0.1, 0.1}));
}

}  // namespace
}  // namespace velquora
