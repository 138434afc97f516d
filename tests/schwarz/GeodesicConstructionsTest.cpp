// Orientation test, ideal endpoints, perpendiculars and intersections against Klein chords.
#include "schwarz/GeodesicConstructions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "geometry/Geodesic.h"
#include "geometry/Numeric.h"
#include "support/ReferenceGeometry.h"

namespace velquora {
namespace {

using test::ChordCross;
using test::kPi;

// Checks the orientation test, ideal endpoints, perpendicular feet and intersections of geodesics
// given by points of the Poincaré disk. Expected values come either from cases worked by hand or
// from the Klein disk, where geodesics are straight chords and questions of turn, incidence and
// crossing become plain linear algebra. Ideal points lie on the unit circle and are the same in
// both models, so they pass between the two unconverted. Random points are consumed in separate
// groups of two, three or four, and near-degenerate groups are skipped where rounding could decide
// the answer.
constexpr double kRoundoff = 1e-10;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TurnCase {
  Point p, q, r;
  double eps;
  bool expected;
};

// The turn is taken at q from p to r: with q at the centre, p = (0.5, 0) and r = (0, 0.5) give the
// cross product 0.25, hence true. The tolerance is compared squared, so eps = 1e-6 sets the
// threshold at 1e-12, and the two small cases fall on either side of it.
TEST(CounterClockwiseAt, AnswersByTheCrossProductBeyondTheTolerance) {
  const TurnCase cases[] = {
      {{0.5, 0}, {0, 0}, {-0.5, 0}, 0.0, false},          // collinear: cross 0
      {{0.5, 0}, {0, 0}, {0, 0.5}, 0.0, true},            // quarter turn left
      {{0, 0.5}, {0, 0}, {0.5, 0}, 0.0, false},           // the same, exchanged
      {{0.5, 0}, {0, 0}, {0, 2e-13}, 1e-6, false},        // cross 1e-13 < eps^2
      {{0.5, 0}, {0, 0}, {0, 4e-12}, 1e-6, true},         // cross 2e-12 > eps^2
      {{kNaN, 0}, {0, 0}, {0, 0.5}, 0.0, false},          // NaN compares false
      {{0.5, 0.1}, {0.2, -0.3}, {-0.1, 0.6}, 0.0, true},  // away from the centre
  };
  for (const TurnCase& c : cases) {
    EXPECT_EQ(CounterClockwiseAt(c.p, c.q, c.r, c.eps), c.expected)
        << c.p.re << "," << c.p.im << " / " << c.r.re << "," << c.r.im;
  }
}

TEST(CounterClockwiseAt, AgreesWithTheTurnOfKleinChords) {
  const auto pts = test::RandomDiskPoints(300, 0.95, 11);
  for (int i = 0; i + 2 < static_cast<int>(pts.size()); i += 3) {
    // The middle point goes first because it is the corner at which both sides measure the turn.
    const double turn = ChordCross(pts[i + 1], pts[i], pts[i + 2]);
    // For nearly collinear points the sign is down to rounding, and the two methods may rightly
    // differ.
    if (std::fabs(turn) < 1e-6) continue;
    EXPECT_EQ(CounterClockwiseAt(pts[i], pts[i + 1], pts[i + 2], 0.0), turn > 0) << i;
  }
}

TEST(GeodesicEndpoint, FromTheCentreIsTheDirection) {
  // The direction (0.3, -0.4) has length 0.5, so scaling it to the circle gives (0.6, -0.8).
  const Point e = GeodesicEndpoint({0, 0}, {0.3, -0.4});
  EXPECT_NEAR(e.re, 0.6, kRoundoff);
  EXPECT_NEAR(e.im, -0.8, kRoundoff);
}

TEST(GeodesicEndpoint, LiesOnTheCircleOnTheChordBeyondA) {
  const auto pts = test::RandomDiskPoints(200, 0.9, 12);
  for (int i = 0; i + 1 < static_cast<int>(pts.size()); i += 2) {
    const Point x = pts[i], a = pts[i + 1];
    const Point e = GeodesicEndpoint(x, a);
    EXPECT_NEAR(ModulusSquared(e), 1.0, kRoundoff);
    // A chord's line meets the circle twice, so lying on both still leaves two candidates; the dot
    // product below picks the one past a.
    EXPECT_NEAR(ChordCross(x, a, e), 0.0, 1e-9);
    // Beyond A: A lies between X and E on the chord.
    const Point kx = PoincareToKlein(x), ka = PoincareToKlein(a);
    const Point ax = ka - kx, ea = e - ka;
    EXPECT_GT(ax.re * ea.re + ax.im * ea.im, 0.0);
  }
}

TEST(GeodesicEndpoint, OfAnIdealPointIsThatPoint) {
  const Point a{std::cos(1.0), std::sin(1.0)};
  const Point e = GeodesicEndpoint({0.2, 0.1}, a);
  EXPECT_NEAR(e.re, a.re, 1e-7);
  EXPECT_NEAR(e.im, a.im, 1e-7);
}

TEST(PerpendicularFromOrigin, OfADiameterIsTheCentre) {
  // The starting value lies far from the answer, so a foot that is never written fails the checks.
  Point foot{9, 9};
  EXPECT_NEAR(PerpendicularFromOrigin({0.3, 0.4}, {-0.15, -0.2}, foot), 0.0, kRoundoff);
  EXPECT_NEAR(foot.re, 0.0, kRoundoff);
  EXPECT_NEAR(foot.im, 0.0, kRoundoff);
}

TEST(PerpendicularFromOrigin, OfTheGeodesicFromOneToIDoesNotDependOnThePoints) {
  // In the Klein disk the chord's point nearest the centre is (0.5, 0.5), with squared length 0.5.
  // Going to the Poincaré disk divides by 1 + sqrt(1 - 0.5), about 1.7071, giving 0.2929 for each
  // coordinate. The foot's modulus is then sqrt(2) - 1, and twice its atanh is the distance, about
  // 0.8814.
  const double expected = 0.5 / (1.0 + std::sqrt(2.0) / 2.0);
  // The values place the pair differently around the foot: for 0.1 and 0.3 it lies between a and
  // b, for 0.5 it is a itself, and for 0.8 both points lie on the same side of it, in the opposite
  // order along the chord.
  for (const double s : {0.1, 0.3, 0.5, 0.8}) {
    // Points of the chord from 1 to i in the Klein disk, taken back to Poincaré.
    Point a{1.0 - s, s}, b{s * 0.5, 1.0 - s * 0.5};
    KleinToPoincare(a);
    KleinToPoincare(b);
    Point foot;
    EXPECT_NEAR(PerpendicularFromOrigin(a, b, foot), 2.0 * std::atanh(std::sqrt(2.0) - 1.0),
                kRoundoff);
    EXPECT_NEAR(foot.re, expected, kRoundoff);
    EXPECT_NEAR(foot.im, expected, kRoundoff);
  }
}

TEST(PerpendicularFoot, IsTheNearestPointOfTheGeodesic) {
  const auto pts = test::RandomDiskPoints(300, 0.9, 13);
  for (int i = 0; i + 2 < static_cast<int>(pts.size()); i += 3) {
    const Point p = pts[i], a = pts[i + 1], b = pts[i + 2];
    Point foot;
    // The three checks need each other: the returned distance matches the reference, the foot lies
    // on the geodesic, and the foot really is that far from p. Together they leave only the
    // nearest point.
    const double d = PerpendicularFoot(p, a, b, foot);
    EXPECT_NEAR(d, std::fabs(test::SignedDistanceToGeodesic(p, a, b)), 1e-8) << i;
    EXPECT_NEAR(test::SignedDistanceToGeodesic(foot, a, b), 0.0, 1e-8) << i;
    EXPECT_NEAR(test::Distance(p, foot), d, 1e-7) << i;
  }
}

TEST(PerpendicularFoot, FromAPointOfTheGeodesicIsThatPoint) {
  Point p;
  GeodesicPoint({0.1, 0.5}, {-0.4, -0.2}, 0.3, p);
  Point foot;
  EXPECT_NEAR(PerpendicularFoot(p, {0.1, 0.5}, {-0.4, -0.2}, foot), 0.0, 1e-7);
  EXPECT_NEAR(foot.re, p.re, 1e-8);
  EXPECT_NEAR(foot.im, p.im, 1e-8);
}

TEST(IntersectGeodesics, OfTwoDiametersIsTheCentre) {
  // Each pair lies on one line through the centre, since the second point is -2 times the first in
  // one pair and -0.8 times in the other.
  const std::optional<Point> meet =
      IntersectGeodesics({0.3, 0.1}, {-0.6, -0.2}, {0.1, 0.5}, {-0.08, -0.4});
  ASSERT_TRUE(meet);
  const Point x = *meet;
  EXPECT_NEAR(x.re, 0.0, kRoundoff);
  EXPECT_NEAR(x.im, 0.0, kRoundoff);
}

TEST(IntersectGeodesics, WhoseEndsDoNotInterleaveIsFalseAndLeavesX) {
  const Point ends[] = {{std::cos(0.1), std::sin(0.1)},
                        {std::cos(1.0), std::sin(1.0)},
                        {std::cos(2.0), std::sin(2.0)},
                        {std::cos(3.0), std::sin(3.0)}};
  struct Pair {
    Point a1, e1, a2, e2;
  };
  // Finite points of the chords between the ideal ends, through the Klein disk.
  Point m1 = (ends[0] + ends[1]) * 0.5, m2 = (ends[2] + ends[3]) * 0.5;
  KleinToPoincare(m1);
  KleinToPoincare(m2);
  const Pair cases[] = {
      {{0.5, 0.1}, {0.5, -0.1}, {-0.5, 0.1}, {-0.5, -0.1}},  // mirror images, a + b = 0
      {m1, ends[1], m2, ends[3]},                            // through ideal ends
      {{0.1, 0.5}, {0.3, 0.5}, {0.1, -0.5}, {0.3, -0.5}},    // one above, one below
  };
  for (const Pair& c : cases) {
    const std::optional<Point> meet = IntersectGeodesics(c.a1, c.e1, c.a2, c.e2);
    EXPECT_FALSE(meet);
    // An empty result yields the fallback unchanged, which is why the coordinates can be compared
    // exactly.
    const Point x = meet.value_or(Point{7, -7});
    EXPECT_EQ(x.re, 7);
    EXPECT_EQ(x.im, -7);
  }
}

TEST(IntersectGeodesics, MeetsWhereTheKleinChordsCross) {
  const auto pts = test::RandomDiskPoints(2000, 0.95, 14);
  int met = 0;
  for (int i = 0; i + 3 < static_cast<int>(pts.size()); i += 4) {
    const Point a1 = pts[i], a2 = pts[i + 2];
    // Half the cases with an ideal second point, as the cevians pass them.
    Point e1 = pts[i + 1], e2 = pts[i + 3];
    // Since i advances by 4, this takes every second group. Moving the second point out to its
    // ideal end keeps the same geodesic, so the crossing should not move.
    if (i % 8 == 0) e1 = GeodesicEndpoint(a1, e1);
    if (i % 8 == 0) e2 = GeodesicEndpoint(a2, e2);
    const auto expected = test::KleinIntersection(a1, e1, a2, e2);
    // Skip crossings that graze the circle or near-parallel chords: both sides round there.
    if (expected && ModulusSquared(*expected) > 0.98) continue;
    const std::optional<Point> meet = IntersectGeodesics(a1, e1, a2, e2);
    const bool ok = meet.has_value();
    const Point x = meet.value_or(Point{5, 5});
    // Both sides must also agree that there is no crossing; only after that may the loop skip the
    // coordinates, because expected is empty then.
    ASSERT_EQ(ok, expected.has_value()) << i;
    if (!ok) continue;
    ++met;
    EXPECT_NEAR(x.re, expected->re, 1e-8) << i;
    EXPECT_NEAR(x.im, expected->im, 1e-8) << i;
  }
  // Without a minimum count the test would pass even if hardly any pair crossed and no coordinates
  // were compared.
  EXPECT_GT(met, 100);
}

TEST(IntersectGeodesics, DegenerateInputIsFalseAndLeavesX) {
  Point on[4];
  // The parameters are -0.2, 0.1, 0.4 and 0.7: four distinct points of one geodesic, so the last
  // case describes it by two pairs that share no point and agree only up to rounding.
  for (int i = 0; i < 4; ++i) GeodesicPoint({0.1, 0.6}, {0.5, -0.2}, 0.3 * i - 0.2, on[i]);
  struct Pair {
    Point a1, e1, a2, e2;
  };
  const Pair cases[] = {
      {{0.2, 0.1}, {0.2, 0.1}, {0.0, 0.3}, {0.1, -0.3}},    // first geodesic a single point
      {{0.2, 0.1}, {-0.3, 0.4}, {0.0, 0.3}, {0.0, 0.3}},    // second geodesic a single point
      {{kNaN, 0.1}, {-0.3, 0.4}, {0.0, 0.3}, {0.1, -0.3}},  // NaN
      {{0.2, 0.1}, {-0.3, 0.4}, {0.0, 0.3}, {0.1, kNaN}},   // NaN in the second geodesic
      {{0, 0}, {0.3, 0.5}, {0.15, 0.25}, {-0.3, -0.5}},     // one diameter twice
      {on[0], on[1], on[2], on[3]},                         // one geodesic twice
  };
  for (const Pair& c : cases) {
    const std::optional<Point> meet = IntersectGeodesics(c.a1, c.e1, c.a2, c.e2);
    EXPECT_FALSE(meet);
    const Point x = meet.value_or(Point{7, -7});
    EXPECT_EQ(x.re, 7);
    EXPECT_EQ(x.im, -7);
  }
}

}  // namespace
}  // namespace velquora
